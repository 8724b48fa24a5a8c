// The real classes' stored properties, read from a definition as the program reads one: each
// integer property takes the least and the greatest value it allows, and that value shows on the
// window; one beyond either is refused with its line and its name. Each member of a font style
// turns on its own flag of the window's font, and no other.
#include <gtest/gtest.h>

#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlsRegistry.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TImage.h"
#include "platform/streaming/DefinitionError.h"

namespace {

// A form with a view and two buttons, its definition written by each case.
class TEdgeWindow : public TForm {
 public:
  static constexpr const char* kClassName = "TEdgeWindow";
  TImage* Image1 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  static const streaming::PublishedTable& Published() {
    using streaming::Field;
    static const streaming::PublishedTable table{
        {Field("Image1", &TEdgeWindow::Image1), Field("Button1", &TEdgeWindow::Button1),
         Field("Button2", &TEdgeWindow::Button2)},
        {}};
    return table;
  }
};

// Button2's tab order, between the least and the greatest that Button1 may take.
constexpr int kMiddleTabOrder = 16384;

// A setting of one object of the definition: the form itself, Image1 or Button1.
struct Setting {
  std::string object;
  std::string line;
};

// Lines 1 to 3 are the form's; a setting of Image1 is on line 5, one of Button1 on line 8.
std::unique_ptr<TEdgeWindow> Load(const Setting& setting) {
  const auto at = [&](const std::string& object) {
    return (setting.object == object ? "    " + setting.line : std::string()) + "\n";
  };
  const std::string text =
      "TEdgeWindow EdgeWindow1 {\n  Caption = 'edges'\n" + at("EdgeWindow1") +
      "  TImage Image1 {\n" + at("Image1") + "  }\n  TButton Button1 {\n" + at("Button1") +
      "  }\n  TButton Button2 {\n    TabOrder = " + std::to_string(kMiddleTabOrder) + "\n  }\n}\n";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  auto form = std::make_unique<TEdgeWindow>();
  streaming::ReadForm(bytes, controls::ControlsRegistry(), *form,
                      controls::FormClassOf<TEdgeWindow>());
  form->Loaded();
  return form;
}

struct IntegerProperty {
  const char* storedClass;  // as the registry names it
  const char* name;
  int least;
  int greatest;
  // Whether `value`, just read, shows on the window.
  bool (*shows)(TEdgeWindow& form, int value);
};

void PrintTo(const IntegerProperty& p, std::ostream* out) {
  *out << p.storedClass << "." << p.name;
}

// The object of the definition that a property of `storedClass` is set on.
std::string ObjectOf(const std::string& storedClass) {
  if (storedClass == TForm::kClassName) return "EdgeWindow1";
  if (storedClass == TButton::kClassName) return "Button1";
  return "Image1";
}

QRect FrameOf(TEdgeWindow& form) {
  return form.Window()->frameGeometry();
}
QRgb ColourOf(TEdgeWindow& form, QPalette::ColorRole role) {
  return form.Window()->palette().color(role).rgb() & 0xFFFFFFu;
}
QRect ViewOf(TEdgeWindow& form) {
  return form.Image1->Widget()->geometry();
}

const IntegerProperty kIntegerProperties[] = {
    {"TForm", "Left", -32768, 32767, [](TEdgeWindow& f, int v) { return FrameOf(f).x() == v; }},
    {"TForm", "Top", -32768, 32767, [](TEdgeWindow& f, int v) { return FrameOf(f).y() == v; }},
    {"TForm", "Width", 1, 32767, [](TEdgeWindow& f, int v) { return FrameOf(f).width() == v; }},
    {"TForm", "Height", 1, 32767, [](TEdgeWindow& f, int v) { return FrameOf(f).height() == v; }},
    // A negative height is the characters' height in pixels; a positive one, the cell's.
    {"TForm", "Font.Height", -1000, 1000,
     [](TEdgeWindow& f, int v) { return f.Window()->font().pixelSize() == std::abs(v); }},
    // A colour as a number: black and white read the same in any order of the channels.
    {"TForm", "Color", 0, 0xFFFFFF,
     [](TEdgeWindow& f, int v) { return ColourOf(f, QPalette::Window) == QRgb(v); }},
    {"TForm", "Font.Color", 0, 0xFFFFFF,
     [](TEdgeWindow& f, int v) { return ColourOf(f, QPalette::WindowText) == QRgb(v); }},
    {"TControl", "Left", -32768, 32767, [](TEdgeWindow& f, int v) { return ViewOf(f).x() == v; }},
    {"TControl", "Top", -32768, 32767, [](TEdgeWindow& f, int v) { return ViewOf(f).y() == v; }},
    {"TControl", "Width", 0, 32767, [](TEdgeWindow& f, int v) { return ViewOf(f).width() == v; }},
    {"TControl", "Height", 0, 32767, [](TEdgeWindow& f, int v) { return ViewOf(f).height() == v; }},
    // The first stop has the focus: Button1 comes before Button2 only when its order is less.
    {"TButton", "TabOrder", 0, 32767,
     [](TEdgeWindow& f, int v) {
       return (f.Window()->focusWidget() == f.Button1->Widget()) == (v < kMiddleTabOrder);
     }},
};

class EdgeValue : public ::testing::TestWithParam<IntegerProperty> {
 protected:
  Setting SettingOf(std::int64_t value) const {
    return {ObjectOf(GetParam().storedClass),
            std::string(GetParam().name) + " = " + std::to_string(value)};
  }
};

TEST_P(EdgeValue, TheLeastAndTheGreatestAreReadAndShow) {
  const IntegerProperty& p = GetParam();
  for (const int value : {p.least, p.greatest}) {
    std::unique_ptr<TEdgeWindow> form;
    ASSERT_NO_THROW(form = Load(SettingOf(value))) << value;
    EXPECT_TRUE(p.shows(*form, value)) << value << " was read but does not show";
  }
}

TEST_P(EdgeValue, OneBeyondEitherIsRefusedWithItsLineAndName) {
  const IntegerProperty& p = GetParam();
  const std::string object = ObjectOf(p.storedClass);
  const int line = object == "EdgeWindow1" ? 3 : object == "Image1" ? 5 : 8;
  for (const std::int64_t beyond :
       {static_cast<std::int64_t>(p.least) - 1, static_cast<std::int64_t>(p.greatest) + 1}) {
    try {
      Load(SettingOf(beyond));
      ADD_FAILURE() << beyond << " was read";
    } catch (const DefinitionError& e) {
      EXPECT_EQ(e.Line(), line) << beyond;
      EXPECT_EQ(e.Fault().rfind(object + "." + p.name + ": " + std::to_string(beyond), 0), 0u)
          << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Each, EdgeValue, ::testing::ValuesIn(kIntegerProperties),
                         [](const auto& info) {
                           std::string name =
                               std::string(info.param.storedClass) + "_" + info.param.name;
                           std::erase(name, '.');
                           return name;
                         });

// Whether the property's own check takes an integer but not every integer: one with a range.
bool HasARange(const streaming::PropertyInfo& property) {
  const streaming::FormClass formClass = controls::FormClassOf<TEdgeWindow>();
  const streaming::LoadContext context(nullptr, formClass);
  const auto takes = [&](std::int64_t integer) {
    streaming::Value value;
    value.integer = integer;
    try {
      property.read(value, context, nullptr);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  return (takes(0) || takes(1)) && !takes(std::int64_t{1} << 40);
}

// A class that stores a new integer property is in the table above, or this fails.
TEST(EdgeValues, CoverEveryIntegerPropertyWithARange) {
  for (const char* storedClass : {"TForm", "TControl", "TImage", "TButton"}) {
    const streaming::ClassInfo* info = controls::ControlsRegistry().Find(storedClass);
    ASSERT_NE(info, nullptr) << storedClass;
    for (const streaming::PropertyInfo& property : info->properties) {
      if (!HasARange(property)) continue;
      const bool listed =
          std::any_of(std::begin(kIntegerProperties), std::end(kIntegerProperties),
                      [&](const IntegerProperty& p) {
                        return p.storedClass == info->name && p.name == property.name;
                      });
      EXPECT_TRUE(listed) << storedClass << "." << property.name << " has no edge case";
    }
  }
}

struct StyleMember {
  const char* name;
  bool (*on)(const QFont& font);
};

void PrintTo(const StyleMember& m, std::ostream* out) {
  *out << m.name;
}

const StyleMember kStyleMembers[] = {
    {"fsBold", [](const QFont& f) { return f.bold(); }},
    {"fsItalic", [](const QFont& f) { return f.italic(); }},
    {"fsUnderline", [](const QFont& f) { return f.underline(); }},
    {"fsStrikeOut", [](const QFont& f) { return f.strikeOut(); }},
};

class FontStyle : public ::testing::TestWithParam<StyleMember> {};

TEST_P(FontStyle, EachMemberTurnsOnItsOwnFlagAlone) {
  const auto form = Load({"EdgeWindow1", std::string("Font.Style = [") + GetParam().name + "]"});
  const QFont font = form->Window()->font();
  for (const StyleMember& member : kStyleMembers) {
    EXPECT_EQ(member.on(font), member.name == GetParam().name)
        << member.name << "'s flag with Font.Style = [" << GetParam().name << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(Each, FontStyle, ::testing::ValuesIn(kStyleMembers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
