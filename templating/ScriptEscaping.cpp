// Output escaping by modifier letters, the PHP language tables and the trim
// rows of bricks.
#include <string_view>

#include "foundation/text/TextEscape.h"
#include "project/languages/LanguageDescriptor.h"
#include "templating/FilesContext.h"
#include "templating/ScriptProc.h"

namespace {

constexpr std::u16string_view kReservedWords[] = {
    u"and", u"or", u"xor", u"__FILE__", u"exception", u"php_user_filter", u"__LINE__", u"array()", u"as",
    u"break", u"case", u"cfunction", u"class", u"const", u"continue", u"declare", u"default", u"die", u"do",
    u"echo", u"else", u"elseif", u"empty", u"enddeclare", u"endfor", u"endforeach", u"endif", u"endswitch",
    u"endwhile", u"eval", u"exit", u"extends", u"for", u"foreach", u"function", u"global", u"if", u"include",
    u"include_once", u"isset", u"list", u"new", u"old_function", u"print", u"require", u"require_once", u"return",
    u"static", u"switch", u"unset", u"use", u"var", u"while", u"__FUNCTION__", u"__CLASS__", u"__METHOD__",
};

bool IsAsciiLetterChar(char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }

void DropDboSchema(CString& text) {
  const int dot = text.Find(u'.');
  if (dot >= 0 && text.Left(dot) == u"dbo") text = text.Mid(dot + 1);
}

void PrefixIdentifier(CString& text, const char16_t* prefix) {
  bool reserved = text == u"PARAM" || text == u"VALUE" || text.view().starts_with(u"m_");
  for (std::u16string_view word : kReservedWords) reserved = reserved || text.view() == word;
  if (!(IsAsciiLetterChar(text[0]) || text[0] == u'_') || reserved) text = prefix + text;
}

// Breaks every "</script" (any letter case) as "<\/script", keeping its letters.
void BreakScriptEnds(CString& text) {
  CString lower = text;
  lower.MakeLower();
  if (lower.Find(u"</script") < 0) return;
  CString result;
  int start = 0;
  int found = 0;
  while ((found = lower.Find(u"</script", start)) >= 0) {
    result += text.Mid(start, found - start);
    result += u"<\\/";
    result += text.Mid(found + 2, 6);
    start = found + 8;
  }
  result += text.Mid(start);
  text = result;
}

// Percent-encodes the UTF-8 bytes of every character but ASCII letters and
// digits; a blank becomes "+".
CString UrlEncodeUtf8(const CString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string bytes = ToUtf8String(text);
  CString result;
  for (unsigned char byte : bytes) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
      result += static_cast<char16_t>(byte);
    } else if (byte == ' ') {
      result += u'+';
    } else {
      result += u'%';
      result += static_cast<char16_t>(kHex[byte >> 4]);
      result += static_cast<char16_t>(kHex[byte & 15]);
    }
  }
  return result;
}

}  // namespace

bool EscapeText(CString& text, char16_t letter) {
  if (text.IsEmpty()) return true;
  switch (letter) {
    case u'8': return true;
    case u'a':
      DropDboSchema(text);
      if (!text.IsEmpty()) PrefixIdentifier(text, u"tbl");
      return true;
    case u'f': PrefixIdentifier(text, u"fld"); return true;
    case u'c': text.Remove(u' '); return true;
    case u'e':
      text.Replace(u"--rbegin--", u"");
      text.Replace(u"--rend--", u"");
      return true;
    case u'g':
      for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t ch = text[i];
        if (!(IsAsciiLetterChar(ch) || (ch >= u'0' && ch <= u'9') || ch == u'_')) text.SetAt(i, u'_');
      }
      return true;
    case u'h':
    case u'x':
      text.Replace(u"&", u"&amp;");
      text.Replace(u"\"", u"&quot;");
      text.Replace(u"<", u"&lt;");
      text.Replace(u">", u"&gt;");
      // The apostrophe too: values end up in single-quoted attributes as well.
      text.Replace(u"'", letter == u'h' ? u"&#39;" : u"&apos;");
      return true;
    case u'j':
      text.Replace(u"\\", u"\\\\");
      text.Replace(u"'", u"\\'");
      text.Replace(u"\"", u"\\\"");
      text.Replace(u"\r", u"\\u000d");
      text.Replace(u"\n", u"\\u000a");
      text.Replace(u"\u2028", u"\\u2028");
      text.Replace(u"\u2029", u"\\u2029");
      // A script block ends at "</script" whatever the quotes say.
      BreakScriptEnds(text);
      return true;
    case u'l':
      text.Replace(u'\r', u' ');
      text.Replace(u'\n', u' ');
      return true;
    case u'n':
      if ((text.GetLength() >= 11 && text.view().starts_with(u"{$caption ")) ||
          (text.GetLength() >= 9 && text.view().starts_with(u"{$label "))) {
        return true;
      }
      text.Replace(u" ", u"&nbsp;");
      return true;
    case u'o': DropDboSchema(text); return true;
    case u'q':
      // The backslash first, or a value ending in one would eat the closing quote.
      text.Replace(u"\\", u"\\\\");
      text.Replace(u"'", u"\\'");
      return true;
    case u's': EscapeForCodeString(text); return true;
    case u'u': text = UrlEncodeUtf8(text); return true;
    case u'v':
      text.Replace(u"\"", u"\"\"");
      text.Replace(u"\r\n", u"\" & vbcrlf & \"");
      text.Replace(u"\r", u"\" & vbcr & \"");
      text.Replace(u"\n", u"\" & vblf & \"");
      return true;
    default: return false;
  }
}

bool CScriptProc::ApplyModifier(CString& text, char16_t letter, const CString& connectionId) {
  if (letter == u'w' || letter == u't') {
    // Directives pass no connection: the project's default one then decides.
    const CString connection =
        connectionId.IsEmpty() ? filesTxt::GetProjectDefaultConnectionId(GetIWorkspace()) : connectionId;
    text = m_pServices->WrapName(connection, text, letter == u't');
    return true;
  }
  return EscapeText(text, letter);
}

CString CScriptProc::LanguageMessageTable(const LanguageDescriptor& language) {
  const CString& name = language.GetName();
  CString text = u"\r\n\r\n$mlang_messages[\"" + name + u"\"]=array();";
  text += u"\r\n$mlang_charsets[\"" + name + u"\"]=\"" + language.GetCharset() + u"\";";
  for (const auto& [id, message] : language.GetTexts()) {
    CString escaped = message;
    EscapeForPhpString(escaped);
    text += u"\r\n$mlang_messages[\"" + name + u"\"][\"" + id + u"\"]=\"" + escaped + u"\";";
  }
  return text;
}

CString CScriptProc::AllLanguageMessageTables() {
  CString text;
  for (const LanguageDescriptor* language : ProjectLanguages()) text += LanguageMessageTable(*language);
  return text;
}

CString CScriptProc::LanguageCharsetTable(const CString& variableName) {
  const CString variable = variableName.IsEmpty() ? CString(u"$mlang_charsets") : variableName;
  CString text;
  for (const LanguageDescriptor* language : ProjectLanguages()) {
    if (language->GetCharset().IsEmpty()) continue;
    text += u"\r\n" + variable + u"[\"" + language->GetName() + u"\"]=\"" + language->GetCharset() + u"\";";
  }
  return text;
}

CString CScriptProc::BrickTrim(const CString& kind) {
  const int topRow = m_bBrickFlag ? 0 : 1;
  int trimKind = 0;
  if (kind == u"right") trimKind = 1;
  else if (kind == u"rightalt") trimKind = 2;
  else if (kind == u"left2") trimKind = 3;
  if (trimKind != 0) m_bBrickFlag = false;
  return m_pServices->MakeBrickTrimRows(topRow, trimKind, m_Brick.name);
}
