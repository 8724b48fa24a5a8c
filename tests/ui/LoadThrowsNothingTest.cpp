// A normal start and the build's check of a definition throw nothing, so a debugger that stops
// at every throw stops only at a real fault. The test program is linked with
// --wrap=__cxa_throw: every throw compiled into the program's code, and the tests', goes through
// the counter below.
#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/controls/ControlsRegistry.h"
#include "platform/controls/LoadForm.h"
#include "platform/streaming/FormResources.h"
#include "support/TestWindow.h"
#include "ui/Unit1.h"

namespace {

int throws = 0;

}  // namespace

extern "C" {

[[noreturn]] void __real___cxa_throw(void* exception, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* exception, std::type_info* type,
                                     void (*destroy)(void*)) {
  ++throws;
  __real___cxa_throw(exception, type, destroy);
}
}

namespace {

template <typename Form>
void LoadAndCheck() {
  const auto form = controls::LoadForm<Form>();
  streaming::CheckForm(streaming::FindFormResource(Form::kClassName), controls::ControlsRegistry(),
                       controls::FormClassOf<Form>());
}

TEST(Load, ThrowsNothingInANormalStartOrCheck) {
  const int before = throws;
  try {
    throw 1;
  } catch (int) {
  }
  ASSERT_EQ(throws - before, 1) << "the counter sees a throw";
  LoadAndCheck<TForm1>();
  LoadAndCheck<TTestWindow>();
  EXPECT_EQ(throws - before, 1)
      << "throws while the main window and the tests' window load and are checked";
}

}  // namespace
