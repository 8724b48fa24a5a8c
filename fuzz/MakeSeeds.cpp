// Writes the fuzzers' starting corpora: small valid inputs and a few broken ones, a few pixels
// wide so that each run is fast.
//   make_fuzz_seeds DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/BinaryValue.h"
#include "tools/FileBytes.h"

namespace {

// Every pixel gets its own colour, so a swapped row or column changes the bytes. At 40 a step a
// side of up to 7 stays within a byte: the widest seed, 5, tops out at 4 * 40 = 160.
std::vector<std::uint8_t> Block(int width, int height) {
  TBitmap bitmap(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) bitmap.Canvas().Pixels(x, y) = RGB(x * 40, y * 40, 200);
  }
  return graphics::WritePictureBlock(bitmap);
}

void PictureBlockSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  tools::WriteIfChanged(dir / "1x1", Block(1, 1));
  tools::WriteIfChanged(dir / "2x3", Block(2, 3));
  tools::WriteIfChanged(dir / "5x2", Block(5, 2));
  auto truncated = Block(4, 4);
  // Cuts the last 5 bytes only, so the start of the block stays as written and the data ends
  // early.
  truncated.resize(truncated.size() - 5);
  tools::WriteIfChanged(dir / "truncated", truncated);
  auto eightBit = Block(3, 3);
  // Overwrites the single byte at offset 40; the block keeps its length and all its other bytes.
  eightBit[12 + 28] = 8;
  tools::WriteIfChanged(dir / "eight-bit", eightBit);
}

void DefinitionSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::vector<std::uint8_t> picture = Block(2, 2);
  // Inside the raw string a doubled quote and a // belong to the seed, not to C++. The text stops
  // right after "Picture.Data = " so that the binary value follows on the same line.
  std::string full = R"(TTestForm Form1 {
  Caption = 'a ''form'''
  TTestWidget Widget1 {
    Left = -3
    Enabled = True
    Color = clBtnFace
    Font.Style = [fsBold, fsItalic]
    Font.Charset = DEFAULT_CHARSET
    TextHeight = 13
    OnPoke = Widget1Poke
    Picture.Data = )";
  full += streaming::BinaryValue(picture);
  // The leading line break ends the Picture.Data line. Widget2 is then nested in Widget1, unlike
  // the small seed, where the two are siblings.
  full += R"(
    TTestWidget Widget2 {
      Color = 255 // green
    }
  }
}
)";
  tools::WriteIfChanged(dir / "full", full);
  tools::WriteIfChanged(
      dir / "small",
      "TTestForm F {\n  TTestWidget Widget1 {\n  }\n  TTestWidget Widget2 {\n  }\n}\n");
  tools::WriteIfChanged(dir / "unknown",
                        "TTestForm F {\n  TTestOther Widget1 {\n    Left = 'x'\n  }\n}\n");
  // Neither the string nor the two open braces are closed.
  tools::WriteIfChanged(dir / "unterminated",
                        "TTestForm F {\n  TTestWidget Widget1 {\n    Caption = 'abc\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  // The first failure ends the run with 1, leaving the seeds already written in place; wrong usage
  // gives 2.
  try {
    PictureBlockSeeds(std::filesystem::path(argv[1]) / "picture_block");
    DefinitionSeeds(std::filesystem::path(argv[1]) / "definition");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
    return 1;
  }
}
