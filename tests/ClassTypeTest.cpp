// The C++ types behind the registered classes and the published fields: told apart as the
// language tells them apart, whatever names the classes give themselves.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ClassType.h"
#include "support/TestClasses.h"

namespace {

using streaming::ClassInfo;
using streaming::ClassRegistry;
using streaming::ClassType;
using streaming::MadeIn;
using streaming::TypeOf;
using testclasses::TTestBase;
using testclasses::TTestControl;
using testclasses::TTestOther;
using testclasses::TTestUnnamed;
using testclasses::TTestWidget;

// The registry tells derivation by walking each class's registered C++ base.
TEST(ClassRegistry, TellsWhetherATypeDerivesFromAnother) {
  // Here `what` only labels a failure; `derives` is the expected answer to whether `type` is
  // `base` or descends from it.
  struct Case {
    const char* what;
    ClassType type;
    ClassType base;
    bool derives;
  };
  // The order of the two types matters: TTestWidget derives from TTestControl, and the same pair
  // swapped is expected to give false. MadeIn<TTestWidget, TComponent>() counts as TTestWidget
  // itself, since the holder plays no part in derivation.
  const Case cases[] = {
      {"itself", TypeOf<TTestControl>(), TypeOf<TTestControl>(), true},
      {"from its base", TypeOf<TTestWidget>(), TypeOf<TTestControl>(), true},
      {"from its base's base", TypeOf<TTestWidget>(), TypeOf<TComponent>(), true},
      {"from a class derived from it", TypeOf<TTestControl>(), TypeOf<TTestWidget>(), false},
      {"from a sibling, though both carry one stored name", TypeOf<TTestWidget>(),
       TypeOf<TTestUnnamed>(), false},
      {"from an unrelated class", TypeOf<TTestOther>(), TypeOf<TTestControl>(), false},
      {"the same type, made by a definition", MadeIn<TTestWidget, TComponent>(),
       TypeOf<TTestWidget>(), true},
      {"a type registered under no name, from anything but itself", TypeOf<TTestUnnamed>(),
       TypeOf<TTestControl>(), false},
  };
  const ClassRegistry& registry = testclasses::TestRegistry();
  for (const Case& c : cases) EXPECT_EQ(registry.Derives(c.type, c.base), c.derives) << c.what;
}

TEST(ClassType, IsEqualOnlyToItself) {
  // The holder given to MadeIn is no part of a type's identity. The inner parentheses keep the
  // comma between the template arguments from splitting the macro's argument in two.
  EXPECT_TRUE(TypeOf<TTestWidget>() == (MadeIn<TTestWidget, TComponent>()));
  EXPECT_FALSE(TypeOf<TTestWidget>() == TypeOf<TTestControl>());
  EXPECT_FALSE(TypeOf<TTestUnnamed>() == TypeOf<TTestControl>());
}

TEST(ClassType, TellsWhetherAnObjectIsOfIt) {
  TTestControl control;
  TTestBase form;
  const TTestWidget widget(form);
  // Is goes by the object's own class and also accepts a base of it, so one widget is both a
  // TTestControl and a TTestWidget, while a plain TTestControl is no TTestWidget.
  EXPECT_TRUE(TypeOf<TTestControl>().Is(widget));
  EXPECT_TRUE(TypeOf<TTestWidget>().Is(widget));
  EXPECT_FALSE(TypeOf<TTestWidget>().Is(control));
  EXPECT_FALSE(TypeOf<TTestUnnamed>().Is(widget));
}

TEST(ClassType, MakesAnObjectInsideItsHolder) {
  // TypeOf names a class without a holder, so it cannot make anything; MadeIn adds the holder
  // class that Make needs.
  EXPECT_FALSE(TypeOf<TTestWidget>().CanMake());
  const ClassType made = MadeIn<TTestWidget, TTestBase>();
  ASSERT_TRUE(made.CanMake());
  EXPECT_TRUE(made.Holder() == TypeOf<TTestBase>());
  TTestBase form;
  const auto object = made.Make(form);
  // The cast below is unchecked, so this assertion has to stop the test first if Make returned an
  // object of another class.
  ASSERT_TRUE(made.Is(*object));
  EXPECT_EQ(static_cast<TTestWidget&>(*object).parent, &form);
}

TEST(ClassRegistry, FindsAClassByItsExactType) {
  const ClassRegistry& registry = testclasses::TestRegistry();
  const ClassInfo* control = registry.Find(TypeOf<TTestControl>());
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->name, TTestControl::kClassName);
  EXPECT_EQ(registry.Find(TypeOf<TTestUnnamed>()), nullptr) << "registered under no name";
}

// A class reads its parent's properties into itself, so its parent must be the registered class
// of its C++ base: another parent, a parent never registered, none where the base is registered,
// a name twice and a table of another class are refused when the registry is made.
TEST(ClassRegistry, RefusesAParentThatIsNotItsBaseAndANameTwice) {
  using streaming::Registered;
  using streaming::RegisteredClass;
  // Only the parent's name varies between the cases; the class, its C++ base and its type stay
  // consistent, so a refusal is about the parent or the repeated name.
  const auto control = [](const char* parent) {
    return Registered<TTestControl, TComponent>(
        {"TTestControl", parent, TypeOf<TTestControl>(), {}});
  };
  const auto widget = [](const char* parent) {
    return Registered<TTestWidget, TTestControl>(
        {"TTestWidget", parent, TypeOf<TTestWidget>(), {}});
  };
  struct Case {
    const char* what;
    std::vector<RegisteredClass> classes;
  };
  // In the first case TTestBase is registered too, so its entry exists and the mismatch with the
  // C++ base is what remains to refuse. The third case registers TTestWidget alone, which leaves
  // its parent without an entry.
  const Case cases[] = {
      {"a parent that is not its base",
       {control(""), widget("TTestBase"),
        Registered<TTestBase, TComponent>({"TTestBase", "", TypeOf<TTestBase>(), {}})}},
      {"a parent that derives from it", {control("TTestWidget"), widget("")}},
      {"a parent not registered", {widget("TTestControl")}},
      {"no parent, though its base is registered", {control(""), widget("")}},
      {"a name twice", {control(""), control("")}},
  };
  for (const Case& c : cases) EXPECT_THROW(ClassRegistry{c.classes}, std::logic_error) << c.what;
  // The same two tables are accepted once the widget names its real base, which ties the refusals
  // above to the parents and not to the builders.
  EXPECT_NO_THROW((ClassRegistry{{control(""), widget("TTestControl")}}));
  // Registered itself throws here, before any registry is made, because the table's type is
  // TTestControl while the template argument says TTestWidget.
  EXPECT_THROW(
      (Registered<TTestWidget, TTestControl>({"TTestWidget", "", TypeOf<TTestControl>(), {}})),
      std::logic_error)
      << "a table of another class";
}

}  // namespace
