/*
 * Feeds definition texts to the reader, which fills a form, and to the check, which works on the
 * text and the form class without a form. Good texts must pass both and leave the expected
 * objects, properties, fields and event bindings in the form. Broken texts sit in one table, each
 * with the line and message it must be refused with, and both ways of going through a text must
 * refuse it in the same words. Later tests look up entries of that table by name to count the
 * objects made before a refusal, so the names there serve as keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "edge/PixelAccess.h"
#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/BinaryValue.h"
#include "platform/streaming/DefinitionError.h"
#include "support/TestClasses.h"

namespace {

using testclasses::Check;
using testclasses::Read;
using testclasses::TestHolderClass;
using testclasses::TestMisnamedClass;
using testclasses::TTestForm;
using testclasses::TTestHolder;
using testclasses::TTestMisnamed;

// Gives a picture in the textual form a Picture.Data line takes. The one coloured pixel sits in
// the top right corner and has three different components, so swapped rows, columns or colour
// channels would show when it is read back.
std::string PictureOf(int width, int height) {
  TBitmap bitmap(width, height);
  bitmap.Canvas().Pixels(width - 1, 0) = RGB(10, 20, 30);
  return streaming::BinaryValue(graphics::WritePictureBlock(bitmap));
}

TEST(DefinitionReader, BuildsTheObjectsPropertiesFieldsAndBindingsItNames) {
  // A doubled quote inside a string stands for one quote. Widget2 is nested in Widget1, yet both
  // become components of the form and fill its fields; only `parent` reflects the nesting.
  const std::string text =
      "// a comment line\n"
      "TTestForm Form7 {\n"
      "  Caption = 'It''s a form'\n"
      "\n"
      "  TTestWidget Widget1 {   // trailing comment\n"
      "    Left = -12\n"
      "    Caption = ''\n"
      "    Enabled = True\n"
      "    Color = clBtnFace\n"
      "    Font.Style = [fsItalic, fsBold]\n"
      "    Font.Charset = DEFAULT_CHARSET\n"
      "    TextHeight = 13\n"
      "    OnPoke = Widget1Poke\n"
      "    TTestWidget Widget2 {\n"
      "      Left = 2147\n"
      "      Color = 65280\n"
      "      Font.Style = []\n"
      "      Picture.Data = " +
      PictureOf(3, 2) +
      "\n"
      "    }\n"
      "  }\n"
      "}\n";
  // The check runs before the form exists, so it can judge the text by the form class alone.
  EXPECT_NO_THROW(Check(text)) << "the check finds nothing wrong either";
  TTestForm form;
  Read(text, form);

  EXPECT_EQ(form.Name(), "Form7");
  EXPECT_EQ(form.caption, "It's a form");
  // The count is asserted, not just expected, because Component(0) and Component(1) below rely on
  // it.
  ASSERT_EQ(form.ComponentCount(), 2u);
  ASSERT_NE(form.Widget1, nullptr);
  ASSERT_NE(form.Widget2, nullptr);
  EXPECT_EQ(&form.Component(0), form.Widget1) << "created in the order of the definition";
  EXPECT_EQ(&form.Component(1), form.Widget2);

  const auto& w1 = *form.Widget1;
  EXPECT_EQ(w1.Name(), "Widget1");
  EXPECT_EQ(w1.parent, &form);
  EXPECT_EQ(w1.left, -12);
  EXPECT_EQ(w1.caption, "");
  EXPECT_TRUE(w1.enabled);
  EXPECT_EQ(w1.color, clBtnFace);
  // Each set member contributes its own bit and the written order does not matter: fsItalic and
  // fsBold together give 3, and the empty set of Widget2 gives 0.
  EXPECT_EQ(w1.style, 3u);
  EXPECT_EQ(w1.charset, 1);

  const auto& w2 = *form.Widget2;
  EXPECT_EQ(w2.parent, form.Widget1) << "a nested block sits inside its enclosing object";
  EXPECT_EQ(w2.left, 2147);
  // A plain number is taken as the packed colour with red in the low byte: 65280 is 0x00FF00, so
  // green is 255 and the others are 0.
  EXPECT_EQ(w2.color, RGB(0, 255, 0));
  EXPECT_EQ(w2.style, 0u);
  EXPECT_FALSE(w2.enabled) << "an unset property keeps its default";
  ASSERT_TRUE(w2.picture.HasBitmap());
  EXPECT_EQ(w2.picture.Bitmap().Width(), 3);
  EXPECT_EQ(edge::ReadPixel(w2.picture, 2, 0), RGB(10, 20, 30));

  // The name Widget1Poke was resolved to a method of this form, so calling the event must change
  // this form's own counter and record the sender passed in.
  ASSERT_TRUE(w1.onPoke);
  EXPECT_FALSE(w2.onPoke);
  w1.onPoke(form.Widget1);
  EXPECT_EQ(form.pokes, 1);
  EXPECT_EQ(form.lastSender, form.Widget1);
}

// A test form class, and how to make an empty form of it to read into.
struct FormKind {
  const streaming::FormClass& (*formClass)();
  std::unique_ptr<TComponent> (*make)();
};

template <typename Form>
std::unique_ptr<TComponent> MakeForm() {
  return std::make_unique<Form>();
}

const FormKind kTestForm{testclasses::TestFormClass, MakeForm<TTestForm>};
const FormKind kHolderForm{TestHolderClass, MakeForm<TTestHolder>};
const FormKind kMisnamedForm{TestMisnamedClass, MakeForm<TTestMisnamed>};

// The line counts from 1. The message need only be a part of the reported text, which lets a case
// leave out a detail, as "truncated binary" stops before the number of bytes left. Cases without a
// sixth value are read as a TTestForm.
struct Broken {
  const char* name;
  std::string text;
  int line;
  std::string message;
  FormKind form = kTestForm;
};

const std::string kHead = "TTestForm Form1 {\n";                // line 1
// Every published field of the form has to be filled, so texts about Widget1 carry this block too;
// without it a text meant to be accepted would be refused for the empty field Widget2.
const std::string kWidget2 = "  TTestWidget Widget2 {\n  }\n";  // lines 2-3
const std::string kOpen1 = "  TTestWidget Widget1 {\n";         // line 4 after kWidget2
// Closes Widget1 and then the form, so it fits only after kOpen1.
const std::string kTail = "  }\n}\n";

std::string WithWidget1Line(const std::string& line) {
  return kHead + kWidget2 + kOpen1 + "    " + line + "\n" + kTail;  // the line is line 5
}

std::string Nested(int depth) {
  std::string text = kHead;
  for (int k = 0; k < depth; ++k) text += "TTestOther Deep" + std::to_string(k) + " {\n";
  for (int k = 0; k < depth; ++k) text += "}\n";
  return text + "}\n";
}

const Broken kBroken[] = {
    {"empty", "", 1, "the definition is empty"},
    {"only comments", "// nothing\n\n", 3, "the definition is empty"},
    {"another form", "TOther Form1 {\n}\n", 1,
     "the definition is of class TOther, expected TTestForm"},
    {"unknown class", kHead + kWidget2 + "  TNope Widget1 {\n  }\n}\n", 4, "unknown class TNope"},
    {"the form's base class as a child", kHead + kWidget2 + "  TTestBase Widget1 {\n  }\n}\n", 4,
     "class TTestBase cannot be placed in a definition"},
    {"a base class as a child", kHead + kWidget2 + "  TTestControl Widget1 {\n  }\n}\n", 4,
     "class TTestControl cannot be placed in a definition"},
    {"the form's own class as a child", kHead + kWidget2 + "  TTestForm Widget1 {\n  }\n}\n", 4,
     "class TTestForm cannot be placed in a definition"},
    {"unknown property", WithWidget1Line("Wibble = 1"), 5,
     "Widget1.Wibble: unknown property of class TTestWidget"},
    {"unknown dotted property", WithWidget1Line("Font.Size = 1"), 5,
     "Widget1.Font.Size: unknown property of class TTestWidget"},
    {"unknown field", kHead + kWidget2 + "  TTestWidget Widget9 {\n  }\n}\n", 4,
     "no published field Widget9 in TTestForm"},
    {"field of another class", kHead + kWidget2 + "  TTestOther Widget1 {\n  }\n}\n", 4,
     "the published field Widget1 of TTestForm is a TTestWidget, not a TTestOther"},
    {"field never filled", kHead + kWidget2 + "}\n", 1,
     "the published field Widget1 of TTestForm is never filled"},
    {"a name twice", kHead + kWidget2 + kWidget2 + "}\n", 4, "a second object named Widget2"},
    {"unknown handler", WithWidget1Line("OnPoke = Widget1Prod"), 5,
     "Widget1.OnPoke: no published method Widget1Prod in TTestForm"},
    {"handler as a string", WithWidget1Line("OnPoke = 'Widget1Poke'"), 5,
     "Widget1.OnPoke: expected an identifier, found a string"},
    {"string for an integer", WithWidget1Line("Left = 'x'"), 5,
     "Widget1.Left: expected an integer, found a string"},
    {"integer out of the property's range", WithWidget1Line("Left = 40000"), 5,
     "Widget1.Left: 40000 is out of range -32768 to 32767"},
    {"integer out of any range", WithWidget1Line("Left = 99999999999"), 5, "integer out of range"},
    {"digits then letters", WithWidget1Line("Left = 12px"), 5, "unexpected 'p' in an integer"},
    {"not a boolean", WithWidget1Line("Enabled = Yes"), 5,
     "Widget1.Enabled: Yes is not one of False, True"},
    {"unknown colour", WithWidget1Line("Color = clPink"), 5,
     "Widget1.Color: clPink is not one of clBtnFace, clWindowText"},
    {"colour out of range", WithWidget1Line("Color = 16777216"), 5, "16777216 is not a colour"},
    {"colour below zero", WithWidget1Line("Color = -1"), 5, "Widget1.Color: -1 is not a colour"},
    {"integer just below the property's range", WithWidget1Line("Left = -32769"), 5,
     "Widget1.Left: -32769 is out of range -32768 to 32767"},
    {"integer just above the property's range", WithWidget1Line("Left = 32768"), 5,
     "Widget1.Left: 32768 is out of range -32768 to 32767"},
    {"integer for a string", WithWidget1Line("Caption = 5"), 5,
     "Widget1.Caption: expected a string, found an integer"},
    {"unknown set member", WithWidget1Line("Font.Style = [fsBold, fsWide]"), 5,
     "Widget1.Font.Style: fsWide is not one of fsBold, fsItalic"},
    {"unclosed set", WithWidget1Line("Font.Style = [fsBold"), 5,
     "expected ',' or ']' in a set, found end of line"},
    {"set twice", WithWidget1Line("Left = 1\n    Left = 2"), 6, "Widget1.Left is set twice"},
    {"ignored property of the wrong kind", WithWidget1Line("TextHeight = True"), 5,
     "Widget1.TextHeight: expected an integer, found an identifier"},
    {"unterminated string", WithWidget1Line("Caption = 'abc"), 5, "unterminated string"},
    {"string across lines", WithWidget1Line("Caption = 'abc\ndef'"), 5, "unterminated string"},
    {"two on a line", WithWidget1Line("Left = 1 Caption = 'x'"), 5,
     "expected the end of the line, found 'C'"},
    {"no value", WithWidget1Line("Left ="), 5, "expected a value for Left, found end of line"},
    {"no equals", WithWidget1Line("Left 5"), 5, "expected an object name after the class Left"},
    {"unterminated block", kHead + kWidget2 + kOpen1 + "    Left = 1\n", 4,
     "truncated input: the block Widget1 is never closed"},
    {"unterminated form", kHead + kWidget2, 1, "truncated input: the block Form1 is never closed"},
    {"line never ends", kHead + kWidget2 + kOpen1 + "    Left = 1", 5,
     "truncated input: the line does not end"},
    // Binary data that takes the input up to its last byte is read, one byte more is refused.
    {"binary to the end of the input", kHead + kWidget2 + kOpen1 + "    Picture.Data = #5:abcde", 5,
     "truncated input: the line does not end"},
    {"binary one byte past the end", kHead + kWidget2 + kOpen1 + "    Picture.Data = #6:abcde", 5,
     "truncated input: binary data of 6 bytes, only 5 left"},
    {"truncated binary", WithWidget1Line("Picture.Data = #100:abc"), 5,
     "truncated input: binary data of 100 bytes, only"},
    {"binary without colon", WithWidget1Line("Picture.Data = #3abc"), 5,
     "unexpected 'a' in an integer"},
    {"picture not in place", WithWidget1Line("Picture.Data = @photograph"), 5,
     "the picture 'photograph' of Picture.Data was never put in place"},
    {"bad picture block", WithWidget1Line("Picture.Data = #0:"), 5,
     "Widget1.Picture.Data: picture block is empty"},
    {"bad picture inside", WithWidget1Line("Picture.Data = #12:\x07TBitmap" + std::string(4, '\0')),
     5, "Widget1.Picture.Data: BMP is truncated: 0 bytes"},
    {"text after the end", kHead + kWidget2 + kOpen1 + kTail + "junk\n", 7,
     "unexpected 'j' after the end of the definition"},
    {"no object name", "TTestForm {\n}\n", 1, "expected an object name after the class TTestForm"},
    {"stray byte", WithWidget1Line("Left = \x01"), 5, "found byte 1"},
    {"nested too deep", Nested(40), 33, "blocks nested more than 32 deep"},
    {"cannot be made there", WithWidget1Line("TTestOther Other1 {\n    }"), 5,
     "Other1: Widget1, a TTestWidget, cannot hold a TTestOther"},
    {"cannot be made there, and no such field", WithWidget1Line("TTestOther Other9 {\n    }"), 5,
     "Other9: Widget1, a TTestWidget, cannot hold a TTestOther"},
    {"field of a parent class, another class",
     "TTestHolder Holder1 {\n  TTestOther Held {\n  }\n}\n", 2,
     "the published field Held of TTestHolder is a TTestControl, not a TTestOther", kHolderForm},
    // The field's type kept its parent's name: by names a TTestWidget would pass.
    {"field of an unregistered type", "TTestMisnamed Form1 {\n  TTestWidget Held {\n  }\n}\n", 2,
     "the published field Held of TTestMisnamed cannot hold a TTestWidget", kMisnamedForm},
};

// The limits of a property's range are values of it.
TEST(DefinitionReader, TakesTheValuesAtBothEndsOfARange) {
  struct Edge {
    const char* line;
    int left;
    TColor color;
  };
  // Each line sets one property and the other is expected to keep its default of 0. The neighbours
  // just outside, -32769, 32768, -1 and 16777216, are refused in the table above, so both sides of
  // each limit are covered.
  const Edge edges[] = {{"Left = -32768", -32768, 0},
                        {"Left = 32767", 32767, 0},
                        {"Color = 0", 0, RGB(0, 0, 0)},
                        {"Color = 16777215", 0, RGB(255, 255, 255)}};
  for (const Edge& e : edges) {
    EXPECT_NO_THROW(Check(WithWidget1Line(e.line))) << e.line;
    // A new form for each value, because a form already holding Widget1 and Widget2 would bring
    // objects from the previous round.
    TTestForm form;
    EXPECT_NO_THROW(Read(WithWidget1Line(e.line), form)) << e.line;
    // The expectation before it lets the test go on after a failed read, so the field may still be
    // null here.
    ASSERT_NE(form.Widget1, nullptr) << e.line;
    EXPECT_EQ(form.Widget1->left, e.left) << e.line;
    EXPECT_EQ(form.Widget1->color, e.color) << e.line;
  }
}

// The DefinitionError that `read` throws; none when it accepts.
std::optional<DefinitionError> RefusalOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const DefinitionError& e) {
    // Returns a copy, which outlives the handler. An exception of another type is not caught and
    // fails the calling test instead of counting as a refusal.
    return e;
  }
  return std::nullopt;
}

// Reading and checking both refuse `c` with the same text, at its line, saying its message.
::testing::AssertionResult RefusedAlike(const Broken& c) {
  // The form is used up by this one case: a refused read can leave the objects made before the
  // fault in it, and they go with it at the end.
  const auto form = c.form.make();
  const auto read = RefusalOf([&] { Read(c.text, *form, c.form.formClass()); });
  const auto checked = RefusalOf([&] { Check(c.text, c.form.formClass()); });
  // If only one side refused, the other is named as the one that accepted; if both accepted, the
  // message names the read.
  if (!read || !checked) {
    return ::testing::AssertionFailure()
           << c.name << ": " << (read ? "checked" : "read") << " accepted it";
  }
  const std::string said = read->what();
  if (said != checked->what()) {
    return ::testing::AssertionFailure()
           << c.name << ": read said " << said << ", checked said " << checked->what();
  }
  if (read->Line() != c.line || said.find(c.message) == std::string::npos ||
      said != "line " + std::to_string(read->Line()) + ": " + read->Fault()) {
    return ::testing::AssertionFailure() << c.name << ": " << said;
  }
  return ::testing::AssertionSuccess();
}

TEST(DefinitionReader, ReadingAndCheckingRefuseEachBrokenDefinitionAlike) {
  // An expectation, not an assertion, so one wrong case does not hide those after it.
  for (const Broken& c : kBroken) EXPECT_TRUE(RefusedAlike(c));
}

// The reader fills a form's fields through the form class's type: a form of another type is a
// mistake of the program's, not of the definition.
TEST(DefinitionReader, RefusesAFormOfAnotherTypeThanItsClass) {
  TTestHolder holder;
  // The text is a correct definition of a TTestForm and the class passed matches it; the holder is
  // the only thing out of place.
  EXPECT_THROW(Read(WithWidget1Line("Left = 1"), holder, testclasses::TestFormClass()),
               std::logic_error);
  // The refusal comes before the first object is made, so the form is left empty.
  EXPECT_EQ(holder.ComponentCount(), 0u);
}

// A published field declared as a parent class takes an object of a class that inherits from it,
// and sets what the parent declares.
TEST(DefinitionReader, AFieldOfAParentClassTakesItsSubclasses) {
  // Held is declared as a TTestControl, while the block names TTestWidget, a class derived from
  // it.
  const std::string subclass =
      "TTestHolder Holder1 {\n  TTestWidget Held {\n    Left = 7\n  }\n}\n";
  EXPECT_NO_THROW(Check(subclass, TestHolderClass()));
  TTestHolder holder;
  ASSERT_NO_THROW(Read(subclass, holder, TestHolderClass()));
  ASSERT_EQ(holder.ComponentCount(), 1u);
  // The field must point at the component itself, which the form also lists, and not at a second
  // object.
  EXPECT_EQ(holder.Held, &holder.Component(0));
  ASSERT_NE(holder.Held, nullptr);
  EXPECT_EQ(holder.Held->left, 7);
}

// An object whose holder or field refuses its class is never made, not even to be dropped: the
// objects before it are all that were made.
TEST(DefinitionReader, MakesNoObjectThatItsHolderOrFieldRefuses) {
  struct Case {
    // Refers to an entry of the table, which lasts for the whole run.
    const Broken& broken;
    int madeBefore;
  };
  // The return type is written out because a deduced one would drop the reference and copy the
  // entry.
  const auto named = [](std::string_view name) -> const Broken& {
    for (const Broken& c : kBroken) {
      if (c.name == name) return c;
    }
    // A case renamed in the table stops this test with an error, where a silent miss would leave
    // nothing tested.
    throw std::invalid_argument("no case " + std::string(name));
  };
  // In the first case Widget2 and Widget1 exist when Other1 is refused, so 2. In the second only
  // Widget2 comes before the mismatched Widget1, so 1. In the third the very first object is
  // refused, so 0.
  const Case cases[] = {{named("cannot be made there"), 2},
                        {named("field of another class"), 1},
                        {named("field of an unregistered type"), 0}};
  for (const Case& c : cases) {
    // The counter is shared by all tests in the program, so it starts again from 0 for each case.
    testclasses::objectsMade = 0;
    const auto form = c.broken.form.make();
    EXPECT_THROW(Read(c.broken.text, *form, c.broken.form.formClass()), DefinitionError);
    // The counter also notices an object that was made and then dropped, which the component count
    // below cannot show. Both must agree: what was made before the fault stays in the form.
    EXPECT_EQ(testclasses::objectsMade, c.madeBefore) << c.broken.name;
    EXPECT_EQ(form->ComponentCount(), static_cast<std::size_t>(c.madeBefore)) << c.broken.name;
  }
}

}  // namespace
