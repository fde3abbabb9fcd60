// Completion lists of the code editor and the rule of where they are offered.
#include "ui/codeedit/ScriptEditIsenseLogic.h"

#include <algorithm>

namespace {
bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c > 0x7F;
}
}  // namespace

bool CScriptEditIsenseLogic::MayOfferAt(const CString& text, int caret) const {
  if (m_bAnywhere) return true;
  for (int i = std::max(caret, 0); i < text.GetLength(); ++i) {
    char16_t c = text[i];
    if (c == u'\n') return true;
    if (c != u' ' && c != u'\t' && c != u'\r') return false;
  }
  return true;
}

std::vector<CString> CScriptEditIsenseLogic::Candidates(const CString& text, int caret) const {
  std::vector<CString> words;
  if (m_nKind == 2) return words;
  caret = std::clamp(caret, 0, text.GetLength());
  int start = caret;
  while (start > 0 && IsWordChar(text[start - 1])) --start;
  if (start == caret) return words;
  CString prefix = text.Mid(start, caret - start);
  for (const auto& [name, list] : m_arrays) {
    for (const CString& word : list) {
      if (word.GetLength() >= prefix.GetLength() && word.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
        words.push_back(word);
      }
    }
  }
  return words;
}

const std::vector<CString>& CScriptEditIsenseLogic::OnCharAdded(const CString& text, int caret) {
  m_lastOffer.clear();
  if (MayOfferAt(text, caret)) m_lastOffer = Candidates(text, caret);
  return m_lastOffer;
}
