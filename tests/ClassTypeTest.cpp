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

TEST(ClassType, IncludesItselfAndWhatDerivesFromItOnly) {
  struct Case {
    const char* what;
    ClassType type;
    ClassType other;
    bool includes;
  };
  const Case cases[] = {
      {"itself", TypeOf<TTestControl>(), TypeOf<TTestControl>(), true},
      {"a class derived from it", TypeOf<TTestControl>(), TypeOf<TTestWidget>(), true},
      {"a class derived two steps down", TypeOf<TComponent>(), TypeOf<TTestWidget>(), true},
      {"its parent", TypeOf<TTestWidget>(), TypeOf<TTestControl>(), false},
      {"a sibling, though both carry one stored name", TypeOf<TTestUnnamed>(),
       TypeOf<TTestWidget>(), false},
      {"an unrelated class", TypeOf<TTestControl>(), TypeOf<TTestOther>(), false},
      {"the same type, made by a definition", TypeOf<TTestWidget>(),
       MadeIn<TTestWidget, TComponent>(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.type.Includes(c.other), c.includes) << c.what;
}

TEST(ClassType, IsEqualOnlyToItself) {
  EXPECT_TRUE(TypeOf<TTestWidget>() == (MadeIn<TTestWidget, TComponent>()));
  EXPECT_FALSE(TypeOf<TTestWidget>() == TypeOf<TTestControl>());
  EXPECT_FALSE(TypeOf<TTestUnnamed>() == TypeOf<TTestControl>());
}

TEST(ClassType, TellsWhetherAnObjectIsOfIt) {
  TTestControl control;
  TTestBase form;
  const TTestWidget widget(form);
  EXPECT_TRUE(TypeOf<TTestControl>().Is(widget));
  EXPECT_TRUE(TypeOf<TTestWidget>().Is(widget));
  EXPECT_FALSE(TypeOf<TTestWidget>().Is(control));
  EXPECT_FALSE(TypeOf<TTestUnnamed>().Is(widget));
}

TEST(ClassType, MakesAnObjectInsideItsHolder) {
  EXPECT_FALSE(TypeOf<TTestWidget>().CanMake());
  const ClassType made = MadeIn<TTestWidget, TTestBase>();
  ASSERT_TRUE(made.CanMake());
  EXPECT_TRUE(made.Holder() == TypeOf<TTestBase>());
  TTestBase form;
  const auto object = made.Make(form);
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

// A class reads its parent's properties into itself, so a parent it is not of is refused when the
// registry is made, as is a parent never registered or a name given twice.
TEST(ClassRegistry, RefusesAParentOfAnotherTypeAndANameTwice) {
  struct Case {
    const char* what;
    std::vector<ClassInfo> classes;
  };
  const Case cases[] = {
      {"parent of another type",
       {{"TTestWidget", "", TypeOf<TTestWidget>(), {}},
        {"TTestControl", "TTestWidget", TypeOf<TTestControl>(), {}}}},
      {"parent not registered", {{"TTestWidget", "TTestControl", TypeOf<TTestWidget>(), {}}}},
      {"a name twice",
       {{"TTestWidget", "", TypeOf<TTestWidget>(), {}},
        {"TTestWidget", "", TypeOf<TTestWidget>(), {}}}},
  };
  for (const Case& c : cases) EXPECT_THROW(ClassRegistry{c.classes}, std::logic_error) << c.what;
  EXPECT_NO_THROW((ClassRegistry{{{"TTestControl", "", TypeOf<TTestControl>(), {}},
                                  {"TTestWidget", "TTestControl", TypeOf<TTestWidget>(), {}}}}));
}

}  // namespace
