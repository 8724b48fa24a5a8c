// The build's check of a definition and the program's load agree on every value of every stored
// property of every registered class: both take it, or both refuse it with the same line and
// words. A setter that refused what its check passed would pass the build and then end the
// program at its start. Each property is tried with values of every kind, and an integer one also
// at the edges of its range, found by asking its own check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/ControlsRegistry.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TImage.h"
#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/BinaryValue.h"
#include "platform/streaming/DefinitionError.h"

namespace {

class TAgreeWindow : public TForm {
 public:
  static constexpr const char* kClassName = "TAgreeWindow";
  TImage* Image1 = nullptr;
  TButton* Button1 = nullptr;
  void Button1Click(TObject*) {}
  static const streaming::PublishedTable& Published() {
    static const streaming::PublishedTable table{
        {streaming::Field("Image1", &TAgreeWindow::Image1),
         streaming::Field("Button1", &TAgreeWindow::Button1)},
        {streaming::Method("Button1Click", &TAgreeWindow::Button1Click)}};
    return table;
  }
};

// The object of the definition that holds a property of the class, and the line it is set on.
struct Place {
  const char* storedClass;
  const char* object;
  int line;
};
const Place kPlaces[] = {
    {"TForm", "AgreeWindow1", 2}, {"TImage", "Image1", 4}, {"TButton", "Button1", 7}};

std::string Definition(const Place& place, const std::string& setting) {
  const auto at = [&](int line) { return (place.line == line ? setting : std::string()) + "\n"; };
  const std::string text = "TAgreeWindow AgreeWindow1 {\n" + at(2) + "  TImage Image1 {\n" + at(4) +
                           "  }\n  TButton Button1 {\n" + at(7) + "  }\n}\n";
  return text;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// What the check says of a definition: nothing when it takes it.
std::optional<std::string> Checked(const std::string& text) {
  try {
    streaming::CheckForm(Bytes(text), controls::ControlsRegistry(),
                         controls::FormClassOf<TAgreeWindow>());
    return std::nullopt;
  } catch (const std::exception& e) {
    return e.what();
  }
}

// What loading it into a new form says, as the program loads one.
std::optional<std::string> Loaded(const std::string& text) {
  try {
    TAgreeWindow form;
    streaming::ReadForm(Bytes(text), controls::ControlsRegistry(), form,
                        controls::FormClassOf<TAgreeWindow>());
    form.Loaded();
    return std::nullopt;
  } catch (const DefinitionError& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("not a fault of the definition: ") + e.what();
  }
}

std::string Picture(int width, int height) {
  return streaming::BinaryValue(graphics::WritePictureBlock(TBitmap(width, height)));
}

// Values of every kind, taken by some property and refused by others.
std::vector<std::string> ValuesOfEveryKind() {
  std::vector<std::string> values = {"0",
                                     "1",
                                     "-1",
                                     "2147483648",
                                     "-2147483649",
                                     "99999999999",
                                     "''",
                                     "'x'",
                                     "'it''s'",
                                     "'" + std::string(1000, 'w') + "'",
                                     "False",
                                     "True",
                                     "Yes",
                                     "clBtnFace",
                                     "clWindowText",
                                     "clPink",
                                     "DEFAULT_CHARSET",
                                     "ANSI_CHARSET",
                                     "Button1Click",
                                     "Button2Click",
                                     "[]",
                                     "[fsBold]",
                                     "[fsBold, fsItalic, fsUnderline, fsStrikeOut]",
                                     "[fsWide]",
                                     Picture(1, 1),
                                     Picture(3, 2),
                                     "#0:",
                                     "#12:\x07TBitmap" + std::string(4, '\0')};
  return values;
}

// The least or the greatest integer the property's check takes, searching out from `taken`.
std::int64_t Bound(const Place& place, const std::string& property, std::int64_t taken,
                   std::int64_t refused) {
  const auto takes = [&](std::int64_t v) {
    return !Checked(Definition(place, property + " = " + std::to_string(v)));
  };
  while (std::abs(refused - taken) > 1) {
    const std::int64_t middle = taken + (refused - taken) / 2;
    (takes(middle) ? taken : refused) = middle;
  }
  return taken;
}

// The class and its parents, whose properties its objects have.
std::vector<const streaming::ClassInfo*> Lineage(const std::string& storedClass) {
  const streaming::ClassRegistry& registry = controls::ControlsRegistry();
  std::vector<const streaming::ClassInfo*> lineage;
  for (const streaming::ClassInfo* c = registry.Find(storedClass); c != nullptr;
       c = c->parent.empty() ? nullptr : registry.Find(c->parent)) {
    lineage.push_back(c);
  }
  return lineage;
}

TEST(CheckAgreesWithLoad, OnEveryValueOfEveryProperty) {
  ASSERT_EQ(Checked(Definition(kPlaces[0], "")), std::nullopt);
  ASSERT_EQ(Loaded(Definition(kPlaces[0], "")), std::nullopt);
  for (const Place& place : kPlaces) {
    for (const streaming::ClassInfo* info : Lineage(place.storedClass)) {
      for (const streaming::PropertyInfo& property : info->properties) {
        const std::string where = std::string(place.object) + "." + property.name;
        std::vector<std::string> values = ValuesOfEveryKind();
        for (const std::int64_t taken : {0, 1}) {
          if (Checked(Definition(place, property.name + " = " + std::to_string(taken)))) continue;
          for (const std::int64_t far : {-(std::int64_t{1} << 40), std::int64_t{1} << 40}) {
            const std::int64_t bound = Bound(place, property.name, taken, far);
            for (const std::int64_t edge : {bound - 1, bound, bound + 1}) {
              values.push_back(std::to_string(edge));
            }
          }
        }
        int taken = 0;
        for (const std::string& value : values) {
          const std::string text = Definition(place, property.name + " = " + value);
          const auto checked = Checked(text);
          EXPECT_EQ(checked, Loaded(text)) << where << " = " << value.substr(0, 40);
          taken += !checked;
        }
        EXPECT_GT(taken, 0) << where << " took no value, so no setter ran";
      }
    }
  }
  // Every registered class's properties were tried, on an object of its class or of one derived
  // from it.
  for (const std::string& name : controls::ControlsRegistry().Names()) {
    const bool tried = std::any_of(std::begin(kPlaces), std::end(kPlaces), [&](const Place& p) {
      const auto lineage = Lineage(p.storedClass);
      return std::any_of(lineage.begin(), lineage.end(),
                         [&](const streaming::ClassInfo* c) { return c->name == name; });
    });
    EXPECT_TRUE(tried) << name << "'s properties are set on no object here";
  }
}

}  // namespace
