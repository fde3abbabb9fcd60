// Dialog data exchange.
#include "platform/ui/DataExchange.h"

#include "platform/MessageBox.h"
#include <string>

namespace {

void Refuse(CDataExchange* dx, const CString& text) {
  MessageBoxExW(dx->m_pDlgWnd ? dx->m_pDlgWnd->m_hWnd : nullptr, text, CString(), MB_OK | MB_ICONEXCLAMATION, 0);
  dx->Fail();
}

// A whole decimal number with optional surrounding blanks and sign.
bool ParseInteger(CString text, bool allowSign, long long* out) {
  text.Trim();
  int i = 0;
  bool negative = false;
  if (allowSign && (text[0] == u'-' || text[0] == u'+')) {
    negative = text[0] == u'-';
    i = 1;
  }
  if (i >= text.GetLength()) return false;
  long long v = 0;
  for (; i < text.GetLength(); ++i) {
    char16_t c = text[i];
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    if (v > 0xFFFFFFFFLL) return false;
  }
  *out = negative ? -v : v;
  return true;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
  m_hLastControl = h;
  m_bEditLastControl = false;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  m_bEditLastControl = true;
  return h;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hLastControl && ::IsWindow(m_hLastControl)) {
    ::SetFocus(m_hLastControl);
    if (m_bEditLastControl) ::SendMessageW(m_hLastControl, EM_SETSEL, 0, -1);
  }
  throw platform::DataExchangeFailure{};
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextString(h);
  } else {
    ::SetWindowTextW(h, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseInteger(GetWindowTextString(h), true, &v) || v < -2147483648LL || v > 2147483647LL) {
      Refuse(dx, u"Please enter an integer.");
    }
    value = static_cast<int>(v);
  } else {
    ::SetWindowTextW(h, FormatString(u"%d", value));
  }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseInteger(GetWindowTextString(h), false, &v)) Refuse(dx, u"Please enter a positive integer.");
    value = static_cast<UINT>(v);
  } else {
    ::SetWindowTextW(h, FormatString(u"%u", value));
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageW(h, BM_GETCHECK, 0, 0));
  } else {
    if (value < 0 || value > 2) value = 0;
    ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND b = h; b; b = GetWindow(b, GW_HWNDNEXT), ++index) {
    LONG style = GetWindowLongW(b, GWL_STYLE);
    if (b != h && (style & static_cast<LONG>(WS_GROUP))) break;
    DWORD type = static_cast<DWORD>(style) & BS_TYPEMASK;
    if (GetClassNameString(b).CompareNoCase(u"Button") != 0 ||
        (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)) {
      break;
    }
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageW(b, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageW(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (h) control.SubclassWindow(h);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageW(h, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  bool list = (static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & CBS_TYPEMASK) == CBS_DROPDOWNLIST;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextString(h);
  } else if (list) {
    ::SendMessageW(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  } else {
    ::SetWindowTextW(h, value);
  }
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextString(h);
    return;
  }
  LRESULT i = ::SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  if (i != CB_ERR) {
    ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  } else if ((static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & CBS_TYPEMASK) != CBS_DROPDOWNLIST) {
    ::SetWindowTextW(h, value);
  }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    int sel = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
    value.Empty();
    if (sel >= 0) {
      auto n = static_cast<size_t>(::SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0));
      std::u16string buffer(n + 1, u'\0');
      ::SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buffer.data()));
      value = CString(buffer.c_str());
    }
  } else {
    ::SendMessageW(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() > maxChars) Refuse(dx, FormatString(u"Please enter no more than %d characters.", maxChars));
    return;
  }
  // The control just exchanged gets the limit.
  HWND h = dx->GetLastControl();
  if (!h) return;
  bool combo = GetClassNameString(h).CompareNoCase(u"ComboBox") == 0;
  ::SendMessageW(h, combo ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
    Refuse(dx, FormatString(u"Please enter an integer between %d and %d.", minValue, maxValue));
  }
}
