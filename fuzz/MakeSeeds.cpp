// Writes the fuzzers' starting corpora: small valid inputs and a few broken ones, a few pixels
// wide so that each run is fast.
//   make_fuzz_seeds DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/PictureBlock.h"

namespace {

void Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Block(int width, int height) {
  TBitmap bitmap(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) bitmap.Canvas().Pixels(x, y) = RGB(x * 40, y * 40, 200);
  }
  return pictureblock::Write(bitmap);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path blocks = std::filesystem::path(argv[1]) / "picture_block";
  std::filesystem::create_directories(blocks);
  Save(blocks / "1x1", Block(1, 1));
  Save(blocks / "2x3", Block(2, 3));
  Save(blocks / "5x2", Block(5, 2));
  auto truncated = Block(4, 4);
  truncated.resize(truncated.size() - 5);
  Save(blocks / "truncated", truncated);
  auto eightBit = Block(3, 3);
  eightBit[12 + 28] = 8;
  Save(blocks / "eight-bit", eightBit);
  return 0;
}
