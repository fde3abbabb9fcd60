#include "layouts/editor/LayoutCaret.h"

#include <gtest/gtest.h>

#include <string>

#include "layouts/model/Layout.h"
#include "tests/support/Growth.h"
#include "tests/support/TestSupport.h"

namespace {

using layoutEditor::LayoutCaret;
using layoutEditor::LayoutLines;

CString Fixture(const char* name) {
  return FromUtf8String(testing_support::ReadBytes(testing_support::TestDir() / "layouts/editor/fixtures" / name));
}

// The position of the start of a line (lines end with CR LF in the fixtures).
int StartOfLine(const CString& text, int line) {
  int position = 0;
  for (int i = 0; i < line; ++i) position = text.Find(u'\n', position) + 1;
  return position;
}

std::string Show(const LayoutEditorSelection& s) {
  return "{" + ToUtf8String(s.block) + ", " + ToUtf8String(s.container) + ", " + ToUtf8String(s.brick) + ", " +
         std::to_string(s.number) + "}";
}

TEST(LayoutCaretTest, CaretReportsOfEveryKindOfLine) {
  const CString text = Fixture("nested.ly");
  struct Case {
    int line;
    const char16_t* block;
    const char16_t* container;
    const char16_t* brick;
  };
  const Case cases[] = {
      {0, u"", u"", u""},                  // a parameter line
      {1, u"top", u"", u""},               // the block's own line
      {2, u"top", u"grid", u""},           // a begincontainer line names its container
      {3, u"top", u"grid", u"logo-1"},
      {4, u"top", u"grid", u"menu-1"},
      {5, u"top", u"inner", u""},
      {6, u"top", u"inner", u"menu-2"},    // counted from the outermost container
      {7, u"top", u"grid", u""},           // an endcontainer line names the container around
      {8, u"top", u"grid", u"menu-3"},     // nested containers' bricks count too
      {9, u"top", u"", u""},               // the end of a top-level container
      {10, u"top", u"grid_1", u""},        // the second top-level grid
      {11, u"top", u"grid_1", u"search-1"},
      {12, u"top", u"grid_2", u""},        // a grid nested in the second grid
      {13, u"top", u"grid_2", u"menu-1"},  // counted within its own outermost container
      {16, u"top", u"", u""},              // an endblock line names the block it ends
      {17, u"", u"", u""},                 // between blocks
      {18, u"", u"", u"stray"},            // outside every container: the plain name
      {20, u"center", u"main", u""},
      {21, u"center", u"main", u"grid-1"},
      {23, u"center", u"", u"outside"},
      {24, u"center", u"", u""},
  };
  for (const Case& c : cases) {
    LayoutEditorSelection got = LayoutCaret::BuildSelection(text, StartOfLine(text, c.line));
    LayoutEditorSelection want(c.block, c.container, c.brick);
    want.number = 2;
    EXPECT_EQ(got, want) << "line " << c.line << ": " << Show(got);
  }
  // A selection that starts in the middle of a line reports that line.
  EXPECT_EQ(LayoutCaret::BuildSelection(text, StartOfLine(text, 8) + 4).brick, u"menu-3");
  // Lone carriage returns count as line breaks but do not split lines: a
  // caret line past the last line reports nothing but the version.
  const CString lone = u"@version=3\r\r\rbrick x";
  LayoutEditorSelection past = LayoutCaret::BuildSelection(lone, lone.GetLength());
  LayoutEditorSelection versionOnly(u"", u"", u"");
  versionOnly.number = 3;
  EXPECT_EQ(past, versionOnly);
}

TEST(LayoutCaretTest, BootstrapLayoutsReportPlainBrickNames) {
  const CString text =
      u"@version = 3\nbeginblock top\nbegincontainer row menubar\nbrick menu\nbrick menu\nendcontainer\nendblock\n";
  LayoutEditorSelection got = LayoutCaret::BuildSelection(text, StartOfLine(text, 4));
  EXPECT_EQ(got.number, 3);
  EXPECT_EQ(got.brick, u"menu");
  EXPECT_EQ(got.container, u"menubar");
  EXPECT_EQ(got.block, u"top");
}

TEST(LayoutCaretTest, DescriptionVersion) {
  struct Case {
    const char16_t* text;
    int version;
  };
  const Case cases[] = {
      {u"", 2},
      {u"beginblock top\nendblock", 2},
      {u"@version=0", 2},  // 0 decides nothing
      {u"@version=3", 3},
      {u"@version = 3", 3},
      {u"@version==\t1\r\n", 1},
      {u"@template=x\n@version=abc\n@version=3", 3},  // no digits: the next line decides
      {u"@version=0\n@version=1\n@version=3", 1},     // the first other than 0 wins
      {u"# @version=3 in a comment", 3},              // wherever the word stands
      {u"@version=-1", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutCaret::FindDescriptionVersion(LayoutLines(CString(c.text))), c.version)
        << ToUtf8String(CString(c.text));
  }
}

TEST(LayoutCaretTest, CaretLineCountsEachKindOfLineBreakOnce) {
  struct Case {
    const char16_t* text;
    int position;
    int line;
  };
  const Case cases[] = {
      {u"ab", 1, 0},        {u"a\nb", 2, 1},     {u"a\r\nb", 3, 1},   {u"a\n\rb", 3, 1},
      {u"a\r\rb", 3, 2},    {u"a\n\nb", 3, 2},   {u"a\rb", 2, 1},     {u"a\r\n\r\nb", 5, 2},
      {u"a\r\nb", 2, 1},  // between the two characters of a pair
      {u"a\nb", 99, 1},   // a position past the end counts the whole text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutCaret::CaretLine(CString(c.text), c.position), c.line) << ToUtf8String(CString(c.text));
  }
}

TEST(LayoutCaretTest, EnclosingContainerSkipsUnnamedContainersAndUnmatchedEnds) {
  const LayoutLines lines(std::vector<CString>{
      u"beginblock top",                   // 0
      u"begincontainer horizontal outer",  // 1
      u"begincontainer style=2",           // 2 no name: passed over
      u"brick menu",                       // 3
      u"endcontainer",                     // 4
      u"endcontainer",                     // 5
      u"endcontainer",                     // 6 no container to end
      u"brick stray",                      // 7
      u"begincontainer vertical later",    // 8
      u"brick x",                          // 9
  });
  struct Case {
    int line;
    int containerLine;
    const char16_t* name;
  };
  for (Case c : {Case{0, -1, u""}, Case{1, 1, u"outer"}, Case{2, 1, u"outer"}, Case{3, 1, u"outer"},
                 Case{4, 1, u"outer"}, Case{5, -1, u""}, Case{6, -1, u""}, Case{7, -1, u""}, Case{9, 8, u"later"}}) {
    int line = c.line;
    EXPECT_EQ(LayoutCaret::FindEnclosingContainer(lines, line), c.name) << c.line;
    EXPECT_EQ(line, c.containerLine) << c.line;
  }
  EXPECT_EQ(LayoutCaret::GetContainerId(lines, 8), u"later");
  EXPECT_EQ(LayoutCaret::GetBrickOrdinal(lines, 1, 3, u"menu"), 1);
}

// Identifiers are the names the model's MakeUniqueName would give the
// containers one after another, including names that look like suffixed ones.
TEST(LayoutCaretTest, ContainerIdentifiersFollowTheUniqueNameRule) {
  const char16_t* names[] = {u"grid", u"grid_1", u"grid", u"grid", u"x", u"grid_2", u"grid"};
  std::vector<CString> text{u"beginblock top"};
  std::vector<int> containerLines;
  for (const char16_t* name : names) {
    containerLines.push_back(static_cast<int>(text.size()));
    text.push_back(CString(u"begincontainer vertical ") + name);
    text.push_back(u"endcontainer");
  }
  text.push_back(u"endblock");
  const LayoutLines lines(text);
  std::set<CString> used;
  for (size_t i = 0; i < containerLines.size(); ++i) {
    CString expected = layoutBuilder::MakeUniqueName(used, names[i]);
    EXPECT_EQ(LayoutCaret::GetContainerId(lines, containerLines[i]), expected) << i;
    auto [name, occurrence] = LayoutCaret::ResolveContainerId(lines, expected);
    EXPECT_EQ(name, names[i]) << i;
  }
  EXPECT_EQ(LayoutCaret::GetContainerId(lines, containerLines[5]), u"grid_2_1");
  EXPECT_EQ(LayoutCaret::GetContainerId(lines, containerLines[6]), u"grid_4");
}

TEST(LayoutCaretTest, ContainerIdentifiersResolveBackToNameAndOccurrence) {
  const LayoutLines lines(Fixture("nested.ly"));
  struct Case {
    const char16_t* id;
    const char16_t* name;
    int occurrence;
  };
  // From the last line the scan meets the top-level containers only.
  for (Case c : {Case{u"grid", u"grid", 1}, Case{u"grid_1", u"grid", 2}, Case{u"main", u"main", 1},
                 Case{u"inner", u"inner", 1}, Case{u"nothing", u"nothing", 1}}) {
    auto [name, occurrence] = LayoutCaret::ResolveContainerId(lines, c.id);
    EXPECT_EQ(name, c.name) << ToUtf8String(CString(c.id));
    EXPECT_EQ(occurrence, c.occurrence) << ToUtf8String(CString(c.id));
  }
}

TEST(LayoutCaretTest, ElementRangesSelectWholeLines) {
  const CString text = Fixture("nested.ly");
  struct Case {
    const char16_t* block;
    const char16_t* container;
    const char16_t* brick;
    int ordinal;
    bool found;
    int first;
    int last;
  };
  const Case cases[] = {
      {u"top", u"grid", u"", 2, true, 2, 9},
      {u"top", u"grid_1", u"", 2, true, 10, 15},  // the second top-level grid
      {u"top", u"inner", u"menu", 2, true, 6, 6},
      {u"top", u"grid", u"menu", 3, true, 8, 8},
      // A brick the container does not hold: from the outermost container's
      // first line to the named container's last line.
      {u"top", u"inner", u"search", 1, true, 2, 7},
      {u"top", u"inner", u"menu", 9, true, 2, 7},
      {u"center", u"main", u"grid", 1, true, 21, 21},
      // A block without its line, no container, or a container outside the block.
      {u"bottom", u"grid", u"", 2, false, 0, 0},
      {u"top", u"", u"logo", 1, false, 0, 0},
      {u"top", u"main", u"", 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    LayoutEditorSelection selection(c.block, c.container, c.brick);
    selection.number = c.ordinal;
    LayoutCaret::ElementRange range;
    bool found = LayoutCaret::FindElementRange(text, selection, &range);
    std::string what = Show(selection);
    ASSERT_EQ(found, c.found) << what;
    if (!found) continue;
    EXPECT_EQ(range.firstLine, c.first) << what;
    EXPECT_EQ(range.lastLine, c.last) << what;
    EXPECT_EQ(range.start, StartOfLine(text, c.first)) << what;
    // The end is that of the last line, its carriage return included.
    EXPECT_EQ(range.end, StartOfLine(text, c.last + 1) - 1) << what;
  }
}

// Every caret report names an element that can be found again: its lines
// hold the caret's line.
TEST(LayoutCaretTest, CaretReportsFindTheirElementAgain) {
  const CString text = Fixture("roundtrip.ly");
  const LayoutLines lines(text);
  int checked = 0;
  for (int line = 0; line < lines.Count(); ++line) {
    LayoutEditorSelection report = LayoutCaret::BuildSelection(text, StartOfLine(text, line));
    if (report.container.IsEmpty()) continue;
    LayoutEditorSelection wanted(report.block, report.container, CString());
    int dash = report.brick.ReverseFind(u'-');
    if (dash > 0) {
      wanted.brick = report.brick.Left(dash);
      wanted.number = std::stoi(ToUtf8String(report.brick.Mid(dash + 1)));
    }
    LayoutCaret::ElementRange range;
    ASSERT_TRUE(LayoutCaret::FindElementRange(text, wanted, &range)) << "line " << line << ": " << Show(report);
    if (!wanted.brick.IsEmpty()) {
      EXPECT_EQ(range.firstLine, line) << Show(report);
      EXPECT_EQ(range.lastLine, line) << Show(report);
    } else {
      EXPECT_LE(range.firstLine, line) << Show(report);
      EXPECT_GE(range.lastLine, line) << Show(report);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 14);
}

// Lines of any length are read whole.
TEST(LayoutCaretTest, LongLinesAreReadWhole) {
  CString longName(u'x', 5000);
  CString text = u"beginblock top\nbegincontainer vertical " + longName + u"\nbrick " + longName + u"\nendcontainer\nendblock";
  LayoutEditorSelection got = LayoutCaret::BuildSelection(text, StartOfLine(text, 2));
  EXPECT_EQ(got.container, longName);
  EXPECT_EQ(got.brick, longName + u"-1");
}

// A report at the end of a description with many top-level containers, and
// the search for the last of them, stay linear in the text.
TEST(LayoutCaretTest, LookupsGrowLinearlyWithTheText) {
  auto description = [](int containers) {
    CString text = u"@version=2\nbeginblock top\n";
    for (int i = 0; i < containers; ++i) {
      text += u"begincontainer horizontal grid\nbrick menu\n\n\nbrick search\nendcontainer\n\n";
    }
    return text + u"endblock\n";
  };
  EXPECT_TRUE(testing_support::GrowsLinearly(
      [&](int n) {
        auto text = std::make_shared<CString>(description(n));
        // On the last container's last brick: its identifier counts every
        // container above it.
        int caret = static_cast<int>(text->str().rfind(u"brick search"));
        CString id = u"grid_" + FromUtf8String(std::to_string(n - 1));
        return [text, caret, id] {
          LayoutEditorSelection s = LayoutCaret::BuildSelection(*text, caret);
          ASSERT_EQ(s.container, id);
          ASSERT_EQ(s.brick, u"search-1");
        };
      },
      200));
  EXPECT_TRUE(testing_support::GrowsLinearly(
      [&](int n) {
        auto text = std::make_shared<CString>(description(n));
        CString last = u"grid_" + FromUtf8String(std::to_string(n - 1));
        return [text, last] {
          LayoutEditorSelection wanted(u"top", last, u"search");
          wanted.number = 1;
          LayoutCaret::ElementRange range;
          ASSERT_TRUE(LayoutCaret::FindElementRange(*text, wanted, &range));
        };
      },
      200));
}

}  // namespace
