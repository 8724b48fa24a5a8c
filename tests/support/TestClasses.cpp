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
    using Base = Properties<TTestBase, true>;
    r.Add({"TTestBase",
           "",
           false,
           {},
           {Base::String("Caption", [](TTestBase& b, const std::string& v) { b.SetCaption(v); })}});
    using W = Properties<TTestWidget, true>;
    r.Add({"TTestWidget",
           "",
           true,
           W::Create(),
           {W::Integer("Left", -32768, 32767, [](TTestWidget& w, int v) { w.SetLeft(v); }),
            W::String("Caption", [](TTestWidget& w, const std::string& v) { w.SetCaption(v); }),
            W::Bool("Enabled", [](TTestWidget& w, bool v) { w.SetEnabled(v); }),
            W::Color("Color", [](TTestWidget& w, TColor v) { w.SetColor(v); }),
            W::Members("Font.Style", {{"fsBold", 0}, {"fsItalic", 1}},
                       [](TTestWidget& w, unsigned v) { w.SetStyle(v); }),
            W::Choice("Font.Charset", {{"DEFAULT_CHARSET", 1}},
                      [](TTestWidget& w, int v) { w.SetCharset(v); }),
            W::Binary("Picture.Data",
                      [](TTestWidget& w, std::span<const std::uint8_t> v) { w.SetPictureData(v); }),
            W::Event("OnPoke", [](TTestWidget& w, TNotifyEvent v) { w.SetOnPoke(std::move(v)); }),
            IgnoredProperty("TextHeight", Value::Kind::Integer)}});
    r.Add({"TTestOther", "", true, Properties<TTestOther, true>::Create(), {}});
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

void Check(const std::string& text) {
  CheckForm(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            TestRegistry(), TestFormClass());
}

}  // namespace testclasses
