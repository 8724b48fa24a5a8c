#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The root of every platform class.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event with no arguments but its sender: a click.
using TNotifyEvent = std::function<void(TObject* sender)>;

// A named object that owns the components created with it as owner, and destroys them with it.
class TComponent : public TObject {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Takes ownership of `component`, which lives until this component is destroyed.
  template <typename T>
  T& Own(std::unique_ptr<T> component) {
    T& owned = *component;
    components_.push_back(std::move(component));
    return owned;
  }

  std::size_t ComponentCount() const { return components_.size(); }
  TComponent& Component(std::size_t index) const { return *components_[index]; }

 private:
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};
