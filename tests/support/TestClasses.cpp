/*
 * Describes the small test classes to the form reader and runs the reader on definitions given as
 * text. Each Published function pairs member names with member pointers, and the form-class
 * functions join such a table to a class name and to TTestBase. Read and Check hand one of those
 * form classes to the reader along with the one shared registry. Tables, registry and form classes
 * are function-local statics, built on first use and shared by later calls.
 */
#include "TestClasses.h"

#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/Properties.h"

namespace testclasses {

using namespace streaming;

void TTestWidget::SetPictureData(std::span<const std::uint8_t> block) {
  graphics::LoadPictureBlock(block, picture);
}

const PublishedTable& TTestForm::Published() {
  // The name strings are not derived from the member pointers, so a renamed member needs its
  // string changed too.
  static const PublishedTable table{
      {Field("Widget1", &TTestForm::Widget1), Field("Widget2", &TTestForm::Widget2)},
      {Method("Widget1Poke", &TTestForm::Widget1Poke)}};
  return table;
}

const PublishedTable& TTestHolder::Published() {
  static const PublishedTable table{{Field("Held", &TTestHolder::Held)}, {}};
  return table;
}

const PublishedTable& TTestMisnamed::Published() {
  static const PublishedTable table{{Field("Held", &TTestMisnamed::Held)}, {}};
  return table;
}

const ClassRegistry& TestRegistry() {
  using W = Properties<TTestWidget>;
  // TTestWidget names TTestControl as its parent class, so Left is listed there alone. The MadeIn
  // arguments follow the constructors: a widget takes any TComponent as parent, TTestOther only a
  // TTestBase.
  static const ClassRegistry registry(
      {Registered<TTestBase, TComponent>(
           {"TTestBase",
            "",
            TypeOf<TTestBase>(),
            {Properties<TTestBase>::String("Caption", &TTestBase::SetCaption)}}),
       Registered<TTestControl, TComponent>(
           {TTestControl::kClassName,
            "",
            TypeOf<TTestControl>(),
            {Properties<TTestControl>::Integer("Left", -32768, 32767, &TTestControl::SetLeft)}}),
       Registered<TTestWidget, TTestControl>(
           {TTestWidget::kClassName,
            TTestControl::kClassName,
            MadeIn<TTestWidget, TComponent>(),
            {
                W::String("Caption", &TTestWidget::SetCaption),
                W::Bool("Enabled", &TTestWidget::SetEnabled),
                W::Color("Color", &TTestWidget::SetColor),
                W::Members("Font.Style", {{"fsBold", 0}, {"fsItalic", 1}}, &TTestWidget::SetStyle),
                W::Choice("Font.Charset", {{"DEFAULT_CHARSET", 1}}, &TTestWidget::SetCharset),
                W::Picture("Picture.Data", &TTestWidget::SetPictureData),
                W::Event("OnPoke", &TTestWidget::SetOnPoke),
                IgnoredProperty("TextHeight", Value::Kind::Integer),
            }}),
       Registered<TTestOther, TComponent>(
           {TTestOther::kClassName, "", MadeIn<TTestOther, TTestBase>(), {}})});
  return registry;
}

const FormClass& TestFormClass() {
  // Published() runs during this initialisation, so its table is finished first and, as statics go
  // in reverse order, outlives the form class.
  static const FormClass formClass =
      FormClassFor<TTestForm, TTestBase>("TTestForm", TTestForm::Published());
  return formClass;
}

const FormClass& TestHolderClass() {
  static const FormClass formClass =
      FormClassFor<TTestHolder, TTestBase>("TTestHolder", TTestHolder::Published());
  return formClass;
}

const FormClass& TestMisnamedClass() {
  static const FormClass formClass =
      FormClassFor<TTestMisnamed, TTestBase>("TTestMisnamed", TTestMisnamed::Published());
  return formClass;
}

void Read(const std::string& text, TComponent& form, const FormClass& formClass) {
  // The length comes from size(), so a zero byte inside the text does not cut it short.
  ReadForm(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
           TestRegistry(), form, formClass);
}

void Check(const std::string& text, const FormClass& formClass) {
  CheckForm(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            TestRegistry(), formClass);
}

}  // namespace testclasses
