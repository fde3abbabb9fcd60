#include "foundation/text/TextSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(TextSearchTest, SearchesFromAStart) {
  CString s(u"abcabc");
  EXPECT_EQ(FindFrom(s, u"bc", 0), 1);
  EXPECT_EQ(FindFrom(s, u"bc", 2), 4);
  EXPECT_EQ(FindFrom(s, u"bc", 5), -1);
  EXPECT_EQ(FindFrom(s, u"bc", -1), -1);
  EXPECT_EQ(FindFrom(s, u"bc", 7), -1);
  EXPECT_EQ(FindFrom(s, u"", 6), 6);

  EXPECT_EQ(FindCharFrom(s, 'c', 3), 5);
  EXPECT_EQ(FindCharFrom(s, 'c', 6), -1);
  EXPECT_EQ(FindCharFrom(s, 'c', -2), -1);
  // A char above 0x7F is widened with its sign: 0xE9 becomes U+FFE9, not U+00E9.
  CString high(u"\u00e9\uffe9");
  EXPECT_EQ(FindCharFrom(high, '\xE9', 0), 1);
  EXPECT_EQ(CountChar(high, '\xE9'), 1);
  EXPECT_EQ(CountChar(u"a,b,,c", ','), 3);
}

TEST(TextSearchTest, CaseBlindSearches) {
  EXPECT_EQ(FindNoCase(u"Hello World", u"WORLD"), 6);
  EXPECT_EQ(FindNoCase(u"stra\u00dfe \u00e9T\u00c9", u"\u00c9t\u00e9"), 7);
  EXPECT_EQ(FindNoCase(u"abc", u"x"), -1);
  EXPECT_EQ(FindNoCaseFrom(u"abcABC", u"abc", 1), 3);  // counted from the whole text
  EXPECT_EQ(FindNoCaseFrom(u"abcABC", u"abc", 6), -1);
  EXPECT_EQ(FindNoCaseFrom(u"abcABC", u"abc", -1), -1);
}

TEST(TextSearchTest, FindInPrefixStaysInsideThePrefix) {
  const char16_t* text = u"abcdef";
  EXPECT_EQ(FindInPrefix(text, 6, u"cd"), text + 2);
  EXPECT_EQ(FindInPrefix(text, 4, u"cd"), text + 2);
  EXPECT_EQ(FindInPrefix(text, 3, u"cd"), nullptr);  // would end past the prefix
  EXPECT_EQ(FindInPrefix(text, 1000, u"ef"), text + 4);  // never reads past the terminator
  EXPECT_EQ(FindInPrefix(nullptr, 3, u"a"), nullptr);
  EXPECT_EQ(FindInPrefix(text, 3, nullptr), nullptr);
  EXPECT_EQ(FindInPrefix(text, -1, u"a"), nullptr);
}

TEST(TextSearchTest, PrefixesAndSuffixes) {
  EXPECT_TRUE(StartsWith(u"Page.htm", u"Page"));
  EXPECT_FALSE(StartsWith(u"Page.htm", u"page"));
  EXPECT_TRUE(StartsWithNoCase(u"Page.htm", u"PAGE"));
  EXPECT_FALSE(StartsWithNoCase(u"ab", u"abc"));
  EXPECT_TRUE(EndsWithNoCase(u"Page.HTM", u".htm"));
  EXPECT_FALSE(EndsWith(u"Page.HTM", u".htm"));
  EXPECT_FALSE(EndsWith(u"ab", u"abc"));
  EXPECT_TRUE(EndsWith(u"ab", u""));
  EXPECT_FALSE(EndsWithNoCase(u"b", u"AB"));
}

TEST(TextSearchTest, ValueChecks) {
  EXPECT_FALSE(ContainsNonNumeric(u"12.5"));
  EXPECT_TRUE(ContainsNonNumeric(u"-12"));
  EXPECT_TRUE(ContainsNonNumeric(u"1 2"));
  EXPECT_FALSE(ContainsNonNumeric(u""));
  EXPECT_TRUE(HasEmptyItem({CString(u"a"), CString(), CString(u"b")}));
  EXPECT_FALSE(HasEmptyItem({CString(u"a"), CString(u" ")}));
  EXPECT_FALSE(HasEmptyItem({}));

  std::vector<CString> duplicates{CString(u"stale")};
  std::vector<CString> items{u"b", u"a", u"B", u"a", u"b", u"c", u"a"};
  EXPECT_EQ(CollectDuplicates(items, duplicates), 2);
  EXPECT_EQ(duplicates, (std::vector<CString>{u"b", u"a"}));
  EXPECT_EQ(CollectDuplicates({u"x", u"y"}, duplicates), 0);
  EXPECT_TRUE(duplicates.empty());
}

TEST(TextSearchTest, Words) {
  std::set<CString> words{u"SELECT", u"FROM"};
  EXPECT_TRUE(ContainsAnyWord(u"  select * FROM t", words));
  EXPECT_FALSE(ContainsAnyWord(u"FROMAGE select", words));
  EXPECT_FALSE(ContainsAnyWord(u"", words));
  EXPECT_FALSE(ContainsAnyWord(u"a b", {}));
  EXPECT_TRUE(ContainsWord(u"a key b", u"key"));
  EXPECT_FALSE(ContainsWord(u"a keys b", u"key"));
  EXPECT_FALSE(ContainsWord(u"a\tkey", u"key"));  // only blanks separate words
}

enum class Kind { List = 1, Add = 2, Edit = 3, View = 4 };

// A value type carrying its code, as the page type does.
struct Coded {
  int code;
  explicit operator int() const { return code; }
};

TEST(TextSearchTest, IsOneOfComparesNumericCodes) {
  EXPECT_TRUE(IsOneOf(Kind::Edit, 3, Kind::List, Kind::Edit, Kind::View));
  EXPECT_FALSE(IsOneOf(Kind::Add, 3, Kind::List, Kind::Edit, Kind::View));
  EXPECT_FALSE(IsOneOf(Kind::View, 2, Kind::List, Kind::Edit, Kind::View));  // only the first two count
  EXPECT_FALSE(IsOneOf(Kind::List, 0, Kind::List));
  EXPECT_TRUE(IsOneOf(Coded{4}, 2, Kind::List, Kind::View));
  EXPECT_TRUE(IsOneOf(Kind::Add, 1, Coded{2}));
  EXPECT_TRUE(IsOneOf(7, 5, 1, 7));  // a count past the values looks at all of them
}

TEST(TextSearchTest, RegexFirstGroup) {
  EXPECT_EQ(RegexFirstGroup(u"name=\"value\" x", u"name=\"([^\"]*)\"", true), u"value");
  EXPECT_EQ(RegexFirstGroup(u"ID: 42", u"id: (\\d+)", true), u"");
  EXPECT_EQ(RegexFirstGroup(u"ID: 42", u"id: (\\d+)", false), u"42");
  EXPECT_EQ(RegexFirstGroup(u"\u00c9T\u00c9 x", u"(\u00e9t\u00e9)", false), u"\u00c9T\u00c9");
  EXPECT_EQ(RegexFirstGroup(u"<a><b>", u"<(.*?)>", true), u"a");
  EXPECT_EQ(RegexFirstGroup(u"abc", u"b", true), u"");         // no group
  EXPECT_EQ(RegexFirstGroup(u"abc", u"(x)?b", true), u"");     // group not taking part
  EXPECT_EQ(RegexFirstGroup(u"abc", u"(unclosed", true), u"");  // bad pattern
  EXPECT_EQ(RegexFirstGroup(u"abc", u"[z-a]", true), u"");
  // A character outside the basic plane is one character to the pattern, and
  // the group comes back as the same code units.
  EXPECT_EQ(RegexFirstGroup(u"x\U0001F600y", u"x(.)y", true), u"\U0001F600");
  EXPECT_EQ(RegexFirstGroup(u"\u00e9\U0001F600z\u00e8", u"z(.)", true), u"\u00e8");
  EXPECT_EQ(RegexFirstGroup(u"abab", u"(ab)\\1", true), u"ab");  // back-reference
}

// Each match as (start, length) in UTF-16 code units.
std::vector<std::pair<size_t, size_t>> Spans(const CString& text, const CString& pattern, bool caseSensitive) {
  std::vector<std::pair<size_t, size_t>> spans;
  for (const RegexMatch& m : RegexAllMatches(text, pattern, caseSensitive)) spans.emplace_back(m.start, m.length);
  return spans;
}

TEST(TextSearchTest, RegexAllMatches) {
  using Spans_ = std::vector<std::pair<size_t, size_t>>;
  // Each search continues after the previous match: "aaa" holds one "aa".
  EXPECT_EQ(Spans(u"aaa", u"aa", true), (Spans_{{0, 2}}));
  EXPECT_EQ(Spans(u"a1 b22 c333", u"\\d+", true), (Spans_{{1, 1}, {4, 2}, {8, 3}}));
  EXPECT_EQ(Spans(u"Id id ID", u"id", true), (Spans_{{3, 2}}));
  EXPECT_EQ(Spans(u"Id id ID", u"id", false), (Spans_{{0, 2}, {3, 2}, {6, 2}}));
  EXPECT_EQ(Spans(u"abc", u"x", true), Spans_{});
  EXPECT_EQ(Spans(u"abc", u"(unclosed", true), Spans_{});  // bad pattern
  // Positions count code units, so a character outside the basic plane before
  // a match moves it by two.
  EXPECT_EQ(Spans(u"\U0001F600:a :\U0001F600", u":.", true), (Spans_{{2, 2}, {5, 3}}));
  // A long text with a pattern the breadth-first matcher takes is searched whole.
  CString longText;
  for (int i = 0; i < 3000; ++i) longText += u"x:y ";
  EXPECT_EQ(RegexAllMatches(longText, u":\\w", true).size(), 3000u);
}

TEST(TextSearchTest, RegexOnLongTextsNeitherOverflowsNorHangs) {
  // Backtracking matchers recurse per character and can take exponential
  // time; a long text must still come back, with the right answer.
  std::u16string text(300000, u'a');
  text += u"b";
  EXPECT_EQ(RegexFirstGroup(CString(text), u"(a*)b", true).GetLength(), 300000);
  EXPECT_EQ(RegexFirstGroup(CString(std::u16string(40, u'a')), u"((a+)+)c", true), u"");
  EXPECT_EQ(RegexFirstGroup(CString(text), u"(a*)\\1b", true), u"");  // back-references on a long text: no answer
  // Worker threads use it too.
  std::vector<std::thread> threads;
  std::vector<CString> results(4);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&results, i] { results[static_cast<size_t>(i)] = RegexFirstGroup(FormatString(u"n=%d;", i), u"n=(\\d+)", true); });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(results[static_cast<size_t>(i)], FormatString(u"%d", i));
}

TEST(TextSearchTest, ComparatorsForContainers) {
  std::map<CStringA, int, LessNoCaseA> byName;
  byName[CStringA("Table")] = 1;
  byName[CStringA("TABLE")] = 2;
  byName[CStringA("chart")] = 3;
  EXPECT_EQ(byName.size(), 2u);
  EXPECT_EQ(byName.begin()->first, "chart");
  EXPECT_EQ(byName.find(std::string_view("table"))->second, 2);
  EXPECT_TRUE(EqualNoCaseA()("Abc", "aBC"));
  EXPECT_FALSE(EqualNoCaseA()("Abc", "aBCd"));

  std::set<CString, LessW> exact{u"a", u"B", u"A"};
  EXPECT_EQ(exact.size(), 3u);
  EXPECT_EQ(*exact.begin(), u"A");
  EXPECT_TRUE(EqualW()(u"x", u"x"));
  EXPECT_FALSE(EqualW()(u"x", u"X"));
}

}  // namespace
