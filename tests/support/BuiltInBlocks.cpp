/*
 * Joins a block's name to the blocks directory and returns that file's bytes.
 */
#include "BuiltInBlocks.h"

#include "tools/FileBytes.h"

namespace testsupport {

std::vector<std::uint8_t> BuiltInBlock(const std::string& name) {
  return tools::ReadWholeFile(std::string(EDGEMAPS_PICTURE_BLOCKS) + "/" + name + ".block");
}

}  // namespace testsupport
