#include "ControlsRegistry.h"

#include "ControlClasses.h"

const streaming::ClassRegistry& ControlsRegistry() {
  static const streaming::ClassRegistry registry = ControlClasses<true>();
  return registry;
}
