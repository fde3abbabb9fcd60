// Dialog data exchange: DoDataExchange moves values between a dialog's members
// and its controls in either direction; a refused value ends the exchange with
// the control focused and UpdateData reports false.
#pragma once

#include "platform/CString.h"
#include "platform/ui/Wnd.h"

namespace platform {
// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailure {};
}  // namespace platform

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control with this id, remembered as the one a failure focuses.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Focuses the last prepared control and ends the exchange.
  [[noreturn]] void Fail();
  HWND GetLastControl() const { return m_hLastControl; }

 private:
  HWND m_hLastControl = nullptr;
  bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button of the radio group that starts at id; -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Binds a control object to the dialog's control (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
// Loading limits the control to that many characters; saving refuses a longer text.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
