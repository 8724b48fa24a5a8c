// Turns a built-in picture into the block that the window's definition stores:
//   make_picture_block OUT photograph IN.pgm
//   make_picture_block OUT fill WIDTH HEIGHT RED GREEN BLUE
//   make_picture_block OUT gradient WIDTH HEIGHT RED_STEP GREEN_STEP BLUE
// A gradient's pixel (x, y) is RGB(RED_STEP * x, GREEN_STEP * y, BLUE): each pixel's colour tells
// its place, for the tests' own window. Each number is read whole, a side is 1 to the largest a
// bitmap takes and a colour (a gradient's at every pixel) 0 to 255; anything else is refused
// with a line naming the argument. OUT is rewritten only when its content changes, so an
// unchanged picture rebuilds nothing.
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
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

// The arguments after the kind of picture, each read as a number by the name the usage gives it.
class Numbers {
 public:
  explicit Numbers(const std::vector<std::string>& args) : args_(args) {}

  // The argument at `index`, all digits and in min to max.
  unsigned At(std::size_t index, const char* name, unsigned min, unsigned max) const {
    const std::string& text = args_[index];
    unsigned value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault == std::errc::invalid_argument || end != text.data() + text.size()) {
      throw std::invalid_argument(Where(name) + "'" + text + "' is not a whole number");
    }
    if (fault == std::errc::result_out_of_range || value < min || value > max) {
      throw std::invalid_argument(Where(name) + text + " is out of range " + std::to_string(min) +
                                  " to " + std::to_string(max));
    }
    return value;
  }
  int Side(std::size_t index, const char* name) const {
    return static_cast<int>(At(index, name, 1, TBitmap::kMaxSide));
  }
  unsigned Colour(std::size_t index, const char* name) const { return At(index, name, 0, 255); }
  // A gradient's step: its colour at the far side, (side - 1) * step, must be a colour too.
  unsigned Step(std::size_t index, const char* name, int side) const {
    const unsigned step = Colour(index, name);
    const unsigned far = step * static_cast<unsigned>(side - 1);
    if (far > 255) {
      throw std::invalid_argument(Where(name) + args_[index] + " makes a colour of " +
                                  std::to_string(far) + " at the far side, above 255");
    }
    return step;
  }

 private:
  // OUT, then the kind of picture and the argument.
  std::string Where(const char* name) const {
    return args_[0] + ": " + args_[1] + " " + name + ": ";
  }

  const std::vector<std::string>& args_;
};

std::unique_ptr<TBitmap> Picture(const std::vector<std::string>& args) {
  const Numbers n(args);
  if (args[1] == "fill") {
    const TColor colour = RGB(n.Colour(4, "RED"), n.Colour(5, "GREEN"), n.Colour(6, "BLUE"));
    return Painted(n.Side(2, "WIDTH"), n.Side(3, "HEIGHT"), [=](int, int) { return colour; });
  }
  const int width = n.Side(2, "WIDTH"), height = n.Side(3, "HEIGHT");
  const unsigned redStep = n.Step(4, "RED_STEP", width);
  const unsigned greenStep = n.Step(5, "GREEN_STEP", height);
  const unsigned blue = n.Colour(6, "BLUE");
  return Painted(width, height, [=](int x, int y) {
    return RGB(redStep * static_cast<unsigned>(x), greenStep * static_cast<unsigned>(y), blue);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool photograph = args.size() == 3 && args[1] == "photograph";
  if (!photograph && !(args.size() == 7 && (args[1] == "fill" || args[1] == "gradient"))) {
    std::fprintf(stderr,
                 "usage: make_picture_block OUT photograph IN.pgm\n"
                 "       make_picture_block OUT fill WIDTH HEIGHT RED GREEN BLUE\n"
                 "       make_picture_block OUT gradient WIDTH HEIGHT RED_STEP GREEN_STEP BLUE\n");
    return 2;
  }
  try {
    const std::unique_ptr<TBitmap> bitmap =
        photograph ? pictures::ToBitmap(pictures::ReadPgm(args[2])) : Picture(args);
    tools::WriteIfChanged(args[0], graphics::WritePictureBlock(*bitmap));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_picture_block: %s\n", e.what());
    return 1;
  }
}
