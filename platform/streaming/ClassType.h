#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "TComponent.h"

namespace streaming {

namespace classtype {

struct Ops;

}  // namespace classtype

// The C++ type behind a registered class, a published field or a form class, and for a class that
// a definition creates, how to make one and what it must be made inside. The reader compares these
// types, never names, so a class that kept its parent's stored name is still told apart, and the
// check and the load refuse the same definitions before anything is made.
class ClassType {
 public:
  // Whether an object of type `other` is one of this type: `other` is it or derives from it.
  bool Includes(ClassType other) const;
  bool operator==(ClassType other) const;
  // Whether `object` is of this type.
  bool Is(const TComponent& object) const;

  // Whether a definition can make objects of this type.
  bool CanMake() const;
  // The type of object this type's objects are made inside; for a type that CanMake().
  ClassType Holder() const;
  // Makes one inside `holder`, which must be of Holder()'s type.
  std::unique_ptr<TComponent> Make(TComponent& holder) const;

  explicit ClassType(const classtype::Ops& ops) : ops_(&ops) {}

 private:
  const classtype::Ops* ops_;
};

namespace classtype {

struct Ops {
  const std::type_info* info;
  void (*throwNull)();
  bool (*catches)(void (*throwNull)());
  bool (*is)(const TComponent& object);
  const Ops* holder;
  std::unique_ptr<TComponent> (*make)(TComponent& holder);
};

template <typename T>
[[noreturn]] void ThrowNull() {
  throw static_cast<T*>(nullptr);
}

// The language tells whether one type derives from another, both known only at run time, in one
// place: whether a handler for T* takes a thrown pointer of the other type.
template <typename T>
bool Catches(void (*throwNull)()) {
  try {
    throwNull();
  } catch (T*) {
    return true;
  } catch (const void*) {
  }
  return false;
}

template <typename T>
bool IsOf(const TComponent& object) {
  if constexpr (std::is_same_v<T, TComponent>) {
    return true;
  } else {
    return dynamic_cast<const T*>(&object) != nullptr;
  }
}

// The reader has checked the holder's type before it calls this.
template <typename T, typename Holder>
std::unique_ptr<TComponent> MakeIn(TComponent& holder) {
  return std::make_unique<T>(static_cast<Holder&>(holder));
}

template <typename T>
inline constexpr Ops kOf{&typeid(T), ThrowNull<T>, Catches<T>, IsOf<T>, nullptr, nullptr};

template <typename T, typename Holder>
inline constexpr Ops kMadeIn{&typeid(T), ThrowNull<T>, Catches<T>,
                             IsOf<T>,    &kOf<Holder>, MakeIn<T, Holder>};

}  // namespace classtype

// The type T, which a definition cannot make.
template <typename T>
ClassType TypeOf() {
  static_assert(std::is_base_of_v<TComponent, T>);
  return ClassType(classtype::kOf<T>);
}

// The type T, which a definition makes inside an object of type Holder, given to T's constructor.
template <typename T, typename Holder>
ClassType MadeIn() {
  static_assert(std::is_base_of_v<TComponent, T> && std::is_base_of_v<TComponent, Holder>);
  static_assert(std::is_constructible_v<T, Holder&>, "T is made from its holder alone");
  return ClassType(classtype::kMadeIn<T, Holder>);
}

inline bool ClassType::Includes(ClassType other) const {
  // The same type needs no throw: most fields hold exactly the class they are filled with.
  return *this == other || ops_->catches(other.ops_->throwNull);
}
inline bool ClassType::operator==(ClassType other) const {
  return *ops_->info == *other.ops_->info;
}
inline bool ClassType::Is(const TComponent& object) const {
  return ops_->is(object);
}
inline bool ClassType::CanMake() const {
  return ops_->make != nullptr;
}
inline ClassType ClassType::Holder() const {
  return ClassType(*ops_->holder);
}
inline std::unique_ptr<TComponent> ClassType::Make(TComponent& holder) const {
  return ops_->make(holder);
}

}  // namespace streaming
