#include "foundation/text/TemplatePlaceholders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "tests/support/Growth.h"

namespace {

using Values = std::map<std::u16string, std::u16string>;

// The expander's two phases written the plain way, with a fresh search over
// the whole text at every step. The fast expander must give the same text.
std::u16string PlainExpand(std::u16string text, const Values& values) {
  for (const auto& [key, value] : values) {
    const std::u16string sought = u"##" + key + u"##";
    size_t p = 0;
    while (p + sought.size() <= text.size()) {
      if (text.compare(p, sought.size(), sought) == 0) {
        text.replace(p, sought.size(), value);
        p += value.size();  // the inserted value is not searched again
      } else {
        ++p;
      }
    }
  }
  while (true) {
    const size_t b = text.find(u"##begin ");
    if (b == std::u16string::npos) break;
    const size_t e = text.find(u"##", b + 2);
    if (e == std::u16string::npos) break;
    const std::u16string name = text.substr(b + 8, e - (b + 8));
    const std::u16string beginMarker = u"##begin " + name + u"##";
    const std::u16string endMarker = u"##end " + name + u"##";
    const size_t end = text.find(endMarker);
    if (end == std::u16string::npos) break;
    auto it = values.find(name);
    const bool removeBody = it == values.end() || it->second == u"0";
    if (end >= b + beginMarker.size()) {
      if (removeBody) {
        text.erase(b, end + endMarker.size() - b);
      } else {
        text.erase(end, endMarker.size());
        text.erase(b, beginMarker.size());
      }
    } else if (end + endMarker.size() <= b) {
      text.erase(b, beginMarker.size());
      text.erase(end, endMarker.size());
    } else {
      const size_t from = std::min(b, end);
      const size_t to = std::max(b + beginMarker.size(), end + endMarker.size());
      text.erase(from, to - from);
    }
  }
  return text;
}

PlaceholderMap ToMap(const Values& values) {
  PlaceholderMap map;
  for (const auto& [k, v] : values) map.emplace(CString(k), CString(v));
  return map;
}

std::u16string Expand(const std::u16string& text, const Values& values) {
  CString s(text);
  ExpandTemplatePlaceholders(s, ToMap(values));
  return s.str();
}

TEST(TemplatePlaceholdersTest, PlaceholdersAndBlocks) {
  struct Case {
    const char16_t* text;
    Values values;
    const char16_t* expected;
  } cases[] = {
      // A value holding its own placeholder is not expanded again.
      {u"a##x##b", {{u"x", u"##x##"}}, u"a##x##b"},
      // A value holding a later key's placeholder is expanded in that key's turn, not an earlier one's.
      {u"##a##", {{u"a", u"[##b##]"}, {u"b", u"B"}}, u"[B]"},
      {u"##b##", {{u"a", u"A"}, {u"b", u"[##a##]"}}, u"[##a##]"},
      // Keys go in code-unit order: "A" before "a".
      {u"##a##A##", {{u"A", u"1"}, {u"a", u"2"}}, u"##a1"},
      {u"##begin A##1##end A##", {{u"A", u"0"}}, u""},
      {u"##begin A##1##end A##", {{u"A", u""}}, u"1"},
      {u"##begin A##1##end A##", {}, u""},
      {u"##begin A##x##begin B##y##end B##z##end A##", {{u"A", u"1"}}, u"xz"},
      {u"##begin A##x##begin B##y##end B##z##end A##", {{u"A", u"0"}}, u""},
      // An unclosed block stops the phase, complete blocks after it included.
      {u"p##begin A##q##begin B##r##end B##", {{u"A", u"1"}, {u"B", u"1"}}, u"p##begin A##q##begin B##r##end B##"},
      {u"##begin B##r##end B##p##begin A##q", {{u"B", u"1"}}, u"rp##begin A##q"},
      {u"x##begin A", {}, u"x##begin A"},
      // The same NAME nested: the outer begin marker pairs with the first end marker.
      {u"##begin A##1##begin A##2##end A##3##end A##", {{u"A", u"1"}}, u"123"},
      {u"##begin A##1##begin A##2##end A##3##end A##", {{u"A", u"0"}}, u"3##end A##"},
      // The end marker is sought from the start of the text.
      {u"##end A##x##begin A##y", {{u"A", u"1"}}, u"xy"},
      {u"##end A##x##begin A##y", {}, u"xy"},
      // Markers sharing their "##".
      {u"##begin A###end A##z", {{u"A", u"1"}}, u"z"},
      // A removal joins pieces into new markers: a begin marker, an end marker, and
      // an end marker whose NAME grows ("lo" + "ng").
      {u"##begin##begin X##q##end X## A##body##end A##", {}, u""},
      {u"##en##begin X##q##end X##d A##y##begin A##z", {}, u"yz"},
      {u"##end lo##begin X##q##end X##ng####begin long##B##end long##", {}, u"B##end long##"},
      // A value's end joins the text after it into a later key, whose turn then
      // comes after "b" has taken the '#' that the joined placeholder needed.
      {u"##a##x##b##", {{u"a", u"##c"}, {u"b", u"B"}, {u"cx", u"C"}}, u"##cxB"},
      {u"##a##x##d##", {{u"a", u"##c"}, {u"d", u"D"}, {u"cx", u"C"}}, u"Cd##"},
      // Phase 1 can write the markers of phase 2.
      {u"##open##body##close##", {{u"close", u"##end S##"}, {u"open", u"##begin S##"}, {u"S", u"0"}}, u""},
      {u"##empty##", {{u"empty", u""}}, u""},
      {u"no markers at all", {{u"a", u"b"}}, u"no markers at all"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Expand(c.text, c.values), c.expected) << ToUtf8String(c.text);
    EXPECT_EQ(PlainExpand(c.text, c.values), c.expected) << ToUtf8String(c.text);
  }
}

TEST(TemplatePlaceholdersTest, PairsFormFirstPairWinsAndCountLimits) {
  CString text(u"##a##-##b##-##c##");
  ExpandTemplatePlaceholdersV(text, 3, u"a", u"1", u"b", u"2", u"a", u"3", u"c", u"4");
  EXPECT_EQ(text, u"1-2-##c##");
  CString keys(u"##k##");
  ExpandTemplatePlaceholdersV(keys, 1, CString(u"k"), CString(u"v"));
  EXPECT_EQ(keys, u"v");
  CString none(u"##begin X##gone##end X##kept");
  ExpandTemplatePlaceholdersV(none, 0);
  EXPECT_EQ(none, u"kept");
}

TEST(TemplatePlaceholdersTest, TextMayBeOneOfTheValues) {
  PlaceholderMap values{{CString(u"a"), CString(u"<##b##>")}, {CString(u"b"), CString(u"B")}};
  ExpandTemplatePlaceholders(values[CString(u"a")], values);
  EXPECT_EQ(values[CString(u"a")], u"<B>");
}

// Texts built from pieces that make placeholders, markers and their near
// misses likely, so that joins, overlaps and stray markers all come up.
class RandomTemplates {
 public:
  explicit RandomTemplates(unsigned seed) : m_rng(seed) {}

  std::u16string Text(int maxPieces) {
    static const char16_t* kPieces[] = {
        u"#",           u"##",         u"###",          u"####",        u"a",         u"b",
        u"k",           u"0",          u" ",            u"x",           u"begin ",    u"end ",
        u"##begin ",    u"##end ",     u"##a##",        u"##b##",       u"##k##",     u"##ab##",
        u"##begin a##", u"##end a##",  u"##begin b##",  u"##end b##",   u"##begin ##", u"##end ##",
        u"##begin 0##", u"##end 0##",  u"\u00e9",       u"##begin k##", u"##end k##", u"a#b",
        // Pieces of markers, which removals can join into whole ones.
        u"##beg",       u"in ",        u"##e",          u"nd ",         u"long",      u"ng##",
        u"##begin long##", u"##end long##", u"##end lo", u"##begin lo", u"##begin ab##", u"##end ab##",
        u"##begin",     u"##end",
    };
    std::u16string s;
    int n = Uniform(0, maxPieces);
    for (int i = 0; i < n; ++i) s += kPieces[Uniform(0, static_cast<int>(std::size(kPieces)) - 1)];
    return s;
  }

  Values Map(bool keysWithHash) {
    static const char16_t* kKeys[] = {u"a", u"b", u"k", u"ab", u"0", u"x", u"begin a", u"B", u"long", u"lo", u"lon"};
    static const char16_t* kHashKeys[] = {u"", u"#", u"a#b", u"#a"};
    Values values;
    int n = Uniform(0, 5);
    for (int i = 0; i < n; ++i) {
      std::u16string key = kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
      if (keysWithHash && Uniform(0, 2) == 0) key = kHashKeys[Uniform(0, static_cast<int>(std::size(kHashKeys)) - 1)];
      int kind = Uniform(0, 4);
      values[key] = kind == 0 ? u"0" : kind == 1 ? u"" : Text(4);
    }
    return values;
  }

  // Blocks nested in blocks, placeholders and stray pieces between them.
  std::u16string Nested(int depth) {
    static const char16_t* kNames[] = {u"a", u"b", u"long", u"lo", u"ab", u"", u"0", u"k"};
    auto name = [&] { return std::u16string(kNames[Uniform(0, static_cast<int>(std::size(kNames)) - 1)]); };
    std::u16string s;
    int n = Uniform(0, 4);
    for (int i = 0; i < n; ++i) {
      int kind = depth == 0 ? 0 : Uniform(0, 6);
      if (kind <= 1) {
        s += Text(2);
      } else if (kind <= 3) {
        std::u16string block = name();
        s += u"##begin " + block + u"##" + Nested(depth - 1) + u"##end " + block + u"##";
      } else if (kind == 4) {
        s += u"##" + name() + u"##";
      } else if (kind == 5) {
        s += u"##begin " + name() + u"##" + Nested(depth - 1);
      } else {
        s += u"##end " + name() + u"##";
      }
    }
    return s;
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

 private:
  std::mt19937 m_rng;
};

TEST(TemplatePlaceholdersTest, MatchesThePlainExpansionOnRandomTemplates) {
  RandomTemplates random(2024);
  for (int round = 0; round < 60000; ++round) {
    const bool hashKeys = round % 5 == 0;
    const std::u16string text = round % 2 ? random.Nested(3) : random.Text(round % 10 == 0 ? 60 : 16);
    const Values values = random.Map(hashKeys);
    const std::u16string expected = PlainExpand(text, values);
    const std::u16string actual = Expand(text, values);
    if (actual != expected) {
      std::string keys;
      for (const auto& [k, v] : values) keys += "[" + ToUtf8String(k) + "]=[" + ToUtf8String(v) + "] ";
      FAIL() << "text [" << ToUtf8String(text) << "] values " << keys << "\n expected [" << ToUtf8String(expected)
             << "]\n actual   [" << ToUtf8String(actual) << "]";
    }
  }
}

TEST(TemplatePlaceholdersTest, LargeTemplateExpandsInLinearTime) {
  // Many blocks and three placeholders a block: the plain expansion searches
  // the whole text again for every block.
  PlaceholderMap values;
  for (int k = 0; k < 200; ++k) values.emplace(FormatString(u"key%d", k), FormatString(u"value %d", k));
  values.emplace(CString(u"SHOW"), CString(u"1"));
  values.emplace(CString(u"HIDE"), CString(u"0"));
  EXPECT_TRUE(testing_support::GrowsLinearly(
      [&values](int n) {
        std::u16string text;
        for (int i = 0; i < n; ++i) {
          text += FormatString(u"<td>##key%d##</td><td>##key%d##</td>", i % 200, (i * 7) % 200).str();
          text += i % 2 ? u"##begin SHOW##<b>##key1##</b>##end SHOW##" : u"##begin HIDE##<i>hidden</i>##end HIDE##";
          text += u"\r\n";
        }
        auto expanded = std::make_shared<CString>(text);
        return [expanded, &values] {
          ExpandTemplatePlaceholders(*expanded, values);
          EXPECT_EQ(expanded->Find(u"##"), -1);
          EXPECT_EQ(expanded->Find(u"hidden"), -1);
          EXPECT_EQ(expanded->Left(43), u"<td>value 0</td><td>value 0</td>\r\n<td>value");
          EXPECT_NE(expanded->Find(u"<b>value 1</b>"), -1);
        };
      },
      2000));
}

}  // namespace
