// The placeholder expander. Both phases are defined as repeated searches over
// the whole text, which is quadratic for a big template with many keys and
// blocks; each phase here keeps an index of where the next match can be, so
// the work follows the matches instead of the text length times their number.
#include "foundation/text/TemplatePlaceholders.h"

#include <algorithm>
#include <functional>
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

struct ProtoToken {
  bool isRun;
  const char16_t* data;
  size_t length;
};

void Tokenize(View text, std::vector<ProtoToken>& out) {
  size_t i = 0;
  while (i < text.size()) {
    const bool run = text[i] == kHash;
    size_t j = i;
    while (j < text.size() && (text[j] == kHash) == run) ++j;
    out.push_back({run, text.data() + i, j - i});
    i = j;
  }
}

class KeyedPasses {
 public:
  KeyedPasses(View text, const PlaceholderMap& values) {
    for (const auto& [key, value] : values) {
      m_keyIndex.emplace(key.view(), static_cast<int>(m_keys.size()));
      m_keys.push_back(key.view());
      m_values.push_back(value.view());
      m_maxKeyLength = std::max(m_maxKeyLength, key.view().size());
    }
    m_candidates.resize(m_keys.size());
    m_valueTokens.resize(m_keys.size());
    std::vector<ProtoToken> protos;
    Tokenize(text, protos);
    m_tokens.reserve(protos.size());
    int last = -1;
    for (const auto& proto : protos) {
      int t = NewToken(proto, proto.isRun ? -1 : KeyOfText(View(proto.data, proto.length)));
      Link(last, t);
      if (last < 0) m_head = t;
      File(t, -1);
      last = t;
    }
  }

  // Keys without '#' and not empty: the only ones the token view describes.
  static bool Applies(const PlaceholderMap& values) {
    for (const auto& entry : values) {
      if (entry.first.IsEmpty() || entry.first.Find(kHash) >= 0) return false;
    }
    return true;
  }

  void Run() {
    for (int pass = 0; pass < static_cast<int>(m_keys.size()); ++pass) RunPass(pass);
  }

  std::u16string Result() const {
    std::u16string out;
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
    return out;
  }

 private:
  struct Token {
    int prev = -1;
    int next = -1;
    bool isRun = false;
    bool alive = true;
    size_t length = 0;
    int firstSegment = -1;  // a gap's text is a chain of segments, so joining is cheap
    int lastSegment = -1;
    int key = -1;    // the key a gap equals, or -1
    int stamp = -1;  // the pass that found this gap to be an occurrence
  };
  struct Segment {
    const char16_t* data;
    size_t length;
    int next;
  };
  struct ValueTokens {
    bool ready = false;
    std::vector<ProtoToken> tokens;
    std::vector<int> keys;
  };

  Token& At(int t) { return m_tokens[static_cast<size_t>(t)]; }

  int KeyOfText(View text) const {
    if (text.size() > m_maxKeyLength) return -1;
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
    token.length = proto.length;
    if (!proto.isRun) {
      token.firstSegment = token.lastSegment = static_cast<int>(m_segments.size());
      m_segments.push_back({proto.data, proto.length, -1});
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
    if (!token.isRun && token.key > pass) m_candidates[static_cast<size_t>(token.key)].push_back(t);
  }

  bool IsRunOfAtLeast(int t, size_t n) const {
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
      Tokenize(m_values[static_cast<size_t>(key)], v.tokens);
      for (const auto& proto : v.tokens) v.keys.push_back(proto.isRun ? -1 : KeyOfText(View(proto.data, proto.length)));
      v.ready = true;
    }
    return v;
  }

  void RunPass(int pass) {
    std::vector<int> candidates;
    candidates.swap(m_candidates[static_cast<size_t>(pass)]);
    if (candidates.empty()) return;
    // The occurrences as the pass finds them, before any of them is replaced.
    std::vector<int> occurrences;
    for (int c : candidates) {
      Token& token = At(c);
      if (token.alive && token.key == pass && token.stamp != pass && IsOccurrence(c)) {
        token.stamp = pass;
        occurrences.push_back(c);
      }
    }
    // A left-to-right scan replaces the first of a chain of overlapping
    // occurrences, which destroys the second, then the third, and so on.
    auto stamped = [&](int t) { return t >= 0 && At(t).stamp == pass; };
    std::vector<int> replaced;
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
        if (!token.isRun) {
          m_segments[static_cast<size_t>(into.lastSegment)].next = token.firstSegment;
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
  size_t m_maxKeyLength = 0;
  std::vector<Token> m_tokens;
  std::vector<Segment> m_segments;
  std::vector<std::vector<int>> m_candidates;
  std::vector<ValueTokens> m_valueTokens;
  std::vector<int> m_region;
  std::vector<int> m_kept;
  std::vector<int> m_rekeyed;
  int m_head = -1;
};

std::u16string ExpandKeys(const CString& text, const PlaceholderMap& values) {
  if (values.empty() || text.Find(u"##") < 0) return text.str();
  if (KeyedPasses::Applies(values)) {
    KeyedPasses passes(text.view(), values);
    passes.Run();
    return passes.Result();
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
// input; removed ones are skipped through two union-find arrays. Begin markers
// wait in a heap by position, end markers in one heap per NAME. A marker can
// only appear where a removal joins two stretches, or (for an end marker's
// NAME) where a removal cuts into it, so after each round only those places
// are looked at again. Entries that no longer match are dropped when met.

constexpr View kBegin = u"##begin ";
constexpr View kEnd = u"##end ";

class BlockResolver {
 public:
  BlockResolver(std::u16string text, const PlaceholderMap& values)
      : m_text(std::move(text)), m_n(static_cast<int>(m_text.size())), m_values(values) {}

  std::u16string Run() {
    if (m_text.find(kBegin) == std::u16string::npos) return std::move(m_text);
    m_next.resize(static_cast<size_t>(m_n) + 1);
    m_prev.resize(static_cast<size_t>(m_n) + 1);
    for (int i = 0; i <= m_n; ++i) {
      m_next[static_cast<size_t>(i)] = i;
      m_prev[static_cast<size_t>(i)] = i;
    }
    std::vector<int> ends;
    for (size_t i = m_text.find(u"##"); i != std::u16string::npos; i = m_text.find(u"##", i + 1)) {
      if (m_text.compare(i, kBegin.size(), kBegin) == 0) {
        m_begins.push(static_cast<int>(i));
      } else if (m_text.compare(i, kEnd.size(), kEnd) == 0) {
        ends.push_back(static_cast<int>(i));
      }
    }
    m_endStarts.insert(ends.begin(), ends.end());
    for (int s : ends) Derive(s);

    while (Round()) {
    }

    std::u16string out;
    for (int i = NextAlive(0); i < m_n; i = NextAlive(i + 1)) out.push_back(m_text[static_cast<size_t>(i)]);
    return out;
  }

 private:
  using MinHeap = std::priority_queue<int, std::vector<int>, std::greater<int>>;

  int NextAlive(int i) {
    int x = i;
    while (m_next[static_cast<size_t>(x)] != x) {
      int up = m_next[static_cast<size_t>(m_next[static_cast<size_t>(x)])];
      m_next[static_cast<size_t>(x)] = up;
      x = up;
    }
    return x;
  }

  // Slot i + 1 stands for position i, slot 0 for "none".
  int PrevAlive(int i) {
    int x = i + 1;
    while (m_prev[static_cast<size_t>(x)] != x) {
      int down = m_prev[static_cast<size_t>(m_prev[static_cast<size_t>(x)])];
      m_prev[static_cast<size_t>(x)] = down;
      x = down;
    }
    return x - 1;
  }

  bool IsAlive(int i) const { return i >= 0 && i < m_n && m_next[static_cast<size_t>(i)] == i; }

  void Kill(int i) {
    m_next[static_cast<size_t>(i)] = i + 1;
    m_prev[static_cast<size_t>(i) + 1] = i;
  }

  // Whether the live text at pos reads pattern; positions collects where.
  bool MatchAt(int pos, View pattern, std::vector<int>* positions) {
    if (!IsAlive(pos)) return false;
    int p = pos;
    for (char16_t c : pattern) {
      if (p >= m_n || m_text[static_cast<size_t>(p)] != c) return false;
      if (positions) positions->push_back(p);
      p = NextAlive(p + 1);
    }
    return true;
  }

  int NameId(const std::u16string& name, bool create) {
    auto it = m_nameIds.find(name);
    if (it != m_nameIds.end()) return it->second;
    if (!create) return -1;
    int id = static_cast<int>(m_endsByName.size());
    m_nameIds.emplace(name, id);
    m_endsByName.emplace_back();
    return id;
  }

  // Reads the NAME after the end marker start at s (up to the first "##") and
  // files s under it.
  void Derive(int s) {
    if (!MatchAt(s, kEnd, &m_scratch)) {
      m_scratch.clear();
      m_endStarts.erase(s);
      m_endLast.erase(s);
      return;
    }
    int p = NextAlive(m_scratch.back() + 1);
    m_scratch.clear();
    std::u16string name;
    while (p < m_n) {
      int q = NextAlive(p + 1);
      if (m_text[static_cast<size_t>(p)] == kHash && q < m_n && m_text[static_cast<size_t>(q)] == kHash) {
        m_endLast[s] = q;
        m_endsByName[static_cast<size_t>(NameId(name, true))].push(s);
        return;
      }
      name.push_back(m_text[static_cast<size_t>(p)]);
      p = q;
    }
    m_endLast[s] = m_n;  // no closing "##": no end marker, and no removal can come after it
  }

  // After a stretch starting at first was removed: end markers whose NAME ran
  // into it are read again, and markers formed across the join are filed.
  void AfterRemoval(int first) {
    auto it = m_endStarts.lower_bound(first);
    while (it != m_endStarts.begin()) {
      --it;
      const int s = *it;
      if (!IsAlive(s)) {
        m_endLast.erase(s);
        it = m_endStarts.erase(it);
        continue;
      }
      auto last = m_endLast.find(s);
      // An intact marker whose NAME ends before the stretch: those before it
      // end before it too.
      if (last != m_endLast.end() && last->second < first && MatchAt(s, kEnd, nullptr)) break;
      Derive(s);
      it = m_endStarts.lower_bound(s);
    }
    int p = PrevAlive(first);
    for (int k = 0; k < static_cast<int>(kBegin.size()) - 1 && p >= 0; ++k, p = PrevAlive(p - 1)) {
      if (MatchAt(p, kBegin, nullptr)) m_begins.push(p);
      if (MatchAt(p, kEnd, nullptr)) {
        m_endStarts.insert(p);
        Derive(p);
      }
    }
  }

  bool Round() {
    int b = -1;
    while (!m_begins.empty()) {
      int p = m_begins.top();
      if (MatchAt(p, kBegin, nullptr)) {
        b = p;
        break;
      }
      m_begins.pop();
    }
    if (b < 0) return false;

    std::vector<int> beginMarker;
    MatchAt(b, kBegin, &beginMarker);
    std::u16string name;
    int p = NextAlive(beginMarker.back() + 1);
    bool closed = false;
    while (p < m_n) {
      int q = NextAlive(p + 1);
      if (m_text[static_cast<size_t>(p)] == kHash && q < m_n && m_text[static_cast<size_t>(q)] == kHash) {
        beginMarker.push_back(p);
        beginMarker.push_back(q);
        closed = true;
        break;
      }
      name.push_back(m_text[static_cast<size_t>(p)]);
      beginMarker.push_back(p);
      p = q;
    }
    if (!closed) return false;

    const int id = NameId(name, false);
    if (id < 0) return false;
    const std::u16string endText = std::u16string(kEnd) + name + u"##";
    std::vector<int> endMarker;
    MinHeap& heap = m_endsByName[static_cast<size_t>(id)];
    bool found = false;
    while (!heap.empty()) {
      endMarker.clear();
      if (MatchAt(heap.top(), endText, &endMarker)) {
        found = true;
        break;
      }
      heap.pop();
    }
    if (!found) return false;

    auto value = m_values.find(CString(name));
    const bool removeBody = value == m_values.end() || value->second == u"0";
    std::vector<int> removed;
    if (endMarker.front() > beginMarker.back()) {
      if (removeBody) {
        for (int x = b; x <= endMarker.back(); x = NextAlive(x + 1)) removed.push_back(x);
      } else {
        removed = beginMarker;
        removed.insert(removed.end(), endMarker.begin(), endMarker.end());
      }
    } else {
      // The end marker stands before its begin marker or overlaps it.
      std::merge(beginMarker.begin(), beginMarker.end(), endMarker.begin(), endMarker.end(), std::back_inserter(removed));
      removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    }
    for (int x : removed) Kill(x);
    for (size_t j = 0; j < removed.size(); ++j) {
      if (j == 0 || NextAlive(removed[j - 1] + 1) < removed[j]) AfterRemoval(removed[j]);
    }
    return true;
  }

  std::u16string m_text;
  int m_n;
  const PlaceholderMap& m_values;
  std::vector<int> m_next;
  std::vector<int> m_prev;
  MinHeap m_begins;
  std::set<int> m_endStarts;
  std::unordered_map<int, int> m_endLast;  // end marker start -> last unit of its closing "##"
  std::unordered_map<std::u16string, int> m_nameIds;
  std::vector<MinHeap> m_endsByName;
  std::vector<int> m_scratch;
};

}  // namespace

void ExpandTemplatePlaceholders(CString& text, const PlaceholderMap& values) {
  // The text may be one of the map's own values: nothing is written until the end.
  std::u16string expanded = BlockResolver(ExpandKeys(text, values), values).Run();
  text.str().swap(expanded);
}
