#include "Compositor.h"

#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

const char kSocket[] = "edgemaps-test";

// The byte order of the program `name` on PATH, from its ELF header; nothing when it is no ELF
// program.
std::optional<std::endian> ByteOrderOf(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::ifstream file(dir + "/" + name, std::ios::binary);
    char header[6];
    if (file.read(header, sizeof header) && std::string(header, 4) == "\177ELF") {
      return header[5] == 2 ? std::endian::big : std::endian::little;  // EI_DATA
    }
  }
  return std::nullopt;
}

}  // namespace

Compositor::Compositor(const xharness::ScratchDir& scratch)
    : runtime_(scratch.PrivateDir("runtime")) {
  weston_ = std::make_unique<xharness::Process>(xharness::Launch{
      {"weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--no-config",
       std::string("--socket=") + kSocket, "--width=1400", "--height=1000", "--idle-time=0"},
      {"XDG_RUNTIME_DIR=" + runtime_},
      {"DISPLAY", "WAYLAND_DISPLAY"}});
  const std::string socket = runtime_ + "/" + kSocket;
  // Clients that connect once the socket is there wait until the compositor is ready for them.
  std::optional<int> ended;
  const bool made = xharness::WaitUntil(
      [&] {
        ended = weston_->WaitForExit(std::chrono::milliseconds(0));
        return ended || std::filesystem::exists(socket);
      },
      std::chrono::seconds(30));
  if (ended) {
    throw std::runtime_error("weston ended with status " + std::to_string(*ended) +
                             " before it made its socket, and said: \"" + weston_->Errors() + "\"");
  }
  if (!made) throw std::runtime_error("weston made no socket within 30 s: " + weston_->Errors());
}

std::vector<std::string> Compositor::ClientSettings() const {
  return {std::string("WAYLAND_DISPLAY=") + kSocket, "XDG_RUNTIME_DIR=" + runtime_};
}

void Compositor::Stop() {
  weston_.reset();
}

std::optional<std::string> Compositor::Unreachable() {
  // Wayland's wire format is in the processor's own byte order, so client and compositor must
  // share it: a big-endian build run by an emulator cannot talk to the machine's weston.
  const std::optional<std::endian> westonOrder = ByteOrderOf("weston");
  if (westonOrder && *westonOrder != std::endian::native) {
    return "weston here has the other byte order than this build, and Wayland's wire format is in "
           "the processor's own: a client cannot talk to it across that";
  }
  return std::nullopt;
}
