#include "FormResources.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>

namespace streaming {
namespace {

std::map<std::string, std::span<const std::uint8_t>, std::less<>>& Resources() {
  static std::map<std::string, std::span<const std::uint8_t>, std::less<>> resources;
  return resources;
}

}  // namespace

RegisterFormResource::RegisterFormResource(std::string_view formClass,
                                           std::span<const std::uint8_t> definition) {
  Resources().insert_or_assign(std::string(formClass), definition);
}

std::span<const std::uint8_t> FindFormResource(std::string_view formClass) {
  const auto found = Resources().find(formClass);
  return found == Resources().end() ? std::span<const std::uint8_t>() : found->second;
}

void ReleaseFormResourcePages(std::span<const std::uint8_t> definition) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(definition.data());
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t end = (begin + definition.size()) / page * page;
  // The definition is read-only data of the program file, so dropping its pages loses nothing. A
  // refusal only leaves them resident.
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace streaming
