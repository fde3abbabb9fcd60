// Designer error answers.
#include "project/designer/WizardInterfaceProvider.h"

nlohmann::json MakeBrenikError(const std::string& message) {
  return nlohmann::json{{"brenikError", true}, {"title", "Page designer"}, {"message", message}};
}
