// The code editor's view of a layout description: tokens by character class,
// and which keyword a word token is where it stands.
#include <string_view>

#include "layouts/model/LayoutTokens.h"

namespace layoutBuilder {

int GetCharClass(char16_t ch) {
  if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_' || ch == u'.') return kCharWord;
  if (ch >= u'0' && ch <= u'9') return kCharDigit;
  if (ch == u'\r' || ch == u'\n') return kCharLineEnd;
  if (ch == u' ' || ch == u'\t') return kCharBlank;
  if (ch == u'%') return kCharPercent;
  if (ch == u'"' || ch == u'\'') return kCharQuote;
  return kCharOther;
}

bool ContinuesToken(int tokenClass, char16_t ch, bool& takeAndEnd) {
  takeAndEnd = false;
  const int charClass = GetCharClass(ch);
  switch (tokenClass) {
    case kCharWord:
      if (ch == u'=') {
        takeAndEnd = true;
        return true;
      }
      return charClass == kCharWord || charClass == kCharDigit;
    case kCharDigit:
      return charClass == kCharDigit;
    case kCharBlank:
      return charClass == kCharBlank;
    default:
      return false;
  }
}

std::vector<LayoutToken> TokenizeDescription(const CString& text, bool keepBlanks) {
  std::vector<LayoutToken> tokens;
  const std::u16string_view all = text.view();
  const int length = static_cast<int>(all.size());
  int position = 0;
  while (position < length) {
    LayoutToken token;
    token.start = position;
    token.charClass = GetCharClass(all[static_cast<size_t>(position)]);
    int end = position + 1;
    const bool single = token.charClass != kCharWord && token.charClass != kCharDigit && token.charClass != kCharBlank;
    if (!single) {
      bool takeAndEnd = false;
      while (end < length && ContinuesToken(token.charClass, all[static_cast<size_t>(end)], takeAndEnd)) {
        ++end;
        if (takeAndEnd) break;
      }
    }
    token.length = end - position;
    position = end;
    if (keepBlanks || token.charClass != kCharBlank) tokens.push_back(token);
  }
  return tokens;
}

namespace {

bool StartsLine(const std::vector<LayoutToken>& tokens, size_t index) {
  return index == 0 || tokens[index - 1].charClass == kCharLineEnd;
}

// A keyword matches a token of its very text that does not reach the end of
// the description (a word still being typed is no keyword yet).
int MatchKeyword(std::u16string_view text, const LayoutToken& token, bool atLineStart) {
  if (static_cast<size_t>(token.start) + static_cast<size_t>(token.length) >= text.size()) return kTokenUnclassified;
  const std::u16string_view word = text.substr(static_cast<size_t>(token.start), static_cast<size_t>(token.length));
  const LayoutKeyword* table = GetKeywordTable();
  for (int i = 0; i < GetKeywordCount(); ++i) {
    if (table[i].lineKeyword == atLineStart && word == table[i].keyword) return table[i].kind;
  }
  return kTokenUnclassified;
}

int ClassifyOne(std::u16string_view text, std::vector<LayoutToken>& tokens, size_t index) {
  LayoutToken& token = tokens[index];
  if (token.kind != kTokenUnclassified) return token.kind;
  if (token.charClass != kCharWord) {
    token.kind = kTokenNotWord;
    return token.kind;
  }
  token.kind = MatchKeyword(text, token, StartsLine(tokens, index));
  return token.kind;
}

}  // namespace

// The tokens of the line before the asked one are classified first, from the
// start of the line (or from the last token that already has a kind) forward:
// a loop rather than a recursion one call deep per token, so that a line of
// any length needs no more than a fixed stack.
int ClassifyToken(const CString& text, std::vector<LayoutToken>& tokens, int index) {
  if (index < 0 || static_cast<size_t>(index) >= tokens.size()) return kTokenUnclassified;
  const std::u16string_view all = text.view();
  const auto outside = [&all](const LayoutToken& token) {
    return token.start < 0 || token.length < 0 ||
           static_cast<size_t>(token.start) + static_cast<size_t>(token.length) > all.size();
  };
  size_t first = static_cast<size_t>(index);
  while (!StartsLine(tokens, first) && tokens[first - 1].kind == kTokenUnclassified) --first;
  // A token list made from another text must not read outside this one.
  for (size_t i = first; i <= static_cast<size_t>(index); ++i) {
    if (outside(tokens[i])) return kTokenUnclassified;
  }
  for (size_t i = first; i < static_cast<size_t>(index); ++i) ClassifyOne(all, tokens, i);
  return ClassifyOne(all, tokens, static_cast<size_t>(index));
}

}  // namespace layoutBuilder
