// The designer's field exporter: descriptions of plain, report and dashboard
// fields with their search options and filter settings, and the requests it
// serves.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/designer/FieldsFetcher.h"
#include "project/items/BuilderStorage.h"
#include "tests/builder/designer/FetcherProject.h"

namespace {

class FieldsFetcherTest : public fetchertests::FetcherProjectTest {};
using nlohmann::json;

json FieldOf(const json& fields, const std::string& name) {
  for (const json& field : fields) {
    if (field["name"] == name) return field;
  }
  return nullptr;
}

json AllOperatorsSorted() {
  std::vector<std::string> all;
  for (const CString& label : CField::GetSearchOperators()) all.push_back(ToUtf8String(label));
  std::sort(all.begin(), all.end());
  return all;
}

TEST_F(FieldsFetcherTest, FieldDescriptionsCarryWhatTheDesignerReads) {
  FieldsFetcher fetcher(workspace.get());
  const json orders = fetcher.ExportFields(u"orders");
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[0]["name"], "OrderID");
  EXPECT_EQ(orders[0]["autoinc"], true);
  EXPECT_EQ(orders[0]["type"], 3);

  const json date = orders[1];
  // Without the flag there is no member at all.
  EXPECT_FALSE(date.contains("autoinc"));
  EXPECT_EQ(date["goodFieldName"], "Order_Date");
  EXPECT_EQ(date["searchOptions"], json({"Between", "Equals", "More than"}));
  EXPECT_EQ(date["defaultSearchOption"], "Between");
  const json& filter = date["pFilterFormatObj"];
  EXPECT_EQ(filter["strFilterFormat"], "Interval list");
  EXPECT_EQ(filter["nFilterTotals"], 2);
  EXPECT_EQ(filter["bDescendingOrder"], true);
  EXPECT_EQ(filter["strMultilangCheckedMessage"], json({{"type", 1}, {"label", "LBL_YES"}}));
  EXPECT_EQ(filter["strMultilangUncheckedMessage"], json({{"type", 0}, {"text", "No"}}));
  EXPECT_FALSE(filter.contains("nFilterBy"));
  ASSERT_EQ(filter["arrFilterIntervals"].size(), 1u);
  const json& interval = filter["arrFilterIntervals"][0];
  EXPECT_EQ(interval["strLowerLimit"], "2020-01-01");
  EXPECT_EQ(interval["nLowerLimitType"], 2);
  EXPECT_EQ(interval["nUpperLimitType"], 1);
  EXPECT_EQ(interval["strMutilangIntervalText"], json({{"type", 0}, {"text", "Année 2020"}}));
  EXPECT_EQ(interval["bCaseInsensitiveFiltering"], true);
  EXPECT_EQ(interval.size(), 10u);
  EXPECT_EQ(filter.size(), 16u);

  // Every operator chosen, none stored: all of them, in text order.
  EXPECT_EQ(orders[2]["searchOptions"], AllOperatorsSorted());
  EXPECT_EQ(orders[2]["strParentFilter"], "OrderID");
  // Filter settings never written read as the declared ones.
  const json& unwritten = orders[0]["pFilterFormatObj"];
  EXPECT_EQ(unwritten["arrFilterIntervals"], json::array());
  EXPECT_EQ(unwritten["strFilterFormat"], "Values list");
  EXPECT_EQ(unwritten["nFirstVisibleItems"], 10);
  EXPECT_EQ(unwritten["strMultilangCheckedMessage"], json({{"type", 0}, {"text", "Checked"}}));
  for (const json& field : orders) EXPECT_FALSE(field.contains("bSum"));

  // Report fields carry their totals.
  const json total = FieldOf(fetcher.ExportFields(u"Sales report"), "Total");
  EXPECT_EQ(total["bSum"], true);
  EXPECT_EQ(total["bAvg"], false);
  EXPECT_EQ(total["bMin"], false);
  EXPECT_EQ(total["bMax"], true);
  EXPECT_FALSE(FieldOf(fetcher.ExportFields(u"Sales chart"), "Total").contains("bSum"));

  EXPECT_EQ(FieldOf(fetcher.ExportFields(u"Order Détails"), "Quantité")["goodFieldName"], "Quantit_");
}

TEST_F(FieldsFetcherTest, DashboardFieldsSearchAsTheirFirstReference) {
  FieldsFetcher fetcher(workspace.get());
  const json fields = fetcher.ExportFields(u"Overview");
  ASSERT_EQ(fields.size(), 2u);
  const json orderDate = FieldOf(fetcher.ExportFields(u"orders"), "Order Date");
  // The second reference is valid, the first is not: no options.
  EXPECT_EQ(fields[0], json({{"name", "Any date"},
                             {"goodFieldName", "Any_date"},
                             {"fieldRefs",
                              {{{"tableName", "ghost"}, {"fieldName", "When"}},
                               {{"tableName", "orders"}, {"fieldName", "Order Date"}}}},
                             {"searchOptions", json::array()},
                             {"defaultSearchOption", ""}}));
  EXPECT_EQ(fields[1]["searchOptions"], orderDate["searchOptions"]);
  EXPECT_EQ(fields[1]["defaultSearchOption"], "Between");
  EXPECT_FALSE(fields[1].contains("type"));

  TableHandle overview = workspace->GetTables()->FindTable(u"Overview");
  EXPECT_EQ(fetcher.ExportDashboardFieldInfo(u"Nothing", overview.Get()), false);
  EXPECT_EQ(fetcher.ExportDashboardFieldInfo(u"Any date", overview.Get()), fields[0]);
}

TEST_F(FieldsFetcherTest, FieldRequestsAreServedByName) {
  FieldsFetcher fetcher(workspace.get());
  const json orderDate = FieldOf(fetcher.ExportFields(u"orders"), "Order Date");
  struct Case {
    json request;
    json answer;
  };
  const std::vector<Case> cases = {
      {{{"name", "fieldinfo"}, {"table", "orders"}, {"field", "Order Date"}}, orderDate},
      {{{"name", "FieldInfo"}, {"table", "ORDERS"}, {"field", "Order Date"}}, orderDate},
      {{{"name", "fieldinfo"}, {"table", "orders"}, {"field", "order date"}}, false},
      {{{"name", "fieldinfo"}, {"table", "ghost"}, {"field", "Order Date"}}, false},
      {{{"name", "fields"}, {"table", "orders"}}, fetcher.ExportFields(u"orders")},
      {{{"name", "fields"}, {"table", "ghost"}}, json::array()},
      {{{"name", "tableinfo"}, {"table", "orders"}}, json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.dump());
    EXPECT_EQ(fetcher.Get(c.request), c.answer);
  }
  for (const json& bad : {json{{"table", "orders"}}, json{{"name", "fieldinfo"}, {"table", "orders"}},
                          json{{"name", "fields"}, {"table", 3}}}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_THROW(fetcher.Get(bad), json::exception);
  }
  EXPECT_EQ(fetcher.Post({{"name", "fields"}, {"table", "orders"}}), false);
  EXPECT_EQ(fetcher.ExportFieldInfo(u"OrderID", nullptr), false);
}

}  // namespace
