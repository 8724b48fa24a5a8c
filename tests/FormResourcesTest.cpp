// Which stored definitions may leave memory once read: only bytes that are constant data of the
// program file, which come back from the file when touched again.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/streaming/FormResources.h"

namespace {

const std::uint8_t kConstant[] = {'T', 'F', 'o', 'r', 'm', '1', ' ', '{', '}'};
// The same bytes as kConstant but without const, so that the two differ in the memory they lie in
// and not in content.
std::uint8_t writable[] = {'T', 'F', 'o', 'r', 'm', '1', ' ', '{', '}'};

std::span<const std::uint8_t> Bytes(const char* text) {
  // Points at the text itself without copying it, so the address tested is the literal's own. The
  // closing zero is not counted.
  return {reinterpret_cast<const std::uint8_t*>(text), std::char_traits<char>::length(text)};
}

TEST(FormResources, OnlyConstantDataOfTheProgramFileCountsAsSuch) {
  const std::vector<std::uint8_t> onTheHeap(std::begin(kConstant), std::end(kConstant));
  const std::uint8_t onTheStack[] = {'T', 'F', 'o', 'r', 'm', '1', ' ', '{', '}'};
  struct Case {
    const char* what;
    std::span<const std::uint8_t> bytes;
    bool constant;
  };
  // The spans refer to the arrays and the vector above, which must live until the loop ends. The
  // length of 2 to the power 40 needs a 64-bit size_t; building such a span reads no memory.
  const Case cases[] = {
      {"the main window's built-in definition", streaming::FindFormResource("TForm1"), true},
      {"a constant array", kConstant, true},
      {"a string literal", Bytes("TForm1 Form1 {}"), true},
      {"its last byte alone", std::span(kConstant).last(1), true},
      {"a writable array", writable, false},
      {"a copy on the heap", onTheHeap, false},
      {"an array on the stack", onTheStack, false},
      {"a span reaching far past the constant data", {kConstant, std::size_t{1} << 40}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(streaming::IsConstantProgramData(c.bytes), c.constant) << c.what;
  }
}

}  // namespace
