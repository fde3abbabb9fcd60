// The browser control of the dialogs that show HTML pages stands behind this
// interface: the dialogs navigate and read back through it, and whoever shows
// the windows (a presentation, or the default here, which keeps the page
// without rendering it) provides the implementation.
#pragma once

#include <functional>
#include <memory>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

class IPageHost {
 public:
  virtual ~IPageHost() = default;
  virtual void Navigate(const CString& url) = 0;
  virtual void LoadHtml(const CString& html) = 0;
  virtual CString GetUrl() const = 0;
  virtual CString GetHtml() const = 0;
};

// The class name of the browser control's window.
inline constexpr char16_t kBrowserClassName[] = u"QuarnelleBrowser";

// The page host of a browser control window; null for any other window.
IPageHost* GetPageHost(HWND browser);

// Makes the page host of each new browser control; an empty function restores
// the default host, which keeps the address and the HTML it was given.
using PageHostFactory = std::function<std::unique_ptr<IPageHost>(HWND)>;
void SetPageHostFactory(PageHostFactory factory);

}  // namespace platform
