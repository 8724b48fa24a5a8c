#include "TestClasses.h"

#include <stdexcept>

#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/Properties.h"

namespace testclasses {

using namespace streaming;

void TTestWidget::SetPictureData(std::span<const std::uint8_t> block) {
  pictureblock::Load(block, picture);
}

TTestOther::TTestOther(TComponent& parent) {
  if (dynamic_cast<TTestWidget*>(&parent) != nullptr) {
    throw std::invalid_argument("a widget cannot hold a TTestOther");
  }
}

const PublishedTable& TTestForm::Published() {
  static const PublishedTable table{
      {Field("Widget1", &TTestForm::Widget1), Field("Widget2", &TTestForm::Widget2)},
      {Method("Widget1Poke", &TTestForm::Widget1Poke)}};
  return table;
}

const ClassRegistry& TestRegistry() {
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    r.Add({"TTestBase", "", {}, {StringProperty("Caption", &TTestBase::SetCaption)}});
    r.Add({"TTestWidget",
           "",
           [](TComponent& parent) { return std::make_unique<TTestWidget>(parent); },
           {IntegerProperty("Left", &TTestWidget::SetLeft, -32768, 32767),
            StringProperty("Caption", &TTestWidget::SetCaption),
            BoolProperty("Enabled", &TTestWidget::SetEnabled),
            ColorProperty("Color", &TTestWidget::SetColor),
            SetProperty("Font.Style", &TTestWidget::SetStyle, {{"fsBold", 0}, {"fsItalic", 1}}),
            ChoiceProperty("Font.Charset", &TTestWidget::SetCharset, {{"DEFAULT_CHARSET", 1}}),
            BinaryProperty("Picture.Data", &TTestWidget::SetPictureData),
            EventProperty("OnPoke", &TTestWidget::SetOnPoke),
            IgnoredProperty("TextHeight", Value::Kind::Integer)}});
    r.Add({"TTestOther", "", [](TComponent& p) { return std::make_unique<TTestOther>(p); }, {}});
    return r;
  }();
  return registry;
}

const streaming::FormClass& TestFormClass() {
  static const streaming::FormClass formClass{"TTestForm", "TTestBase", TTestForm::Published()};
  return formClass;
}

void Read(const std::string& text, TTestForm& form) {
  ReadForm(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
           TestRegistry(), form, TestFormClass());
}

}  // namespace testclasses
