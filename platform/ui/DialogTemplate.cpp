// Parsing, registry and layout of dialog templates and accelerator tables.
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Input.h"
#include "platform/ui/PageHost.h"

namespace platform {

namespace {

const std::unordered_map<std::string, DWORD>& StyleNames() {
  static const auto* names = new std::unordered_map<std::string, DWORD>{
      {"WS_OVERLAPPED", WS_OVERLAPPED}, {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD},
      {"WS_VISIBLE", WS_VISIBLE}, {"WS_DISABLED", WS_DISABLED}, {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
      {"WS_CLIPCHILDREN", WS_CLIPCHILDREN}, {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER},
      {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_VSCROLL", WS_VSCROLL}, {"WS_HSCROLL", WS_HSCROLL},
      {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME}, {"WS_GROUP", WS_GROUP},
      {"WS_TABSTOP", WS_TABSTOP}, {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME},
      {"DS_FIXEDSYS", DS_FIXEDSYS}, {"DS_CONTROL", DS_CONTROL}, {"DS_CENTER", DS_CENTER},
      {"DS_SHELLFONT", DS_SHELLFONT}, {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
      {"BS_CHECKBOX", BS_CHECKBOX}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX}, {"BS_RADIOBUTTON", BS_RADIOBUTTON},
      {"BS_3STATE", BS_3STATE}, {"BS_AUTO3STATE", BS_AUTO3STATE}, {"BS_GROUPBOX", BS_GROUPBOX},
      {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}, {"BS_OWNERDRAW", BS_OWNERDRAW}, {"BS_LEFTTEXT", BS_LEFTTEXT},
      {"BS_ICON", BS_ICON}, {"BS_BITMAP", BS_BITMAP}, {"BS_LEFT", BS_LEFT}, {"BS_RIGHT", BS_RIGHT},
      {"BS_CENTER", BS_CENTER}, {"BS_PUSHLIKE", BS_PUSHLIKE}, {"BS_MULTILINE", BS_MULTILINE},
      {"BS_NOTIFY", BS_NOTIFY}, {"BS_FLAT", BS_FLAT}, {"ES_LEFT", ES_LEFT}, {"ES_CENTER", ES_CENTER},
      {"ES_RIGHT", ES_RIGHT}, {"ES_MULTILINE", ES_MULTILINE}, {"ES_UPPERCASE", ES_UPPERCASE},
      {"ES_LOWERCASE", ES_LOWERCASE}, {"ES_PASSWORD", ES_PASSWORD}, {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
      {"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {"ES_NOHIDESEL", ES_NOHIDESEL}, {"ES_READONLY", ES_READONLY},
      {"ES_WANTRETURN", ES_WANTRETURN}, {"ES_NUMBER", ES_NUMBER}, {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER},
      {"SS_RIGHT", SS_RIGHT}, {"SS_ICON", SS_ICON}, {"SS_BLACKFRAME", SS_BLACKFRAME}, {"SS_SIMPLE", SS_SIMPLE},
      {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP}, {"SS_OWNERDRAW", SS_OWNERDRAW}, {"SS_BITMAP", SS_BITMAP},
      {"SS_ETCHEDHORZ", SS_ETCHEDHORZ}, {"SS_NOPREFIX", SS_NOPREFIX}, {"SS_NOTIFY", SS_NOTIFY},
      {"SS_CENTERIMAGE", SS_CENTERIMAGE}, {"SS_SUNKEN", SS_SUNKEN}, {"SS_ENDELLIPSIS", SS_ENDELLIPSIS},
      {"SS_PATHELLIPSIS", SS_PATHELLIPSIS}, {"SS_WORDELLIPSIS", SS_WORDELLIPSIS}, {"CBS_SIMPLE", CBS_SIMPLE},
      {"CBS_DROPDOWN", CBS_DROPDOWN}, {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
      {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED}, {"CBS_OWNERDRAWVARIABLE", CBS_OWNERDRAWVARIABLE},
      {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL}, {"CBS_SORT", CBS_SORT}, {"CBS_HASSTRINGS", CBS_HASSTRINGS},
      {"CBS_NOINTEGRALHEIGHT", CBS_NOINTEGRALHEIGHT}, {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT},
      {"LBS_MULTIPLESEL", LBS_MULTIPLESEL}, {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
      {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE}, {"LBS_HASSTRINGS", LBS_HASSTRINGS},
      {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT}, {"LBS_WANTKEYBOARDINPUT", LBS_WANTKEYBOARDINPUT},
      {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL}, {"LBS_NOSEL", LBS_NOSEL}, {"LVS_REPORT", LVS_REPORT}, {"LVS_ICON", LVS_ICON},
      {"LVS_SINGLESEL", LVS_SINGLESEL}, {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
      {"LVS_NOCOLUMNHEADER", LVS_NOCOLUMNHEADER}, {"LVS_NOSORTHEADER", LVS_NOSORTHEADER},
      {"LVS_EDITLABELS", LVS_EDITLABELS}, {"TVS_HASBUTTONS", TVS_HASBUTTONS}, {"TVS_HASLINES", TVS_HASLINES},
      {"TVS_LINESATROOT", TVS_LINESATROOT}, {"TVS_EDITLABELS", TVS_EDITLABELS},
      {"TVS_SHOWSELALWAYS", TVS_SHOWSELALWAYS}, {"TVS_CHECKBOXES", TVS_CHECKBOXES},
      {"TVS_FULLROWSELECT", TVS_FULLROWSELECT}, {"TVS_DISABLEDRAGDROP", TVS_DISABLEDRAGDROP},
      {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT}, {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
      {"WS_EX_STATICEDGE", WS_EX_STATICEDGE}, {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
      {"UDS_WRAP", UDS_WRAP}, {"UDS_SETBUDDYINT", UDS_SETBUDDYINT}, {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
      {"UDS_AUTOBUDDY", UDS_AUTOBUDDY}, {"UDS_ARROWKEYS", UDS_ARROWKEYS}, {"UDS_NOTHOUSANDS", UDS_NOTHOUSANDS},
      {"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY}, {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME}};
  return *names;
}

struct Kind {
  const char16_t* cls;
  DWORD style;
};

const std::unordered_map<std::string, Kind>& Kinds() {
  static const auto* kinds = new std::unordered_map<std::string, Kind>{
      {"PUSHBUTTON", {u"Button", BS_PUSHBUTTON | WS_TABSTOP}},
      {"DEFPUSHBUTTON", {u"Button", BS_DEFPUSHBUTTON | WS_TABSTOP}},
      {"CHECKBOX", {u"Button", BS_CHECKBOX | WS_TABSTOP}},
      {"AUTOCHECKBOX", {u"Button", BS_AUTOCHECKBOX | WS_TABSTOP}},
      {"RADIOBUTTON", {u"Button", BS_RADIOBUTTON}},
      {"AUTORADIOBUTTON", {u"Button", BS_AUTORADIOBUTTON}},
      {"STATE3", {u"Button", BS_3STATE | WS_TABSTOP}},
      {"AUTO3STATE", {u"Button", BS_AUTO3STATE | WS_TABSTOP}},
      {"GROUPBOX", {u"Button", BS_GROUPBOX}},
      {"LTEXT", {u"Static", SS_LEFT | WS_GROUP}},
      {"CTEXT", {u"Static", SS_CENTER | WS_GROUP}},
      {"RTEXT", {u"Static", SS_RIGHT | WS_GROUP}},
      {"ICON", {u"Static", SS_ICON}},
      {"EDITTEXT", {u"Edit", ES_LEFT | WS_BORDER | WS_TABSTOP}},
      {"COMBOBOX", {u"ComboBox", CBS_SIMPLE | WS_TABSTOP}},
      {"LISTBOX", {u"ListBox", LBS_NOTIFY | WS_BORDER | WS_TABSTOP}},
      {"LISTVIEW", {u"SysListView32", WS_BORDER | WS_TABSTOP}},
      {"TREEVIEW", {u"SysTreeView32", WS_BORDER | WS_TABSTOP}},
      {"BROWSER", {kBrowserClassName, 0}}};
  return *kinds;
}

struct Token {
  enum class Type { Word, Text, Symbol } type = Type::Word;
  std::string value;  // UTF-8
};

bool Tokenize(std::string_view line, std::vector<Token>* out, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '|' || c == '@' || c == ',') {
      out->push_back({Token::Type::Symbol, std::string(1, c)});
      ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size()) {
          char e = line[i++];
          text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        } else {
          text += d;
        }
      }
      if (!closed) {
        *error = "unterminated text";
        return false;
      }
      out->push_back({Token::Type::Text, text});
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '|' && line[i] != '"' &&
             line[i] != ',' && line[i] != '@' && line[i] != '\r') {
        ++i;
      }
      out->push_back({Token::Type::Word, std::string(line.substr(start, i - start))});
    }
  }
  return true;
}

bool ParseNumber(const std::string& s, long long* out) {
  if (s.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (s[0] == '-') {
    negative = true;
    i = 1;
  }
  int base = 10;
  if (s.size() > i + 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    int d;
    char c = s[i];
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return false;
    }
    v = v * base + d;
    if (v > 0xFFFFFFFFLL) return false;
  }
  *out = negative ? -v : v;
  return true;
}

// Style flags from position i on, up to "@" or the end; adds to style and exStyle.
bool ParseFlags(const std::vector<Token>& t, size_t& i, DWORD* style, DWORD* exStyle, std::string* error) {
  bool negate = false;
  for (; i < t.size(); ++i) {
    if (t[i].type == Token::Type::Symbol) {
      if (t[i].value == "@") break;
      continue;
    }
    if (t[i].type != Token::Type::Word) {
      *error = "unexpected text among the style flags";
      return false;
    }
    if (t[i].value == "NOT") {
      negate = true;
      continue;
    }
    DWORD value = 0;
    bool ex = t[i].value.rfind("WS_EX_", 0) == 0;
    auto it = StyleNames().find(t[i].value);
    long long n = 0;
    if (it != StyleNames().end()) {
      value = it->second;
    } else if (ParseNumber(t[i].value, &n)) {
      value = static_cast<DWORD>(n);
    } else {
      *error = "unknown style flag " + t[i].value;
      return false;
    }
    DWORD* target = ex ? exStyle : style;
    // A combo box's type replaces the kind's usual one.
    bool comboType = t[i].value == "CBS_SIMPLE" || t[i].value == "CBS_DROPDOWN" || t[i].value == "CBS_DROPDOWNLIST";
    if (comboType && !negate) *target &= ~CBS_TYPEMASK;
    if (negate) {
      *target &= ~value;
    } else {
      *target |= value;
    }
    negate = false;
  }
  return true;
}

bool ParseKey(const std::string& keyText, ACCEL* out) {
  ACCEL a;
  a.fVirt = FVIRTKEY;
  std::string rest = keyText;
  for (;;) {
    auto plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    std::string mod = rest.substr(0, plus);
    if (mod == "Ctrl") {
      a.fVirt |= FCONTROL;
    } else if (mod == "Shift") {
      a.fVirt |= FSHIFT;
    } else if (mod == "Alt") {
      a.fVirt |= FALT;
    } else {
      return false;
    }
    rest = rest.substr(plus + 1);
  }
  static const std::map<std::string, UINT> named = {
      {"Esc", VK_ESCAPE}, {"Enter", VK_RETURN}, {"Tab", VK_TAB}, {"Del", VK_DELETE}, {"Ins", VK_INSERT},
      {"Space", VK_SPACE}, {"Back", VK_BACK}, {"Home", VK_HOME}, {"End", VK_END}, {"Up", VK_UP},
      {"Down", VK_DOWN}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}};
  if (auto it = named.find(rest); it != named.end()) {
    a.key = static_cast<WORD>(it->second);
  } else if (rest.size() >= 2 && rest[0] == 'F') {
    long long n = 0;
    if (!ParseNumber(rest.substr(1), &n) || n < 1 || n > 24) return false;
    a.key = static_cast<WORD>(VK_F1 + n - 1);
  } else if (rest.size() == 1 && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= '0' && rest[0] <= '9'))) {
    a.key = static_cast<WORD>(rest[0]);
  } else {
    return false;
  }
  *out = a;
  return true;
}

struct Registry {
  std::mutex lock;
  std::map<UINT, std::unique_ptr<DialogTemplate>> dialogs;
  std::map<UINT, std::unique_ptr<AcceleratorTable>> accelerators;
};

Registry& Resources() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

bool ParseDialogResources(std::string_view text, std::vector<DialogTemplate>* dialogs,
                          std::vector<AcceleratorTable>* accelerators, std::string* error) {
  std::string err;
  DialogTemplate* dialog = nullptr;
  AcceleratorTable* table = nullptr;
  std::vector<DialogTemplate> parsedDialogs;
  std::vector<AcceleratorTable> parsedTables;
  size_t lineNo = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    std::vector<Token> t;
    if (!Tokenize(line, &t, &err)) return fail(err);
    if (t.empty()) {
      if (end == text.size()) break;
      continue;
    }
    const std::string& head = t[0].value;
    if (!dialog && !table) {
      long long id = 0;
      if (head == "DIALOG" && t.size() >= 2 && ParseNumber(t[1].value, &id)) {
        parsedDialogs.emplace_back();
        dialog = &parsedDialogs.back();
        dialog->id = static_cast<UINT>(id);
        if (t.size() >= 3 && t[2].type == Token::Type::Text) dialog->caption = FromUtf8String(t[2].value);
      } else if (head == "ACCELERATORS" && t.size() >= 2 && ParseNumber(t[1].value, &id)) {
        parsedTables.emplace_back();
        table = &parsedTables.back();
        table->id = static_cast<UINT>(id);
      } else {
        return fail("expected DIALOG or ACCELERATORS");
      }
    } else if (head == "END") {
      dialog = nullptr;
      table = nullptr;
    } else if (table) {
      long long cmd = 0;
      ACCEL a;
      if (t.size() != 2 || !ParseKey(head, &a) || !ParseNumber(t[1].value, &cmd)) return fail("bad accelerator");
      a.cmd = static_cast<WORD>(cmd);
      table->entries.push_back(a);
    } else if (head == "STYLE" || head == "EXSTYLE") {
      DWORD style = 0;
      DWORD ex = 0;
      size_t i = 1;
      if (!ParseFlags(t, i, &style, &ex, &err)) return fail(err);
      if (head == "STYLE") {
        dialog->style = style;
        dialog->exStyle |= ex;
      } else {
        dialog->exStyle = ex | style;
      }
    } else if (head == "FONT") {
      long long points = 0;
      if (t.size() < 3 || !ParseNumber(t[1].value, &points) || t[2].type != Token::Type::Text) return fail("bad FONT");
      dialog->fontPoints = static_cast<int>(points);
      dialog->fontFace = FromUtf8String(t[2].value);
    } else if (head == "SIZE") {
      long long cx = 0;
      long long cy = 0;
      if (t.size() < 3 || !ParseNumber(t[1].value, &cx) || !ParseNumber(t[2].value, &cy)) return fail("bad SIZE");
      dialog->hasSize = true;
      dialog->cx = static_cast<int>(cx);
      dialog->cy = static_cast<int>(cy);
    } else {
      DialogControl c;
      size_t i = 1;
      if (head == "CONTROL") {
        if (t.size() < 2 || t[1].type != Token::Type::Text) return fail("CONTROL needs a class name");
        c.className = FromUtf8String(t[1].value);
        i = 2;
      } else {
        auto k = Kinds().find(head);
        if (k == Kinds().end()) return fail("unknown control kind " + head);
        c.className = k->second.cls;
        c.style = k->second.style;
      }
      c.style |= WS_CHILD | WS_VISIBLE;
      long long id = 0;
      if (i >= t.size() || !ParseNumber(t[i].value, &id)) return fail("control without an id");
      c.id = static_cast<int>(id);
      ++i;
      if (i < t.size() && t[i].type == Token::Type::Text) c.text = FromUtf8String(t[i++].value);
      if (!ParseFlags(t, i, &c.style, &c.exStyle, &err)) return fail(err);
      if (i < t.size() && t[i].value == "@") {
        long long v[4] = {};
        size_t k = 0;
        for (++i; i < t.size() && k < 4; ++i) {
          if (t[i].type == Token::Type::Symbol) continue;
          if (!ParseNumber(t[i].value, &v[k++])) return fail("bad position");
        }
        if (k != 4) return fail("a position needs x, y, width and height");
        c.hasRect = true;
        c.x = static_cast<int>(v[0]);
        c.y = static_cast<int>(v[1]);
        c.cx = static_cast<int>(v[2]);
        c.cy = static_cast<int>(v[3]);
      }
      dialog->controls.push_back(c);
    }
    if (end == text.size()) break;
  }
  if (dialog || table) return fail("missing END");
  if (dialogs) *dialogs = std::move(parsedDialogs);
  if (accelerators) *accelerators = std::move(parsedTables);
  return true;
}

bool AddDialogResources(std::string_view text, std::string* error) {
  std::vector<DialogTemplate> dialogs;
  std::vector<AcceleratorTable> tables;
  if (!ParseDialogResources(text, &dialogs, &tables, error)) return false;
  std::lock_guard<std::mutex> hold(Resources().lock);
  // Registered objects stay where they are for the life of the process, so a
  // pointer handed out earlier never dangles; a replacement is a new object.
  static std::vector<std::unique_ptr<DialogTemplate>> retired;
  static std::vector<std::unique_ptr<AcceleratorTable>> retiredTables;
  for (auto& d : dialogs) {
    auto& slot = Resources().dialogs[d.id];
    if (slot) retired.push_back(std::move(slot));
    slot = std::make_unique<DialogTemplate>(std::move(d));
  }
  for (auto& a : tables) {
    auto& slot = Resources().accelerators[a.id];
    if (slot) retiredTables.push_back(std::move(slot));
    slot = std::make_unique<AcceleratorTable>(std::move(a));
  }
  return true;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
  std::lock_guard<std::mutex> hold(Resources().lock);
  auto it = Resources().dialogs.find(id);
  return it == Resources().dialogs.end() ? nullptr : it->second.get();
}

const AcceleratorTable* FindAcceleratorTable(UINT id) {
  std::lock_guard<std::mutex> hold(Resources().lock);
  auto it = Resources().accelerators.find(id);
  return it == Resources().accelerators.end() ? nullptr : it->second.get();
}

// The program's dialog font ("MS Shell Dlg" 8) has base units of 6 by 13
// pixels at 96 dots per inch: four horizontal and eight vertical dialog units.
int DialogUnitsToPixelsX(int units) { return (units * 6 + 2) / 4; }
int DialogUnitsToPixelsY(int units) { return (units * 13 + 4) / 8; }

namespace {

enum class Role { Label, Field, Tall, Check, Group, Button, Other };

Role RoleOf(const DialogControl& c) {
  CString cls(c.className);
  cls.MakeUpper();
  if (cls == u"STATIC") {
    DWORD type = c.style & SS_TYPEMASK;
    return (type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) ? Role::Label : Role::Other;
  }
  if (cls == u"EDIT") return (c.style & ES_MULTILINE) ? Role::Tall : Role::Field;
  if (cls == u"COMBOBOX") return (c.style & CBS_TYPEMASK) == CBS_SIMPLE ? Role::Tall : Role::Field;
  if (cls == u"BUTTON") {
    DWORD type = c.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) return Role::Group;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) return Role::Button;
    return Role::Check;
  }
  if (cls == u"LISTBOX" || cls == u"SYSLISTVIEW32" || cls == u"SYSTREEVIEW32" ||
      cls == CString(kBrowserClassName).MakeUpper()) {
    return Role::Tall;
  }
  return Role::Other;
}

class Measurer {
 public:
  explicit Measurer(const DialogTemplate& d) {
    LOGFONTW lf;
    lf.lfHeight = -((d.fontPoints * 96 + 36) / 72);
    lf.lfWeight = FW_NORMAL;
    for (int i = 0; i < d.fontFace.GetLength() && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = d.fontFace[i];
    m_font = CreateFontIndirectW(&lf);
    m_dc = GetDC(nullptr);
    SelectObject(m_dc, m_font);
  }
  ~Measurer() {
    ReleaseDC(nullptr, m_dc);
    DeleteObject(m_font);
  }
  SIZE Text(const CString& text, int wrapWidth = 0) {
    RECT r{0, 0, wrapWidth, 0};
    DrawTextW(m_dc, text.IsEmpty() ? CString(u" ") : text, &r, DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : 0));
    return SIZE{text.IsEmpty() ? 0 : r.right - r.left, r.bottom - r.top};
  }

 private:
  HFONT m_font = nullptr;
  HDC m_dc = nullptr;
};

constexpr int kMargin = 11;
constexpr int kGap = 7;
constexpr int kFieldHeight = 23;
constexpr int kButtonHeight = 23;

}  // namespace

DialogLayout LayoutDialog(const DialogTemplate& d) {
  DialogLayout out;
  out.controls.resize(d.controls.size());
  size_t n = d.controls.size();
  Measurer m(d);
  // Push buttons at the end form the button row.
  size_t barStart = n;
  while (barStart > 0 && !d.controls[barStart - 1].hasRect && RoleOf(d.controls[barStart - 1]) == Role::Button) --barStart;
  auto buttonWidth = [&](const DialogControl& c) {
    CString t(c.text);
    t.Replace(u"&", u"");
    return std::max<int>(75, m.Text(t).cx + 20);
  };
  // The width the content needs.
  int width = 300;
  for (size_t i = 0; i < barStart; ++i) {
    const DialogControl& c = d.controls[i];
    if (c.hasRect) continue;
    Role role = RoleOf(c);
    if (role == Role::Label && i + 1 < barStart && !d.controls[i + 1].hasRect && RoleOf(d.controls[i + 1]) == Role::Field) {
      width = std::max<int>(width, m.Text(c.text).cx + 8 + 150);
    } else if (role == Role::Check) {
      width = std::max<int>(width, m.Text(c.text).cx + 20 + 20);
    } else if (role == Role::Button) {
      width = std::max(width, buttonWidth(c));
    } else if (role == Role::Label) {
      width = std::max<int>(width, std::min<int>(m.Text(c.text).cx, 420));
    }
  }
  int bar = 0;
  for (size_t i = barStart; i < n; ++i) bar += buttonWidth(d.controls[i]) + (i > barStart ? 6 : 0);
  width = std::min(std::max(width, bar), 640);
  // Rows.
  int y = kMargin;
  int indent = 0;
  size_t group = n;  // the open group box
  size_t groupEnd = n;  // the first control after its content
  int groupTop = 0;
  auto closeGroup = [&] {
    if (group == n) return;
    out.controls[group] = RECT{kMargin, groupTop, kMargin + width, y + 4};
    y += 4 + kGap;
    indent = 0;
    group = n;
  };
  for (size_t i = 0; i < barStart; ++i) {
    const DialogControl& c = d.controls[i];
    if (c.hasRect) continue;
    if (i == groupEnd) closeGroup();
    Role role = RoleOf(c);
    int x = kMargin + indent;
    int w = width - indent - (group != n ? 10 : 0);
    switch (role) {
      case Role::Group: {
        closeGroup();
        group = i;
        // A group box frames the check boxes and radio buttons that follow it,
        // or, when none do, everything up to the next group box.
        groupEnd = i + 1;
        while (groupEnd < barStart && !d.controls[groupEnd].hasRect && RoleOf(d.controls[groupEnd]) == Role::Check) {
          ++groupEnd;
        }
        if (groupEnd == i + 1) {
          while (groupEnd < barStart && RoleOf(d.controls[groupEnd]) != Role::Group) ++groupEnd;
        }
        groupTop = y;
        y += m.Text(c.text).cy + 4;
        indent = 10;
        break;
      }
      case Role::Label: {
        if (i + 1 < barStart && !d.controls[i + 1].hasRect && RoleOf(d.controls[i + 1]) == Role::Field) {
          int labelWidth = m.Text(c.text).cx + 8;
          SIZE text = m.Text(c.text);
          out.controls[i] = RECT{x, y + (kFieldHeight - text.cy) / 2, x + labelWidth, y + (kFieldHeight + text.cy) / 2};
          out.controls[i + 1] = RECT{x + labelWidth, y, x + w, y + kFieldHeight};
          y += kFieldHeight + kGap;
          ++i;
        } else {
          SIZE text = m.Text(c.text, w);
          out.controls[i] = RECT{x, y, x + w, y + text.cy};
          y += text.cy + kGap;
        }
        break;
      }
      case Role::Field:
        out.controls[i] = RECT{x, y, x + w, y + kFieldHeight};
        y += kFieldHeight + kGap;
        break;
      case Role::Tall: {
        CString cls(c.className);
        int h = cls.CompareNoCase(kBrowserClassName) == 0 ? 140 : 100;
        out.controls[i] = RECT{x, y, x + w, y + h};
        y += h + kGap;
        break;
      }
      case Role::Check: {
        SIZE text = m.Text(c.text);
        out.controls[i] = RECT{x, y, x + std::min<int>(w, text.cx + 24), y + std::max<int>(17, text.cy + 4)};
        y += std::max<int>(17, text.cy + 4) + 3;
        break;
      }
      case Role::Button:
        out.controls[i] = RECT{x, y, x + std::min(w, buttonWidth(c)), y + kButtonHeight};
        y += kButtonHeight + kGap;
        break;
      case Role::Other:
        out.controls[i] = RECT{x, y, x + 32, y + 32};
        y += 32 + kGap;
        break;
    }
  }
  closeGroup();
  if (barStart < n) {
    y += 4;
    int x = kMargin + width - bar;
    for (size_t i = barStart; i < n; ++i) {
      int w = buttonWidth(d.controls[i]);
      out.controls[i] = RECT{x, y, x + w, y + kButtonHeight};
      x += w + 6;
    }
    y += kButtonHeight + kGap;
  }
  out.client = SIZE{width + 2 * kMargin, y - kGap + kMargin};
  // Controls with a position keep it.
  for (size_t i = 0; i < n; ++i) {
    const DialogControl& c = d.controls[i];
    if (!c.hasRect) continue;
    int left = DialogUnitsToPixelsX(c.x);
    int top = DialogUnitsToPixelsY(c.y);
    out.controls[i] = RECT{left, top, left + DialogUnitsToPixelsX(c.cx), top + DialogUnitsToPixelsY(c.cy)};
    out.client.cx = std::max<LONG>(out.client.cx, out.controls[i].right);
    out.client.cy = std::max<LONG>(out.client.cy, out.controls[i].bottom);
  }
  if (d.hasSize) out.client = SIZE{DialogUnitsToPixelsX(d.cx), DialogUnitsToPixelsY(d.cy)};
  return out;
}

}  // namespace platform

BOOL TranslateAcceleratorW(HWND hwnd, const platform::AcceleratorTable* table, const MSG* msg) {
  if (!hwnd || !table || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& a : table->entries) {
    if (a.key != msg->wParam) continue;
    if (((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FALT) != 0) != alt) {
      continue;
    }
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}
