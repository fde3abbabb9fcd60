// Markup escaping by ordered replace-all passes, and section-wise patching of the
// project-file text.
#include "foundation/text/MarkupEscape.h"

#include <functional>
#include <string>

void HtmlEscapeText(CString& text) {
  text.Replace(u"&", u"&amp;");
  text.Replace(u" ", u"&nbsp;");
  text.Replace(u"<", u"&lt;");
  text.Replace(u">", u"&gt;");
  text.Replace(u"\"", u"&quot;");
}

void HtmlUnescapeText(CString& text) {
  text.Replace(u"&nbsp;", u" ");
  text.Replace(u"&lt;", u"<");
  text.Replace(u"&gt;", u">");
  text.Replace(u"&quot;", u"\"");
  text.Replace(u"&amp;", u"&");
}

CString XmlEscapeText(const CString& text) {
  CString out = text;
  out.Replace(u"&", u"&amp;");
  out.Replace(u"<", u"&lt;");
  out.Replace(u">", u"&gt;");
  out.Replace(u"'", u"&apos;");
  out.Replace(u"\"", u"&quot;");
  return out;
}

CString XmlUnescapeText(const CString& text) {
  CString out = text;
  out.Replace(u"&amp;", u"&");
  out.Replace(u"&lt;", u"<");
  out.Replace(u"&gt;", u">");
  out.Replace(u"&apos;", u"'");
  out.Replace(u"&quot;", u"\"");
  return out;
}

CString EscapeListSeparators(const CString& text) {
  std::u16string out;
  out.reserve(static_cast<size_t>(text.GetLength()) + 8);
  for (char16_t c : text.view()) {
    if (c == u'\\' || c == u';') out.push_back(u'\\');
    out.push_back(c);
  }
  return CString(std::move(out));
}

CString UnescapeListSeparators(const CString& text) {
  const std::u16string_view in = text.view();
  std::u16string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == u'\\') {
      if (++i >= in.size()) break;
    }
    out.push_back(in[i]);
  }
  return CString(std::move(out));
}

namespace {

// Walks the text once, section by section. A section runs from an opening tag to
// the first closing tag after it; a closing tag with no opening tag before it is
// ordinary text. patchInside says which part the patch applies to.
void PatchSections(CString& text, std::u16string_view openTag, std::u16string_view closeTag, bool patchInside,
                   const std::function<void(CString&)>& patch) {
  CString out;
  int copyPos = 0;
  auto copy = [&](int from, int to, bool patched) {
    CString part = text.Mid(from, to - from);
    if (patched) patch(part);
    out += part;
  };
  for (;;) {
    int open = text.Find(openTag, copyPos);
    if (open < 0) break;
    int close = text.Find(closeTag, open + static_cast<int>(openTag.size()));
    if (close < 0) break;
    int end = close + static_cast<int>(closeTag.size());
    copy(copyPos, open, !patchInside);
    copy(open, end, patchInside);
    copyPos = end;
  }
  copy(copyPos, text.GetLength(), !patchInside);
  text = std::move(out);
}

}  // namespace

void ReplaceInMenuNodes(CString& projectText, const CString& sought, const CString& replacement) {
  PatchSections(projectText, u"<MenuNodes>", u"</MenuNodes>", true,
                [&](CString& part) { part.Replace(sought, replacement); });
}

void AddSchemaToDetailTables(CString& projectText) {
  PatchSections(projectText, u"<m_arrDetailTables>", u"</m_arrDetailTables>", true, [](CString& part) {
    part.Replace(u"<v>", u"<v>dbo.");
    part.Replace(u"<DetailTable>", u"<DetailTable>dbo.");
  });
}

void ReplaceOutsideEventCode(CString& projectText, const CString& sought, const CString& replacement) {
  PatchSections(projectText, u"<m_strEventCode>", u"</m_strEventCode>", false,
                [&](CString& part) { part.Replace(sought, replacement); });
}
