/*
 * Keeps one program-wide map from name to FormClass, built on first use so that registrations from
 * any unit's static initialisers find it ready. It stores addresses, so each FormClass must
 * outlive its lookups.
 */
#include "FormClasses.h"

#include <map>
#include <string>

namespace streaming {
namespace {

std::map<std::string, const FormClass*, std::less<>>& FormClasses() {
  static std::map<std::string, const FormClass*, std::less<>> classes;
  return classes;
}

}  // namespace

RegisterFormClass::RegisterFormClass(const FormClass& formClass) {
  FormClasses().insert_or_assign(formClass.name, &formClass);
}

const FormClass* FindFormClass(std::string_view name) {
  const auto found = FormClasses().find(name);
  return found == FormClasses().end() ? nullptr : found->second;
}

}  // namespace streaming
