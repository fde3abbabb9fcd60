// The words of the layout description language as the code editor sees
// them: the keyword table the reader shares, and a tokenizer that splits a
// description into tokens and tells which keyword a token is.
#pragma once

#include <vector>

#include "platform/CString.h"

namespace layoutBuilder {

struct LayoutKeyword {
  const char16_t* keyword;
  // Starts a line (beginblock, brick, ...) rather than a setting on one.
  bool lineKeyword;
  // 1 outside blocks, 2 in a block, 3 in a container, 4 on a brick line.
  int level;
  // The token kind the editor's tokenizer gives the word.
  int kind;
};

// The 40 keywords, in their fixed order; lives as long as the program.
const LayoutKeyword* GetKeywordTable();
int GetKeywordCount();
// Whether the text is one of the keywords (any row).
bool IsKeywordText(const CString& word);

// Character classes of the tokenizer.
enum LayoutCharClass : int {
  kCharOther = 0,
  kCharWord = 1,     // letters, underscore, period
  kCharDigit = 2,
  kCharLineEnd = 3,  // carriage return, line feed
  kCharBlank = 4,    // blank, tab
  kCharPercent = 5,
  kCharQuote = 6,    // double quote, apostrophe
};

// Token kinds that are no keyword's.
inline constexpr int kTokenUnclassified = 0;
inline constexpr int kTokenNotWord = 2;

struct LayoutToken {
  int start = 0;
  int length = 0;
  int charClass = kCharOther;
  // 0 while not classified (and for "bare" and for words that are no
  // keyword), 2 for a token that is not a word, else the keyword's kind.
  int kind = kTokenUnclassified;

  bool IsNumber() const { return charClass == kCharDigit; }
  bool IsPercent() const { return charClass == kCharPercent; }
  bool IsBlockKeyword() const { return kind == 3 || kind == 4; }
  bool IsContainerKeyword() const { return kind == 5 || kind == 6; }
  bool IsBrickKeyword() const { return kind == 7 || kind == 8; }
  bool IsLineKeyword() const { return IsBlockKeyword() || IsContainerKeyword() || IsBrickKeyword(); }
  bool IsSettingKeyword() const { return kind != 0 && kind != 1 && kind != 2 && !IsLineKeyword(); }
};

int GetCharClass(char16_t ch);
// Whether ch belongs to a token of that class; takeAndEnd is set when ch is
// taken into the token and ends it (the equals sign after a word).
bool ContinuesToken(int tokenClass, char16_t ch, bool& takeAndEnd);
// Every token of the text in order; blanks and tabs left out unless kept.
std::vector<LayoutToken> TokenizeDescription(const CString& text, bool keepBlanks);
// The kind of tokens[index], stored in it; earlier tokens of its line are
// classified on the way. An index outside the list gives 0.
int ClassifyToken(const CString& text, std::vector<LayoutToken>& tokens, int index);

}  // namespace layoutBuilder
