// Splitting, reading, changing and writing tags and their attributes.
#include "html/Tag.h"

#include <algorithm>
#include <array>

#include "foundation/text/StringBuffer.h"
#include "html/Formatter.h"
#include "html/SelectionMarkers.h"
#include "html/TextDecoder.h"
#include "html/Tokenizer.h"

namespace HTMLParser {
namespace {

char16_t LowerUnit(char16_t c) { return platform::ToLowerUnit(c); }

bool EqualUnits(const char16_t* a, const char16_t* b, int n, bool caseSensitive) {
  if (n <= 0) return true;
  if (caseSensitive) return std::u16string_view(a, static_cast<size_t>(n)) == std::u16string_view(b, static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i] && LowerUnit(a[i]) != LowerUnit(b[i])) return false;
  }
  return true;
}

int LengthOf(const char16_t* text, int length) {
  if (!text) return 0;
  if (length >= 0) return length;
  return static_cast<int>(std::char_traits<char16_t>::length(text));
}

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

// A value written without quotes must not hold anything that ends it early.
bool NeedsQuoting(std::u16string_view value) {
  for (char16_t c : value) {
    if (IsBlankChar(c) || c == u'"' || c == u'\'' || c == u'=' || c == u'<' || c == u'>' || c == u'`') return true;
  }
  return false;
}

// The class value as written: blank runs become one blank, none at either end,
// and a value of blanks alone keeps one of them. References stay as written.
void WriteCollapsedClass(std::u16string_view value, CStringBuffer& out) {
  int before = out.GetLength();
  CollapseWhiteSpace(value.data(), static_cast<int>(value.size()), out);
  if (out.GetLength() == before && !value.empty()) {
    size_t lastBreak = value.find_last_of(u"\r\n");
    out.AppendChar(lastBreak == std::u16string_view::npos ? value[0] : value[lastBreak]);
  }
}

// Appends the value between quotes of the given kind, escaping that quote.
void WriteQuotedEscaped(std::u16string_view value, char16_t quote, CStringBuffer& out) {
  if (quote == 0 && NeedsQuoting(value)) quote = u'"';
  if (quote) out.AppendChar(quote);
  size_t start = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (quote && value[i] == quote) {
      out.Append(value.data() + start, static_cast<int>(i - start));
      if (quote == u'"') {
        out.Append(u"&quot;", 6);
      } else {
        out.Append(u"&#39;", 5);
      }
      start = i + 1;
    }
  }
  out.Append(value.data() + start, static_cast<int>(value.size() - start));
  if (quote) out.AppendChar(quote);
}

struct Token {
  int start;
  int end;
};

// A few tokens live on the stack; a tag with many attributes spills over.
class TokenList {
 public:
  void Push(Token t) {
    if (m_count < static_cast<int>(m_small.size())) {
      m_small[static_cast<size_t>(m_count)] = t;
    } else {
      if (m_more.empty()) m_more.assign(m_small.begin(), m_small.end());
      m_more.push_back(t);
    }
    ++m_count;
  }
  int Count() const { return m_count; }
  Token& operator[](int i) { return m_more.empty() ? m_small[static_cast<size_t>(i)] : m_more[static_cast<size_t>(i)]; }

 private:
  std::array<Token, 12> m_small{};
  std::vector<Token> m_more;
  int m_count = 0;
};

bool StartsWithNoCase(const char16_t* text, int available, std::u16string_view prefix) {
  if (available < static_cast<int>(prefix.size())) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    if (LowerUnit(text[k]) != prefix[k]) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- Attribute

void AttributeDeleter::operator()(Attribute* attribute) const {
  if (attribute->m_placed) {
    std::destroy_at(attribute);
  } else {
    std::unique_ptr<Attribute> owned(attribute);
  }
}

Attribute::Attribute(const char16_t* nameText, int nameLength, const char16_t* valueText, int valueLength, char16_t quote)
    : m_name(nameText),
      m_nameLength(nameText ? std::max(0, nameLength) : 0),
      m_quote(quote),
      m_value(valueText),
      m_valueLength(valueText ? std::max(0, valueLength) : 0) {}

std::u16string_view Attribute::NameView() const {
  const char16_t* p = GetNameText();
  return p ? std::u16string_view(p, static_cast<size_t>(GetNameLength())) : std::u16string_view();
}

std::u16string_view Attribute::ValueView() const {
  const char16_t* p = GetValueText();
  return p ? std::u16string_view(p, static_cast<size_t>(GetValueLength())) : std::u16string_view();
}

void Attribute::SetName(const char16_t* text, int length) {
  m_ownName = CString(text, LengthOf(text, length));
  m_changes |= 1;
}

void Attribute::SetValue(const char16_t* text, int length) {
  m_ownValue = CString(text, LengthOf(text, length));
  m_changes |= 2;
}

void Attribute::AppendValue(const char16_t* text, int length) {
  if (!IsValueChanged()) {
    CString own(m_value, m_valueLength);
    m_ownValue = own;
  }
  m_ownValue.Append(text, LengthOf(text, length));
  m_changes |= 2;
}

void Attribute::TruncateValue(int length) {
  if (length < 0) length = 0;
  if (IsValueChanged()) {
    m_ownValue.Truncate(length);
  } else {
    m_ownValue = CString(m_value, std::min(length, m_valueLength));
    m_changes |= 2;
  }
}

bool Attribute::IsNamed(const char16_t* text, int length, bool caseSensitive) const {
  int n = LengthOf(text, length);
  return n == GetNameLength() && EqualUnits(GetNameText(), text, n, caseSensitive);
}

bool Attribute::NameStartsWith(const char16_t* text, int length, bool caseSensitive) const {
  int n = LengthOf(text, length);
  return GetNameLength() >= n && EqualUnits(GetNameText(), text, n, caseSensitive);
}

bool Attribute::ValueStartsWith(const char16_t* text, int length, bool caseSensitive) const {
  int n = LengthOf(text, length);
  return GetValueLength() >= n && EqualUnits(GetValueText(), text, n, caseSensitive);
}

bool Attribute::ValueEquals(const char16_t* text, int length, bool caseSensitive) const {
  int n = LengthOf(text, length);
  return GetValueLength() == n && EqualUnits(GetValueText(), text, n, caseSensitive);
}

const char16_t* Attribute::FindInValue(const char16_t* text, int length, bool caseSensitive) const {
  int n = LengthOf(text, length);
  int m = GetValueLength();
  const char16_t* v = GetValueText();
  if (!v) return nullptr;
  for (int i = 0; i + n <= m; ++i) {
    if (EqualUnits(v + i, text, n, caseSensitive)) return v + i;
  }
  return nullptr;
}

bool Attribute::ReplaceInValue(const CString& from, const CString& to) {
  CString value = GetValue();
  if (value.Replace(from, to) == 0) return false;
  SetValue(value);
  return true;
}

bool Attribute::ValueHasWord(const CString& word) const { return FindWord(ValueView(), word.view()) >= 0; }

bool Attribute::ValueHasAnyWord(const std::set<CString>& words) const {
  for (const CString& w : words) {
    if (ValueHasWord(w)) return true;
  }
  return false;
}

bool Attribute::ValueHasAnyWordOf(std::initializer_list<const char16_t*> words) const {
  for (const char16_t* w : words) {
    if (w && FindWord(ValueView(), w) >= 0) return true;
  }
  return false;
}

bool Attribute::ValueHasWordWithPrefix(const CString& prefix) const {
  return FindWordStart(ValueView(), prefix.view()) >= 0;
}

CString Attribute::GetValueWordWithPrefix(const CString& prefix) const {
  return WordListGetWithPrefix(GetValue(), prefix);
}

bool Attribute::ReplaceValueWord(const CString& word, const CString& replacement) {
  CString value = GetValue();
  if (!ReplaceWord(value, word, replacement)) return false;
  SetValue(value);
  return true;
}

void Attribute::AddValueWord(const CString& word) {
  if (word.IsEmpty() || ValueHasWord(word)) return;
  if (GetValueLength() == 0) {
    SetValue(word);
  } else {
    SetValue(GetValue() + u" " + word);
  }
}

void Attribute::WriteTo(CStringBuffer& out) const {
  std::u16string_view name = NameView();
  std::u16string_view value = ValueView();
  if (name.empty() && value.empty()) return;
  out.AppendChar(u' ');
  if (!name.empty()) {
    out.Append(name.data(), static_cast<int>(name.size()));
    if (!value.empty()) out.AppendChar(u'=');
  }
  if (value.empty()) return;
  if (name.empty() && !IsValueChanged()) {
    // A stray token without a name holds its own quotes: quoting it again
    // would add a pair at every save.
    out.Append(value.data(), static_cast<int>(value.size()));
    return;
  }
  bool isClass = IsNamed(u"class", 5);
  if (!isClass && !IsValueChanged()) {
    // Written as it stands in the page.
    if (m_quote) out.AppendChar(m_quote);
    out.Append(value.data(), static_cast<int>(value.size()));
    if (m_quote) out.AppendChar(m_quote);
    return;
  }
  if (isClass) {
    if (!IsValueChanged()) {
      // Collapsed straight into the output: most class values are as parsed.
      if (m_quote) out.AppendChar(m_quote);
      WriteCollapsedClass(value, out);
      if (m_quote) out.AppendChar(m_quote);
    } else {
      CStringBuffer collapsed(static_cast<int>(value.size()) + 1);
      WriteCollapsedClass(value, collapsed);
      WriteQuotedEscaped(collapsed.View(), m_quote, out);
    }
    return;
  }
  WriteQuotedEscaped(value, m_quote, out);
}

void Attribute::WriteCanonical(CStringBuffer& out, bool isInputTag) const {
  std::u16string_view name = NameView();
  std::u16string_view value = ValueView();
  if (name.empty() && value.empty()) return;
  bool isType = isInputTag && IsNamed(u"type", 4);
  if (isType && ValueEquals(u"text", 4)) return;
  out.AppendChar(u' ');
  for (char16_t c : name) out.AppendChar(platform::ToUpperUnit(c));
  static const std::vector<CString> noSkip;
  if (isType || IsNamed(u"align", 5)) {
    for (char16_t c : value) out.AppendChar(platform::ToUpperUnit(c));
  } else if (IsNamed(u"class", 5)) {
    DecodeText(value.data(), static_cast<int>(value.size()), out, true, noSkip, true, false);
  } else {
    DecodeText(value.data(), static_cast<int>(value.size()), out, false, noSkip, false, false);
  }
}

// ---------------------------------------------------------------------- Tag

Tag::Tag(const char16_t* text, int length, ElementArena* arena)
    : MapElement(KindTag, text, length), m_attributes(ArenaAllocator<AttributePtr>(arena)) {
  ParseAttributes(arena);
  m_info = FindTagInfo(m_name.view());
}

Tag::~Tag() {
  if (IsDyingWithMap()) {
    // The whole map goes; its elements need no tidying.
    m_closingPartner.Forget();
    return;
  }
  if (MapElement* partner = m_closingPartner.Get()) {
    if (Tag* t = partner->AsTag(); t && t->m_openingPartner == this) t->m_openingPartner = nullptr;
  }
  m_closingPartner.Set(nullptr);
}

void Tag::ParseAttributes(ElementArena* arena) {
  const char16_t* t = m_text;
  const int n = m_length;
  int i = 1;
  if (n >= 2 && t[1] == u'/') {
    m_closing = true;
    i = 2;
  }
  int nameStart = std::min(i, n);
  int k = nameStart;
  while (k < n && !IsBlankChar(t[k]) && t[k] != u'>' && t[k] != u'/') ++k;
  m_name = CString(t + nameStart, k - nameStart);
  for (char16_t& c : m_name.str()) {
    if (c >= u'a' && c <= u'z') {
      c = static_cast<char16_t>(c - 32);
    } else if (c >= 0x80) {
      c = platform::ToUpperUnit(c);
      m_oddName = true;
    } else if (c == u'"' || c == u'\'' || c == u'<') {
      m_oddName = true;
    }
  }

  int areaEnd = (n > 0 && t[n - 1] == u'>') ? n - 1 : n;
  int a = k;
  if (a >= areaEnd) return;

  // Tokens of the attribute area.
  TokenList tokens;
  bool open = false;
  int tokenStart = 0;
  char16_t quote = 0;
  bool inTemplate = false;
  for (int p = a; p < areaEnd; ++p) {
    char16_t c = t[p];
    if (!open && !IsBlankChar(c)) {
      open = true;
      tokenStart = p;
      // Right after a closing quote, a quote or "=" reads otherwise once the
      // rebuild puts a blank before it.
      if ((IsQuote(c) || c == u'=') && tokens.Count() > 0 && tokens[tokens.Count() - 1].end == p) m_unfaithfulRebuild = true;
    }
    if (quote == 0 && IsQuote(c) && (t[p - 1] == u'=' || IsBlankChar(t[p - 1]))) {
      quote = c;
      continue;
    }
    if (c == u'{') {
      int left = areaEnd - p;
      if ((left >= 7 && StartsWithNoCase(t + p, left, u"{begin")) || (left >= 5 && StartsWithNoCase(t + p, left, u"{end"))) {
        inTemplate = true;
      }
    } else if (c == u'}') {
      inTemplate = false;
    }
    if (quote != 0 && c == quote) {
      tokens.Push({tokenStart, p + 1});
      open = false;
      quote = 0;
      continue;
    }
    if (open && quote == 0 && !inTemplate && IsBlankChar(c)) {
      tokens.Push({tokenStart, p});
      open = false;
    }
  }
  if (open) tokens.Push({tokenStart, areaEnd});
  if (tokens.Count() == 0) return;

  m_attributes.reserve(static_cast<size_t>(tokens.Count()));
  auto make = [arena](const char16_t* name, int nameLength, const char16_t* value, int valueLength, char16_t quote) {
    if (!arena) return AttributePtr(std::make_unique<Attribute>(name, nameLength, value, valueLength, quote).release());
    Attribute* placed = arena->Make<Attribute>(name, nameLength, value, valueLength, quote);
    placed->m_placed = true;
    return AttributePtr(placed);
  };
  auto addAttribute = [&](Token tok) {
    int s = tok.start;
    int e = tok.end;
    if (IsQuote(t[s])) {
      m_attributes.push_back(make(nullptr, 0, t + s, e - s, t[s]));
      return;
    }
    int eq = -1;
    for (int p = s; p < e - 1; ++p) {
      if (t[p] == u'=') {
        eq = p;
        break;
      }
    }
    if (eq < 0 || t[s] == u'=') {
      m_attributes.push_back(make(t + s, e - s, nullptr, 0, 0));
      return;
    }
    int nameEnd = eq;
    while (nameEnd > s && IsBlankChar(t[nameEnd - 1])) --nameEnd;
    int v = eq + 1;
    while (v < e && IsBlankChar(t[v])) ++v;
    char16_t q = 0;
    int valueEnd = e;
    if (v < e && IsQuote(t[v])) {
      q = t[v];
      ++v;
      valueEnd = e - 1;
      // Written back between its quotes, a value that did not end at its own
      // closing quote, or holds one, would end elsewhere.
      if (valueEnd < v || t[valueEnd] != q || std::u16string_view(t + v, static_cast<size_t>(valueEnd - v)).find(q) != std::u16string_view::npos) {
        m_unfaithfulRebuild = true;
      }
    }
    int valueLength = std::max(0, valueEnd - v);
    m_attributes.push_back(make(t + s, nameEnd - s, t + std::min(v, e), valueLength, q));
  };

  // Joining around "=": a = b, a= b, a =b and a=b are one attribute.
  int count = tokens.Count();
  for (int idx = 0; idx < count;) {
    Token tok = tokens[idx];
    if (IsQuote(t[tok.start])) {
      addAttribute(tok);
      ++idx;
      continue;
    }
    if (t[tok.end - 1] == u'=' && idx + 1 < count) {
      tok.end = tokens[idx + 1].end;
      addAttribute(tok);
      idx += 2;
      continue;
    }
    if (idx + 1 < count && t[tokens[idx + 1].start] == u'=') {
      Token next = tokens[idx + 1];
      bool bareEquals = next.end - next.start == 1;
      tok.end = next.end;
      idx += 2;
      if (bareEquals && idx < count) {
        tok.end = tokens[idx].end;
        ++idx;
      }
      addAttribute(tok);
      continue;
    }
    addAttribute(tok);
    ++idx;
  }
  for (const auto& attr : m_attributes) {
    if (attr->IsNamed(u"class", 5)) {
      m_hasClass = true;
      break;
    }
  }
  // Written with one blank before the next attribute, one that ends with "="
  // would take the next one in as its value when read again, and one whose
  // name begins with "=" would be taken in by the one before it (unless that
  // is a quoted token alone).
  for (size_t i = 0; i + 1 < m_attributes.size(); ++i) {
    const Attribute& attr = *m_attributes[i];
    std::u16string_view last = attr.GetValueLength() > 0 ? attr.ValueView() : attr.NameView();
    if (!last.empty() && last.back() == u'=' && (attr.GetValueLength() == 0 || attr.GetQuote() == 0)) m_unfaithfulRebuild = true;
    const Attribute& next = *m_attributes[i + 1];
    if (next.GetNameLength() > 0 && next.NameView().front() == u'=' && attr.GetNameLength() > 0) m_unfaithfulRebuild = true;
  }
}

bool Tag::IsSelectionMarker() const { return m_name == StartMarkerName() || m_name == EndMarkerName(); }

Attribute* Tag::FindAttribute(const CString& name, bool caseSensitive) const {
  for (const auto& attr : m_attributes) {
    if (attr->IsNamed(name.GetString(), name.GetLength(), caseSensitive)) return attr.get();
  }
  return nullptr;
}

Attribute* Tag::FindAttributeByPrefix(const char16_t* prefix, int length) const {
  for (const auto& attr : m_attributes) {
    if (attr->NameStartsWith(prefix, length)) return attr.get();
  }
  return nullptr;
}

void Tag::GetAttributeNamesByPrefix(const char16_t* prefix, int length, std::vector<CString>& names) const {
  for (const auto& attr : m_attributes) {
    if (attr->NameStartsWith(prefix, length)) names.push_back(attr->GetName());
  }
}

bool Tag::GetAttributeValue(const CString& name, CString& value, bool caseSensitive) const {
  value.Empty();
  Attribute* attr = FindAttribute(name, caseSensitive);
  if (!attr) return false;
  value = attr->GetValue();
  return true;
}

void Tag::SetAttribute(const CString& name, const CString& value, bool caseSensitive) {
  if (Attribute* attr = FindAttribute(name, caseSensitive)) {
    attr->SetValue(value);
  } else {
    AddAttribute(name, value, u'"');
  }
}

Attribute* Tag::AddAttribute(const char16_t* name, const char16_t* value, char16_t quote) {
  AttributePtr attr(std::make_unique<Attribute>(nullptr, 0, nullptr, 0, quote).release());
  if (name) attr->SetName(name, -1);
  if (value) attr->SetValue(value, -1);
  m_attributes.push_back(std::move(attr));
  m_modified = true;
  return m_attributes.back().get();
}

Attribute* Tag::AddAttribute(const CString& name, const CString& value, char16_t quote) {
  AttributePtr attr(std::make_unique<Attribute>(nullptr, 0, nullptr, 0, quote).release());
  attr->SetName(name);
  attr->SetValue(value);
  m_attributes.push_back(std::move(attr));
  m_modified = true;
  return m_attributes.back().get();
}

void Tag::RemoveAttribute(const CString& name) {
  for (auto it = m_attributes.begin(); it != m_attributes.end(); ++it) {
    if ((*it)->IsNamed(name)) {
      m_attributes.erase(it);
      m_modified = true;
      return;
    }
  }
}

void Tag::RemoveAllAttributes() {
  m_attributes.clear();
  m_modified = true;
}

Attribute* Tag::GetAttribute(int index) const {
  if (index < 0 || index >= GetAttributeCount()) return nullptr;
  return m_attributes[static_cast<size_t>(index)].get();
}

bool Tag::HasClass(const CString& word) const {
  Attribute* attr = GetClassAttribute();
  return attr && attr->ValueHasWord(word);
}

bool Tag::RemoveClass(const CString& word) {
  Attribute* attr = GetClassAttribute();
  if (!attr || !attr->ValueHasWord(word)) return false;
  return attr->ReplaceValueWord(word, CString());
}

void Tag::AddClass(const CString& word) {
  Attribute* attr = GetClassAttribute();
  if (attr && !attr->ValueHasWord(word)) attr->AddValueWord(word);
}

// ------------------------------------------------------------------ writing

bool Tag::NeedsRebuild() const {
  if (m_modified) return true;
  if (m_hasClass && !m_unfaithfulRebuild) return true;
  for (const auto& attr : m_attributes) {
    if (attr->IsNameChanged() || attr->IsValueChanged()) return true;
  }
  return false;
}

void Tag::WriteTo(CStringBuffer& out) const {
  if (!NeedsRebuild()) {
    out.Append(m_text, m_length);
    return;
  }
  WriteRebuilt(out);
}

void Tag::WriteRebuilt(CStringBuffer& out) const {
  out.AppendChar(u'<');
  if (m_closing) out.AppendChar(u'/');
  out.AppendString(m_name);
  for (const auto& attr : m_attributes) attr->WriteTo(out);
  out.AppendChar(u'>');
}

void Tag::KeepSourceUnlessRebuildReadsTheSame(int overlap) {
  if (!NeedsRebuild() || m_modified || m_unfaithfulRebuild) return;
  if (overlap == 0 && !m_oddName) return;
  CStringBuffer rebuilt(m_length + 16);
  WriteRebuilt(rebuilt);
  const char16_t* r = rebuilt.View().data();
  int rn = rebuilt.GetLength();
  // An upper-cased letter outside ASCII can become an ASCII one and make the
  // tag open a comment, a SCRIPT or a STYLE body, or stop doing so.
  bool same = StartsComment(r, rn) == StartsComment(m_text, m_length) &&
              StartsScriptOrStyleBody(r, rn) == StartsScriptOrStyleBody(m_text, m_length);
  // The tag itself still reads as one tag up to its last ">".
  if (same && m_length > 1) same = ReadMarkupThrough(r + 1, rn - 1, 0) == ReadMarkupThrough(m_text + 1, m_length - 1, 0);
  const char16_t quotes[3] = {0, u'"', u'\''};
  for (int i = 0; same && i < 3; ++i) {
    if (overlap & (1 << i)) same = ReadMarkupThrough(r, rn, quotes[i]) == ReadMarkupThrough(m_text, m_length, quotes[i]);
  }
  if (same && (overlap & OverlapOpenComment)) {
    // That comment ends at the first "-->" or "]>" a rebuilt tag would bring.
    std::u16string_view view = rebuilt.View();
    same = view.find(u"-->") == std::u16string_view::npos && view.find(u"]>") == std::u16string_view::npos;
  }
  if (!same) m_unfaithfulRebuild = true;
}

void Tag::WriteCanonicalForm(CStringBuffer& out, bool forMerge) const {
  if (!forMerge && (m_name == u"TBODY" || m_name == u"THEAD" || m_name == u"TFOOT")) return;
  if (forMerge && m_name == u"META") return;
  if (IsSelectionMarker()) return;
  if (!forMerge && m_name == u"META") {
    for (const auto& attr : m_attributes) {
      if (attr->IsNamed(u"name", 4) && attr->ValueEquals(u"GENERATOR", 9)) return;
    }
  }
  out.AppendChar(u'<');
  if (m_closing) out.AppendChar(u'/');
  out.AppendString(m_name);
  if (!m_attributes.empty()) {
    // Attributes in the order of their upper-case names; of two with the same
    // name the later one counts.
    std::vector<std::pair<CString, const Attribute*>> sorted;
    sorted.reserve(m_attributes.size());
    for (const auto& attr : m_attributes) {
      CString upper = attr->GetName();
      upper.MakeUpper();
      sorted.emplace_back(std::move(upper), attr.get());
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.first.view() < y.first.view(); });
    // Of equal names the stable sort keeps source order: the last one wins.
    size_t kept = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
      if (i + 1 < sorted.size() && sorted[i + 1].first == sorted[i].first) continue;
      sorted[kept++] = sorted[i];
    }
    sorted.resize(kept);
    bool isInput = m_name == u"INPUT";
    for (const auto& p : sorted) p.second->WriteCanonical(out, isInput);
  }
  out.AppendChar(u'>');
}

void Tag::WriteCanonical(CStringBuffer& out) const { WriteCanonicalForm(out, false); }

CString Tag::GetCanonicalText() const {
  CStringBuffer buffer(1023);
  WriteCanonicalForm(buffer, true);
  return CString(buffer.View());
}

CString Tag::GetComparableText() const {
  if (m_name != u"A") return CString();
  CString text = GetText();
  text.Replace(u"brenik-button", u" bnk-button button ");
  return text;
}

void Tag::WriteFormatted(Formatter& f) {
  CStringBuffer& out = f.Output();
  if (IsSelectionMarker()) {
    WriteTo(out);
    return;
  }
  bool isPre = m_name == u"PRE";
  bool inlineTag = isPre || m_name == u"STRONG" || m_name == u"U" || m_name == u"EM" || m_name == u"FONT";
  if (f.FrontPendingEndIs(this)) {
    f.SetDepth(f.FrontPendingEnd().depth);
    if (!f.AtLineStart() && f.OutsidePre()) {
      f.WriteLineBreak();
      f.SetAtLineStart(true);
    }
    if (f.OutsidePre()) f.WriteIndent();
    WriteTo(out);
    if (f.OutsidePre()) f.WriteLineBreak();
    f.PopPendingEnd();
    return;
  }
  MapElement* partner = m_closingPartner.Get();
  if (!partner || inlineTag) {
    if (f.AtLineStart() && f.OutsidePre()) f.WriteIndent();
    WriteTo(out);
    if (inlineTag) f.SetAtLineStart(false);
    if (f.AtLineStart() && f.OutsidePre()) f.WriteLineBreak();
    if (isPre) {
      if (!m_closing) {
        f.SetPreDepth(f.GetPreDepth() + 1);
      } else if (f.GetPreDepth() > 0) {
        f.SetPreDepth(f.GetPreDepth() - 1);
      }
    }
    return;
  }
  if (!f.AtLineStart() && f.OutsidePre()) {
    f.WriteLineBreak();
    f.SetAtLineStart(true);
  }
  if (f.OutsidePre()) f.WriteIndent();
  WriteTo(out);
  if (f.OutsidePre()) f.WriteLineBreak();
  if (!f.FrontPendingEndIs(partner)) f.PushPendingEnd(partner, f.GetDepth());
  f.SetDepth(f.GetDepth() + 1);
}

// ------------------------------------------------------------------ pairing

Position Tag::EndOfMap() {
  utils::SimpleList<MapElement>* list = GetList();
  return list ? list->End() : Position();
}

void Tag::SetClosingPartner(Position position) {
  if (MapElement* old = m_closingPartner.Get()) {
    if (Tag* t = old->AsTag(); t && t->m_openingPartner == this) t->m_openingPartner = nullptr;
  }
  MapElement* target = position.Get();
  m_closingPartner.Set(target);
  if (target) {
    if (Tag* t = target->AsTag()) t->m_openingPartner = this;
  }
}

int Tag::GetPairKind() const {
  MapElement* partner = m_closingPartner.Get();
  if (!partner) return 1;
  Tag* t = partner->AsTag();
  if (t && t->IsClosing() && t->GetName() == m_name) return 0;
  return 2;
}

Position Tag::GetPartnerPosition() {
  switch (GetPairKind()) {
    case 1:
      return GetPosition();
    case 0:
      return Position(m_closingPartner.Get());
    default:
      return m_closingPartner.Get()->PrevSignificant();
  }
}

Position Tag::GetEndPosition() {
  switch (GetPairKind()) {
    case 1:
      return GetPosition().Next();
    case 0:
      return m_closingPartner.Get()->NextSignificant();
    default:
      return Position(m_closingPartner.Get());
  }
}

Position Tag::GetClosingPosition() {
  switch (GetPairKind()) {
    case 0:
      return Position(m_closingPartner.Get());
    case 1:
      return m_closing ? GetPosition() : EndOfMap();
    default:
      return EndOfMap();
  }
}

}  // namespace HTMLParser
