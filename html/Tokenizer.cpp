// The page tokenizer. Markup it cannot read becomes text; an unterminated
// comment is read again as a tag and an unterminated tag again as text, so the
// tokens always cover the whole input.
#include "html/Tokenizer.h"

#include <climits>
#include <cstddef>
#include <string_view>
#include <vector>

namespace HTMLParser {
namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiAlnum(char16_t c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

bool MatchesNoCase(const char16_t* t, int n, int at, std::u16string_view lowerText) {
  if (n - at < static_cast<int>(lowerText.size())) return false;
  for (size_t k = 0; k < lowerText.size(); ++k) {
    if (Lower(t[at + static_cast<int>(k)]) != lowerText[k]) return false;
  }
  return true;
}

class Tokenizer {
 public:
  Tokenizer(const char16_t* text, int length, bool mergeText, TokenCallback callback, void* context, int* tagOverlap)
      : t(text), n(length), merge(mergeText), cb(callback), ctx(context), overlap(tagOverlap) {}

  void Run();

 private:
  enum class TagEnd { Closed, CommentStart, Failed };
  struct TagScan {
    TagEnd how;
    int at;  // the ">" that closes the tag, or the "<" of the comment that cuts it
  };

  void Emit(int start, int end, int kind) {
    if (end <= start) return;
    if (overlap && (kind == TokenTag || kind == TokenSpecialTag)) *overlap = OverlapAt(start);
    cb(t + start, end - start, kind, ctx, merge);
  }
  int OverlapAt(int start) const {
    int bits = m_tagFailed.empty() ? 0 : (m_tagFailed[static_cast<size_t>(start)] & 7);
    if (m_commentFailFrom <= start) bits |= OverlapOpenComment;
    return bits;
  }
  int TagKindAt(int start) const {
    return (start + 1 < n && (t[start + 1] == u'!' || t[start + 1] == u'?')) ? TokenSpecialTag : TokenTag;
  }
  bool IsCommentStart(int i) const {
    return t[i] == u'<' && ((n - i >= 4 && MatchesNoCase(t, n, i, u"<!--")) || (n - i >= 9 && MatchesNoCase(t, n, i, u"<![endif]")));
  }
  int ScanComment(int start) const;
  TagScan ScanTag(int start);
  void MarkFailedTag(int start);
  // After the tag [start, close]: the script or style body and its end tag.
  void ReadBody(int start, int close);
  int FindNoCase(int from, std::u16string_view lowerText) const;

  static int StateBit(char16_t quote) { return quote == 0 ? 1 : (quote == u'"' ? 2 : 4); }

  const char16_t* t;
  int n;
  bool merge;
  TokenCallback cb;
  void* ctx;
  int* overlap;

  int m_tokenStart = 0;
  int m_pos = 0;  // where the text state scans on
  // Tag scans that ran off the end, by place and quote state; a later scan
  // that reaches one of them ends the same way, which keeps the work linear.
  std::vector<unsigned char> m_tagFailed;
  // A comment started here or later never ends.
  int m_commentFailFrom = INT_MAX;
};

int Tokenizer::ScanComment(int start) const {
  if (start >= m_commentFailFrom) return -1;
  for (int j = start + 4; j + 1 < n; ++j) {
    if (t[j] == u'-' && j + 2 < n && t[j + 1] == u'-' && t[j + 2] == u'>') return j + 2;
    if (t[j] == u']' && t[j + 1] == u'>') return j + 1;
  }
  return -1;
}

Tokenizer::TagScan Tokenizer::ScanTag(int start) {
  char16_t quote = 0;
  for (int k = start + 1; k < n; ++k) {
    if (!m_tagFailed.empty() && (m_tagFailed[static_cast<size_t>(k)] & StateBit(quote))) return {TagEnd::Failed, k};
    char16_t c = t[k];
    if (k == n - 1 && c != u'>') return {TagEnd::Failed, k};
    if (quote == 0 && c == u'<' && IsCommentStart(k)) return {TagEnd::CommentStart, k};
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      char16_t prev = t[k - 1];
      if (prev == u'=' || prev == u' ' || prev == u'\n' || prev == u'\r' || prev == u'\t') {
        quote = c;
        continue;
      }
    }
    if (c == u'>') return {TagEnd::Closed, k};
  }
  // A ">" at the very end inside a quoted value, or nothing after the "<".
  return {TagEnd::Failed, n};
}

void Tokenizer::MarkFailedTag(int start) {
  if (m_tagFailed.empty()) m_tagFailed.assign(static_cast<size_t>(n) + 1, 0);
  char16_t quote = 0;
  for (int k = start + 1; k < n; ++k) {
    unsigned char& cell = m_tagFailed[static_cast<size_t>(k)];
    int bit = StateBit(quote);
    if (cell & bit) return;
    cell = static_cast<unsigned char>(cell | bit);
    char16_t c = t[k];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      char16_t prev = t[k - 1];
      if (prev == u'=' || prev == u' ' || prev == u'\n' || prev == u'\r' || prev == u'\t') quote = c;
    }
  }
}

int Tokenizer::FindNoCase(int from, std::u16string_view lowerText) const {
  for (int j = from; j < n; ++j) {
    if (t[j] == u'<' && MatchesNoCase(t, n, j, lowerText)) return j;
  }
  return -1;
}

void Tokenizer::ReadBody(int start, int close) {
  int length = close - start + 1;
  bool script = length >= 8 && MatchesNoCase(t, n, start, u"<script") && !IsAsciiAlnum(t[start + 7]);
  bool style = !script && length >= 7 && MatchesNoCase(t, n, start, u"<style") && !IsAsciiAlnum(t[start + 6]);
  if (!script && !style) return;
  int bodyStart = close + 1;
  std::u16string_view endTag = script ? std::u16string_view(u"</script>") : std::u16string_view(u"</style>");
  int end = FindNoCase(bodyStart, endTag);
  if (end < 0) {
    // No end tag: the rest of the page is the body, kept rather than lost.
    Emit(bodyStart, n, script ? TokenScriptBody : TokenStyleBody);
    m_tokenStart = m_pos = n;
    return;
  }
  if (script) {
    Emit(bodyStart, end, TokenScriptBody);
  } else {
    cb(t + bodyStart, end - bodyStart, TokenStyleBody, ctx, merge);
  }
  Emit(end, end + static_cast<int>(endTag.size()), TokenTag);
  m_tokenStart = m_pos = end + static_cast<int>(endTag.size());
}

void Tokenizer::Run() {
  enum class State { Text, Comment, Tag };
  State state = State::Text;
  int at = 0;  // the "<" of the comment or tag being read
  while (true) {
    if (state == State::Text) {
      int lt = m_pos;
      while (lt < n && t[lt] != u'<') ++lt;
      if (lt >= n) break;
      Emit(m_tokenStart, lt, TokenText);
      m_tokenStart = lt;
      if (IsCommentStart(lt)) {
        at = lt;
        state = State::Comment;
      } else if (lt + 1 < n && (IsAsciiLetter(t[lt + 1]) || t[lt + 1] == u'/' || t[lt + 1] == u'!' || t[lt + 1] == u'?')) {
        at = lt;
        state = State::Tag;
      } else {
        m_pos = lt + 1;
      }
      continue;
    }
    if (state == State::Comment) {
      int end = ScanComment(at);
      if (end >= 0) {
        Emit(at, end + 1, TokenComment);
        m_tokenStart = m_pos = end + 1;
        state = State::Text;
      } else {
        // Read again as a tag, which ends at its first ">".
        if (at < m_commentFailFrom) m_commentFailFrom = at;
        state = State::Tag;
      }
      continue;
    }
    TagScan scan = ScanTag(at);
    if (scan.how == TagEnd::Closed) {
      Emit(at, scan.at + 1, TagKindAt(at));
      m_tokenStart = m_pos = scan.at + 1;
      ReadBody(at, scan.at);
      state = State::Text;
    } else if (scan.how == TagEnd::CommentStart) {
      Emit(at, scan.at, TagKindAt(at));
      m_tokenStart = scan.at;
      at = scan.at;
      state = State::Comment;
    } else {
      // Not a tag after all: its "<" stays text and scanning goes on after it.
      MarkFailedTag(at);
      m_pos = at + 1;
      state = State::Text;
    }
  }
  Emit(m_tokenStart, n, TokenText);
}

}  // namespace

void TokenizeHtml(const char16_t* text, int length, bool mergeText, TokenCallback callback, void* context, int* tagOverlap) {
  if (!text || length <= 0 || !callback) return;
  Tokenizer(text, length, mergeText, callback, context, tagOverlap).Run();
}

MarkupRead ReadMarkupThrough(const char16_t* t, int n, char16_t quote) {
  for (int k = 0; k < n; ++k) {
    char16_t c = t[k];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'<' && ((n - k >= 4 && MatchesNoCase(t, n, k, u"<!--")) || (n - k >= 9 && MatchesNoCase(t, n, k, u"<![endif]")))) {
      return {true, false, 0};
    }
    if ((c == u'"' || c == u'\'') && k > 0) {
      char16_t prev = t[k - 1];
      if (prev == u'=' || prev == u' ' || prev == u'\n' || prev == u'\r' || prev == u'\t') {
        quote = c;
        continue;
      }
    }
    if (c == u'>') return {true, k == n - 1, 0};
  }
  return {false, false, quote};
}

bool StartsComment(const char16_t* t, int n) {
  return n > 0 && t[0] == u'<' && ((n >= 4 && MatchesNoCase(t, n, 0, u"<!--")) || (n >= 9 && MatchesNoCase(t, n, 0, u"<![endif]")));
}

bool StartsScriptOrStyleBody(const char16_t* t, int n) {
  return (n >= 8 && MatchesNoCase(t, n, 0, u"<script") && !IsAsciiAlnum(t[7])) ||
         (n >= 7 && MatchesNoCase(t, n, 0, u"<style") && !IsAsciiAlnum(t[6]));
}

}  // namespace HTMLParser
