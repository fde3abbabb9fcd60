// The element base, the text, comment, style and script kinds, code-made
// elements and the walks over neighbouring elements.
#include "html/MapElement.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "foundation/text/SplitText.h"
#include "foundation/text/StringBuffer.h"
#include "html/Formatter.h"
#include "html/SelectionMarkers.h"
#include "html/Tag.h"
#include "html/TextDecoder.h"
#include "html/XtTag.h"

namespace HTMLParser {
namespace {

int LengthOf(const char16_t* text, int length) {
  if (!text) return 0;
  if (length >= 0) return length;
  return static_cast<int>(std::char_traits<char16_t>::length(text));
}

// Trims blanks (space, CR, LF, tab) at both ends.
std::u16string_view TrimBlanks(std::u16string_view s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && IsBlankChar(s[a])) ++a;
  while (b > a && IsBlankChar(s[b - 1])) --b;
  return s.substr(a, b - a);
}

CString ToCString(const CStringBuffer& buffer) { return CString(buffer.View()); }

}  // namespace

// -------------------------------------------------------------- PartnerLink

void PartnerLink::Set(MapElement* target) {
  if (m_target == target) return;
  if (m_target) {
    if (m_prev) {
      m_prev->m_next = m_next;
    } else {
      m_target->m_referrers = m_next;
    }
    if (m_next) m_next->m_prev = m_prev;
  }
  m_prev = m_next = nullptr;
  m_target = target;
  if (target) {
    m_next = target->m_referrers;
    if (m_next) m_next->m_prev = this;
    target->m_referrers = this;
  }
}

// --------------------------------------------------------------- MapElement

MapElement::MapElement(int kind, const char16_t* text, int length)
    : m_kind(kind), m_text(text ? text : u""), m_length(LengthOf(text, length)) {}

MapElement::~MapElement() {
  if (IsDyingWithMap()) return;
  // Nobody may keep naming this element as a partner.
  for (PartnerLink* link = m_referrers; link;) {
    PartnerLink* next = link->m_next;
    link->m_target = nullptr;
    link->m_prev = link->m_next = nullptr;
    link = next;
  }
  m_referrers = nullptr;
}

bool MapElement::IsDyingWithMap() const { return GetList() && GetList()->IsDestroying(); }

CString MapElement::GetText() const {
  CStringBuffer buffer(1023);
  WriteTo(buffer);
  return ToCString(buffer);
}

void MapElement::WriteTo(CStringBuffer& out) const { out.Append(m_text, m_length); }

void MapElement::WriteCanonical(CStringBuffer&) const {}

void MapElement::WriteFormatted(Formatter&) {}

CString MapElement::GetCanonicalText() const {
  CStringBuffer buffer(1023);
  WriteCanonical(buffer);
  return ToCString(buffer);
}

bool MapElement::IsBlank() const {
  for (int i = 0; i < m_length; ++i) {
    if (!IsBlankChar(m_text[i])) return false;
  }
  return true;
}

const char16_t* MapElement::Find(const char16_t* text, int length) const {
  int n = LengthOf(text, length);
  if (n == 0 || n > m_length) return nullptr;
  std::u16string_view hay(m_text, static_cast<size_t>(m_length));
  size_t pos = hay.find(std::u16string_view(text, static_cast<size_t>(n)));
  return pos == std::u16string_view::npos ? nullptr : m_text + pos;
}

bool MapElement::TextEqualsNoCase(const CString& text) const {
  if (text.GetLength() < m_length) return false;
  for (int i = 0; i < m_length; ++i) {
    char16_t a = m_text[i];
    char16_t b = text[i];
    if (a != b && platform::ToLowerUnit(a) != platform::ToLowerUnit(b)) return false;
  }
  return true;
}

std::unique_ptr<MapElement> MapElement::Clone() const {
  CString text = GetText();
  switch (m_kind) {
    case KindTag:
      return CreateDynamicTag(text);
    case KindPlainText:
      return CreateDynamicPlainText(text);
    case KindXtTag:
      return CreateDynamicXtTag(text);
    case KindStyle:
      return CreateDynamicStyle(text);
    case KindScript:
      return CreateDynamicScript(text);
    case KindComment:
      return CreateDynamicComment(text);
    default:
      return nullptr;
  }
}

Position MapElement::SkipBlank(bool forward, bool alsoComments) {
  Position p = GetPosition();
  while (!p.IsEnd()) {
    MapElement* e = p.Get();
    bool skip = (e->m_kind == KindPlainText && e->IsBlank()) || (alsoComments && e->m_kind == KindComment);
    if (!skip) break;
    p = forward ? p.Next() : p.Prev();
  }
  return p;
}

Position MapElement::NextSignificant() {
  Position p = GetPosition().Next();
  if (MapElement* e = p.Get()) return e->SkipBlank(true, true);
  return p;
}

Position MapElement::PrevSignificant() {
  Position p = GetPosition().Prev();
  if (MapElement* e = p.Get()) return e->SkipBlank(false, true);
  return p;
}

Position MapElement::FindEnclosingTag() {
  std::unordered_set<const MapElement*> visited;
  visited.insert(this);
  Position p = GetPosition().Prev();
  while (MapElement* e = p.Get()) {
    if (Tag* tag = e->AsTag(); tag && !tag->IsClosing()) {
      Position after = tag->GetPartnerPosition().Next();
      if (!visited.count(after.Get())) return p;
    }
    visited.insert(e);
    p = p.Prev();
  }
  utils::SimpleList<MapElement>* list = GetList();
  return list ? list->End() : Position();
}

// ---------------------------------------------------------------- PlainText

CString PlainText::GetText() const { return CString(m_text, m_length); }

void PlainText::WriteTo(CStringBuffer& out) const {
  if (!m_trim) {
    out.Append(m_text, m_length);
    return;
  }
  if (m_length == 0) return;
  int start = 0;
  int end = m_length;
  while (start < end && IsBlankChar(m_text[start])) ++start;
  if (start == end) {
    out.AppendChar(m_text[0]);
    return;
  }
  while (end > start && IsBlankChar(m_text[end - 1])) --end;
  if (start > 0) --start;
  if (end < m_length) ++end;
  out.Append(m_text + start, end - start);
}

static const std::vector<CString>& TagFormMarkers() {
  static const std::vector<CString> markers = {StartMarker(0), EndMarker(0)};
  return markers;
}

void PlainText::WriteCanonical(CStringBuffer& out) const {
  DecodeText(m_text, m_length, out, true, TagFormMarkers(), false, false);
}

CString PlainText::GetCanonicalText() const {
  CStringBuffer buffer(1023);
  DecodeText(m_text, m_length, buffer, true, TagFormMarkers(), true, true);
  std::u16string_view v = buffer.View();
  for (char16_t c : v) {
    if (!IsBlankChar(c)) return CString(v);
  }
  return v.empty() ? CString() : CString(v.substr(0, 1));
}

void PlainText::WriteFormatted(Formatter& f) {
  if (f.GetPreDepth() >= 1) {
    WriteTo(f.Output());
    return;
  }
  // Character references stay as written: the formatted form is written out
  // as a page, where a decoded "&lt;" would turn into markup.
  CStringBuffer collapsed(m_length + 1);
  CollapseWhiteSpace(m_text, m_length, collapsed);
  // White space that separates the run from what stands beside it on the same
  // line stays as one blank, so that "Total: {$total} items" keeps its words apart.
  bool leading = m_length > 0 && IsBlankChar(m_text[0]);
  bool trailing = m_length > 0 && IsBlankChar(m_text[m_length - 1]);
  if (collapsed.GetLength() == 0) {
    if (m_length > 0 && !f.AtLineStart()) f.Output().AppendChar(u' ');
    return;
  }
  if (f.AtLineStart()) {
    f.WriteIndent();
    f.SetAtLineStart(false);
  } else if (leading) {
    f.Output().AppendChar(u' ');
  }
  f.Output().AppendBuffer(collapsed);
  if (trailing) f.Output().AppendChar(u' ');
}

// ------------------------------------------------------------------ Comment

CString Comment::GetInnerText() const {
  if (m_length <= 6) return CString();
  return CString(m_text + 4, m_length - 7);
}

bool Comment::IsSelectionMarker() const {
  if (m_length <= 6) return false;
  std::u16string_view inner(m_text + 4, static_cast<size_t>(m_length - 7));
  return inner == StartMarkerName().view() || inner == EndMarkerName().view();
}

void Comment::WriteCanonical(CStringBuffer& out) const { out.Append(m_text, m_length); }

void Comment::WriteFormatted(Formatter& f) {
  std::u16string_view text(m_text, static_cast<size_t>(m_length));
  if (text == u"<!--abegin-->" || text == u"<!--aend-->") {
    f.Output().Append(m_text, m_length);
    return;
  }
  bool ownLine = f.AtLineStart() && f.OutsidePre();
  if (ownLine) f.WriteIndent();
  f.Output().Append(m_text, m_length);
  if (ownLine) f.WriteLineBreak();
}

// -------------------------------------------------------------------- Style

void Style::WriteCanonical(CStringBuffer& out) const {
  static const std::vector<CString> noSkip;
  DecodeText(m_text, m_length, out, true, noSkip, false, false);
}

void Style::WriteFormatted(Formatter& f) {
  for (const CString& line : SplitText(std::u16string_view(m_text, static_cast<size_t>(m_length)), u'\n',
                                      EmptyParts::Skip)) {
    std::u16string_view trimmed = TrimBlanks(line.view());
    if (trimmed.empty()) continue;
    f.WriteIndent();
    f.Output().Append(trimmed.data(), static_cast<int>(trimmed.size()));
    f.WriteLineBreak();
  }
}

CString Style::GetProperty(const CString& name) const {
  if (!m_properties) {
    m_properties = std::make_unique<std::map<CString, CString>>();
    for (const CString& declaration :
         SplitText(std::u16string_view(m_text, static_cast<size_t>(m_length)), u';', EmptyParts::Skip)) {
      std::u16string_view piece = TrimBlanks(declaration.view());
      size_t colon = piece.find(u':');
      if (colon != std::u16string_view::npos) {
        CString key(TrimBlanks(piece.substr(0, colon)));
        CString value(TrimBlanks(piece.substr(colon + 1)));
        m_properties->emplace(std::move(key), std::move(value));
      }
    }
  }
  auto it = m_properties->find(name);
  return it == m_properties->end() ? CString() : it->second;
}

// ------------------------------------------------------------------- Script

void Script::WriteCanonical(CStringBuffer& out) const { out.Append(m_text, m_length); }

void Script::WriteFormatted(Formatter& f) {
  if (f.GetPreDepth() >= 1) {
    WriteTo(f.Output());
    return;
  }
  std::u16string_view body = TrimBlanks(std::u16string_view(m_text, static_cast<size_t>(m_length)));
  for (const CString& line : SplitText(body, u'\n', EmptyParts::Skip)) {
    std::u16string_view trimmed = TrimBlanks(line.view());
    if (!trimmed.empty()) {
      f.WriteIndent(1);
      f.Output().Append(trimmed.data(), static_cast<int>(trimmed.size()));
    }
    f.WriteLineBreak();
  }
}

// ----------------------------------------------------------------- Dynamic

DynamicText::DynamicText(const char16_t* text, int length) : m_length(LengthOf(text, length)) {
  m_copy = std::make_unique<char16_t[]>(static_cast<size_t>(m_length) + 1);
  if (m_length > 0) std::memcpy(m_copy.get(), text, static_cast<size_t>(m_length) * sizeof(char16_t));
  m_copy[static_cast<size_t>(m_length)] = 0;
}

std::unique_ptr<Tag> CreateDynamicTag(const char16_t* text, int length) { return std::make_unique<Dynamic<Tag>>(text, length); }
std::unique_ptr<Tag> CreateDynamicTag(const CString& text) { return std::make_unique<Dynamic<Tag>>(text); }
std::unique_ptr<PlainText> CreateDynamicPlainText(const char16_t* text, int length) {
  return std::make_unique<Dynamic<PlainText>>(text, length);
}
std::unique_ptr<PlainText> CreateDynamicPlainText(const CString& text) { return std::make_unique<Dynamic<PlainText>>(text); }
std::unique_ptr<XtTag> CreateDynamicXtTag(const char16_t* text, int length) { return std::make_unique<Dynamic<XtTag>>(text, length); }
std::unique_ptr<XtTag> CreateDynamicXtTag(const CString& text) { return std::make_unique<Dynamic<XtTag>>(text); }
std::unique_ptr<Style> CreateDynamicStyle(const char16_t* text, int length) { return std::make_unique<Dynamic<Style>>(text, length); }
std::unique_ptr<Style> CreateDynamicStyle(const CString& text) { return std::make_unique<Dynamic<Style>>(text); }
std::unique_ptr<Script> CreateDynamicScript(const char16_t* text, int length) {
  return std::make_unique<Dynamic<Script>>(text, length);
}
std::unique_ptr<Script> CreateDynamicScript(const CString& text) { return std::make_unique<Dynamic<Script>>(text); }
std::unique_ptr<Comment> CreateDynamicComment(const char16_t* text, int length) {
  return std::make_unique<Dynamic<Comment>>(text, length);
}
std::unique_ptr<Comment> CreateDynamicComment(const CString& text) { return std::make_unique<Dynamic<Comment>>(text); }

}  // namespace HTMLParser
