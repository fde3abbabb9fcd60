// The values of a table's SQL parameters: kept in the query context under the
// exact parameter text, and saved with the project file.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "tests/project/road/ShopSample.h"

namespace {

using roadtest::ShopSampleTest;

TableInfo Orders(project::Workspace& workspace) {
  auto it = workspace.GetTables()->GetTables().Find(u"orders");
  EXPECT_TRUE(it.IsValid());
  return TableInfo(it.GetNode(), &workspace);
}

TEST_F(ShopSampleTest, ParameterValuesAreKeptExactlyAndSurviveSaveAndReopen) {
  {
    project::Workspace& workspace = Open();
    TableInfo orders = Orders(workspace);
    EXPECT_FALSE(orders.HasParameterValue(u":id"));
    EXPECT_EQ(orders.GetParameterValue(u":id"), CString());
    orders.SetParameterValue(u":id", u"1");
    orders.SetParameterValue(u":{city name}", u"S\u00e3o Paulo & <Rio>");
    orders.SetParameterValue(u":id", u"42");  // a second value replaces the first
    EXPECT_TRUE(orders.HasParameterValue(u":id"));
    EXPECT_FALSE(orders.HasParameterValue(u":ID")) << "parameters are told apart by case";
    EXPECT_EQ(orders.GetQueryContext().Count(), 2);
    ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
    ASSERT_TRUE(holder.CloseProject(true, nullptr));
  }
  project::Workspace& reopened = Open();
  TableInfo orders = Orders(reopened);
  EXPECT_EQ(orders.GetParameterValue(u":id"), CString(u"42"));
  EXPECT_EQ(orders.GetParameterValue(u":{city name}"), CString(u"S\u00e3o Paulo & <Rio>"));
  EXPECT_EQ(orders.GetQueryContext().Count(), 2);
}

}  // namespace
