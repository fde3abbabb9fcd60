// Reading, writing and formatting template tags.
#include "html/XtTag.h"

#include <algorithm>

#include "foundation/text/StringBuffer.h"
#include "html/Formatter.h"

namespace HTMLParser {
namespace {

bool StartsWith(const char16_t* text, int length, std::u16string_view prefix) {
  return length >= static_cast<int>(prefix.size()) && std::u16string_view(text, prefix.size()) == prefix;
}

struct Keyword {
  std::u16string_view text;  // what follows the opening brace
  int skip;                  // characters before the name
  int overhead;              // characters of the text that are not the name
};

const Keyword& KeywordOf(XtKind kind) {
  static const Keyword keywords[] = {
      {u"", 0, 0},
      {u"BEGIN ", 7, 8},
      {u"END ", 5, 6},
      {u"$", 2, 3},
      {u"mlang_message ", 15, 16},
  };
  int k = static_cast<int>(kind);
  return keywords[(k >= 0 && k <= 4) ? k : 0];
}

}  // namespace

XtKind GetKindOfText(const char16_t* text, int length) {
  if (!text || length <= 0 || length >= 255) return XtNone;
  if (text[0] == u'$') return XtVariable;
  if (length > 3 && StartsWith(text, length, u"END ")) return XtEnd;
  if (length > 5 && StartsWith(text, length, u"BEGIN ")) return XtBegin;
  if (length > 13 && StartsWith(text, length, u"mlang_message ")) return XtMessage;
  return XtNone;
}

XtTag::XtTag(const char16_t* text, int length)
    : MapElement(KindXtTag, text, length),
      m_xtKind(m_length >= 2 ? GetKindOfText(m_text + 1, m_length - 2) : XtNone) {
  ReadNameAndParameters();
}

XtTag::XtTag(XtKind kind, const char16_t* text, int length) : MapElement(KindXtTag, text, length), m_xtKind(kind) {
  ReadNameAndParameters();
}

XtTag::~XtTag() {
  if (IsDyingWithMap()) m_partner.Forget();
}

void XtTag::ReadNameAndParameters() {
  const Keyword& kw = KeywordOf(m_xtKind);
  int start = std::min(kw.skip, m_length);
  int length = std::max(0, m_length - kw.overhead);
  if (start + length > m_length) length = m_length - start;
  const char16_t* p = m_text + start;
  while (length > 0 && IsBlankChar(p[length - 1])) --length;
  while (length > 0 && IsBlankChar(*p)) {
    ++p;
    --length;
  }
  m_name = p;
  m_nameLength = length;
  if (m_xtKind != XtVariable) return;
  int i = 0;
  while (i < length && !IsBlankChar(p[i])) ++i;
  m_nameLength = i;
  while (i < length) {
    while (i < length && IsBlankChar(p[i])) ++i;
    int s = i;
    while (i < length && !IsBlankChar(p[i])) ++i;
    if (i > s) m_parameters.push_back(std::make_unique<XtParameter>(p + s, i - s));
  }
}

CString XtTag::GetText() const {
  CStringBuffer buffer(1023);
  WriteTo(buffer);
  return CString(buffer.View());
}

void XtTag::WriteTo(CStringBuffer& out) const {
  out.AppendChar(u'{');
  const Keyword& kw = KeywordOf(m_xtKind);
  out.Append(kw.text.data(), static_cast<int>(kw.text.size()));
  out.Append(m_name, m_nameLength);
  for (const auto& parameter : m_parameters) {
    out.AppendChar(u' ');
    out.AppendString(parameter->GetText());
  }
  out.AppendChar(u'}');
}

void XtTag::WriteCanonical(CStringBuffer& out) const { WriteTo(out); }

bool XtTag::NameEquals(const char16_t* text, int length) const {
  return length == m_nameLength && std::u16string_view(m_name, static_cast<size_t>(m_nameLength)) ==
                                       std::u16string_view(text, static_cast<size_t>(std::max(0, length)));
}

bool XtTag::NameStartsWith(const char16_t* text, int length) const {
  if (length < 0 || m_nameLength < length) return false;
  return std::u16string_view(m_name, static_cast<size_t>(length)) == std::u16string_view(text, static_cast<size_t>(length));
}

bool XtTag::NameEndsWith(const char16_t* text, int length) const {
  if (length < 0 || m_nameLength < length) return false;
  return std::u16string_view(m_name + m_nameLength - length, static_cast<size_t>(length)) ==
         std::u16string_view(text, static_cast<size_t>(length));
}

CString XtTag::GetParameter(int index) const {
  if (index < 0 || index >= GetParameterCount()) return CString();
  return m_parameters[static_cast<size_t>(index)]->GetText();
}

int XtTag::GetParameters(std::vector<CString>& out) const {
  out.clear();
  for (const auto& parameter : m_parameters) out.push_back(parameter->GetText());
  return static_cast<int>(out.size());
}

void XtTag::SetParameter(int index, const CString& text) {
  if (index < 0 || index >= GetParameterCount()) return;
  m_parameters[static_cast<size_t>(index)] = std::make_unique<XtParameterStr>(text);
}

bool XtTag::Equals(const XtTag& other) const {
  if (m_xtKind != other.m_xtKind || !NameEquals(other.m_name, other.m_nameLength) ||
      GetParameterCount() != other.GetParameterCount()) {
    return false;
  }
  for (const auto& mine : m_parameters) {
    CString text = mine->GetText();
    bool found = std::any_of(other.m_parameters.begin(), other.m_parameters.end(),
                             [&](const auto& theirs) { return theirs->GetText() == text; });
    if (!found) return false;
  }
  return true;
}

void XtTag::SetPartner(Position position) { m_partner.Set(position.Get()); }

Position XtTag::GetEndPosition() {
  if (m_xtKind == XtBegin) {
    if (MapElement* end = m_partner.Get()) return end->NextSignificant();
  }
  return GetPosition().Next();
}

void XtTag::WriteFormatted(Formatter& f) {
  CStringBuffer& out = f.Output();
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
  if (m_xtKind == XtMessage || m_xtKind == XtVariable) {
    bool ownLine = f.AtLineStart() && f.OutsidePre();
    if (ownLine) f.WriteIndent();
    WriteTo(out);
    if (ownLine) f.WriteLineBreak();
    return;
  }
  if (m_xtKind == XtBegin) {
    if (!f.AtLineStart() && f.OutsidePre()) {
      f.WriteLineBreak();
      f.SetAtLineStart(true);
    }
    if (f.OutsidePre()) f.WriteIndent();
    WriteTo(out);
    if (f.OutsidePre()) f.WriteLineBreak();
    MapElement* partner = m_partner.Get();
    if (partner && !f.FrontPendingEndIs(partner)) f.PushPendingEnd(partner, f.GetDepth());
    f.SetDepth(f.GetDepth() + 1);
    return;
  }
  WriteTo(out);
}

}  // namespace HTMLParser
