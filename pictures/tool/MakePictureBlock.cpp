// Turns a built-in picture into the block that the window's definition stores:
//   make_picture_block OUT photograph IN.pgm
//   make_picture_block OUT fill WIDTH HEIGHT RED GREEN BLUE
//   make_picture_block OUT gradient WIDTH HEIGHT RED_STEP GREEN_STEP BLUE
// A gradient's pixel (x, y) is RGB(RED_STEP * x, GREEN_STEP * y, BLUE): each pixel's colour tells
// its place, for the tests' own window. OUT is rewritten only when its content changes, so an
// unchanged picture rebuilds nothing.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "pictures/GreyImage.h"
#include "platform/graphics/PictureBlock.h"
#include "tools/FileBytes.h"

namespace {

template <typename ColourAt>
std::unique_ptr<TBitmap> Painted(int width, int height, ColourAt colourAt) {
  auto bitmap = std::make_unique<TBitmap>(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) bitmap->Canvas().Pixels(x, y) = colourAt(x, y);
  }
  return bitmap;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::unique_ptr<TBitmap> bitmap;
    if (args.size() == 3 && args[1] == "photograph") {
      bitmap = pictures::ToBitmap(pictures::ReadPgm(args[2]));
    } else if (args.size() == 7 && args[1] == "fill") {
      const TColor colour = RGB(std::stoul(args[4]), std::stoul(args[5]), std::stoul(args[6]));
      bitmap = Painted(std::stoi(args[2]), std::stoi(args[3]), [=](int, int) { return colour; });
    } else if (args.size() == 7 && args[1] == "gradient") {
      const unsigned redStep = std::stoul(args[4]), greenStep = std::stoul(args[5]);
      const unsigned blue = std::stoul(args[6]);
      bitmap = Painted(std::stoi(args[2]), std::stoi(args[3]), [=](int x, int y) {
        return RGB(redStep * static_cast<unsigned>(x), greenStep * static_cast<unsigned>(y), blue);
      });
    } else {
      std::fprintf(
          stderr,
          "usage: make_picture_block OUT photograph IN.pgm\n"
          "       make_picture_block OUT fill WIDTH HEIGHT RED GREEN BLUE\n"
          "       make_picture_block OUT gradient WIDTH HEIGHT RED_STEP GREEN_STEP BLUE\n");
      return 2;
    }
    tools::WriteIfChanged(args[0], graphics::WritePictureBlock(*bitmap));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_picture_block: %s\n", e.what());
    return 1;
  }
}
