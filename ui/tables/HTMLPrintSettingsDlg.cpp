// The printer-friendly page settings dialog.
#include "ui/tables/HTMLPrintSettingsDlg.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/UrlEncoding.h"
#include "project/tables/PrintSettings.h"
#include "ui/tables/PageScript.h"

namespace {

using nlohmann::json;

const char* const kSpinners[] = {"scaleSpinner", "recordsSpinner", "groupsSpinner"};

// A whole number as a page holds it: a JSON integer, or the text of an input
// (blanks around it allowed); nothing for anything else or beyond an int.
std::optional<int> PageInteger(const json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(v);
    }
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  if (!value.is_string()) return std::nullopt;
  std::string_view text = value.get_ref<const std::string&>();
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::nullopt;
  text = text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
  return ReadWholeInt(text, OutOfRange::Refuse);
}

// The page's values in the table's terms: "scalePage" is a radio group whose
// second option scales, spinners are input texts.
json ToPage(const json& values) {
  json page = json::object();
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it.key() == "scalePage") {
      page[it.key()] = it.value().get<bool>() ? 1 : 0;
    } else if (it.value().is_number_integer() && it.key() != "printOrientation") {
      page[it.key()] = std::to_string(it.value().get<int>());
    } else {
      page[it.key()] = it.value();
    }
  }
  return page;
}

// What the page answered, in the table's terms; a value the page cannot have
// meant (no option chosen, a text that is not a number) is left out, so that
// its setting stays as it was.
json FromPage(IPageScript& page) {
  json values = json::object();
  json check = page.GetElementValue(u"printCheck");
  if (check.is_boolean()) {
    values["printCheck"] = check.get<bool>();
  } else if (auto n = PageInteger(check)) {
    values["printCheck"] = *n != 0;
  }
  if (auto n = PageInteger(page.GetElementValue(u"printOrientation")); n && *n >= 0) values["printOrientation"] = *n;
  if (auto n = PageInteger(page.GetElementValue(u"scalePage")); n && (*n == 0 || *n == 1)) values["scalePage"] = *n == 1;
  for (const char* spinner : kSpinners) {
    if (auto n = PageInteger(page.GetElementValue(FromUtf8String(spinner)))) values[spinner] = *n;
  }
  return values;
}

// The values of the dialog before any table filled them.
json Defaults() {
  return json{{"printCheck", false},  {"printOrientation", 0}, {"scalePage", false},
              {"scaleSpinner", 100}, {"recordsSpinner", 40},  {"groupsSpinner", 3}};
}

}  // namespace

CHTMLPrintSettingsDlg::CHTMLPrintSettingsDlg(TableInfo* table, CWnd* parent)
    : CMyDialog(kTemplate, parent), m_table(table) {}

const platform::MessageMap* CHTMLPrintSettingsDlg::GetThisMessageMap() {
  using T = CHTMLPrintSettingsDlg;
  // Esc always cancels, whatever has the focus inside the page.
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {platform::on::Command(ID_DIALOG_ESCAPE, &T::OnCancel)}};
  return &map;
}

CString CHTMLPrintSettingsDlg::PagePath() { return GetInstallationPath() + u"\\wizard\\printsettingsdlg.html"; }

void CHTMLPrintSettingsDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Control(dx, kBrowser, m_browser);
}

IPageScript* CHTMLPrintSettingsDlg::Page() const { return m_browser.m_hWnd ? GetPageScript(m_browser.m_hWnd) : nullptr; }

BOOL CHTMLPrintSettingsDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (platform::IPageHost* host = platform::GetPageHost(m_browser.m_hWnd)) {
    host->Navigate(PathToUrl(u"file://" + PagePath()));
    // The host loads a page before Navigate returns: the page is there now.
    RegisterJSHandlers();
  }
  return TRUE;
}

void CHTMLPrintSettingsDlg::RegisterJSHandlers() {
  IPageScript* page = Page();
  if (!page) return;
  json values = Defaults();
  if (m_table) {
    PrintSettings settings(*m_table);
    if (!settings.ShowsPrintAll()) page->CallJSMethod(u"HideCheckbox", json::object());
    page->CallJSMethod(settings.ShowsGroups() ? u"ShowGroupControls" : u"HideGroupControls", json::object());
    values.update(settings.Load());
  }
  json shown = ToPage(values);
  for (const auto& [id, value] : shown.items()) page->SetElementValue(FromUtf8String(id), value);
  page->CallJSMethod(u"DoControlAction", json::object());
  FitToPage();
}

bool CHTMLPrintSettingsDlg::FitToPage() {
  IPageScript* page = Page();
  if (!page) return false;
  int height = page->GetRootOffsetHeight();
  if (height <= 0) return false;
  CRect window;
  GetWindowRect(&window);
  int oldHeight = window.Height();
  window.bottom = window.top + height + kButtonBand;
  // The fitted size is the smallest the dialog may be resized to.
  m_nMinHeight = window.Height();
  MoveWindow(&window, TRUE);
  int delta = window.Height() - oldHeight;
  for (int id : {IDOK, IDCANCEL}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    CRect r;
    button->GetWindowRect(&r);
    r.OffsetRect(0, delta);
    ScreenToClient(&r);
    button->MoveWindow(&r, TRUE);
  }
  // The page takes its own height, above the buttons.
  CRect browser;
  m_browser.GetWindowRect(&browser);
  ScreenToClient(&browser);
  browser.bottom = browser.top + height;
  if (CWnd* ok = GetDlgItem(IDOK)) {
    CRect r;
    ok->GetWindowRect(&r);
    ScreenToClient(&r);
    browser.bottom = std::max(browser.top, std::min(browser.bottom, r.top - 4));
  }
  m_browser.MoveWindow(&browser, TRUE);
  RefreshControls();
  return true;
}

void CHTMLPrintSettingsDlg::OnOK() {
  IPageScript* page = Page();
  if (m_table && page) PrintSettings(*m_table).Store(FromPage(*page));
  CMyDialog::OnOK();
}
