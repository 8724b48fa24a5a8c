// Forms, their windows and their controls go in every order the platform lets them, with the event
// loop running in between: nothing is deleted twice or touched once gone (the sanitizer build
// watches), every stored property can still be set on what is left, and screen readers are left no
// view that is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "edge/PixelAccess.h"
#include "platform/controls/Accessible.h"
#include "platform/controls/ControlsRegistry.h"
#include "platform/controls/LoadForm.h"
#include "platform/graphics/PictureBlock.h"
#include "support/TestWindow.h"

namespace {

using windowtest::Settle;

// The test window, and the controls a case puts on it without handing them to it.
struct Scene {
  std::unique_ptr<TTestWindow> form;
  std::unique_ptr<TImage> looseImage;  // on the form but not owned by it
  std::unique_ptr<TButton> looseButton;
};

struct Teardown {
  const char* name;
  void (*run)(Scene& scene);
};

void PrintTo(const Teardown& t, std::ostream* out) {
  *out << t.name;
}

// A value of each kind a stored definition may give; each property is set with the first its own
// check takes, so a property added to a class is set here too.
const std::vector<streaming::Value>& ValueOfEachKind() {
  using streaming::Value;
  static const std::vector<std::uint8_t> picture = graphics::WritePictureBlock(TBitmap(3, 2));
  static const std::vector<Value> values = [] {
    std::vector<Value> v;
    const auto add = [&v](Value::Kind kind) -> Value& {
      v.emplace_back().kind = kind;
      return v.back();
    };
    for (const int integer : {1, -1}) add(Value::Kind::Integer).integer = integer;
    add(Value::Kind::String).text = "after";
    for (const char* identifier : {"True", "clBtnFace", "DEFAULT_CHARSET", "FirstClick"})
      add(Value::Kind::Identifier).text = identifier;
    add(Value::Kind::Set).members = {"fsBold"};
    add(Value::Kind::Binary).binary = picture;
    return v;
  }();
  return values;
}

// The class of `component` as the registry names it.
const char* StoredClassOf(TComponent& component) {
  if (dynamic_cast<TForm*>(&component)) return TForm::kClassName;
  if (dynamic_cast<TImage*>(&component)) return TImage::kClassName;
  if (dynamic_cast<TButton*>(&component)) return TButton::kClassName;
  return "";
}

// Sets every property that `target`'s class and its parents store, through the class's own table.
void SetEveryStoredProperty(TComponent& target, TTestWindow& form) {
  const streaming::FormClass formClass = controls::FormClassOf<TTestWindow>();
  const streaming::LoadContext context(&form, formClass);
  const streaming::ClassInfo* info = controls::ControlsRegistry().Find(StoredClassOf(target));
  ASSERT_NE(info, nullptr) << target.Name() << " has no stored class";
  for (; info != nullptr; info = controls::ControlsRegistry().Find(info->parent)) {
    for (const streaming::PropertyInfo& property : info->properties) {
      const auto& values = ValueOfEachKind();
      const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) {
        try {
          property.read(v, context, nullptr);
          return true;
        } catch (const std::exception&) {
          return false;
        }
      });
      ASSERT_NE(value, values.end()) << "no value for " << info->name << "." << property.name;
      property.read(*value, context, &target);
    }
  }
}

// Every stored property of the form and each of its controls, set once a widget is gone.
void SetEverythingLeft(Scene& scene) {
  SetEveryStoredProperty(*scene.form, *scene.form);
  for (std::size_t k = 0; k < scene.form->ComponentCount(); ++k)
    SetEveryStoredProperty(scene.form->Component(k), *scene.form);
}

// A picture write and a click after a widget is gone: the form's hook that asks for repaints,
// and the handlers, meet a control without its widget.
void WriteAndSettle(Scene& scene) {
  edge::WritePixel(scene.form->Swatch->Picture(), 1, 1, RGB(1, 2, 3));
  Settle();
}

const Teardown kTeardowns[] = {
    {"TheFormWithEverythingOnIt", [](Scene& s) { s.form.reset(); }},
    {"TheWindowThenTheForm",
     [](Scene& s) {
       delete s.form->Window();
       EXPECT_EQ(s.form->Window(), nullptr);
       EXPECT_EQ(s.form->Client(), nullptr);
       EXPECT_EQ(s.form->Swatch->Widget(), nullptr) << "gone with its window";
       EXPECT_EQ(s.form->First->Widget(), nullptr) << "gone with its window";
       SetEverythingLeft(s);
       WriteAndSettle(s);
       s.form.reset();
     }},
    {"EachWidgetThenTheForm",
     [](Scene& s) {
       for (TControl* control :
            {static_cast<TControl*>(s.form->Swatch), static_cast<TControl*>(s.form->Second)}) {
         delete control->Widget();
         EXPECT_EQ(control->Widget(), nullptr) << control->Name();
       }
       SetEverythingLeft(s);
       WriteAndSettle(s);
       s.form.reset();
     }},
    {"ControlsOfTheirOwnBeforeTheForm",
     [](Scene& s) {
       const auto widgetsOnTheForm = [&] {
         return s.form->Client()->findChildren<QWidget*>().size();
       };
       const auto before = widgetsOnTheForm();
       s.looseImage = std::make_unique<TImage>(*s.form);
       s.looseButton = std::make_unique<TButton>(*s.form);
       Settle();
       EXPECT_EQ(s.looseImage->Widget()->parentWidget(), s.form->Client());
       s.looseImage.reset();
       s.looseButton.reset();
       EXPECT_EQ(widgetsOnTheForm(), before) << "a control takes its widget along";
       WriteAndSettle(s);
       s.form.reset();
     }},
    {"ControlsOfTheirOwnAfterTheForm",
     [](Scene& s) {
       s.looseImage = std::make_unique<TImage>(*s.form);
       s.looseButton = std::make_unique<TButton>(*s.form);
       Settle();
       s.form.reset();
       EXPECT_EQ(s.looseImage->Widget(), nullptr) << "gone with the form's window";
       EXPECT_EQ(s.looseButton->Widget(), nullptr) << "gone with the form's window";
       // Their events bind to a form of the same class.
       auto other = controls::LoadForm<TTestWindow>();
       SetEveryStoredProperty(*s.looseImage, *other);
       SetEveryStoredProperty(*s.looseButton, *other);
       s.looseImage.reset();
       s.looseButton.reset();
     }},
};

class TeardownOrder : public ::testing::TestWithParam<Teardown> {};

TEST_P(TeardownOrder, NothingIsLeftDanglingAndScreenReadersForgetEveryWidget) {
  const std::size_t exposedBefore = controls::ExposedCount();
  Scene scene;
  scene.form = controls::LoadForm<TTestWindow>();
  ASSERT_TRUE(windowtest::ShowOnScreen(*scene.form));
  ASSERT_EQ(controls::ExposedCount(), exposedBefore + 2) << "the test window and its one view";
  GetParam().run(scene);
  Settle();
  EXPECT_EQ(controls::ExposedCount(), exposedBefore) << "a widget that is gone stays exposed";
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window was left behind";
}

INSTANTIATE_TEST_SUITE_P(Each, TeardownOrder, ::testing::ValuesIn(kTeardowns),
                         [](const auto& info) { return std::string(info.param.name); });

// Two forms go in either order; each one's hook on the event loop goes with its own window.
TEST(Ownership, TwoFormsGoInEitherOrder) {
  for (const bool firstFirst : {true, false}) {
    auto first = controls::LoadForm<TTestWindow>();
    auto second = controls::LoadForm<TTestWindow>();
    ASSERT_TRUE(windowtest::ShowOnScreen(*first));
    ASSERT_TRUE(windowtest::ShowOnScreen(*second));
    (firstFirst ? first : second).reset();
    Settle();
    TTestWindow& left = *(firstFirst ? second : first);
    edge::WritePixel(left.Swatch->Picture(), 2, 2, RGB(9, 9, 9));
    EXPECT_EQ(windowtest::OnScreen(*left.Swatch->Widget()).pixel(2, 2), qRgb(9, 9, 9))
        << "the form left still shows what changes";
    (firstFirst ? second : first).reset();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  }
}

TEST(Ownership, AControlRefusesAFormWithoutItsWindow) {
  auto form = controls::LoadForm<TTestWindow>();
  delete form->Window();
  try {
    TButton button(*form);
    ADD_FAILURE() << "a button on no window";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "TestWindow1 has lost its window");
  }
}

}  // namespace
