/*
 * Checks that the definition embedded for TForm1 holds exactly the expected settings. The expected
 * form and controls are built as plain tables from the shared window settings, while the embedded
 * bytes are parsed into a tree of nodes. Each node is then compared with its table: equal property
 * counts plus a lookup by name make the match exact whatever the order of the properties. Controls
 * are matched by position, so their order does count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/streaming/DefinitionParser.h"
#include "platform/streaming/FormResources.h"
#include "support/BuiltInBlocks.h"
#include "support/MainWindowSettings.h"

namespace {

using streaming::ObjectNode;
using streaming::Value;

// The settings of the main window and its controls, as the program must carry them.
struct Setting {
  const char* property;
  Value::Kind kind;
  std::int64_t integer;  // for integers
  // For a binary value this is the name of the built-in block to compare with, not the bytes;
  // integers and sets leave it empty.
  const char* text;      // for strings and identifiers
};

Setting Int(const char* p, std::int64_t v) {
  return {p, Value::Kind::Integer, v, ""};
}
Setting Str(const char* p, const char* v) {
  return {p, Value::Kind::String, 0, v};
}
Setting Id(const char* p, const char* v) {
  return {p, Value::Kind::Identifier, 0, v};
}
Setting EmptySet(const char* p) {
  return {p, Value::Kind::Set, 0, ""};
}
Setting Picture(const char* block) {
  return {"Picture.Data", Value::Kind::Binary, 0, block};
}

struct Object {
  const char* className;
  const char* name;
  std::vector<Setting> settings;
};

std::vector<Setting> Place(const PixelRect& box) {
  return {Int("Left", box.left), Int("Top", box.top), Int("Width", box.width),
          Int("Height", box.height)};
}

Object Form() {
  using mainwindow::kFrame;
  std::vector<Setting> settings = Place(kFrame);
  // Booleans and constants are stored as identifiers, so False is an Id and not a Str. The minus
  // sign on Font.Height makes it the character height; a positive value would mean the cell
  // height, which includes internal leading.
  settings.insert(settings.end(),
                  {Str("Caption", mainwindow::kCaption), Id("Color", "clBtnFace"),
                   Id("Font.Charset", "DEFAULT_CHARSET"), Id("Font.Color", "clWindowText"),
                   Int("Font.Height", -mainwindow::kFontPixels),
                   Str("Font.Name", mainwindow::kFontName), EmptySet("Font.Style"),
                   Id("OldCreateOrder", "False"), Int("PixelsPerInch", 96), Int("TextHeight", 13)});
  return {"TForm1", "Form1", settings};
}

// In creation order: the views, then the buttons.
std::vector<Object> Controls() {
  std::vector<Object> controls;
  for (const mainwindow::ViewSetting& v : mainwindow::kViews) {
    std::vector<Setting> settings = Place(v.box);
    settings.insert(settings.end(), {Id("AutoSize", "True"), Picture(v.picture)});
    controls.push_back({"TImage", v.name, settings});
  }
  for (const mainwindow::ButtonSetting& b : mainwindow::kButtons) {
    std::vector<Setting> settings = Place(b.box);
    settings.insert(settings.end(), {Str("Caption", b.caption), Int("TabOrder", b.tabOrder),
                                     Id("OnClick", b.handler)});
    controls.push_back({"TButton", b.name, settings});
  }
  return controls;
}

void ExpectSettings(const ObjectNode& node, const Object& expected) {
  SCOPED_TRACE(expected.name);
  EXPECT_EQ(node.className, expected.className);
  EXPECT_EQ(node.name, expected.name);
  // The loop below looks only for expected names, so this count is what catches an extra property.
  // A failed ASSERT leaves just this function, and the caller goes on to the next control.
  ASSERT_EQ(node.properties.size(), expected.settings.size()) << "no setting more, none less";
  for (const Setting& s : expected.settings) {
    const auto found = std::find_if(node.properties.begin(), node.properties.end(),
                                    [&](const auto& p) { return p.name == s.property; });
    ASSERT_NE(found, node.properties.end()) << s.property << " is missing";
    const Value& v = found->value;
    // The switch picks the field to read by the expected kind, so the kinds must agree first.
    ASSERT_EQ(v.kind, s.kind) << s.property;
    switch (s.kind) {
      case Value::Kind::Integer:
        EXPECT_EQ(v.integer, s.integer) << s.property;
        break;
      case Value::Kind::Set:
        EXPECT_TRUE(v.members.empty()) << s.property;
        break;
      case Value::Kind::Binary: {
        const std::vector<std::uint8_t> block = testsupport::BuiltInBlock(s.text);
        ASSERT_EQ(block.size(), 501066u) << s.text;
        // With both ends given, std::equal also fails on different lengths, so a cut-off picture
        // does not pass.
        EXPECT_TRUE(std::equal(v.binary.begin(), v.binary.end(), block.begin(), block.end()))
            << s.property << " does not hold the picture " << s.text;
        break;
      }
      // Strings and identifiers both keep their value in text.
      default:
        EXPECT_EQ(v.text, s.text) << s.property;
    }
  }
}

// The size limit at the end is 4 * 501066 + 4096 = 2008360 bytes, so a fifth block of picture data
// would break it.
TEST(Unit1Definition, EmbeddedDefinitionHoldsEverySettingOfTheWindow) {
  const auto bytes = streaming::FindFormResource("TForm1");
  ASSERT_FALSE(bytes.empty()) << "the program holds no definition for TForm1";
  const ObjectNode root = streaming::ParseDefinition(bytes);

  ExpectSettings(root, Form());
  EXPECT_EQ(std::count_if(root.properties.begin(), root.properties.end(),
                          [](const auto& p) { return p.name == "AutoScroll"; }),
            0)
      << "AutoScroll is not stored";
  const std::vector<Object> controls = Controls();
  // Must stop here on a mismatch, as the loop indexes the children by the expected count.
  ASSERT_EQ(root.children.size(), controls.size()) << "seven controls";
  for (std::size_t k = 0; k < controls.size(); ++k) {
    ExpectSettings(root.children[k], controls[k]);
    EXPECT_TRUE(root.children[k].children.empty());
  }
  // Each picture once: four blocks and the text around them.
  EXPECT_LT(bytes.size(), 4 * 501066u + 4096u);
}

}  // namespace
