#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "html/HtmlSelection.h"
#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::ReadFixture;
using html_test::U8;

// Pages whose tags with a class attribute are already written the way the
// parser writes them, and whose template tags are normalized.
const char* const kNormalizedPages[] = {
    "conditional.htm", "script.htm",         "lists.htm",          "table.htm",
    "template.htm",    "selection-tags.htm", "selection-comments.htm", "unicode.htm",
};

TEST(CorpusTest, NormalizedPagesPrintBackByteForByte) {
  for (const char* name : kNormalizedPages) {
    std::string bytes = testing_support::ReadBytes(testing_support::TestDir() / "html/fixtures/pages" / name);
    CString page = FromUtf8String(bytes);
    Map map(page);
    EXPECT_EQ(ToUtf8String(map.GetText()), bytes) << name;
    MapWithBuffer separate(page);
    EXPECT_EQ(ToUtf8String(separate.GetText()), bytes) << name;
    // Every character of the page is in exactly one parsed element.
    CString covered;
    for (Position p = map.Begin(); !p.IsEnd(); p = p.Next()) {
      ASSERT_FALSE(p->IsDynamic()) << name;
      EXPECT_EQ(map.GetSourceOffset(p), covered.GetLength()) << name;
      covered.Append(p->GetTextStart(), p->GetLength());
    }
    EXPECT_EQ(covered, page) << name;
  }
}

TEST(CorpusTest, TagsWithAClassAreRebuiltWhenNotNormalized) {
  CString page = ReadFixture("pages/unnormalized.htm");
  Map map(page);
  EXPECT_TRUE(testing_support::MatchesGolden(U8(map.GetText()), "html/fixtures/golden/unnormalized.rebuilt.htm"));
  // The rebuilt page is normalized: it prints back as it is.
  Map again(map.GetText());
  EXPECT_EQ(U8(again.GetText()), U8(map.GetText()));
  EXPECT_EQ(again.GetCrc(), map.GetCrc());
}

TEST(CorpusTest, ChecksumsMatchTheGoldenList) {
  std::string list;
  for (const char* name : kNormalizedPages) {
    Map map(ReadFixture(std::string("pages/") + name));
    char line[128];
    std::snprintf(line, sizeof line, "%s\t%08x\n", name, static_cast<unsigned>(map.GetCrc()));
    list += line;
  }
  EXPECT_TRUE(testing_support::MatchesGolden(list, "html/fixtures/golden/checksums.txt"));
}

TEST(CorpusTest, IndentedRenderingMatchesGoldenFiles) {
  for (const char* name : kNormalizedPages) {
    Map map(ReadFixture(std::string("pages/") + name));
    std::string golden = "html/fixtures/golden/" + std::filesystem::path(name).stem().string() + ".formatted.htm";
    EXPECT_TRUE(testing_support::MatchesGolden(U8(map.GetFormattedText(2)), golden)) << name;
  }
}

TEST(CorpusTest, SelectionMarkersRoundTripOnEveryPage) {
  for (const char* name : kNormalizedPages) {
    CString page = ReadFixture(std::string("pages/") + name);
    // The selection runs from a tag in the middle of the page to a tag three
    // quarters down (offsets count UTF-16 units).
    std::vector<int> tagOffsets;
    Map parsed(page);
    for (Position p = parsed.Begin(); !p.IsEnd(); p = p.Next()) {
      Tag* tag = p->AsTag();
      if (tag && !tag->IsSelectionMarker() && tag->GetName() != u"SCRIPT" && tag->GetName() != u"STYLE") {
        tagOffsets.push_back(parsed.GetSourceOffset(p));
      }
    }
    auto firstFrom = [&](int at) {
      for (int o : tagOffsets) {
        if (o >= at) return o;
      }
      return tagOffsets.back();
    };
    int start = firstFrom(page.GetLength() / 2);
    int end = firstFrom(std::max(page.GetLength() * 3 / 4, start + 1));
    ASSERT_LT(start, end) << name;
    for (int form : {0, 1}) {
      if (page.Find(StartMarkerName()) >= 0) continue;  // the page carries a selection of its own
      HtmlSelection placed(form, InsertSelectionMarkers(HtmlSelection(form, page, start, end)), -1, -1);
      ASSERT_TRUE(placed.HasRange()) << name;
      CString selected = placed.GetSelectedText();
      placed.RemoveMarkers();
      EXPECT_EQ(U8(placed.GetText()), U8(page)) << name;
      EXPECT_EQ(placed.GetStart(), start) << name;
      CString asked = page.Mid(start, end - start);
      ASSERT_EQ(U8(asked.Left(selected.GetLength())), U8(selected)) << name;
      EXPECT_EQ(asked.Mid(selected.GetLength()).Trim().GetLength(), 0) << name;
    }
  }
}

}  // namespace
