// A field with its table: finding the table, its default page flags, the
// change of its data type, the filter flag and parent filters, and the
// detached copy that dialogs edit.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/tables/FieldTemporaryContainer.h"
#include "project/tables/TableInfo.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

using nlohmann::json;

// A project with one table "items" (connection conn1, key id) and fields of
// the given names and types; the designer and the database in memory.
class FieldProject : public ::testing::Test {
 protected:
  void SetUp() override {
    document = testitems::LoadDocument(
        "<project><m_strDefaultConnID>conn1</m_strDefaultConnID><tables><v>"
        "<m_strDataSourceTable>items</m_strDataSourceTable><m_nType>0</m_nType>"
        "<m_arrKeyFields><v>id</v></m_arrKeyFields><m_arrFieldObj /></v></tables></project>");
    workspace.BuildObjectTree(document, false, false);
    database = connections.Add(u"conn1");
    DBTableInfo structure;
    structure.name = u"items";
    DBFieldInfo id;
    id.name = u"id";
    id.type = 3;
    id.size = 4;
    id.autoInc = 1;
    structure.dbfields.push_back(id);
    database->tables[u"items"] = structure;
  }
  TableInfo Items() { return TableInfo(workspace.GetTables()->GetTables().Find(u"items").GetNode(), &workspace); }
  CField AddField(const CString& name, int type, const CString& column = u"items", bool autoInc = false) {
    TableInfo table = Items();
    return tabletest::AddField(table, name, type, column, autoInc);
  }
  json Designer(const CString& field) { return designer.store->Peek(u"items", "fields", field); }

  tabletest::ScopedMemoryDesigner designer;
  tabletest::ScopedConnections connections;
  std::shared_ptr<tabletest::MemoryDatabase> database;
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
};

// The page flags that InitDefaults leaves off, by the field's type, origin
// and table; every other flag of the map is on.
TEST_F(FieldProject, DefaultPageFlagsFollowTypeOriginAndTable) {
  struct Case {
    const char* what;
    int type;
    const char16_t* column;
    bool autoInc;
    int tableType;
    bool keyFields;
    int databaseType;
    std::set<std::string> off;
  };
  const std::set<std::string> always{"Filtered", "SearchRequired"};
  const Case cases[] = {
      {"string", 200, u"items", false, 0, true, 0, {}},
      {"binary", 205, u"items", false, 0, true, 0,
       {"ExportPage", "ImportPage", "AdvancedSearchPage", "AdvancedSearch", "AlwaysOnSearchPanel"}},
      {"auto-increment", 3, u"items", true, 0, true, 0, {"AddPage", "EditPage", "InlineAdd", "InlineEdit"}},
      {"computed", 3, u"", false, 0, true, 0, {"AddPage", "EditPage", "InlineAdd", "InlineEdit"}},
      {"Informix date", 7, u"items", false, 0, true, kDatabaseInformix, {"AdvancedSearch"}},
      {"Informix string", 200, u"items", false, 0, true, kDatabaseInformix, {}},
      {"report binary with keys", 205, u"items", false, TableInfo::kReport, true, 0,
       {"ExportPage", "ImportPage", "AdvancedSearchPage", "AdvancedSearch", "AlwaysOnSearchPanel"}},
      {"report binary without keys", 205, u"items", false, TableInfo::kReport, false, 0,
       {"ExportPage", "ImportPage", "AdvancedSearchPage", "AdvancedSearch", "AlwaysOnSearchPanel", "ReportPage"}},
  };
  int index = 0;
  for (const Case& c : cases) {
    TableInfo table = Items();
    table.SetType(c.tableType);
    table.SetKeyFields(c.keyFields ? std::vector<CString>{u"id"} : std::vector<CString>{});
    database->databaseType = c.databaseType;
    CString name = FormatString(u"f%d", index++);
    CField field = AddField(name, c.type, c.column, c.autoInc);
    field.SetInt(CField::Key::m_nListPageOrder, 4);
    field.SetInt(CField::Key::m_nAltAddPageOrder, 6);
    field.SetBool(CField::Key::m_bAbsolute, true);

    json flags = field.InitDefaults(&table, true);

    for (auto it = flags.begin(); it != flags.end(); ++it) {
      bool expectedOn = !c.off.count(it.key()) && !always.count(it.key());
      EXPECT_EQ(it.value().get<bool>(), expectedOn) << c.what << " " << it.key();
    }
    for (const std::string& name : c.off) EXPECT_TRUE(flags.contains(name)) << c.what << " " << name;
    EXPECT_EQ(Designer(name), flags) << c.what << ": stored with apply";
    EXPECT_EQ(field.GetInt(CField::Key::m_nListPageOrder), 0) << c.what;
    EXPECT_EQ(field.GetInt(CField::Key::m_nAltAddPageOrder), 6) << c.what << ": alternative orders stay";
    EXPECT_FALSE(field.GetAbsolute()) << c.what;
    // The default formats set the edit kind, which picks the default operator
    // ("Equals" for a date, "Contains" for a text field); binary fields then
    // search for non-empty values.
    CString option = IsBinaryAdoType(c.type) ? u"NOT Empty" : IsDateAdoType(c.type) ? u"Equals" : u"Contains";
    EXPECT_EQ(field.GetSearchOption(), option) << c.what;
  }
}

TEST_F(FieldProject, DefaultsNeedATableAndAReadableStructureIsOptional) {
  // A field outside any table and without a table name has no table.
  auto other = testitems::LoadDocument("<r><v><m_strName>loose</m_strName></v></r>");
  CField loose(other->GetDocument().first_element_by_path("r/v"), &workspace);
  EXPECT_EQ(loose.GetTableInfo(), nullptr);
  EXPECT_EQ(loose.InitDefaults(nullptr, true), json::object());
  EXPECT_EQ(testitems::Print(other->GetDocument()), "<r><v><m_strName>loose</m_strName></v></r>");

  // The table found from the field; a structure that cannot be read gives
  // the formats of an unknown column.
  int seen = -1;
  CField::SetFormatInitializer([&seen](CField&, const DBTableInfo& structure) {
    seen = static_cast<int>(structure.dbfields.size());
  });
  CField field = AddField(u"name", 200);
  EXPECT_FALSE(field.InitDefaults(nullptr, false).empty());
  EXPECT_EQ(seen, 1);
  database->tables.clear();
  field.InitDefaults(nullptr, false);
  EXPECT_EQ(seen, 0);
  CField::SetFormatInitializer(nullptr);
  EXPECT_TRUE(Designer(u"name").empty()) << "without apply nothing is stored";
}

// The format hook of these tests: the "Edit as" of a date type is "Date",
// of others "Text field"; the view format follows.
void InstallTypeFormats() {
  CField::SetFormatInitializer([](CField& field, const DBTableInfo&) {
    bool date = IsDateAdoType(field.GetDataType());
    auto edits = field.GetEditFormats();
    if (edits.IsEmpty()) edits.Add().Get()->SetKeyString(CEditFormatObj::Key::m_page, u"edit");
    edits.Begin().Get()->SetString(CEditFormatObj::Key::m_strEditFormat, date ? u"Date" : u"Text field");
    auto views = field.GetViewFormats();
    if (views.IsEmpty()) views.Add().Get()->SetKeyString(CListFormatObj::Key::m_page, u"view");
    views.Begin().Get()->SetString(CListFormatObj::Key::m_strViewFormat, date ? u"Short Date" : u"");
  });
}

TEST_F(FieldProject, ATypeChangeReplacesUntouchedFormatsAndKeepsEditedOnes) {
  InstallTypeFormats();
  TableInfo table = Items();
  CField untouched = AddField(u"when", 200);
  untouched.InitDefaults(&table, true);
  untouched.SetPropertyValue(u"ListPage", false);  // hidden by the developer
  untouched.SetPropertyValue(u"AlwaysOnSearchPanel", true);
  untouched.SetPropertyValue(u"MasterListPage", false);
  // Values an older project handed over as texts read as flags.
  untouched.SetPropertyValue(u"ViewPage", "0");
  untouched.SetPropertyValue(u"AddPage", "1");
  untouched.SetPropertyValue(u"InlineAdd", 0);

  untouched.ChangeDataType(&table, 135);

  EXPECT_EQ(untouched.GetDataType(), 135);
  EXPECT_EQ(untouched.GetEditFormats().Begin().Get()->GetEditFormat(), CString(u"Date"));
  EXPECT_EQ(untouched.GetViewFormats().Begin().Get()->GetViewFormat(), CString(u"Short Date"));
  json flags = Designer(u"when");
  EXPECT_EQ(flags["ListPage"], false) << "a hidden page stays hidden";
  EXPECT_EQ(flags["EditPage"], true);
  EXPECT_EQ(flags["ViewPage"], false);
  EXPECT_EQ(flags["AddPage"], true);
  EXPECT_EQ(flags["InlineAdd"], false);
  EXPECT_EQ(flags["AlwaysOnSearchPanel"], false) << "no type's defaults hold it on";
  EXPECT_EQ(flags["MasterListPage"], true) << "the new type's default";
  EXPECT_EQ(flags["Filtered"], false);

  CField edited = AddField(u"note", 200);
  edited.InitDefaults(&table, true);
  edited.GetEditFormats().Begin().Get()->SetString(CEditFormatObj::Key::m_strEditFormat, u"Text area");
  edited.SetPropertyValue(u"ListPage", false);
  json before = Designer(u"note");
  edited.ChangeDataType(&table, 135);
  EXPECT_EQ(edited.GetDataType(), 135);
  EXPECT_EQ(edited.GetEditFormats().Begin().Get()->GetEditFormat(), CString(u"Text area"));
  EXPECT_EQ(Designer(u"note"), before) << "flags untouched when the formats were edited";

  // Separate formats: each page's entry is compared and replaced by key.
  CField separate = AddField(u"due", 200);
  separate.InitDefaults(&table, true);
  separate.SetSeparateEditAndView(true);
  separate.ChangeDataType(&table, 7);
  EXPECT_EQ(separate.GetEditFormats().Find(u"edit").Get()->GetEditFormat(), CString(u"Date"));
  CField::SetFormatInitializer(nullptr);
  EXPECT_FALSE(separate.GetNodeAddress().child("m_strTmpFieldTable"));
}

TEST_F(FieldProject, AParentFilterIsAFieldOfTheTableAndFilteredItself) {
  TableInfo table = Items();
  CField a = AddField(u"A", 200);
  CField b = AddField(u"B", 200);
  a.SetParentFilter(u"B", &table);
  EXPECT_EQ(a.GetParentFilter(), CString(u"B"));
  EXPECT_EQ(Designer(u"B")["Filtered"], true);
  a.SetParentFilter(u"Nope", &table);
  EXPECT_EQ(a.GetParentFilter(), CString()) << "a name that is no field clears it";
  a.SetParentFilter(u"B", &table);
  a.SetFiltered(false, &table);
  EXPECT_EQ(Designer(u"A")["Filtered"], false);
  EXPECT_EQ(a.GetParentFilter(), CString()) << "no filter, no parent";
  b.HideOnAllPages(&table);
  EXPECT_EQ(Designer(u"B").size(), 19u);
  for (auto& flag : Designer(u"B")) EXPECT_EQ(flag, false);
}

TEST_F(FieldProject, ParentFilterCandidatesNeverLeadBackToTheField) {
  TableInfo table = Items();
  // A <- B <- C (C's parent is B, B's parent is A); D <-> E loop by hand.
  for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E", u"F"}) AddField(name, 200);
  auto fields = table.GetFields();
  auto setParent = [&fields](const char16_t* field, const char16_t* parent) {
    fields.Find(field).Get()->SetString(CField::Key::m_strParentFilter, parent);
  };
  setParent(u"B", u"A");
  setParent(u"C", u"B");
  setParent(u"D", u"E");
  setParent(u"E", u"D");
  setParent(u"F", u"D");
  struct Case {
    const char16_t* field;
    const char16_t* candidate;
    bool offered;
  };
  const Case cases[] = {
      {u"A", u"A", false},     {u"A", u"C", false}, {u"A", u"B", false}, {u"C", u"A", true},
      {u"A", u"missing", true}, {u"A", u"a", true},  {u"B", u"F", false}, {u"D", u"F", false},
      {u"A", u"D", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanBeParentFilter(table, c.field, c.candidate), c.offered)
        << ToUtf8String(CString(c.field)) << " <- " << ToUtf8String(CString(c.candidate));
  }
}

TEST_F(FieldProject, FieldsAreFoundByNameThenByIdentifier) {
  TableInfo table = Items();
  AddField(u"Order Date", 7);
  struct Case {
    const char16_t* lookup;
    const char16_t* found;
  };
  std::vector<Case> cases{{u"Order Date", u"Order Date"}, {u"Order_Date", u"Order Date"}, {u"order date", nullptr},
                          {u"order_date", nullptr},      {u"", nullptr}};
  for (const Case& c : cases) {
    auto it = table.FindField(c.lookup);
    EXPECT_EQ(it.IsValid(), c.found != nullptr) << ToUtf8String(CString(c.lookup));
    if (c.found && it.IsValid()) {
      EXPECT_EQ(it.Get()->GetName(), CString(c.found));
    }
  }
  AddField(u"Order_Date", 7);
  EXPECT_EQ(table.FindField(u"Order_Date").GetNode(), table.GetFields().Find(u"Order_Date").GetNode())
      << "the exact name wins";
}

TEST_F(FieldProject, ADetachedCopyChangesNothingUntilCommitted) {
  InstallTypeFormats();
  TableInfo table = Items();
  CField field = AddField(u"price", 131);
  field.InitDefaults(&table, true);
  auto views = field.GetViewFormats();
  views.Add().Get()->SetKeyString(CListFormatObj::Key::m_page, u"list");
  views.Add().Get()->SetKeyString(CListFormatObj::Key::m_page, u"print");
  ASSERT_EQ(views.Count(), 3);
  project::SetNodeModifiedState(table.GetNodeAddress(), project::ModifiedState::Clean);
  const std::string before = document->GetXmlText();
  const json designerBefore = designer.store->Data();

  {
    WSFieldTemporaryContainer copy(field);
    EXPECT_EQ(copy.GetTmpFieldTable(), CString(u"items"));
    ASSERT_NE(copy.GetTableInfo(), nullptr);
    EXPECT_EQ(copy.GetTableInfo()->GetNodeAddress(), table.GetNodeAddress());
    copy.SetString(CField::Key::m_strUploadFolder, u"elsewhere");
    copy.SetPropertyValue(u"ListPage", false);
    copy.SetDesignerProperties(json{{"ViewPage", false}});
    copy.InitDefaults(&table, true);
    EXPECT_EQ(copy.GetPropertyValue(u"Unknown"), json("")) << "an absent value reads as empty text";
    WSFieldTemporaryContainer copyOfCopy(copy);
    EXPECT_EQ(copyOfCopy.GetTableInfo()->GetNodeAddress(), table.GetNodeAddress());
    EXPECT_EQ(copyOfCopy.GetDesignerProperties()["ListPage"], true) << "the copy's own values travel";
  }
  EXPECT_EQ(document->GetXmlText(), before);
  EXPECT_EQ(designer.store->Data(), designerBefore);
  EXPECT_EQ(project::GetNodeModifiedState(table.GetNodeAddress()), project::ModifiedState::Clean);

  WSFieldTemporaryContainer copy(field);
  copy.SetString(CField::Key::m_strUploadFolder, u"uploads");
  copy.SetPropertyValue(u"ListPage", false);
  auto copyViews = copy.GetViewFormats();
  auto second = copyViews.Begin();
  second.Next();
  while (second.IsValid()) second = copyViews.Erase(second);
  copy.CommitTo(field);

  EXPECT_EQ(field.GetUploadFolder(), CString(u"uploads"));
  EXPECT_EQ(field.GetViewFormats().Count(), 1) << "lists are copied by position";
  EXPECT_FALSE(field.GetViewFormats().Find(u"print").IsValid());
  EXPECT_EQ(Designer(u"price")["ListPage"], false);
  EXPECT_EQ(project::GetNodeModifiedState(table.GetNodeAddress()), project::ModifiedState::Modified);
  EXPECT_EQ(document->GetXmlText().find("m_strTmpFieldTable"), std::string::npos);
  CField::SetFormatInitializer(nullptr);
}

TEST_F(FieldProject, ATypeChangeWithoutATableChangesOnlyTheType) {
  auto other = testitems::LoadDocument("<r><v><m_strName>loose</m_strName><m_nDataType>200</m_nDataType></v></r>");
  CField loose(other->GetDocument().first_element_by_path("r/v"), &workspace);
  loose.ChangeDataType(nullptr, 135);
  EXPECT_EQ(testitems::Print(other->GetDocument()),
            "<r><v><m_strName>loose</m_strName><m_nDataType>135</m_nDataType></v></r>");
  EXPECT_TRUE(designer.store->Peek(u"", "fields", u"loose").empty()) << "no page was switched off";
  EXPECT_EQ(designer.store->Data(), json::object());
}

TEST_F(FieldProject, ACopyOfAFieldWithoutATableFindsNone) {
  auto other = testitems::LoadDocument("<r><v><m_strName>loose</m_strName></v></r>");
  CField loose(other->GetDocument().first_element_by_path("r/v"), &workspace);
  WSFieldTemporaryContainer copy(loose);
  EXPECT_TRUE(copy.GetNodeAddress().child("m_strTmpFieldTable"));
  EXPECT_EQ(copy.GetTmpFieldTable(), CString());
  EXPECT_EQ(copy.GetTableInfo(), nullptr);
  EXPECT_EQ(copy.InitDefaults(nullptr, true), json::object());
}

TEST(FieldComparisonTest, ElementsCompareOneWay) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"<f><x>1</x></f>", "<f><x>1</x></f>", true},
      {"<f><x>1</x></f>", "<f><x>1</x><y>2</y></f>", true},
      {"<f><x>1</x><y>2</y></f>", "<f><x>1</x></f>", false},
      {"<f><x>1</x></f>", "<f><x>2</x></f>", false},
      {"<f><x>1</x></f>", "<g><x>1</x></g>", false},
      {"<f><v><k>a</k></v><v><k>b</k></v></f>", "<f><v><k>b</k></v><v><k>a</k></v></f>", true},
      {"<f>text</f>", "<f>text</f>", true},
      {"<f>text</f>", "<f><x/></f>", false},
      {"<f/>", "<f>anything</f>", true},
  };
  for (const Case& c : cases) {
    pugi::xml_document a, b;
    ASSERT_TRUE(a.load_string(c.a));
    ASSERT_TRUE(b.load_string(c.b));
    EXPECT_EQ(XmlNodesEqual(a.first_child(), b.first_child()), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(FieldComparisonTest, ChildTextFallsBackForMissingAndEmptyChildren) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<f><a>x</a><b></b><c> </c></f>"));
  pugi::xml_node f = document.first_child();
  EXPECT_EQ(ChildTextOrDefault(f, PropertyName("a"), u"d"), CString(u"x"));
  EXPECT_EQ(ChildTextOrDefault(f, PropertyName("b"), u"d"), CString(u"d"));
  EXPECT_EQ(ChildTextOrDefault(f, PropertyName("missing"), u"d"), CString(u"d"));
  EXPECT_EQ(ChildTextOrDefault(pugi::xml_node(), PropertyName("a"), u"d"), CString(u"d"));
}

}  // namespace
