// The designer provider of a project opened as a business template: the
// template's pages are merged from its files, so nothing is asked of the
// designer and every call answers null.
#pragma once

#include <atomic>

#include "project/designer/WizardInterfaceProvider.h"

class BusinessTemplateWIPStub : public WizardInterfaceProvider {
 public:
  // The one stub of the process, made on first use.
  static BusinessTemplateWIPStub& Instance();
  virtual ~BusinessTemplateWIPStub() = default;
  BusinessTemplateWIPStub(const BusinessTemplateWIPStub&) = delete;
  BusinessTemplateWIPStub& operator=(const BusinessTemplateWIPStub&) = delete;

  // Kept and never read: every template workspace hands itself over, on
  // whichever thread merges it.
  void SetWorkspace(project::IWorkspace* workspace) override { m_pWorkspace = workspace; }
  nlohmann::json Call(const std::string&, const nlohmann::json&) override { return nullptr; }
  // The callback is dropped unrun: no answer ever arrives.
  nlohmann::json CallAsync(const std::string&, const nlohmann::json&, Callback) override { return nullptr; }
  nlohmann::json CallAndWait(const std::string&, const nlohmann::json&) override { return nullptr; }
  nlohmann::json CloseProject(const nlohmann::json&) override { return nullptr; }
  nlohmann::json OpenProject(const nlohmann::json&) override { return nullptr; }
  nlohmann::json ReloadDesigner(const nlohmann::json&) override { return nullptr; }
  nlohmann::json CopyPagesDb(const nlohmann::json&) override { return nullptr; }
  void* GetPendingReload() override { return nullptr; }

  project::IWorkspace* GetWorkspace() const { return m_pWorkspace; }

 private:
  BusinessTemplateWIPStub() = default;
  std::atomic<project::IWorkspace*> m_pWorkspace{nullptr};
};
