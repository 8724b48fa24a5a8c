#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ClassType.h"
#include "TComponent.h"

// What a form class publishes to its stored definition: the fields that the definition's objects
// fill by name, and the methods that its events bind to by name. One small table per form class.
namespace streaming {

struct PublishedField {
  std::string name;
  // The type the field holds: it takes an object of any class whose type is this one or derives
  // from it.
  ClassType type;
  // Stores `component` in the field of `form`; the reader has checked both types first.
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

// A field `T* Form::*member`, by whose type T the reader checks a definition's object before
// anything is made.
template <typename Form, typename T>
PublishedField Field(std::string name, T* Form::*member) {
  return {std::move(name), TypeOf<T>(), [member](TComponent& form, TComponent& component) {
            static_cast<Form&>(form).*member = &static_cast<T&>(component);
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
