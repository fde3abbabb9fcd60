// Designer error answers.
#include "project/designer/WizardInterfaceProvider.h"

bool HasBrenikError(const nlohmann::json& answer) {
  if (!answer.is_object()) return false;
  auto it = answer.find("brenikError");
  return it != answer.end() && it->is_boolean() && it->get<bool>();
}

nlohmann::json MakeBrenikError(const std::string& message) {
  return nlohmann::json{{"brenikError", true}, {"title", "Page designer"}, {"message", message}};
}
