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

void Save(const std::filesystem::path& path, const std::string& text) {
  Save(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> Block(int width, int height) {
  TBitmap bitmap(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) bitmap.Canvas().Pixels(x, y) = RGB(x * 40, y * 40, 200);
  }
  return pictureblock::Write(bitmap);
}

void PictureBlockSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  Save(dir / "1x1", Block(1, 1));
  Save(dir / "2x3", Block(2, 3));
  Save(dir / "5x2", Block(5, 2));
  auto truncated = Block(4, 4);
  truncated.resize(truncated.size() - 5);
  Save(dir / "truncated", truncated);
  auto eightBit = Block(3, 3);
  eightBit[12 + 28] = 8;
  Save(dir / "eight-bit", eightBit);
}

void DefinitionSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::vector<std::uint8_t> picture = Block(2, 2);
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
    Picture.Data = #)";
  full += std::to_string(picture.size());
  full += ':';
  full.append(picture.begin(), picture.end());
  full += R"(
    TTestWidget Widget2 {
      Color = 255 // green
    }
  }
}
)";
  Save(dir / "full", full);
  Save(dir / "small",
       "TTestForm F {\n  TTestWidget Widget1 {\n  }\n  TTestWidget Widget2 {\n  }\n}\n");
  Save(dir / "unknown", "TTestForm F {\n  TTestOther Widget1 {\n    Left = 'x'\n  }\n}\n");
  Save(dir / "unterminated", "TTestForm F {\n  TTestWidget Widget1 {\n    Caption = 'abc\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  PictureBlockSeeds(std::filesystem::path(argv[1]) / "picture_block");
  DefinitionSeeds(std::filesystem::path(argv[1]) / "definition");
  return 0;
}
