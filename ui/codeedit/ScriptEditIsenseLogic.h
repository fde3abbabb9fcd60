// The completion of the code editor: named word lists per language, and
// where typing offers them.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/CString.h"

class CScriptEditIsenseLogic {
 public:
  // 0 PHP, 1 the layout language, 2 none.
  explicit CScriptEditIsenseLogic(int completionKind) : m_nKind(completionKind) {}

  int GetKind() const { return m_nKind; }
  // The word lists of the language, by name ("Bricks" for the layout language).
  void SetCompletionArrays(const std::map<CString, std::set<CString>>& arrays) { m_arrays = arrays; }
  const std::map<CString, std::set<CString>>& GetCompletionArrays() const { return m_arrays; }

  // On (the default) typing offers completion anywhere; off, only where
  // nothing but blanks, tabs and line ends stands between the caret and the
  // next line feed, or when no line feed follows.
  void SetCompletionAnywhere(bool anywhere) { m_bAnywhere = anywhere; }
  bool GetCompletionAnywhere() const { return m_bAnywhere; }
  bool MayOfferAt(const CString& text, int caret) const;

  // The words of every list that begin with the word the caret ends,
  // compared without regard to case, in order; empty without such a word
  // or for the kind that has no completion.
  std::vector<CString> Candidates(const CString& text, int caret) const;

  // A character was typed: the offer made there (empty when none).
  const std::vector<CString>& OnCharAdded(const CString& text, int caret);
  const std::vector<CString>& GetLastOffer() const { return m_lastOffer; }

 private:
  int m_nKind;
  bool m_bAnywhere = true;
  std::map<CString, std::set<CString>> m_arrays;
  std::vector<CString> m_lastOffer;
};
