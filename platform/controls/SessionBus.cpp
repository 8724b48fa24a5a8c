#include "SessionBus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace controls {
namespace {

// A value of an address, whose bytes may be written as %XX.
std::string Unescaped(const std::string& value) {
  std::string plain;
  for (std::size_t at = 0; at < value.size(); ++at) {
    if (value[at] == '%' && at + 2 < value.size()) {
      plain += static_cast<char>(std::strtol(value.substr(at + 1, 2).c_str(), nullptr, 16));
      at += 2;
    } else {
      plain += value[at];
    }
  }
  return plain;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// What a client of the session bus connects to: DBUS_SESSION_BUS_ADDRESS, or else the bus in
// the runtime directory, where a desktop session puts it.
std::string SessionBusAddress() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime == nullptr || *runtime == '\0' ? "" : std::string("unix:path=") + runtime + "/bus";
}

enum class Reply { Answered, Silent, Refused };

// Connects to `bus` and starts the handshake every bus server must answer: a zero byte, then a
// request for its ways to authenticate.
Reply Ask(const BusSocket& bus, std::chrono::milliseconds patience) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = bus.abstract ? 1 : 0;
  if (bus.name.empty() || bus.name.size() + offset >= sizeof address.sun_path)
    return Reply::Refused;
  std::memcpy(address.sun_path + offset, bus.name.data(), bus.name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                             bus.name.size() + (bus.abstract ? 0 : 1));
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (connection < 0) return Reply::Refused;
  Reply reply = Reply::Refused;
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    static const char kHandshake[] = "\0AUTH\r\n";
    pollfd answer{connection, POLLIN, 0};
    char byte;
    reply = send(connection, kHandshake, sizeof kHandshake - 1, MSG_NOSIGNAL) ==
                        static_cast<ssize_t>(sizeof kHandshake - 1) &&
                    poll(&answer, 1, static_cast<int>(patience.count())) == 1 &&
                    recv(connection, &byte, 1, 0) == 1
                ? Reply::Answered
                : Reply::Silent;
  } else if (errno == EAGAIN) {
    reply = Reply::Silent;  // it listens, and takes no more connections
  }
  close(connection);
  return reply;
}

}  // namespace

std::vector<BusSocket> LocalSocketsOf(const std::string& address) {
  std::vector<BusSocket> sockets;
  for (const std::string& entry : Split(address, ';')) {
    const auto colon = entry.find(':');
    if (colon == std::string::npos || entry.substr(0, colon) != "unix") continue;
    for (const std::string& pair : Split(entry.substr(colon + 1), ',')) {
      const auto equals = pair.find('=');
      const std::string key = pair.substr(0, equals);
      if (equals == std::string::npos || (key != "path" && key != "abstract")) continue;
      sockets.push_back({Unescaped(pair.substr(equals + 1)), key == "abstract"});
    }
  }
  return sockets;
}

std::optional<std::string> SilentSessionBus(std::chrono::milliseconds patience) {
  const std::string address = SessionBusAddress();
  // A client takes the first socket that lets it connect.
  for (const BusSocket& bus : LocalSocketsOf(address)) {
    switch (Ask(bus, patience)) {
      case Reply::Answered:
        return std::nullopt;
      case Reply::Silent:
        return address;
      case Reply::Refused:
        break;
    }
  }
  return std::nullopt;
}

void ShutOutSessionBus() {
  // An address of no transport: a client of the bus fails at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace controls
