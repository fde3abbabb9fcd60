// The designer provider of a project opened as a business template: the
// template's pages are merged from its files, so nothing is asked of the
// designer and every call answers null.
#pragma once

#include "project/designer/WizardInterfaceProvider.h"

class BusinessTemplateWIPStub : public WizardInterfaceProvider {
 public:
  // The one stub of the process, made on first use.
  static BusinessTemplateWIPStub& Instance();

  void SetWorkspace(project::IWorkspace*) override {}
  nlohmann::json Call(const std::string&, const nlohmann::json&) override { return nullptr; }
  // The callback is never run: no answer ever arrives.
  nlohmann::json CallAsync(const std::string&, const nlohmann::json&, Callback) override { return nullptr; }
  nlohmann::json CallAndWait(const std::string&, const nlohmann::json&) override { return nullptr; }
  nlohmann::json CloseProject(const nlohmann::json&) override { return nullptr; }
  nlohmann::json OpenProject(const nlohmann::json&) override { return nullptr; }
  nlohmann::json ReloadDesigner(const nlohmann::json&) override { return nullptr; }
  nlohmann::json CopyPagesDb(const nlohmann::json&) override { return nullptr; }
  void* GetPageLoadedEvent() override { return nullptr; }

 private:
  BusinessTemplateWIPStub() = default;
};
