// The wizard pages' rules over a table's settings: scrolling against the
// grid layout, the SQL query page's check, the gallery mode's position and
// the owner fields offered.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/tables/WizardPageRules.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

class WizardPageRulesTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override { LoadFixture("all_kinds.zavk"); }
  TableInfo Orders() { return Table(u"orders"); }
};

TEST_F(WizardPageRulesTest, ScrollingAndResizingAreStoredOnlyForTheGridsThatAllowThem) {
  TableInfo orders = Orders();
  struct Case {
    bool scroll, resize;
    int grid;
    bool storedScroll, storedResize, shownResize;
  };
  const Case cases[] = {
      {true, true, 0, true, true, true},     {true, true, 3, true, true, true},
      {true, true, 1, false, false, false},  {true, true, 2, false, false, false},
      {false, true, 0, false, true, true},   {true, false, 3, true, false, false},
      {true, true, -1, false, false, false},
  };
  for (const Case& c : cases) {
    StoreListScrolling(orders, c.scroll, c.resize, c.grid);
    EXPECT_EQ(orders.GetListScroll(), c.storedScroll) << c.grid;
    EXPECT_EQ(orders.GetResizeColumns(), c.storedResize) << c.grid;
    EXPECT_EQ(ShowsResizeColumnsTicked(orders, c.grid), c.shownResize) << c.grid;
  }
  // A stored tick shows unticked under the vertical grid only.
  orders.SetResizeColumns(true);
  EXPECT_FALSE(ShowsResizeColumnsTicked(orders, 1));
  EXPECT_TRUE(ShowsResizeColumnsTicked(orders, 2));
}

TEST_F(WizardPageRulesTest, TheQueryIsCheckedAgainUnlessItIsUnchangedAndVerified) {
  TableInfo orders = Orders();
  const CString stored = orders.GetSQL();
  ASSERT_FALSE(stored.IsEmpty());
  struct Case {
    const char16_t* edited;  // null: the stored text
    bool verified;
    UINT limit;
    bool check;
  };
  const Case cases[] = {{nullptr, true, 50, false},
                        {nullptr, false, 0, true},
                        {u"select * from orders where 1=1", true, 10, true},
                        {u"", true, 10, true}};
  for (const Case& c : cases) {
    orders.SetSQL(stored);
    orders.SetQueryVerified(c.verified);
    const CString edited = c.edited ? CString(c.edited) : stored;
    EXPECT_EQ(LeaveSqlQueryPage(orders, edited, c.limit), c.check);
    EXPECT_EQ(orders.GetLimitRecords(), c.limit);
    EXPECT_EQ(orders.GetRowsToFetch(), c.limit == 0 ? 200u : c.limit);
    EXPECT_EQ(orders.GetSQL(), edited);
    EXPECT_EQ(orders.GetQueryVerified(), !c.check);
  }
}

TEST_F(WizardPageRulesTest, GalleryModesAndOwnerFieldsConvertBothWays) {
  TableInfo orders = Orders();
  EXPECT_EQ(GalleryModeToPosition(orders.GetGalleryMode()), 1) << "the default 2 shows the second option";
  for (int position : {0, 1, 2}) EXPECT_EQ(GalleryModeToPosition(PositionToGalleryMode(position)), position);

  const std::vector<CString> offered{u"OwnerID", u"CreatedBy"};
  EXPECT_EQ(SelectOfferedField(u"OwnerID", offered), CString(u"OwnerID"));
  EXPECT_EQ(SelectOfferedField(u"ownerid", offered), CString());
  EXPECT_EQ(SelectOfferedField(u"gone", offered), CString());
  EXPECT_EQ(SelectOfferedField(u"", offered), CString());
}

}  // namespace
