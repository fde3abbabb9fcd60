// The native side of the table dialogs whose face is an HTML page: a dialog
// holding one browser control, which talks to its page through the script
// bridge of the control's page host.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/ui/PageHost.h"
#include "ui/common/MyDialog.h"
#include "ui/tables/PageScript.h"

class CTablePageDialog : public CMyDialog {
 public:
  static constexpr int kBrowser = 1000;

  CTablePageDialog(UINT templateId, const CString& page, CWnd* parent, const CString& dialogName);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // True once the page has loaded and received its data.
  bool IsPageReady() const { return m_bPageReady; }

 protected:
  // The page has loaded: register the page's commands and send it its data.
  virtual void RegisterJSHandlers() = 0;
  // Storing what the page holds; only called with a ready page.
  virtual void StorePage() = 0;

  IPageScript* Script() const { return m_script; }
  nlohmann::json CallPage(const CString& name, const nlohmann::json& params);

  bool m_bPageReady = false;

 private:
  CString m_page;
  IPageScript* m_script = nullptr;
};
