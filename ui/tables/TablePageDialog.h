// The native side of the table dialogs whose face is an HTML page: a dialog
// holding one browser control, which talks to its page through the script
// bridge of the control's page host.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/ui/PageHost.h"
#include "ui/common/MyDialog.h"

// What a page host offers when it runs the page's script. The page host of a
// browser control implements it besides platform::IPageHost; a host that
// only keeps the page (no script) does not, and the dialog then has no page
// to exchange data with.
class IPageScript {
 public:
  using Method = std::function<nlohmann::json(const nlohmann::json& params)>;
  virtual ~IPageScript() = default;
  // Calls a command the page implements; null when the page gives no answer.
  virtual nlohmann::json CallJSMethod(const CString& name, const nlohmann::json& params) = 0;
  // A command the page may call; its answer goes back to the page.
  virtual void RegisterJSMethod(const CString& name, Method method) = 0;
  // Called after every page document has completed loading.
  virtual void SetDocumentComplete(std::function<void()> handler) = 0;
  // Called when the page element with this id is clicked.
  virtual void SetElementClick(const CString& element, std::function<void()> handler) = 0;
};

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
