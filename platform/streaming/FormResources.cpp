/*
 * Keeps one process-wide table from a form class's name to the bytes of its definition, filled by
 * RegisterFormResource and read by FindFormResource. The table holds spans, not copies, so the
 * bytes stay where their owner put them. ReleaseFormResourcePages drops a definition's pages from
 * memory, but only after IsConstantProgramData has walked the loaded files' segments and found the
 * whole range in one.
 */
#include "FormResources.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/base/NeverDestroyed.h"

namespace streaming {
namespace {

// Made on first use, so registering during static initialisation works in whatever order the
// source files run.
std::map<std::string, std::span<const std::uint8_t>, std::less<>>& Resources() {
  static NeverDestroyed<std::map<std::string, std::span<const std::uint8_t>, std::less<>>>
      resources;
  return *resources;
}

struct Range {
  std::uintptr_t begin;
  std::uintptr_t end;
  bool found = false;
};

// Looks through one loaded file's segments for a read-only one, loaded from the file, that holds
// the whole range.
int FindInReadOnlySegment(dl_phdr_info* info, std::size_t, void* data) {
  auto& range = *static_cast<Range*>(data);
  for (int k = 0; k < info->dlpi_phnum; ++k) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[k];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
    const std::uintptr_t first = info->dlpi_addr + segment.p_vaddr;
    // The limit is p_filesz, since bytes past it up to p_memsz are zero fill that no file backs.
    if (range.begin >= first && range.end <= first + segment.p_filesz) {
      range.found = true;
      // A nonzero result ends dl_iterate_phdr's walk.
      return 1;
    }
  }
  return 0;
}

}  // namespace

RegisterFormResource::RegisterFormResource(std::string_view formClass,
                                           std::span<const std::uint8_t> definition) {
  // A second definition for the same class replaces the first.
  Resources().insert_or_assign(std::string(formClass), definition);
}

std::span<const std::uint8_t> FindFormResource(std::string_view formClass) {
  const auto found = Resources().find(formClass);
  return found == Resources().end() ? std::span<const std::uint8_t>() : found->second;
}

bool IsConstantProgramData(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  Range range{begin, begin + bytes.size()};
  dl_iterate_phdr(FindInReadOnlySegment, &range);
  return range.found;
}

void ReleaseFormResourcePages(std::span<const std::uint8_t> definition) {
  if (!IsConstantProgramData(definition)) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(definition.data());
  // Start rounds up and end rounds down, sparing pages shared with neighbouring data: with
  // 4096-byte pages, 5000 to 13000 gives 8192 to 12288, while 5000 to 6000 gives 8192 to 4096 and
  // nothing is dropped.
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t end = (begin + definition.size()) / page * page;
  // Read-only pages of the file lose nothing when dropped. A refusal only leaves them resident.
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace streaming
