#include "FormResources.h"

#include <map>
#include <string>

namespace streaming {
namespace {

std::map<std::string, std::span<const std::uint8_t>, std::less<>>& Resources() {
  static std::map<std::string, std::span<const std::uint8_t>, std::less<>> resources;
  return resources;
}

}  // namespace

RegisterFormResource::RegisterFormResource(std::string_view formClass,
                                           std::span<const std::uint8_t> definition) {
  Resources().insert_or_assign(std::string(formClass), definition);
}

std::span<const std::uint8_t> FindFormResource(std::string_view formClass) {
  const auto found = Resources().find(formClass);
  return found == Resources().end() ? std::span<const std::uint8_t>() : found->second;
}

}  // namespace streaming
