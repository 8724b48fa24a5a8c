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
  // Stores `component`, which the reader made of the field's class or a class inheriting from it,
  // in the field; throws std::bad_cast when its type is not the field's after all.
  std::function<void(TComponent& form, TComponent& component)> fill;
};

struct PublishedMethod {
  std::string name;
  std::function<TNotifyEvent(TComponent& form)> bind;
};

struct PublishedTable {
  std::vector<PublishedField> fields;
  std::vector<PublishedMethod> methods;
};

// A field `T* Form::*member` of a class that names itself in T::kClassName, the name by which the
// reader checks a definition's object against the field before anything is made.
template <typename Form, typename T>
PublishedField Field(std::string name, T* Form::*member) {
  return {std::move(name), T::kClassName, [member](TComponent& form, TComponent& component) {
            dynamic_cast<Form&>(form).*member = &dynamic_cast<T&>(component);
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
