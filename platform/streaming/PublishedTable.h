#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TComponent.h"

// What a form class publishes to its stored definition: the fields that the definition's objects
// fill by name, and the methods that its events bind to by name. One small table per form class.
namespace streaming {

struct PublishedField {
  std::string name;
  std::string className;
  // Stores `component` in the field; false when it is not of the field's class.
  std::function<bool(TComponent& form, TComponent& component)> fill;
};

struct PublishedMethod {
  std::string name;
  std::function<TNotifyEvent(TComponent& form)> bind;
};

struct PublishedTable {
  std::vector<PublishedField> fields;
  std::vector<PublishedMethod> methods;
};

// A field `T* Form::*member` of a class that names itself in T::kClassName.
template <typename Form, typename T>
PublishedField Field(std::string name, T* Form::*member) {
  return {std::move(name), T::kClassName, [member](TComponent& form, TComponent& component) {
            T* typed = dynamic_cast<T*>(&component);
            if (typed == nullptr) return false;
            dynamic_cast<Form&>(form).*member = typed;
            return true;
          }};
}

template <typename Form>
PublishedMethod Method(std::string name, void (Form::*method)(TObject* sender)) {
  return {std::move(name), [method](TComponent& component) -> TNotifyEvent {
            Form* form = &dynamic_cast<Form&>(component);
            return [form, method](TObject* sender) { (form->*method)(sender); };
          }};
}

}  // namespace streaming
