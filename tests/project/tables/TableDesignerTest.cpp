// The table settings the page designer keeps, the older settings exported to
// it, the default page sets, the designer's page lists and the map proposal.
#include <gtest/gtest.h>

#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

using json = nlohmann::json;
using testitems::LoadDocument;

// An open project over a document given as text or read from a fixture.
class ProjectTest : public ::testing::Test {
 protected:
  void Open(const std::string& text, bool olderFormat = false) {
    workspace.BuildObjectTree(LoadDocument(text), olderFormat, false);
  }
  TableInfo* Table(const char16_t* name) {
    found = std::make_unique<CBuilderStorage::Tables::Iterator>(workspace.GetTables()->FindTable(name));
    EXPECT_TRUE(found->IsValid()) << ToUtf8String(name);
    return found->Get();
  }
  std::shared_ptr<WI> Designer(const char16_t* table) { return workspace.GetDesignerStorage().GetWI(table); }

  project::Workspace workspace;
  std::unique_ptr<CBuilderStorage::Tables::Iterator> found;
};

const char* const kTwoTables =
    "<project><tables>"
    "<v><m_strDataSourceTable>orders</m_strDataSourceTable><m_nType>0</m_nType></v>"
    "<v><m_strDataSourceTable>admin_rights</m_strDataSourceTable></v>"
    "</tables></project>";

TEST_F(ProjectTest, TypedDesignerSettingsFallBackOnTheWrongJsonType) {
  Open(kTwoTables);
  std::shared_ptr<WI> wi = Designer(u"orders");
  wi->setTablePropsBulk({{"RecordsPerRowList", "3"},
                         {"RecordsPerRowPrint", 4},
                         {"MoveNext", 1},
                         {"ListGridLayout", 2},
                         {"PrintGridLayout", 1.5},
                         {"MasterListGridLayout", 1},
                         {"MasterPrintGridLayout", true}});
  wi->setMasterDetailsProp(u"", u"LinksOnList", 2);
  wi->setMasterDetailsProp(u"", u"DisplayChildCountUsed", "yes");
  wi->setMasterDetailsProp(u"lines", u"DisplayChildCount", 2);
  wi->setMasterDetailsProp(u"notes", u"DisplayChildCount", 0);

  TableInfo* table = Table(u"orders");
  struct Case {
    int page;
    int recordsPerRow;
    int gridLayout;
  } cases[] = {{11, 0, 2}, {17, 4, 0}, {22, 1, 1}, {23, 1, 0}, {12, 1, 0}, {18, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(table->GetRecordsPerRow(c.page), c.recordsPerRow) << c.page;
    EXPECT_EQ(table->GetGridLayout(c.page), c.gridLayout) << c.page;
  }
  EXPECT_FALSE(table->GetMoveNext());  // the integer 1 is no flag here
  EXPECT_EQ(table->GetLinksOnList(), 2);
  EXPECT_FALSE(table->IsDisplayChildCountUsed());
  EXPECT_TRUE(table->GetDisplayChildCount(u"lines"));  // but here a non-zero integer is
  EXPECT_FALSE(table->GetDisplayChildCount(u"notes"));
  EXPECT_FALSE(table->GetDisplayChildCount(u"unknown"));

  table->SetMoveNext(true);
  table->SetDisplayChildCount(u"notes", true);
  EXPECT_EQ(wi->getTableProp(u"MoveNext"), json(true));
  EXPECT_EQ(wi->getMasterDetailsProp(u"notes", u"DisplayChildCount"), json(true));
  EXPECT_TRUE(table->GetMoveNext());

  table->SetExtraValues({{"SearchPanel", false}});
  EXPECT_EQ(table->GetExtraValues().value("SearchPanel", json()), json(false));
  EXPECT_EQ(table->GetExtraValues().value("RecordsPerRowPrint", json()), json(4));
}

TEST_F(ProjectTest, DefaultPageSetsFollowTheKindOfTable) {
  struct Case {
    int kind;
    std::vector<int> pages;
  } cases[] = {
      {0, {11, 9, 10, 12, 17, 16, 14, 15, 22, 23}},
      {1, {11, 9, 10, 12, 17, 16, 14, 15, 22, 23}},
      {2, {18, 9, 10, 12, 17, 16, 14, 35, 36}},
      {3, {20, 9, 10, 12, 17, 16, 37}},
      {4, {38, 16}},
      {5, {21, 2, 3, 4, 5}},
      {6, {}},
      {-1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TableInfo::GetDefaultPageTypes(c.kind), c.pages) << c.kind;
}

TEST_F(ProjectTest, TheDesignersPagesBecomePagesOfTheTable) {
  Open(kTwoTables);
  Designer(u"orders")->setPageTypes({u"list", u"edit", u"nosuchpage"});
  Designer(u"orders")->createPage(u"list", u"list_compact");
  Designer(u"admin_rights")->setPageTypes({u"list"});

  std::vector<project::NamedPage> pages;
  Table(u"orders")->GetDesignerPages(pages, false);
  std::vector<project::NamedPage> expected{
      {u"orders", 10, u"edit", u""}, {u"orders", 11, u"list", u""}, {u"orders", 11, u"list_compact", u""}};
  EXPECT_EQ(pages, expected);

  pages.clear();
  Table(u"orders")->GetDesignerPages(pages, true);
  EXPECT_EQ(pages.size(), 2u);

  std::set<int> types;
  Table(u"orders")->GetDesignerPageTypes(types);
  EXPECT_EQ(types, (std::set<int>{10, 11}));

  pages.clear();
  Table(u"admin_rights")->GetDesignerPages(pages, false);
  EXPECT_TRUE(pages.empty());
}

// The build's page files as a test stand-in names them: short name, page
// key, the page id when it is not the key, the tab id; the build's check of
// a template looks that file up among the project's customised files.
struct TestPageTemplates {
  explicit TestPageTemplates(project::Workspace& workspace) : workspace(workspace) {}
  CString FileName(const project::PageDescriptor& page) {
    ++namesAsked;
    CString name = u"ord_" + project::PageTypeToKey(page.GetEffectiveType());
    if (!page.pageId.IsEmpty() && page.pageId != project::PageTypeToKey(page.type)) name += u"_" + page.pageId;
    if (page.IsTab()) name += u"_" + page.tabId;
    return name + u".htm";
  }
  bool IsCustomized(const project::PageDescriptor& page, bool mobile) {
    tabsAsked.push_back(page);
    SubVersionManager versions(workspace.GetDocument().child("project"), &workspace);
    return versions.FindCustomFile(FileName(page), mobile).IsValid();
  }
  TableInfo::PageTemplates Get() {
    return {[this](const project::PageDescriptor& page) { return FileName(page); },
            [this](const project::PageDescriptor& page, bool mobile) { return IsCustomized(page, mobile); }};
  }

  project::Workspace& workspace;
  int namesAsked = 0;
  std::vector<project::PageDescriptor> tabsAsked;
};

TEST_F(ProjectTest, CustomizedPagesAndTheirTabPagesAreCollected) {
  Open("<project><tables><v><m_strDataSourceTable>orders</m_strDataSourceTable>"
       "<m_strShortTableName>ord</m_strShortTableName>"
       "<m_arrEditTabs><v><m_strTabId>t1</m_strTabId></v><v><m_strTabId>t2</m_strTabId></v></m_arrEditTabs>"
       "<m_arrViewTabs><v><m_strTabId>v1</m_strTabId></v></m_arrViewTabs>"
       "</v></tables>"
       "<m_customFiles><v><m_name>ORD_LIST.htm</m_name></v><v><m_name>ord_edit_t2.htm</m_name></v>"
       "<v><m_name>ord_view_v1.htm</m_name></v><v><m_name>special.htm</m_name></v></m_customFiles>"
       "<m_mobileFiles><v><m_name>ord_edit.htm</m_name></v></m_mobileFiles></project>");
  std::vector<project::NamedPage> pages{{u"orders", 11, u"list", u""},
                                         {u"orders", 10, u"edit", u""},
                                         {u"orders", 12, u"view", u""},
                                         {u"orders", 11, u"list_two", u""},
                                         {u"orders", 16, u"search", u"Special.htm"}};
  TestPageTemplates templates(workspace);

  std::vector<project::PageDescriptor> desktop;
  Table(u"orders")->CollectCustomizedPages(desktop, pages, false, templates.Get());
  std::vector<project::PageDescriptor> expected{
      {u"orders", 11, u"", u"list"},    // the file name is found in any case
      {u"orders", 10, u"t2", u""},      // an uncustomised page with a customised tab
      {u"orders", 12, u"v1", u""},      // a view page's tab is a view tab
      {u"orders", 16, u"", u"search"},  // registered under the entry's own name
  };
  EXPECT_EQ(desktop, expected);
  EXPECT_EQ(desktop[2].type, 26);
  EXPECT_EQ(desktop[1].type, 25);
  EXPECT_EQ(desktop[1].GetEffectiveType(), 10);
  // Only the entries without a name asked for their page's file name; the
  // build was asked for the three tabs and nothing else.
  EXPECT_EQ(templates.namesAsked - static_cast<int>(templates.tabsAsked.size()), 4);
  EXPECT_EQ(templates.tabsAsked.size(), 3u);

  std::vector<project::PageDescriptor> mobile;
  Table(u"orders")->CollectCustomizedPages(mobile, pages, true, templates.Get());
  EXPECT_EQ(mobile, (std::vector<project::PageDescriptor>{{u"orders", 10, u"", u"edit"}}));

  // Without the build's check only the pages themselves are looked up.
  std::vector<project::PageDescriptor> pagesOnly{{u"orders", 1, u"", u"kept"}};
  Table(u"orders")->CollectCustomizedPages(pagesOnly, pages, false, {templates.Get().fileName, nullptr});
  EXPECT_EQ(pagesOnly, (std::vector<project::PageDescriptor>{
                           {u"orders", 1, u"", u"kept"}, {u"orders", 11, u"", u"list"}, {u"orders", 16, u"", u"search"}}));
}

// Every export of an older project, compared with what the designer must
// receive for each table.
TEST_F(ProjectTest, AnOlderProjectExportsItsDesignerSettings) {
  Open(testing_support::ReadBytes(testing_support::TestDir() / "project/tables/fixtures/older_designer.zavk"), true);
  json exported = json::object();
  for (const char16_t* name : {u"Orders", u"Lines", u"Chart", u"Board"}) {
    TableInfo* table = Table(name);
    json fields = json::object();
    for (auto field = table->GetFields().Begin(); field.IsValid(); field.Next()) {
      fields[ToUtf8String(field.Get()->GetName())] = field.Get()->GetPropertyValues();
    }
    exported[ToUtf8String(name)] = {{"table", table->GetPropertyValues()},
                                    {"master", table->ExportMasterSettings()},
                                    {"details", table->ExportDetailsSettings()},
                                    {"gridTypes", table->ExportGridTypes()},
                                    {"recsPerRow", table->ExportRecordsPerRow()},
                                    {"columns", table->ExportColumns()},
                                    {"allFields", fields}};
  }
  EXPECT_TRUE(testing_support::MatchesGolden(exported.dump(2) + "\n", "project/tables/fixtures/golden/designer_export.json"));

  // The grid export stops free-form editing of the print page only.
  auto freeform = Table(u"Orders")->GetFreeformSettings();
  EXPECT_TRUE(freeform.Find(u"list").Get()->IsFreeformUsed());
  EXPECT_FALSE(freeform.Find(u"print").Get()->IsFreeformUsed());
}

TEST_F(ProjectTest, ACurrentFieldExportsEveryNameWithItsDefaults) {
  Open("<project><tables><v><m_strDataSourceTable>t</m_strDataSourceTable><m_arrFieldObj><v>"
       "<m_strName>f</m_strName><m_nReportPageOrder>6</m_nReportPageOrder></v></m_arrFieldObj></v></tables></project>");
  auto field = Table(u"t")->GetFields().Begin();
  json values = field.Get()->GetPropertyValues();
  EXPECT_EQ(values.size(), 31u);
  EXPECT_EQ(values["ReportPageOrder"], json(6));
  EXPECT_EQ(values["AddPage"], json(false));
  EXPECT_EQ(values["AlwaysOnSearchPanel"], json(""));
  EXPECT_EQ(values["TotalsType"], json(""));
}

TEST_F(ProjectTest, TheMapProposalPairsLatitudeAndLongitude) {
  struct Column {
    const char* name;
    int type;
  };
  struct Case {
    const char* what;
    std::vector<Column> fields;
    bool withDefaults;
    std::map<CString, CString> expected;  // only the keys checked
  } cases[] = {
      {"the first latitude with an equal number",
       {{"lat", 200}, {"lng", 200}, {"lat1", 200}, {"lng1", 200}}, false,
       {{u"latitude", u"lat"}, {u"longitude", u"lng"}, {u"address", u""}}},
      {"numbers that differ give no pair; defaults fill in",
       {{"latitude1", 200}, {"lon", 3}}, true,
       {{u"latitude", u"Latitude"}, {u"longitude", u"Longitude"}, {u"width", u"300"}, {u"height", u"225"},
        {u"markerfile", u""}}},
      {"a date field and a longer name are no candidates",
       {{"Latitude", 7}, {"CompanyLat", 200}, {"LAT", 5}, {"Lon", 202}}, false,
       {{u"latitude", u"LAT"}, {u"longitude", u"Lon"}}},
      {"address candidates by keyword",
       {{"Country", 200}, {"City2", 200}, {"Street", 200}, {"Zip", 129}}, false,
       {{u"address", u"Street"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string fields;
    for (const Column& column : c.fields) {
      fields += "<v><m_strName>" + std::string(column.name) + "</m_strName><m_nDataType>" +
                std::to_string(column.type) + "</m_nDataType></v>";
    }
    project::Workspace fresh;
    fresh.BuildObjectTree(LoadDocument("<project><tables><v><m_strDataSourceTable>t</m_strDataSourceTable>"
                                       "<m_arrFieldObj>" + fields + "</m_arrFieldObj></v></tables></project>"),
                          false, false);
    auto table = fresh.GetTables()->FindTable(u"t");
    std::map<CString, CString> settings{{u"zoom", u"12"}};
    table.Get()->CollectMapFields(settings, c.withDefaults);
    for (const auto& [key, value] : c.expected) EXPECT_EQ(settings[key], value) << ToUtf8String(key);
    EXPECT_EQ(settings[u"zoom"], CString(u"12"));
    EXPECT_EQ(settings.size(), 8u);
  }
}

TEST_F(ProjectTest, AddressCandidatesAreOrderedByKeyword) {
  Open("<project><tables><v><m_strDataSourceTable>t</m_strDataSourceTable><m_arrFieldObj>"
       "<v><m_strName>Country</m_strName><m_nDataType>200</m_nDataType></v>"
       "<v><m_strName>City2</m_strName><m_nDataType>200</m_nDataType></v>"
       "<v><m_strName>Street</m_strName><m_nDataType>200</m_nDataType></v>"
       "<v><m_strName>ZIP</m_strName><m_nDataType>3</m_nDataType></v>"
       "<v><m_strName>city</m_strName><m_nDataType>7</m_nDataType></v>"
       "<v><m_strName>photo</m_strName><m_nDataType>205</m_nDataType></v>"
       "</m_arrFieldObj></v></tables></project>");
  TableInfo* table = Table(u"t");
  EXPECT_EQ(table->GetAddressCandidates(), (std::vector<CString>{u"Street", u"City2", u"ZIP", u"Country"}));
  EXPECT_EQ(table->GetFieldNamesByEditClass(8), std::vector<CString>{u"city"});
  EXPECT_EQ(table->GetFieldNamesByEditClass(63).size(), 6u);
  EXPECT_EQ(table->GetFieldTypes()[u"photo"], 205);
}

TEST_F(ProjectTest, AMapViewFormatIsTakenOnlyWhenComplete) {
  Open("<project><tables><v><m_strDataSourceTable>t</m_strDataSourceTable><m_arrFieldObj>"
       "<v><m_strName>a</m_strName><m_viewFormats><v><m_page>view</m_page><m_strViewFormat>Map</m_strViewFormat>"
       "<m_sLatField>la</m_sLatField></v></m_viewFormats></v>"
       "<v><m_strName>b</m_strName><m_viewFormats><v><m_page>list</m_page><m_strViewFormat>Map</m_strViewFormat>"
       "<m_sLatField>y</m_sLatField><m_sLonField>x</m_sLonField><m_nMapWidth>640</m_nMapWidth><m_nMapHeight>300</m_nMapHeight>"
       "<m_strMarkerIcon>pin.png</m_strMarkerIcon><m_bUseMarkerIconExpr>1</m_bUseMarkerIconExpr></v></m_viewFormats></v>"
       "</m_arrFieldObj></v></tables></project>");
  std::map<CString, CString> settings;
  Table(u"t")->CollectMapFields(settings, true);
  std::map<CString, CString> expected{{u"address", u"Address"},   {u"latitude", u"y"},   {u"longitude", u"x"},
                                      {u"description", u"Description"}, {u"width", u"640"}, {u"height", u"300"},
                                      {u"markerfile", u""}};
  EXPECT_EQ(settings, expected);
}

}  // namespace
