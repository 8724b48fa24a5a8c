// A definition made at run time, on the heap, is the program's own memory: loading a form from it
// must leave every byte in place, however often it is loaded. One built into the program gives its
// pages back once read, and reads the same from the program file the next time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/LoadForm.h"
#include "platform/controls/TImage.h"
#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/BinaryValue.h"
#include "platform/streaming/FormResources.h"
#include "support/Pictures.h"
#include "support/TestWindow.h"

namespace {

// A picture of several pages: 120 x 90 at three bytes a pixel is some 32 KiB.
constexpr int kWidth = 120;
constexpr int kHeight = 90;

TColor ColourAt(int x, int y) {
  return RGB(2 * x, 2 * y, x + y);
}

class THeapWindow : public TForm {
 public:
  static constexpr const char* kClassName = "THeapWindow";
  TImage* Picture1 = nullptr;
  static const streaming::PublishedTable& Published() {
    static const streaming::PublishedTable table{
        {streaming::Field("Picture1", &THeapWindow::Picture1)}, {}};
    return table;
  }
};

const std::vector<std::uint8_t>& HeapDefinition() {
  static const std::vector<std::uint8_t> definition = [] {
    TBitmap bitmap(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) bitmap.Canvas().Pixels(x, y) = ColourAt(x, y);
    }
    const std::string text =
        "THeapWindow HeapWindow1 {\n  TImage Picture1 {\n    AutoSize = True\n"
        "    Picture.Data = " +
        streaming::BinaryValue(graphics::WritePictureBlock(bitmap)) + "\n  }\n}\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }();
  return definition;
}

TEST(StoredDefinition, OneOnTheHeapLoadsTwiceInOneProcess) {
  const std::vector<std::uint8_t>& definition = HeapDefinition();
  ASSERT_GE(definition.size(), 4 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)))
      << "several whole pages";
  ASSERT_FALSE(streaming::IsConstantProgramData(definition));
  static const streaming::RegisterFormResource registration(THeapWindow::kClassName, definition);
  const std::vector<std::uint8_t> copy = definition;
  std::vector<TColor> expected;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) expected.push_back(ColourAt(x, y));
  }
  for (int load = 1; load <= 2; ++load) {
    auto form = controls::LoadForm<THeapWindow>();
    EXPECT_TRUE(testsupport::Holds(form->Picture1->Picture(), expected)) << "load " << load;
    ASSERT_TRUE(definition == copy) << "load " << load << " changed the definition";
  }
}

TEST(StoredDefinition, OneBuiltInLoadsTwiceInOneProcess) {
  ASSERT_TRUE(
      streaming::IsConstantProgramData(streaming::FindFormResource(TTestWindow::kClassName)))
      << "the test window's definition is constant data of the test program";
  std::vector<TColor> expected;
  for (int y = 0; y < TTestWindow::kPictureHeight; ++y) {
    for (int x = 0; x < TTestWindow::kPictureWidth; ++x)
      expected.push_back(TTestWindow::StartColour(x, y));
  }
  for (int load = 1; load <= 2; ++load) {
    auto form = controls::LoadForm<TTestWindow>();
    EXPECT_TRUE(testsupport::Holds(form->Swatch->Picture(), expected)) << "load " << load;
  }
}

}  // namespace
