// The dialogs with an HTML page: the page is opened when the dialog opens, and
// OK stores what it holds only once it has received the table's data.
#include "ui/tables/TablePageDialog.h"

CTablePageDialog::CTablePageDialog(UINT templateId, const CString& page, CWnd* parent, const CString& dialogName)
    : CMyDialog(templateId, parent, FALSE, dialogName), m_page(page) {}

BOOL CTablePageDialog::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_bPageReady = false;
  HWND browser = ::GetDlgItem(m_hWnd, kBrowser);
  platform::IPageHost* host = browser ? platform::GetPageHost(browser) : nullptr;
  m_script = dynamic_cast<IPageScript*>(host);
  if (m_script) {
    m_script->SetDocumentComplete([this] { RegisterJSHandlers(); });
    m_script->SetElementClick(u"ButtonOK", [this] { OnOK(); });
    m_script->SetElementClick(u"ButtonCancel", [this] { OnCancel(); });
  }
  if (host) host->Navigate(m_page);
  return TRUE;
}

nlohmann::json CTablePageDialog::CallPage(const CString& name, const nlohmann::json& params) {
  return m_script ? m_script->CallJSMethod(name, params) : nlohmann::json();
}

void CTablePageDialog::OnOK() {
  // A page that has not loaded yet (or cannot run its script) has nothing of
  // the user's to give: asking it would read "no data" and wipe the stored
  // settings, so the dialog ends as if cancelled.
  if (!m_bPageReady) {
    EndDialog(IDCANCEL);
    return;
  }
  StorePage();
  CMyDialog::OnOK();
}
