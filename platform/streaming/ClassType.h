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
// types, never names, so a class that kept its parent's stored name is still told apart. Whether
// one type derives from another is the class registry's to tell (ClassRegistry::Derives), from the
// C++ base each class is registered with.
class ClassType {
 public:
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
  bool (*is)(const TComponent& object);
  const Ops* holder;
  std::unique_ptr<TComponent> (*make)(TComponent& holder);
};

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
inline constexpr Ops kOf{&typeid(T), IsOf<T>, nullptr, nullptr};

template <typename T, typename Holder>
inline constexpr Ops kMadeIn{&typeid(T), IsOf<T>, &kOf<Holder>, MakeIn<T, Holder>};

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
