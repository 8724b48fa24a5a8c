#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace controls {

// A local socket a bus address names: a path in the file system, or a name in the abstract
// namespace.
struct BusSocket {
  std::string name;
  bool abstract = false;
  bool operator==(const BusSocket&) const = default;
};

// The local sockets of a bus address ("unix:path=/run/user/1000/bus;unix:abstract=..."), in the
// order a client tries them; the other transports (tcp, launchers) are left out.
std::vector<BusSocket> LocalSocketsOf(const std::string& address);

// The session bus this process would use, when one of its local sockets takes the connection but
// does not answer the first words of its handshake within `patience`: its address. Nothing when
// it answers, when no socket takes the connection (a client then fails at once) or when the
// address names no local socket.
std::optional<std::string> SilentSessionBus(std::chrono::milliseconds patience);

// From now on this process finds no session bus, so nothing in it waits on one; the rest of
// the environment stays as it was.
void ShutOutSessionBus();

}  // namespace controls
