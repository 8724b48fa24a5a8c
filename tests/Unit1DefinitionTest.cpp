#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/streaming/DefinitionParser.h"
#include "platform/streaming/FormResources.h"

namespace {

using streaming::ObjectNode;
using streaming::Value;

// The settings of the main window and its controls, as the program must carry them.
struct Setting {
  const char* property;
  Value::Kind kind;
  std::int64_t integer;  // for integers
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

std::vector<Setting> View(int left, int top, const char* block) {
  return {Int("Left", left),  Int("Top", top),        Int("Width", 500),
          Int("Height", 334), Id("AutoSize", "True"), Picture(block)};
}

std::vector<Setting> Button(int left, int width, const char* caption, int tabOrder,
                            const char* handler) {
  return {Int("Left", left),     Int("Top", 680),         Int("Width", width),
          Int("Height", 25),     Str("Caption", caption), Int("TabOrder", tabOrder),
          Id("OnClick", handler)};
}

const Object kForm = {
    "TForm1",
    "Form1",
    {Int("Left", 192), Int("Top", 114), Int("Width", 696), Int("Height", 480),
     Str("Caption", "Form1"), Id("Color", "clBtnFace"), Id("Font.Charset", "DEFAULT_CHARSET"),
     Id("Font.Color", "clWindowText"), Int("Font.Height", -11), Str("Font.Name", "MS Sans Serif"),
     EmptySet("Font.Style"), Id("OldCreateOrder", "False"), Int("PixelsPerInch", 96),
     Int("TextHeight", 13)}};

const Object kControls[] = {
    {"TImage", "Image1", View(8, 0, "photograph")},
    {"TImage", "Image2", View(8, 336, "fill_navy")},
    {"TImage", "Image3", View(520, 0, "fill_brown")},
    {"TImage", "Image4", View(520, 336, "fill_cream")},
    {"TButton", "Button1", Button(72, 121, "Button1", 0, "Button1Click")},
    {"TButton", "Button2", Button(448, 113, "Button2", 1, "Button2Click")},
    {"TButton", "Button3", Button(800, 97, "Button3", 2, "Button3Click")},
};

std::vector<std::uint8_t> Block(const std::string& name) {
  std::ifstream file(std::string(EDGEMAPS_PICTURE_BLOCKS) + "/" + name + ".block",
                     std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ExpectSettings(const ObjectNode& node, const Object& expected) {
  SCOPED_TRACE(expected.name);
  EXPECT_EQ(node.className, expected.className);
  EXPECT_EQ(node.name, expected.name);
  ASSERT_EQ(node.properties.size(), expected.settings.size()) << "no setting more, none less";
  for (const Setting& s : expected.settings) {
    const auto found = std::find_if(node.properties.begin(), node.properties.end(),
                                    [&](const auto& p) { return p.name == s.property; });
    ASSERT_NE(found, node.properties.end()) << s.property << " is missing";
    const Value& v = found->value;
    ASSERT_EQ(v.kind, s.kind) << s.property;
    switch (s.kind) {
      case Value::Kind::Integer:
        EXPECT_EQ(v.integer, s.integer) << s.property;
        break;
      case Value::Kind::Set:
        EXPECT_TRUE(v.members.empty()) << s.property;
        break;
      case Value::Kind::Binary: {
        const std::vector<std::uint8_t> block = Block(s.text);
        ASSERT_EQ(block.size(), 501066u) << s.text;
        EXPECT_TRUE(std::equal(v.binary.begin(), v.binary.end(), block.begin(), block.end()))
            << s.property << " does not hold the picture " << s.text;
        break;
      }
      default:
        EXPECT_EQ(v.text, s.text) << s.property;
    }
  }
}

TEST(Unit1Definition, EmbeddedDefinitionHoldsEverySettingOfTheWindow) {
  const auto bytes = streaming::FindFormResource("TForm1");
  ASSERT_FALSE(bytes.empty()) << "the program holds no definition for TForm1";
  const ObjectNode root = streaming::ParseDefinition(bytes);

  ExpectSettings(root, kForm);
  EXPECT_EQ(std::count_if(root.properties.begin(), root.properties.end(),
                          [](const auto& p) { return p.name == "AutoScroll"; }),
            0)
      << "AutoScroll is not stored";
  ASSERT_EQ(root.children.size(), std::size(kControls)) << "seven controls";
  for (std::size_t k = 0; k < std::size(kControls); ++k) {
    ExpectSettings(root.children[k], kControls[k]);  // in creation order
    EXPECT_TRUE(root.children[k].children.empty());
  }
  // Each picture once: four blocks and the text around them.
  EXPECT_LT(bytes.size(), 4 * 501066u + 4096u);
}

}  // namespace
