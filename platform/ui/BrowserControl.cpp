// The browser control's window: it owns a page host and paints what it knows
// of the page when nobody shows it for real.
#include <mutex>

#include "platform/ui/ControlCommon.h"
#include "platform/ui/PageHost.h"

namespace platform {

namespace {

class KeptPage : public IPageHost {
 public:
  explicit KeptPage(HWND window) : m_window(window) {}
  void Navigate(const CString& url) override {
    m_url = url;
    m_html.Empty();
    InvalidateRect(m_window, nullptr, TRUE);
  }
  void LoadHtml(const CString& html) override {
    m_url = u"about:blank";
    m_html = html;
    InvalidateRect(m_window, nullptr, TRUE);
  }
  CString GetUrl() const override { return m_url; }
  CString GetHtml() const override { return m_html; }

 private:
  HWND m_window;
  CString m_url;
  CString m_html;
};

std::mutex g_lock;
PageHostFactory& Factory() {
  static PageHostFactory* f = new PageHostFactory;
  return *f;
}

// The text of a page without its markup, for the picture of a window.
CString VisibleText(const CString& html) {
  CString out;
  bool inTag = false;
  for (int i = 0; i < html.GetLength(); ++i) {
    char16_t c = html[i];
    if (c == u'<') {
      inTag = true;
    } else if (c == u'>') {
      inTag = false;
      out += u' ';
    } else if (!inTag) {
      out += c;
    }
  }
  return out;
}

class BrowserState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_CREATE: {
        PageHostFactory f;
        {
          std::lock_guard<std::mutex> hold(g_lock);
          f = Factory();
        }
        m_host = f ? f(h) : nullptr;
        if (!m_host) m_host = std::make_unique<KeptPage>(h);
        SetWindowProp(h, "pagehost", reinterpret_cast<LONG_PTR>(m_host.get()));
        return 0;
      }
      case WM_NCDESTROY:
        RemoveWindowProp(h, "pagehost");
        m_host.reset();
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r{};
        GetClientRect(h, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        controls::DrawFieldFrame(dc, r);
        controls::SelectWindowFont(h, dc);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT t{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
        CString shown = m_host ? (m_host->GetHtml().IsEmpty() ? m_host->GetUrl() : VisibleText(m_host->GetHtml())) : CString();
        DrawTextW(dc, shown, &t, DT_WORDBREAK | DT_NOPREFIX);
        EndPaint(h, &ps);
        return 0;
      }
      default:
        return DefWindowProcW(h, m, w, l);
    }
  }

 private:
  std::unique_ptr<IPageHost> m_host;
};

}  // namespace

IPageHost* GetPageHost(HWND browser) { return reinterpret_cast<IPageHost*>(GetWindowProp(browser, "pagehost")); }

void SetPageHostFactory(PageHostFactory factory) {
  std::lock_guard<std::mutex> hold(g_lock);
  Factory() = std::move(factory);
}

namespace controls {
void RegisterBrowser() { RegisterStateful<BrowserState>(kBrowserClassName, -1); }
}  // namespace controls

}  // namespace platform
