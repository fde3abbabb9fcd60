#include "foundation/text/StringBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "tests/support/Growth.h"

namespace {

std::u16string Content(const CStringBuffer& b) {
  std::u16string s;
  b.ToStdString(s);
  return s;
}

// What a replace-all must produce: successive non-overlapping hits, left to right.
std::u16string NaiveReplaceAll(std::u16string text, const std::u16string& from, const std::u16string& to, int& count) {
  count = 0;
  std::u16string out;
  size_t p = 0;
  while (true) {
    size_t h = text.find(from, p);
    if (h == std::u16string::npos) break;
    out.append(text, p, h - p);
    out += to;
    p = h + from.size();
    ++count;
  }
  out.append(text, p);
  return out;
}

TEST(StringBufferTest, GrowsByStepOrShortfallWhileSmall) {
  CStringBuffer b(10);
  EXPECT_EQ(b.GetCapacity(), 10);
  b.Append(u"abcdefghijklmnopqrstuvwxy", 25);
  EXPECT_EQ(b.GetCapacity(), 25);  // shortfall 15 beats the step 10
  b.Append(u"123", 3);
  EXPECT_EQ(b.GetCapacity(), 35);  // the step 10 beats the shortfall 3
  EXPECT_EQ(Content(b), u"abcdefghijklmnopqrstuvwxy123");

  CStringBuffer fromText(CString(u"hello"));
  EXPECT_EQ(fromText.GetCapacity(), 1023);
  EXPECT_EQ(fromText.GetGrowthStep(), 1023);
  EXPECT_EQ(Content(fromText), u"hello");
}

TEST(StringBufferTest, LongAssemblyWithSmallStepGrowsGeometrically) {
  // With a fixed step of 16 a million appends would grow (and copy) the array
  // 62,500 times; growth by a quarter of the capacity keeps it to a few dozen.
  CStringBuffer b(16);
  int capacity = b.GetCapacity();
  int growths = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    b.AppendChar(static_cast<char16_t>(u'a' + i % 26));
    if (b.GetCapacity() != capacity) {
      EXPECT_GE(b.GetCapacity(), capacity + std::max(16, capacity / 4));
      ++growths;
      capacity = b.GetCapacity();
    }
  }
  EXPECT_EQ(b.GetLength(), 1'000'000);
  EXPECT_LT(growths, 80);
  EXPECT_EQ(*b.GetAt(999'999), u'a' + 999'999 % 26);
  EXPECT_EQ(*b.GetAt(1'000'000), 0);  // kept terminated
}

TEST(StringBufferTest, AppendForms) {
  CStringBuffer b(4);
  b.Append(u"abc", -1);
  b.Append(u"defgh", 2);
  b.Append(u"zzz", -2);  // neither -1 nor a count: nothing
  b.Append(nullptr, 5);
  b.AppendChar(u'!');
  b.AppendString(CString(u"\u00e9"));
  b += u"+";
  b += nullptr;
  EXPECT_EQ(Content(b), u"abcde!\u00e9+");

  CStringBuffer other(CString(u"0123456789"));
  b.Empty();
  b.AppendPart(other, 7, -1);
  b.AppendPart(other, 2, 3);
  b.AppendPart(other, 8, 50);   // clamped to the end
  b.AppendPart(other, 11, 1);   // start past the end: nothing
  b.AppendPart(other, -1, 2);   // negative start: nothing
  b.AppendPart(other, 10, 5);   // start at the end: nothing
  b.AppendBuffer(other);
  EXPECT_EQ(Content(b), u"78923489" u"0123456789");
}

TEST(StringBufferTest, AppendingOwnContentSurvivesGrowth) {
  CStringBuffer b(3);
  b.Append(u"abc", 3);
  b.Append(b.GetAt(0), 3);  // forces growth while reading the old array
  EXPECT_EQ(Content(b), u"abcabc");
  b.AppendBuffer(b);
  EXPECT_EQ(Content(b), u"abcabcabcabc");
  b.AppendPart(b, 9, -1);
  EXPECT_EQ(Content(b), u"abcabcabcabcabc");
}

TEST(StringBufferTest, ReplaceFollowsTheSpanRules) {
  struct Case {
    const char16_t* content;
    int start;
    int count;
    const char16_t* text;
    int n;
    const char16_t* expected;
  } cases[] = {
      {u"abc", 100, 2, u"xy", 2, u"abcxy"},   // start past the end appends, nothing padded
      {u"abc", 1, 5, u"Z", 1, u"aZ"},         // span past the end is cut
      {u"abc", 1, 1, u"XYZ", 3, u"aXYZc"},    // grows in the middle
      {u"abcdef", 1, 3, u"Z", 1, u"aZef"},    // shrinks in the middle
      {u"abc", -4, 1, u"Q", 1, u"Qbc"},       // negative start counts as 0
      {u"abc", 1, -3, u"Q", 1, u"aQbc"},      // negative count counts as 0
      {u"abc", 1, 1, nullptr, 4, u"ac"},      // null text inserts nothing
      {u"abc", 1, 1, u"QQ", -1, u"ac"},       // negative n inserts nothing
      {u"abc", 3, 0, u"d", 1, u"abcd"},
      {u"abc", 0, 3, u"", 0, u""},
      {u"abc", 1, 2147483647, u"x", 1, u"ax"},  // no overflow in start + count
  };
  for (const auto& c : cases) {
    for (int capacity : {1, 64}) {  // through growth and in place
      CStringBuffer b(capacity);
      b.Append(c.content, -1);
      b.Replace(c.start, c.count, c.text, c.n);
      EXPECT_EQ(Content(b), c.expected) << "start " << c.start << " count " << c.count << " capacity " << capacity;
      EXPECT_EQ(*b.GetAt(b.GetLength()), 0);
    }
  }
  CStringBuffer b(CString(u"ace"));
  b.Insert(1, u"b", 1);
  b.Insert(3, u"d", 1);
  EXPECT_EQ(Content(b), u"abcde");
}

TEST(StringBufferTest, ReplaceWithOwnContentAsSource) {
  for (int capacity : {5, 64}) {
    CStringBuffer b(capacity);
    b.Append(u"12345", 5);
    b.Replace(0, 1, b.GetAt(2), 3);  // source lies in the tail that moves
    EXPECT_EQ(Content(b), u"3452345") << capacity;
  }
}

TEST(StringBufferTest, DeleteAndGetAtRejectIndexesOutsideTheContent) {
  CStringBuffer b(CString(u"abcdef"));
  b.Delete(-1, 2);
  b.Delete(6, 1);
  b.Delete(2, 0);
  b.Delete(2, -3);
  EXPECT_EQ(Content(b), u"abcdef");
  b.Delete(4, 100);
  EXPECT_EQ(Content(b), u"abcd");
  b.Delete(1, 2);
  EXPECT_EQ(Content(b), u"ad");

  EXPECT_EQ(b.GetAt(-1), nullptr);
  EXPECT_EQ(b.GetAt(3), nullptr);
  ASSERT_NE(b.GetAt(2), nullptr);
  EXPECT_EQ(*b.GetAt(2), 0);
  EXPECT_EQ(std::u16string(b.GetAt(0)), u"ad");
}

TEST(StringBufferTest, FindAndFindNoCase) {
  CStringBuffer b(CString(u"abcABCabc"));
  EXPECT_EQ(b.Find(u"bc"), 1);
  EXPECT_EQ(b.Find(u"bc", 2), 7);
  EXPECT_EQ(b.Find(u"BC", 0), 4);
  EXPECT_EQ(b.Find(u"bc", 8), -1);
  EXPECT_EQ(b.Find(u"bc", 9), -1);
  EXPECT_EQ(b.Find(u"bc", 10), -1);
  EXPECT_EQ(b.Find(u"bc", -1), -1);
  EXPECT_EQ(b.Find(u""), -1);
  EXPECT_EQ(b.FindNoCase(u"BC"), 1);
  EXPECT_EQ(b.FindNoCase(u"BC", 2), 4);
  EXPECT_EQ(b.FindNoCase(u"ABC", 6), 6);  // ends with the last character
  EXPECT_EQ(b.FindNoCase(u"", 0), -1);
  EXPECT_EQ(b.FindNoCase(u"x", 100), -1);

  CStringBuffer small(CString(u"abc"));
  EXPECT_EQ(small.FindNoCase(u"BC", 0), 1);
  CStringBuffer accents(CString(u"stra\u00dfe \u00c9T\u00c9"));
  EXPECT_EQ(accents.FindNoCase(u"\u00e9t\u00e9"), 7);
}

TEST(StringBufferTest, ReplaceAllKeepsTheSingleScanSemantics) {
  struct Case {
    const char16_t* content;
    const char16_t* from;
    const char16_t* to;
    const char16_t* expected;
    int count;
  } cases[] = {
      {u"aaaa", u"aa", u"a", u"aa", 2},
      {u"x", u"x", u"xx", u"xx", 1},
      {u"abc", u"", u"z", u"abc", 0},
      {u"", u"a", u"b", u"", 0},
      {u"abab", u"ab", u"", u"", 2},
      {u"aaa", u"aa", u"b", u"ba", 1},
      {u"a.b.c", u".", u"::", u"a::b::c", 2},
      {u"no hit", u"zz", u"y", u"no hit", 0},
  };
  for (const auto& c : cases) {
    for (int capacity : {1, 256}) {  // growing into a new array and within the old one
      CStringBuffer b(capacity);
      b.Append(c.content, -1);
      EXPECT_EQ(b.ReplaceAll(c.from, c.to), c.count) << capacity;
      EXPECT_EQ(Content(b), c.expected) << capacity;
    }
  }
  CStringBuffer b(CString(u"Hello HELLO hello"));
  EXPECT_EQ(b.ReplaceAllNoCase(u"hello", u"bye"), 3);
  EXPECT_EQ(Content(b), u"bye bye bye");
}

TEST(StringBufferTest, ReplaceAllMatchesNaiveReplacementOnRandomTexts) {
  std::mt19937 rng(7);
  auto randomText = [&](int maxLength) {
    std::u16string s;
    int n = std::uniform_int_distribution<int>(0, maxLength)(rng);
    for (int i = 0; i < n; ++i) s += static_cast<char16_t>(u'a' + std::uniform_int_distribution<int>(0, 2)(rng));
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    std::u16string text = randomText(40);
    std::u16string from = randomText(4);
    std::u16string to = randomText(5);
    if (from.empty()) continue;
    int expectedCount = 0;
    std::u16string expected = NaiveReplaceAll(text, from, to, expectedCount);
    for (int capacity : {0, 20, 200}) {
      CStringBuffer b(capacity);
      b.Append(text.data(), static_cast<int>(text.size()));
      ASSERT_EQ(b.ReplaceAll(from, to), expectedCount);
      ASSERT_EQ(Content(b), expected);
    }
  }
}

TEST(StringBufferTest, ReplaceAllWithViewsOfItsOwnContent) {
  CStringBuffer b(CString(u"ab-ab-ab"));
  // The sought and replacement texts both point into the content that changes.
  EXPECT_EQ(b.ReplaceAll(b.View().substr(0, 2), b.View().substr(0, 3)), 3);
  EXPECT_EQ(Content(b), u"ab--ab--ab-");
}

TEST(StringBufferTest, ReplaceAllIsLinearInTheNumberOfHits) {
  // Shifting the tail once per hit makes many hits quadratic; one pass is
  // linear whether the text grows, shrinks or keeps its length.
  EXPECT_TRUE(testing_support::GrowsLinearly(
      [](int n) {
        std::u16string text;
        for (int i = 0; i < n; ++i) text += u"ab#x";
        auto grow = std::make_shared<CStringBuffer>(CString(text));
        auto shrink = std::make_shared<CStringBuffer>(*grow);
        return [grow, shrink, n] {
          EXPECT_EQ(grow->ReplaceAll(u"#", u"[#]"), n);
          EXPECT_EQ(shrink->ReplaceAll(u"b#", u""), n);
          EXPECT_EQ(grow->ReplaceAll(u"[#]", u"%"), n);  // same length, in place
          EXPECT_EQ(grow->GetLength(), 4 * n);
          EXPECT_EQ(std::u16string(grow->View().substr(0, 8)), u"ab%xab%x");
          EXPECT_EQ(shrink->GetLength(), 2 * n);
          EXPECT_EQ(std::u16string(shrink->View().substr(0, 4)), u"axax");
        };
      },
      100'000));
}

TEST(StringBufferTest, TrimRightDropsBlanksTabsAndLineBreaks) {
  CStringBuffer b(CString(u"ab \t\r\n"));
  EXPECT_EQ(Content(b.TrimRight()), u"ab");
  CStringBuffer blank(CString(u" \n"));
  EXPECT_EQ(Content(blank.TrimRight()), u"");
  CStringBuffer inner(CString(u" a b"));
  EXPECT_EQ(Content(inner.TrimRight()), u" a b");
}

TEST(StringBufferTest, CopiesAndMoves) {
  CStringBuffer one(CString(u"q"));
  CStringBuffer copy(one);
  EXPECT_EQ(copy.GetGrowthStep(), 1023);
  EXPECT_EQ(copy.Find(u"q"), 0);
  EXPECT_EQ(Content(copy), u"q");

  CStringBuffer target(2);
  target.Append(u"old text", -1);
  target = one;
  EXPECT_EQ(Content(target), u"q");
  target = target;  // self-assignment keeps the content
  EXPECT_EQ(Content(target), u"q");

  CStringBuffer moved(std::move(copy));
  EXPECT_EQ(Content(moved), u"q");
  // A moved-from buffer is empty and usable again.
  EXPECT_EQ(copy.GetLength(), 0);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(copy.Find(u"q"), -1);
  copy.Append(u"again", -1);
  copy.Replace(0, 1, u"A", 1);
  EXPECT_EQ(Content(copy), u"Again");
}

TEST(StringBufferTest, CopyToStopsAtTheFirstNul) {
  CStringBuffer b(8);
  b.Append(u"ab\0cd", 5);
  CString s;
  b.CopyTo(s);
  EXPECT_EQ(s, u"ab");
  std::u16string all;
  b.ToStdString(all);
  EXPECT_EQ(all, std::u16string(u"ab\0cd", 5));
}

}  // namespace
