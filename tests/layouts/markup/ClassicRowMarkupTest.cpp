#include "layouts/markup/ClassicRowMarkup.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace layoutBuilder {
namespace {

struct RowCase {
  int row;
  int cell;
  const char16_t* expected;
};

// Every pair of kinds, with the brick name "menu"; the pairs without a piece
// (and kinds outside the table) give nothing.
const RowCase kRowCases[] = {
    {0, 0,
     u"<tr class=\"brenik-toprow header style1 brenik-b-menu\"><td class=\"brenik-cl\"><img "
     u"src=\"images/spacer.gif\"></td>"},
    {0, 3,
     u"<tr class=\"brenik-toprow header style2 brenik-b-menu\"><td class=\"brenik-cl\"><img "
     u"src=\"images/spacer.gif\"></td>"},
    {0, 1, u"<td class=\"brenik-cr\"><img src=\"images/spacer.gif\"></td></tr>"},
    {0, 2, u"<td class=\"brenik-cr alt\"><img src=\"images/spacer.gif\"></td></tr>"},
    {1, 0, u"<tr class=\"brenik-row style1 brenik-b-menu\"><td class=\"brenik-cl\"></td>"},
    {1, 3, u"<tr class=\"brenik-row style2 brenik-b-menu\"><td class=\"brenik-cl\"></td>"},
    {1, 1, u"<td class=\"brenik-cr\"></td></tr>"},
    {1, 2, u"<td class=\"brenik-cr alt\"></td></tr>"},
    {2, 0,
     u"<tr class=\"brenik-bottomrow style1 brenik-b-menu\"><td class=\"brenik-cl\"><img "
     u"src=\"images/spacer.gif\"></td>"},
    {2, 1, u"<td class=\"brenik-cr\"><img src=\"images/spacer.gif\"></td></tr>"},
    {2, 2, u"<td class=\"brenik-cr alt\"><img src=\"images/spacer.gif\"></td></tr>"},
    {2, 3, u""},
    {3, 0, u""},
    {-1, 1, u""},
    {1, 4, u""},
};

TEST(ClassicRowMarkupTest, EachRowAndCellKindGivesItsPiece) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " cell " << c.cell);
    EXPECT_EQ(GetClassicRowMarkup(c.row, c.cell, u"menu"), CString(c.expected));
  }
}

TEST(ClassicRowMarkupTest, BrickNameIsWrittenAsGivenAndNeverReadAsAFormat) {
  EXPECT_EQ(GetClassicRowMarkup(1, 0, u"a%sb%d"),
            CString(u"<tr class=\"brenik-row style1 brenik-b-a%sb%d\"><td class=\"brenik-cl\"></td>"));
  EXPECT_EQ(GetClassicRowMarkup(1, 0, u""), CString(u"<tr class=\"brenik-row style1 brenik-b-\"><td class=\"brenik-cl\"></td>"));
  // A closing piece has no place for the name: a name with a placeholder
  // leaves it unchanged.
  EXPECT_EQ(GetClassicRowMarkup(1, 2, u"%s"), CString(u"<td class=\"brenik-cr alt\"></td></tr>"));
}

// The pieces are filled into texts that grow with the name: no name is cut
// at a buffer's length.
TEST(ClassicRowMarkupTest, ALongBrickNameIsWrittenWhole) {
  CString name;
  for (int i = 0; i < 3000; ++i) name.AppendChar(static_cast<char16_t>(u'a' + i % 26));
  const CString piece = GetClassicRowMarkup(0, 3, name);
  EXPECT_EQ(piece, u"<tr class=\"brenik-toprow header style2 brenik-b-" + name +
                       u"\"><td class=\"brenik-cl\"><img src=\"images/spacer.gif\"></td>");
}

// The template workers of a build ask for pieces at once, the first of them
// filling the table; every answer must be whole.
TEST(ClassicRowMarkupTest, WorkersAskingAtOnceGetWholePieces) {
  constexpr int kWorkers = 8;
  std::vector<int> wrong(kWorkers, 0);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([w, &wrong] {
      const CString name = FormatString(u"brick%d", w);
      for (int i = 0; i < 500; ++i) {
        if (GetClassicRowMarkup(1, 3, name) !=
            u"<tr class=\"brenik-row style2 brenik-b-" + name + u"\"><td class=\"brenik-cl\"></td>")
          ++wrong[w];
        if (GetClassicRowMarkup(0, 2, name) != u"<td class=\"brenik-cr alt\"><img src=\"images/spacer.gif\"></td></tr>")
          ++wrong[w];
      }
    });
  }
  for (std::thread& t : workers) t.join();
  for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(wrong[w], 0) << "worker " << w;
}

}  // namespace
}  // namespace layoutBuilder
