// The placeholder expander. Both phases are defined as repeated searches over
// the whole text, which is quadratic for a big template with many keys and
// blocks; each phase here keeps an index of where the next match can be, so
// the work follows the matches instead of the text length times their number.
#include "foundation/text/TemplatePlaceholders.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/text/TextEdit.h"

namespace {

using View = std::u16string_view;
constexpr char16_t kHash = u'#';

// ---------------------------------------------------------------------------
// Phase 1: one pass per key, in key order.
//
// When no key is empty or holds '#', the text is a sequence of runs of '#' and
// gaps (maximal stretches without '#'), and "##key##" occurs exactly where a
// gap equals the key and both runs beside it hold at least two '#'. Two such
// occurrences overlap only when they share a run of two or three '#'. So a pass
// needs only the gaps equal to its key: each gap is filed under its key when it
// appears (in the text, in an inserted value, or by two gaps joining after a
// replacement), and a pass looks at nothing else.
//
// A gap longer than every key can never be an occurrence, and whatever joins
// it is longer still; no replacement on one side of it can reach the other.
// Such gaps cut the text into stretches that are expanded one after the other,
// all passes for one stretch before the next, which gives the same text as
// whole-text passes while keeping the work in one place.

struct ProtoToken {
  bool isRun;
  const char16_t* data;
  size_t length;
};

// Calls f with each run of '#' and each gap of the text, in order.
template <typename F>
void ForEachToken(View text, F&& f) {
  size_t i = 0;
  while (i < text.size()) {
    const bool run = text[i] == kHash;
    size_t j = i;
    while (j < text.size() && (text[j] == kHash) == run) ++j;
    f(ProtoToken{run, text.data() + i, j - i});
    i = j;
  }
}

class KeyedPasses {
 public:
  explicit KeyedPasses(const PlaceholderMap& values) {
    for (const auto& [key, value] : values) {
      m_keyIndex.emplace(key.view(), static_cast<int>(m_keys.size()));
      m_keys.push_back(key.view());
      m_values.push_back(value.view());
      m_maxKeyLength = std::max(m_maxKeyLength, key.view().size());
      if (!key.IsEmpty()) m_firstUnits.set(key.view()[0] & 0xFF);
    }
    m_valueTokens.resize(m_keys.size());
  }

  // Keys without '#' and not empty: the only ones the token view describes.
  static bool Applies(const PlaceholderMap& values) {
    for (const auto& entry : values) {
      if (entry.first.IsEmpty() || entry.first.Find(kHash) >= 0) return false;
    }
    return true;
  }

  std::u16string Expand(View text) {
    // First the stretches that hold placeholders, and the output's length as
    // far as the text's own placeholders tell it, so that the output is
    // allocated once. The text between those stretches is copied as it is.
    struct Stretch {
      size_t start;     // 0, or just after the long gap that opens it
      size_t gapStart;  // of the long gap that closes it, or the text's end
      size_t gapEnd;
    };
    std::vector<Stretch> stretches;
    size_t stretchStart = 0;
    bool hasKeys = false;
    size_t expected = text.size();
    ForEachToken(text, [&](const ProtoToken& proto) {
      if (proto.isRun) return;
      if (proto.length <= m_maxKeyLength) {
        const int key = KeyOfText(View(proto.data, proto.length));
        if (key >= 0) {
          hasKeys = true;
          const size_t value = m_values[static_cast<size_t>(key)].size();
          if (value > proto.length + 4) expected += value - proto.length - 4;
        }
        return;
      }
      const size_t gapStart = static_cast<size_t>(proto.data - text.data());
      if (hasKeys) stretches.push_back({stretchStart, gapStart, gapStart + proto.length});
      stretchStart = gapStart + proto.length;
      hasKeys = false;
    });
    if (hasKeys) stretches.push_back({stretchStart, text.size(), text.size()});

    std::u16string out;
    out.reserve(expected);
    size_t copied = 0;
    for (const Stretch& stretch : stretches) {
      out.append(text.substr(copied, stretch.start - copied));
      const View body = text.substr(stretch.start, stretch.gapStart - stretch.start);
      const View closingGap = stretch.gapEnd > stretch.gapStart ? text.substr(stretch.gapStart, stretch.gapEnd - stretch.gapStart) : View();
      ExpandStretch(body, closingGap, stretch.start > 0, out);
      copied = stretch.gapEnd;
    }
    out.append(text.substr(copied));
    return out;
  }

 private:
  // Runs every pass over the tokens of body, followed by the long gap that
  // closes it (if any), and appends the result. The long gap that opened the
  // stretch is already written; it stands here as an empty gap that can only
  // take on text after it.
  void ExpandStretch(View body, View closingGap, bool afterLongGap, std::u16string& out) {
    m_tokens.clear();
    m_segments.clear();
    m_queue.clear();
    m_head = -1;
    int last = -1;
    auto add = [&](int t) {
      Link(last, t);
      if (last < 0) m_head = t;
      last = t;
    };
    if (afterLongGap) {
      Token opening;
      opening.length = static_cast<uint32_t>(m_maxKeyLength + 1);  // long: never a key
      m_tokens.push_back(opening);
      add(static_cast<int>(m_tokens.size()) - 1);
    }
    ForEachToken(body, [&](const ProtoToken& proto) {
      const int key = proto.isRun ? -1 : KeyOfText(View(proto.data, proto.length));
      const int t = NewToken(proto, key);
      add(t);
      if (key >= 0) m_queue.push_back({key, t});
    });
    if (closingGap.data()) add(NewToken(ProtoToken{false, closingGap.data(), closingGap.size()}, -1));

    // The stretch's gaps by key, lowest key first; replacements file more.
    std::make_heap(m_queue.begin(), m_queue.end(), std::greater<>());
    while (!m_queue.empty()) {
      const int pass = m_queue.front().key;
      m_candidates.clear();
      while (!m_queue.empty() && m_queue.front().key == pass) {
        m_candidates.push_back(m_queue.front().token);
        std::pop_heap(m_queue.begin(), m_queue.end(), std::greater<>());
        m_queue.pop_back();
      }
      RunPass(pass);
    }

    for (int t = m_head; t >= 0; t = m_tokens[static_cast<size_t>(t)].next) {
      const Token& token = m_tokens[static_cast<size_t>(t)];
      if (token.isRun) {
        out.append(token.length, kHash);
      } else {
        for (int s = token.firstSegment; s >= 0; s = m_segments[static_cast<size_t>(s)].next) {
          out.append(m_segments[static_cast<size_t>(s)].data, m_segments[static_cast<size_t>(s)].length);
        }
      }
    }
  }

  struct Token {
    int prev = -1;
    int next = -1;
    uint32_t length = 0;
    int firstSegment = -1;  // a gap's text is a chain of segments, so joining is cheap
    int lastSegment = -1;
    int key = -1;    // the key a gap equals, or -1
    int stamp = -1;  // the pass that found this gap to be an occurrence
    bool isRun = false;
    bool alive = true;
  };
  struct Segment {
    const char16_t* data;
    uint32_t length;
    int next;
  };
  struct ValueTokens {
    bool ready = false;
    std::vector<ProtoToken> tokens;
    std::vector<int> keys;
  };
  struct Filed {
    int key;
    int token;
    friend bool operator>(const Filed& a, const Filed& b) { return a.key > b.key; }
  };

  Token& At(int t) { return m_tokens[static_cast<size_t>(t)]; }

  int KeyOfText(View text) const {
    if (text.size() > m_maxKeyLength || text.empty()) return -1;
    // Most gaps of a template are markup; a glance at the first unit spares
    // hashing them.
    if (!m_firstUnits.test(text[0] & 0xFF)) return -1;
    auto it = m_keyIndex.find(text);
    return it == m_keyIndex.end() ? -1 : it->second;
  }

  int KeyOfGap(const Token& gap) const {
    if (gap.length > m_maxKeyLength) return -1;
    const Segment& first = m_segments[static_cast<size_t>(gap.firstSegment)];
    if (first.next < 0) return KeyOfText(View(first.data, first.length));
    std::u16string text;
    for (int s = gap.firstSegment; s >= 0; s = m_segments[static_cast<size_t>(s)].next) {
      text.append(m_segments[static_cast<size_t>(s)].data, m_segments[static_cast<size_t>(s)].length);
    }
    return KeyOfText(text);
  }

  int NewToken(const ProtoToken& proto, int key) {
    Token token;
    token.isRun = proto.isRun;
    token.length = static_cast<uint32_t>(proto.length);
    if (!proto.isRun) {
      token.firstSegment = token.lastSegment = static_cast<int>(m_segments.size());
      m_segments.push_back({proto.data, static_cast<uint32_t>(proto.length), -1});
      token.key = key;
    }
    m_tokens.push_back(token);
    return static_cast<int>(m_tokens.size()) - 1;
  }

  void Link(int a, int b) {
    if (a >= 0) At(a).next = b;
    if (b >= 0) At(b).prev = a;
  }

  // Files a gap under its key when that key's pass is still to come.
  void File(int t, int pass) {
    const Token& token = At(t);
    if (token.isRun || token.key <= pass) return;
    m_queue.push_back({token.key, t});
    std::push_heap(m_queue.begin(), m_queue.end(), std::greater<>());
  }

  bool IsRunOfAtLeast(int t, uint32_t n) const {
    return t >= 0 && m_tokens[static_cast<size_t>(t)].isRun && m_tokens[static_cast<size_t>(t)].length >= n;
  }

  bool IsOccurrence(int gap) const {
    const Token& token = m_tokens[static_cast<size_t>(gap)];
    return IsRunOfAtLeast(token.prev, 2) && IsRunOfAtLeast(token.next, 2);
  }

  // A run that two occurrences share and overlap on.
  bool IsSharedShortRun(int t) const { return IsRunOfAtLeast(t, 2) && !IsRunOfAtLeast(t, 4); }

  const ValueTokens& TokensOfValue(int key) {
    ValueTokens& v = m_valueTokens[static_cast<size_t>(key)];
    if (!v.ready) {
      ForEachToken(m_values[static_cast<size_t>(key)], [&v](const ProtoToken& proto) { v.tokens.push_back(proto); });
      for (const auto& proto : v.tokens) v.keys.push_back(proto.isRun ? -1 : KeyOfText(View(proto.data, proto.length)));
      v.ready = true;
    }
    return v;
  }

  void RunPass(int pass) {
    // The occurrences as the pass finds them, before any of them is replaced.
    std::vector<int>& occurrences = m_occurrences;
    occurrences.clear();
    for (int c : m_candidates) {
      Token& token = At(c);
      if (token.alive && token.key == pass && token.stamp != pass && IsOccurrence(c)) {
        token.stamp = pass;
        occurrences.push_back(c);
      }
    }
    // A left-to-right scan replaces the first of a chain of overlapping
    // occurrences, which destroys the second, then the third, and so on.
    auto stamped = [&](int t) { return t >= 0 && At(t).stamp == pass; };
    std::vector<int>& replaced = m_replaced;
    replaced.clear();
    for (int c : occurrences) {
      const int left = At(c).prev;
      if (IsSharedShortRun(left) && stamped(At(left).prev)) continue;  // not the head of its chain
      int current = c;
      for (int index = 0;; ++index) {
        if (index % 2 == 0) replaced.push_back(current);
        const int right = At(current).next;
        if (!IsSharedShortRun(right) || !stamped(At(right).next)) break;
        current = At(right).next;
      }
    }
    for (int gap : replaced) Replace(gap, pass);
  }

  void Replace(int gap, int pass) {
    const int left = At(gap).prev;
    const int right = At(gap).next;
    if (!At(gap).alive || !IsRunOfAtLeast(left, 2) || !IsRunOfAtLeast(right, 2)) return;
    At(left).length -= 2;
    At(right).length -= 2;
    At(gap).alive = false;

    // The stretch that can change: the gaps beside the two runs, the runs, and
    // the value's tokens between them.
    m_region.clear();
    const int outerLeft = At(left).prev;
    const int outerRight = At(right).next;
    if (outerLeft >= 0) m_region.push_back(outerLeft);
    m_region.push_back(left);
    const ValueTokens& value = TokensOfValue(pass);
    for (size_t i = 0; i < value.tokens.size(); ++i) {
      int t = NewToken(value.tokens[i], value.keys[i]);
      File(t, pass);
      m_region.push_back(t);
    }
    m_region.push_back(right);
    if (outerRight >= 0) m_region.push_back(outerRight);
    const int before = At(m_region.front()).prev;
    const int after = At(m_region.back()).next;

    // Empty runs drop out; neighbours of one kind join.
    m_kept.clear();
    m_rekeyed.clear();
    for (int t : m_region) {
      Token& token = At(t);
      if (token.isRun && token.length == 0) {
        token.alive = false;
        continue;
      }
      if (!m_kept.empty() && At(m_kept.back()).isRun == token.isRun) {
        Token& into = At(m_kept.back());
        into.length += token.length;
        if (!token.isRun && token.firstSegment >= 0) {
          if (into.firstSegment < 0) {
            into.firstSegment = token.firstSegment;
          } else {
            m_segments[static_cast<size_t>(into.lastSegment)].next = token.firstSegment;
          }
          into.lastSegment = token.lastSegment;
          if (m_rekeyed.empty() || m_rekeyed.back() != m_kept.back()) m_rekeyed.push_back(m_kept.back());
        }
        token.alive = false;
        continue;
      }
      m_kept.push_back(t);
    }
    int previous = before;
    if (before < 0) m_head = m_kept.empty() ? after : m_kept.front();
    for (int t : m_kept) {
      Link(previous, t);
      previous = t;
    }
    Link(previous, after);
    if (previous < 0) m_head = after;
    for (int t : m_rekeyed) {
      At(t).key = KeyOfGap(At(t));
      File(t, pass);
    }
  }

  std::vector<View> m_keys;
  std::vector<View> m_values;
  std::unordered_map<View, int> m_keyIndex;
  std::bitset<256> m_firstUnits;  // low bytes of the keys' first units
  size_t m_maxKeyLength = 0;
  std::vector<Token> m_tokens;
  std::vector<Segment> m_segments;
  std::vector<Filed> m_queue;  // the stretch's gaps still to be passed, as a heap
  std::vector<int> m_candidates;
  std::vector<int> m_occurrences;
  std::vector<int> m_replaced;
  std::vector<ValueTokens> m_valueTokens;
  std::vector<int> m_region;
  std::vector<int> m_kept;
  std::vector<int> m_rekeyed;
  int m_head = -1;
};

std::u16string ExpandKeys(const CString& text, const PlaceholderMap& values) {
  if (values.empty() || text.Find(u"##") < 0) return text.str();
  if (KeyedPasses::Applies(values)) {
    return KeyedPasses(values).Expand(text.view());
  }
  // Keys with '#' in them can match across runs in ways the token view does
  // not describe; they take the plain road, one scan of the text per key.
  CString expanded(text);
  for (const auto& [key, value] : values) ReplaceAllText(expanded, value, u"##" + key + u"##");
  return std::move(expanded.str());
}

// ---------------------------------------------------------------------------
// Phase 2: blocks.
//
// The text only loses characters here. Positions stay those of the phase's
// input; the live text is kept as a map of live stretches, which grows by at
// most one entry per removal. Begin markers wait in a queue by position, end
// markers in one queue per NAME. A marker can only appear where a removal joins
// two stretches, or (for an end marker's NAME) where a removal cuts into it,
// so after each round only those places are looked at again. Entries that no
// longer match are dropped when met.

constexpr View kBegin = u"##begin ";
constexpr View kEnd = u"##end ";

// Positions in the order they are wanted: those found by the first scan (in
// order already) and those filed later, smallest first.
class PositionQueue {
 public:
  void AddInOrder(int pos) { m_sorted.push_back(pos); }
  void Add(int pos) { m_added.push(pos); }
  bool Empty() const { return m_next == m_sorted.size() && m_added.empty(); }
  int Top() const {
    if (m_next == m_sorted.size()) return m_added.top();
    if (m_added.empty()) return m_sorted[m_next];
    return std::min(m_sorted[m_next], m_added.top());
  }
  void Pop() {
    if (m_next < m_sorted.size() && (m_added.empty() || m_sorted[m_next] <= m_added.top())) {
      ++m_next;
    } else {
      m_added.pop();
    }
  }

 private:
  std::vector<int> m_sorted;
  size_t m_next = 0;
  std::priority_queue<int, std::vector<int>, std::greater<int>> m_added;
};

class BlockResolver {
 public:
  BlockResolver(std::u16string text, const PlaceholderMap& values)
      : m_text(std::move(text)), m_n(static_cast<int>(m_text.size())), m_values(values) {}

  std::u16string Run() {
    if (m_text.find(kBegin) == std::u16string::npos) return std::move(m_text);
    m_hint = m_live.emplace(0, m_n).first;
    for (size_t i = m_text.find(u"##"); i != std::u16string::npos; i = m_text.find(u"##", i + 1)) {
      if (m_text.compare(i, kBegin.size(), kBegin) == 0) {
        m_begins.AddInOrder(static_cast<int>(i));
      } else if (m_text.compare(i, kEnd.size(), kEnd) == 0) {
        Derive(static_cast<int>(i), true);
      }
    }

    while (Round()) {
    }

    // The live stretches, moved together in place.
    size_t write = 0;
    for (const auto& [from, to] : m_live) {
      if (write != static_cast<size_t>(from)) {
        std::char_traits<char16_t>::move(m_text.data() + write, m_text.data() + from, static_cast<size_t>(to - from));
      }
      write += static_cast<size_t>(to - from);
    }
    m_text.resize(write);
    return std::move(m_text);
  }

 private:
  using Live = std::map<int, int>;  // start -> end (exclusive) of each live stretch

  // A live position and its stretch; at the end of the text, stretch is end().
  struct Cursor {
    Live::iterator stretch;
    int pos;
  };

  bool AtEnd(const Cursor& c) const { return c.stretch == m_live.end(); }
  char16_t Char(const Cursor& c) const { return m_text[static_cast<size_t>(c.pos)]; }

  void Advance(Cursor& c) const {
    if (++c.pos < c.stretch->second) return;
    ++c.stretch;
    c.pos = c.stretch == m_live.end() ? m_n : c.stretch->first;
  }

  bool Retreat(Cursor& c) {
    if (c.pos > c.stretch->first) {
      --c.pos;
      return true;
    }
    if (c.stretch == m_live.begin()) return false;
    --c.stretch;
    c.pos = c.stretch->second - 1;
    return true;
  }

  bool CursorAt(int pos, Cursor& c) {
    if (pos < 0 || pos >= m_n) return false;
    // Rounds work from left to right, so the stretch wanted is mostly the one
    // used last or the next one.
    Live::iterator it = m_hint;
    if (it != m_live.end() && it->first <= pos) {
      if (pos >= it->second) {
        ++it;
        if (it == m_live.end() || it->first > pos) return false;
        if (pos >= it->second) it = m_live.end();
      }
    } else {
      it = m_live.end();
    }
    if (it == m_live.end()) {
      it = m_live.upper_bound(pos);
      if (it == m_live.begin()) return false;
      --it;
      if (pos >= it->second) return false;
    }
    m_hint = it;
    c = {it, pos};
    return true;
  }

  // The live position nearest before a removed one.
  bool CursorBefore(int removed, Cursor& c) {
    Live::iterator it = m_hint;
    const bool hinted = it != m_live.end() && it->first <= removed &&
                        (std::next(it) == m_live.end() || std::next(it)->first > removed);
    if (!hinted) {
      it = m_live.upper_bound(removed);
      if (it == m_live.begin()) return false;
      --it;
    }
    c = {it, std::min(it->second, removed) - 1};
    return true;
  }

  // Whether the live text from c reads pattern; c ends on its last character.
  bool MatchFrom(Cursor& c, View pattern) const {
    for (size_t k = 0; k < pattern.size(); ++k) {
      if (AtEnd(c) || Char(c) != pattern[k]) return false;
      if (k + 1 < pattern.size()) Advance(c);
    }
    return true;
  }

  // Whether the live text right after c reads pattern; c moves to its end.
  bool MatchAfter(Cursor& c, View pattern) const {
    for (char16_t ch : pattern) {
      Advance(c);
      if (AtEnd(c) || Char(c) != ch) return false;
    }
    return true;
  }

  // Whether a block of this NAME loses its body: NAME is no key, or its value is "0".
  bool RemovesBody(int nameId, const std::u16string& name) {
    if (m_removesBody.size() <= static_cast<size_t>(nameId)) m_removesBody.resize(static_cast<size_t>(nameId) + 1, -1);
    signed char& known = m_removesBody[static_cast<size_t>(nameId)];
    if (known < 0) {
      auto value = m_values.find(CString(name));
      known = value == m_values.end() || value->second == u"0" ? 1 : 0;
    }
    return known == 1;
  }

  bool MatchAt(int pos, View pattern, Cursor* last) {
    Cursor c;
    if (!CursorAt(pos, c) || !MatchFrom(c, pattern)) return false;
    if (last) *last = c;
    return true;
  }

  // Removes the live text from first to last, both included.
  void Remove(int first, int last) {
    Cursor a, b;
    if (!CursorAt(first, a) || !CursorAt(last, b)) return;
    const int keepBefore = a.stretch->first;
    const int keepAfter = b.stretch->second;
    auto next = m_live.erase(a.stretch, std::next(b.stretch));
    m_hint = next;
    if (keepBefore < first) m_hint = m_live.emplace_hint(next, keepBefore, first);
    if (last + 1 < keepAfter) m_hint = m_live.emplace_hint(next, last + 1, keepAfter);
    m_removedStarts.push_back(first);
  }

  PositionQueue& EndsNamed(const std::u16string& name) {
    auto it = m_nameIds.find(name);
    if (it == m_nameIds.end()) {
      it = m_nameIds.emplace(name, static_cast<int>(m_endsByName.size())).first;
      m_endsByName.emplace_back();
    }
    return m_endsByName[static_cast<size_t>(it->second)];
  }

  // Reads NAME up to the first "##" after "##begin " or "##end " (whose last
  // character c is on); c ends on the closing "##"'s second character.
  bool ReadName(Cursor& c, std::u16string& name) const {
    name.clear();
    Advance(c);
    while (!AtEnd(c)) {
      Cursor next = c;
      Advance(next);
      if (Char(c) == kHash && !AtEnd(next) && Char(next) == kHash) {
        c = next;
        return true;
      }
      name.push_back(Char(c));
      c = next;
    }
    return false;
  }

  // Reads the NAME after the end marker start at s and files s under it; the
  // first scan files its finds in order.
  void Derive(int s, bool inOrder = false) {
    Cursor c;
    if (!MatchAt(s, kEnd, &c)) {
      m_ends.erase(s);
      return;
    }
    std::u16string name;
    if (ReadName(c, name)) {
      m_ends[s] = c.pos;
      PositionQueue& queue = EndsNamed(name);
      if (inOrder) {
        queue.AddInOrder(s);
      } else {
        queue.Add(s);
      }
    } else {
      m_ends[s] = m_n;  // no closing "##": no end marker, and no removal can come after it
    }
  }

  // After a stretch starting at first was removed: end markers whose NAME ran
  // into it are read again, and markers formed across the join are filed.
  void AfterRemoval(int first) {
    auto it = m_ends.lower_bound(first);
    while (it != m_ends.begin()) {
      --it;
      const int s = it->first;
      Cursor c;
      if (!CursorAt(s, c)) {
        it = m_ends.erase(it);
        continue;
      }
      // An intact marker whose NAME ends before the stretch: those before it
      // end before it too.
      if (it->second < first && MatchFrom(c, kEnd)) break;
      Derive(s);
      it = m_ends.lower_bound(s);
    }
    Cursor c;
    if (!CursorBefore(first, c)) return;
    for (size_t k = 0; k + 1 < kBegin.size(); ++k) {
      if (Char(c) == kHash) {
        Cursor probe = c;
        if (MatchFrom(probe, kBegin)) m_begins.Add(c.pos);
        probe = c;
        if (MatchFrom(probe, kEnd)) Derive(c.pos);
      }
      if (!Retreat(c)) break;
    }
  }

  bool Round() {
    int b = -1;
    Cursor beginLast;
    while (!m_begins.Empty()) {
      if (MatchAt(m_begins.Top(), kBegin, &beginLast)) {
        b = m_begins.Top();
        break;
      }
      m_begins.Pop();
    }
    if (b < 0) return false;
    std::u16string name;
    if (!ReadName(beginLast, name)) return false;

    auto id = m_nameIds.find(name);
    if (id == m_nameIds.end()) return false;
    PositionQueue& ends = m_endsByName[static_cast<size_t>(id->second)];
    Cursor endLast;
    int e = -1;
    while (!ends.Empty()) {
      // "##end " + NAME + "##"
      if (CursorAt(ends.Top(), endLast) && MatchFrom(endLast, kEnd) && MatchAfter(endLast, name) &&
          MatchAfter(endLast, u"##")) {
        e = ends.Top();
        break;
      }
      ends.Pop();
    }
    if (e < 0) return false;

    const bool removeBody = RemovesBody(id->second, name);
    const int bl = beginLast.pos;
    const int el = endLast.pos;
    m_removedStarts.clear();
    if (e > bl) {
      if (removeBody) {
        Remove(b, el);
      } else {
        Remove(e, el);
        Remove(b, bl);
      }
    } else if (el < b) {
      // The end marker stands before its begin marker.
      Remove(b, bl);
      Remove(e, el);
    } else {
      // The two markers overlap: both go, as one stretch.
      Remove(std::min(b, e), std::max(bl, el));
    }
    for (int first : m_removedStarts) AfterRemoval(first);
    return true;
  }

  std::u16string m_text;
  int m_n;
  const PlaceholderMap& m_values;
  Live m_live;
  Live::iterator m_hint = m_live.end();  // the stretch used last
  PositionQueue m_begins;
  std::map<int, int> m_ends;  // "##end " start -> last unit of the "##" closing its NAME
  std::unordered_map<std::u16string, int> m_nameIds;
  std::vector<PositionQueue> m_endsByName;
  std::vector<signed char> m_removesBody;  // by NAME id: 1 yes, 0 no, -1 not asked yet
  std::vector<int> m_removedStarts;
};

}  // namespace

void ExpandTemplatePlaceholders(CString& text, const PlaceholderMap& values) {
  // The text may be one of the map's own values: nothing is written until the end.
  std::u16string expanded = BlockResolver(ExpandKeys(text, values), values).Run();
  text.str().swap(expanded);
}
