// The HTML tag table, filled once under a once-guard and read-only afterwards.
#include "html/TagTable.h"

#include <mutex>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace HTMLParser {
namespace {

struct Row {
  const char16_t* name;
  int endTagKind;
  int level;
  std::initializer_list<const char16_t*> endedBy;
};

// Every name of the table is at most ten letters or digits, so six bits a
// character pack it into one integer; 0 means "cannot be in the table".
uint64_t PackName(std::u16string_view name) {
  if (name.empty() || name.size() > 10) return 0;
  uint64_t key = 0;
  for (char16_t c : name) {
    uint64_t code;
    if (c >= u'A' && c <= u'Z') {
      code = static_cast<uint64_t>(c - u'A') + 1;
    } else if (c >= u'0' && c <= u'9') {
      code = static_cast<uint64_t>(c - u'0') + 27;
    } else {
      return 0;
    }
    key = (key << 6) | code;
  }
  return key;
}

struct Table {
  std::vector<TagInfo> entries;
  std::unordered_map<uint64_t, int> byName;
};

const Table& GetTable() {
  static const Table table = [] {
    static const Row plain[] = {
        {u"ABBR", 0, 0, {}},     {u"ACRONYM", 0, 0, {}}, {u"ADDRESS", 0, 0, {}},  {u"B", 0, 0, {}},
        {u"BDO", 0, 0, {}},      {u"BIG", 0, 0, {}},     {u"BLOCKQUOTE", 0, 0, {}}, {u"CAPTION", 0, 0, {}},
        {u"CENTER", 0, 0, {}},   {u"CITE", 0, 0, {}},    {u"CODE", 0, 0, {}},     {u"DEL", 0, 0, {}},
        {u"DFN", 0, 0, {}},      {u"DIR", 0, 0, {}},     {u"DIV", 0, 0, {}},      {u"DL", 0, 0, {}},
        {u"EM", 0, 0, {}},       {u"FIELDSET", 0, 0, {}}, {u"FONT", 0, 0, {}},    {u"FORM", 0, 0, {}},
        {u"FRAMESET", 0, 0, {}}, {u"H1", 0, 0, {}},      {u"H2", 0, 0, {}},       {u"H3", 0, 0, {}},
        {u"H4", 0, 0, {}},       {u"H5", 0, 0, {}},      {u"H6", 0, 0, {}},       {u"I", 0, 0, {}},
        {u"INS", 0, 0, {}},      {u"KBD", 0, 0, {}},     {u"LABEL", 0, 0, {}},    {u"LEGEND", 0, 0, {}},
        {u"MAP", 0, 0, {}},      {u"MENU", 0, 0, {}},    {u"NAV", 0, 0, {}},      {u"OPTGROUP", 0, 0, {}},
        {u"PRE", 0, 0, {}},      {u"Q", 0, 0, {}},       {u"S", 0, 0, {}},        {u"SAMP", 0, 0, {}},
        {u"SMALL", 0, 0, {}},    {u"SPAN", 0, 0, {}},    {u"STRIKE", 0, 0, {}},   {u"STRONG", 0, 0, {}},
        {u"SUB", 0, 0, {}},      {u"SUP", 0, 0, {}},     {u"TT", 0, 0, {}},       {u"U", 0, 0, {}},
        {u"VAR", 0, 0, {}},
        {u"A", 0, 0, {u"A"}},
        {u"APPLET", 0, 10, {}},
        {u"AREA", 2, 0, {}},
        {u"BASE", 2, 0, {}},
        {u"BASEFONT", 2, 0, {}},
        {u"BODY", 1, 9, {}},
        {u"BR", 2, 0, {}},
        {u"BUTTON", 0, 10, {}},
        {u"COL", 2, 0, {}},
        {u"COLGROUP", 1, 0, {}},
        {u"DD", 1, 0, {}},
        {u"DT", 1, 0, {}},
        {u"FRAME", 2, 0, {}},
        {u"HEAD", 1, 0, {}},
        {u"HR", 2, 0, {}},
        {u"HTML", 1, 10, {}},
        {u"IFRAME", 0, 10, {}},
        {u"IMG", 2, 0, {}},
        {u"INPUT", 2, 0, {}},
        {u"ISINDEX", 2, 0, {}},
        {u"LI", 1, 1, {u"LI"}},
        {u"LINK", 2, 0, {}},
        {u"META", 2, 0, {}},
        {u"NOFRAMES", 0, 10, {}},
        {u"NOSCRIPT", 0, 10, {}},
        {u"OBJECT", 0, 10, {}},
        {u"OL", 0, 3, {}},
        {u"OPTION", 1, 0, {u"OPTION"}},
        {u"P", 1, 0, {}},
        {u"PARAM", 2, 0, {}},
        {u"SCRIPT", 0, 10, {}},
        {u"SELECT", 0, 4, {u"SELECT"}},
        {u"STYLE", 0, 1, {}},
        {u"TABLE", 0, 8, {u"TABLE"}},
        {u"TBODY", 1, 7, {u"TBODY", u"TFOOT", u"THEAD"}},
        {u"TD", 1, 5, {u"TD", u"TH"}},
        {u"TEXTAREA", 0, 10, {}},
        {u"TFOOT", 1, 7, {u"TBODY", u"TFOOT", u"THEAD"}},
        {u"TH", 1, 5, {u"TD", u"TH"}},
        {u"THEAD", 1, 7, {u"TBODY", u"TFOOT", u"THEAD"}},
        {u"TITLE", 0, 10, {}},
        {u"TR", 1, 6, {u"TR"}},
        {u"UL", 0, 3, {}},
    };
    static_assert(sizeof(plain) / sizeof(plain[0]) == kTagTableSize);
    Table t;
    t.entries.resize(kTagTableSize);
    for (int i = 0; i < kTagTableSize; ++i) {
      TagInfo& e = t.entries[static_cast<size_t>(i)];
      e.name = plain[i].name;
      e.endTagKind = plain[i].endTagKind;
      e.level = plain[i].level;
      e.index = i;
      for (const char16_t* n : plain[i].endedBy) e.endedBy.emplace_back(n);
    }
    for (const TagInfo& e : t.entries) t.byName.emplace(PackName(e.name.view()), e.index);
    for (TagInfo& e : t.entries) {
      for (const CString& n : e.endedBy) {
        auto it = t.byName.find(PackName(n.view()));
        if (it != t.byName.end()) t.entries[static_cast<size_t>(it->second)].ends.push_back(e.index);
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

const TagInfo* FindTagInfo(std::u16string_view name) {
  const Table& t = GetTable();
  uint64_t key = PackName(name);
  if (key == 0) return nullptr;
  auto it = t.byName.find(key);
  return it == t.byName.end() ? nullptr : &t.entries[static_cast<size_t>(it->second)];
}

const TagInfo& GetTagInfoAt(int index) { return GetTable().entries.at(static_cast<size_t>(index)); }

void FreeTagTable() {}

bool IsTableSection(const CString& name) {
  static const std::u16string_view names[] = {u"TD", u"TH", u"TR", u"THEAD", u"TBODY", u"TFOOT"};
  for (auto n : names) {
    if (name.view() == n) return true;
  }
  return false;
}

}  // namespace HTMLParser
