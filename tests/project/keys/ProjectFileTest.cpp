// Whole project files through the declared keys: a project made from the
// items' own setters, written, read back and written again unchanged; an
// older project completed on opening; a current one left as it was stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/keys/KeyCatalog.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

using testitems::At;
using testitems::BuildEveryItem;
using testitems::Print;

std::shared_ptr<project::ProjectDocument> LoadFixture(const char* name) {
  return testitems::LoadDocument(
      testing_support::ReadBytes(testing_support::TestDir() / "project/fixtures" / name));
}

// Two tables, a lookup from one to the other, a master relation, formats,
// events at both levels and a dashboard over them, made through the setters.
void MakeTwoTableProject(project::Workspace& workspace) {
  CScriptBuilder* builder = workspace.GetBuilder();
  auto tables = workspace.GetTables()->GetTables();

  // A list's iterator owns the item it built: each is kept while it is used.
  auto customersIt = tables.Add();
  TableInfo* customers = customersIt.Get();
  customers->SetDataSourceTable(u"Customers");
  customers->SetShortTableName(u"customers");
  for (const char16_t* name : {u"CustomerID", u"Name"}) {
    auto fieldIt = customers->GetFields().Add();
    CField* field = fieldIt.Get();
    field->SetKeyString(CField::Key::m_strName, name);
    field->SetString(CField::Key::m_strField, name);
  }

  auto ordersIt = tables.Add();
  TableInfo* orders = ordersIt.Get();
  orders->SetDataSourceTable(u"Orders");
  orders->SetConnectionID(u"conn1");
  auto master = orders->GetMasterTables().Add();
  master.Get()->SetMasterTable(u"Customers");
  master.Get()->SetMasterKeys({u"CustomerID"});
  master.Get()->SetDetailKeys({u"CustomerID"});
  auto customerIt = orders->GetFields().Add();
  CField* customer = customerIt.Get();
  customer->SetKeyString(CField::Key::m_strName, u"CustomerID");
  customer->SetSearchOptions({u"Equals", u"Between"}, {u"Contains", u"Equals"});
  auto editIt = customer->GetEditFormats().Add();
  CEditFormatObj* edit = editIt.Get();
  edit->SetKeyString(CEditFormatObj::Key::m_page, u"edit");
  edit->SetString(CEditFormatObj::Key::m_strEditFormat, u"Lookup wizard");
  CLookupObj lookup = edit->GetLookup();
  lookup.SetLookupTable(u"Customers", u"conn1");
  lookup.SetString(CLookupObj::Key::m_strLinkField, u"CustomerID");
  lookup.SetString(CLookupObj::Key::m_strDisplayField, u"Name");
  auto pair = lookup.GetAutocompletionPairs().Add();
  pair.Get()->SetFields(u"ShipName", u"Name");
  auto viewIt = customer->GetViewFormats().Add();
  CListFormatObj* view = viewIt.Get();
  view->SetKeyString(CListFormatObj::Key::m_page, u"list");
  view->SetString(CListFormatObj::Key::m_strViewFormat, u"Custom");
  CFilterFormatObj filter = customer->GetFilterFormat();
  auto interval = filter.GetIntervals().Add();
  interval.Get()->SetLowerLimitType(CIntervalDataObj::kRemainder);
  auto dateIt = orders->GetFields().Add();
  CField* date = dateIt.Get();
  date->SetKeyString(CField::Key::m_strName, u"OrderDate");
  date->SetInt(CField::Key::m_nDataType, 135);

  events::CHandlerArray orderEvents = orders->GetEventHandlers();
  auto handler = orderEvents.GetHandlers().Add();
  handler.Get()->SetName(u"BeforeAdd");
  handler.Get()->SetEventCode(u"if ($values[\"Total\"] < 0) return false; // <&>");
  auto appEvent = builder->GetEventHandlers()->GetHandlers().Add();
  appEvent.Get()->SetName(u"AfterAppInit");

  auto overviewIt = tables.Add();
  TableInfo* overview = overviewIt.Get();
  overview->SetDataSourceTable(u"Overview");
  overview->InitDashboard();
  CDashboard dashboard = overview->GetDashboard();
  auto element = dashboard.GetElements().Add();
  element.Get()->SetKeyString(CDashboardElement::Key::m_strName, u"Orders_grid");
  element.Get()->SetString(CDashboardElement::Key::m_strTableName, u"Orders");
  auto search = dashboard.GetFields().Add();
  search.Get()->SetKeyString(CDashboardField::Key::m_strName, u"Customer");
  auto ref = search.Get()->GetFieldRefs().Add();
  ref.Get()->SetString(CDashboardFieldRef::Key::m_strTableName, u"Orders");
}

TEST(ProjectFileTest, ATwoTableProjectIsWrittenAsTheGoldenFile) {
  auto document = testitems::LoadDocument("<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\"/>");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, true);
  MakeTwoTableProject(workspace);
  testitems::MaskSessionKeys(*document);
  EXPECT_TRUE(testing_support::MatchesGolden(document->GetXmlText(), "project/fixtures/two_tables.zavk"));
}

TEST(ProjectFileTest, ATwoTableProjectMakesAByteIdenticalRoundTrip) {
  std::string stored = testing_support::ReadBytes(testing_support::TestDir() / "project/fixtures/two_tables.zavk");
  auto document = testitems::LoadDocument(stored);
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  // Every item of the file is built over its element, as using the project does.
  pugi::xml_node root = At(*document, "project");
  int built = BuildEveryItem(CScriptBuilder::kClassTag, root, &workspace);
  built += BuildEveryItem(CBuilderStorage::kClassTag, root.child("tables"), &workspace);
  EXPECT_GE(built, 50);
  auto orders = workspace.GetTables()->GetTables().Find(u"orders");
  ASSERT_TRUE(orders.IsValid());
  auto field = orders.Get()->GetFields().Find(u"CustomerID");
  auto edit = field.Get()->GetEditFormats().Find(u"edit");
  auto lookup = edit.Get()->GetLookup();
  EXPECT_EQ(lookup.GetTable(), CString(u"Customers"));
  auto master = orders.Get()->GetMasterTables().Find(u"CUSTOMERS");
  ASSERT_TRUE(master.IsValid());
  EXPECT_EQ(master.Get()->GetMasterKeys(),
            std::vector<CString>{u"CustomerID"});
  EXPECT_EQ(document->GetXmlText(), stored);
}

TEST(ProjectFileTest, AnOlderProjectGetsEveryBuilderKeyAndChildAndKeepsItsValues) {
  auto document = LoadFixture("older.zavk");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, true, false);
  pugi::xml_node root = At(*document, "project");
  int declared = 0;
  for (const PropertyDescriptor& d : GetRegisteredProperties(CScriptBuilder::kClassTag)) {
    EXPECT_TRUE(root.child(d.name.GetText())) << d.name.GetText();
    ++declared;
  }
  EXPECT_EQ(declared, 121);
  for (const char* child : {"EmailTemplates", "m_layoutManager", "m_styleManager", "AuditTrailSettings",
                            "m_controlHandlers", "m_arrEventHandlers", "CookieBanner", "ProjectLogo",
                            "m_ProjectLabels", "CustomLabels", "UserGroups", "Registration", "BuildInfo"}) {
    pugi::xml_node element = root.child(child);
    ASSERT_TRUE(element) << child;
    EXPECT_FALSE(element.next_sibling(child)) << child << " once";
  }
  EXPECT_STREQ(root.child_value("m_bFullBuild"), "0");
  EXPECT_STREQ(root.child_value("m_strTempDir"), "tmp");
  EXPECT_EQ(root.child("Registration").select_nodes("*").size(), 28u);
}

TEST(ProjectFileTest, ACurrentProjectKeepsAPartialBlockAndCompletesAMissingOne) {
  auto document = testitems::LoadDocument(
      "<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\">"
      "<Registration><m_bNewUserPage>1</m_bNewUserPage></Registration></project>");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  EXPECT_EQ(Print(At(*document, "project/Registration")),
            "<Registration><m_bNewUserPage>1</m_bNewUserPage></Registration>");
  EXPECT_EQ(workspace.GetBuilder()->GetRegistration()->GetString(CRegistration::Key::m_strSMTPServer), CString());
  pugi::xml_node audit = At(*document, "project/AuditTrailSettings");
  EXPECT_EQ(audit.select_nodes("*").size(), 9u);
  EXPECT_STREQ(audit.child_value("sLogFile"), "audit.log");

  auto bare = testitems::LoadDocument("<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\"/>");
  project::Workspace other;
  other.BuildObjectTree(bare, false, false);
  pugi::xml_node registration = At(*bare, "project/Registration");
  EXPECT_EQ(registration.select_nodes("*").size(), 28u);
  EXPECT_STREQ(registration.child_value("m_strSMTPServer"), "localhost");
  EXPECT_STREQ(registration.child_value("m_strSMTPPort"), "25");
}

}  // namespace
