/*
 * Reads files whole and writes one only when its content would change, so a file that already
 * matches is not opened for writing and keeps its modification time. Failures to open or write are
 * thrown as a runtime_error whose text begins with the path.
 */
#include "FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tools {
namespace {

[[noreturn]] void Fail(const std::string& path, const char* what) {
  throw std::runtime_error(path + ": " + what +
                           (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
}

// Reads at most one byte more than `bytes`, so that a device without end is never read whole.
bool Holds(const std::string& path, std::string_view bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // The extra byte exposes a longer file: against 3 bytes wanted, a file of 4 or more yields 4 and
  // differs.
  std::string found(bytes.size() + 1, '\0');
  file.read(found.data(), static_cast<std::streamsize>(found.size()));
  found.resize(static_cast<std::size_t>(file.gcount()));
  return found == bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteIfChanged(const std::string& path, std::string_view bytes) {
  if (Holds(path, bytes)) return;
  // Holds may have left an error behind, such as that of a file not there yet, and Fail would
  // report it as the reason.
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) Fail(path, "cannot write");
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only here; the stream is
  // therefore checked afterwards.
  file.close();
  if (!file) Fail(path, "cannot write");
}

void WriteIfChanged(const std::string& path, std::span<const std::uint8_t> bytes) {
  WriteIfChanged(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace tools
