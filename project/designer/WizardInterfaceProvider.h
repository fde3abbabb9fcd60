// The receiver of every call the program makes into the page designer: the
// designer's wizard step, the in-process designer data, or a stub.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/system/ErrorReports.h"

namespace project {
class IWorkspace;
}

class WizardInterfaceProvider {
 public:
  using Callback = std::function<void(nlohmann::json)>;

  // The workspace whose data the following calls concern.
  virtual void SetWorkspace(project::IWorkspace* workspace) = 0;
  virtual nlohmann::json Call(const std::string& name, const nlohmann::json& args) = 0;
  // Answers at once whether the call was accepted; the reply goes to the callback.
  virtual nlohmann::json CallAsync(const std::string& name, const nlohmann::json& args, Callback callback) = 0;
  virtual nlohmann::json CallAndWait(const std::string& name, const nlohmann::json& args) = 0;
  virtual nlohmann::json CloseProject(const nlohmann::json& args) = 0;
  virtual nlohmann::json OpenProject(const nlohmann::json& config) = 0;
  virtual nlohmann::json ReloadDesigner(const nlohmann::json& args) = 0;
  virtual nlohmann::json CopyPagesDb(const nlohmann::json& args) = 0;
  // The waiter of a designer reload in progress, which a caller may wait on
  // before opening a project; null when no reload is in progress.
  virtual void* GetPendingReload() { return nullptr; }
  // The former name of the operation above, answered by nothing; it goes
  // once every provider answers under the new name.
  virtual void* GetPageLoadedEvent() { return nullptr; }

 protected:
  ~WizardInterfaceProvider() = default;
};

// An answer that carries the designer's error member, as HasBrenikError
// recognises it.
nlohmann::json MakeBrenikError(const std::string& message);
