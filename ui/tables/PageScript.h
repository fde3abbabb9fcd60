// What an HTML dialog asks of the page in its browser control beyond the
// page host: calls into the page's script and the values of its elements,
// all in JSON. A page host that runs pages offers it beside IPageHost; the
// plain host, which keeps a page without running it, does not.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "platform/ui/PageHost.h"

class IPageScript {
 public:
  using Method = std::function<nlohmann::json(const nlohmann::json& params)>;
  virtual ~IPageScript() = default;
  // The page's answer to one of its commands; null when the page has none.
  virtual nlohmann::json CallJSMethod(const CString& method, const nlohmann::json& params) = 0;
  // A command the page may call; its answer goes back to the page.
  virtual void RegisterJSMethod(const CString& name, Method method) = 0;
  // Called after every page document has completed loading.
  virtual void SetDocumentComplete(std::function<void()> handler) = 0;
  // Called when the page element with this id is clicked.
  virtual void SetElementClick(const CString& element, std::function<void()> handler) = 0;
  // The value of an element by its id, as the page holds it (a check box a
  // flag, a radio group the position of its chosen option, an input its
  // text); null when the page has no such element.
  virtual nlohmann::json GetElementValue(const CString& id) const = 0;
  virtual void SetElementValue(const CString& id, const nlohmann::json& value) = 0;
  // The offset height of the page's root element in pixels; 0 without a document.
  virtual int GetRootOffsetHeight() const = 0;
};

// The script side of a browser control's page host; null when it has none.
inline IPageScript* GetPageScript(HWND browser) { return dynamic_cast<IPageScript*>(platform::GetPageHost(browser)); }
