// A new field's default formats and page flags from its data type and its
// database column, the lookups that keys and enumerations suggest, the
// rekeying of older entries and the change of a field's data type.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

using nlohmann::json;

DBFieldInfo Column(const char16_t* name, int type, int size, bool nullable, const char16_t* defaultValue = u"",
                   const char16_t* typeName = u"", std::vector<CString> values = {}, int scale = 0) {
  DBFieldInfo column;
  column.name = name;
  column.type = type;
  column.size = size;
  column.nullable = nullable;
  column.defaultValue = defaultValue;
  column.typeName = typeName;
  column.enumValues = std::move(values);
  column.scale = scale;
  return column;
}

// A table "items" on connection conn1 with key field "id", over a database
// table with a column of every type group.
class FormatDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace.BuildObjectTree(testitems::LoadDocument(
                                  "<project><m_strDefaultConnID>conn1</m_strDefaultConnID>"
                                  "<m_nDefaultInitialYearFactor>50</m_nDefaultInitialYearFactor><tables><v>"
                                  "<m_strDataSourceTable>items</m_strDataSourceTable><m_nType>0</m_nType>"
                                  "<m_arrKeyFields><v>id</v></m_arrKeyFields><m_arrFieldObj /></v></tables></project>"),
                              false, false);
    DBTableInfo structure;
    structure.name = u"items";
    structure.dbfields = {
        Column(u"id", 3, 4, true),
        Column(u"name", 200, 50, false),
        Column(u"note", 201, 65535, true),
        Column(u"price", 131, 10, false, u"0", u"decimal", {}, 2),
        Column(u"active", 11, 1, false),
        Column(u"status", 200, 1, true, u"", u"enum", {u"new", u"paid"}),
        Column(u"tags", 200, 1, true, u"", u"Set", {u"red", u"blue"}),
        Column(u"kind", 200, 10, true, u"", u"enum"),
        Column(u"customer", 3, 4, true),
        Column(u"created", 7, 8, true),
        Column(u"stamp", 135, 8, true),
        Column(u"at", 134, 8, true),
        Column(u"photo", 205, 0, true),
    };
    DBFKInfo customerKey;
    customerKey.refSchema = u"shop";
    customerKey.refTable = u"customers";
    customerKey.dbfkcolumns.emplace_back(u"customer", u"cust_id");
    structure.dbfkeys.push_back(customerKey);
    connections.Add(u"conn1")->tables[u"items"] = structure;
  }
  TableInfo Items() { return TableInfo(workspace.GetTables()->GetTables().Find(u"items").GetNode(), &workspace); }
  CField AddField(const CString& name, int type, const CString& column) {
    auto fields = Items().GetFields();
    CField field(fields.Add().GetNode(), &workspace);
    field.SetKeyString(CField::Key::m_strName, name);
    field.SetString(CField::Key::m_strField, column);
    field.SetDataType(type);
    field.SetString(CField::Key::m_strTable, u"items");
    return field;
  }

  tabletest::ScopedMemoryDesigner designer;
  tabletest::ScopedConnections connections;
  project::Workspace workspace;
};

// What a field's formats hold, as far as the defaults decide it.
json Describe(CField& field) {
  json edits = json::array();
  for (auto it = field.GetEditFormats().Begin(); it.IsValid(); it.Next()) {
    CEditFormatObj* e = it.Get();
    json entry{{"page", ToUtf8String(e->GetPage())},
               {"editAs", ToUtf8String(e->GetEditFormat())},
               {"required", e->GetBool(CEditFormatObj::Key::m_bRequired)},
               {"validateAs", ToUtf8String(e->GetString(CEditFormatObj::Key::m_strValidateAs))},
               {"maxLength", e->GetInt(CEditFormatObj::Key::m_nMaxLength)},
               {"dateEditType", e->GetInt(CEditFormatObj::Key::m_nDateEditType)},
               {"showTime", e->GetBool(CEditFormatObj::Key::m_bShowTime)},
               {"rows", e->GetInt(CEditFormatObj::Key::m_nRows)},
               {"years", {e->GetInt(CEditFormatObj::Key::m_nInitialYearFactor),
                          e->GetInt(CEditFormatObj::Key::m_nLastYearFactor)}}};
    if (e->GetEditFormat() == u"Lookup wizard") {
      CLookupObj lookup = e->GetLookup();
      json values = json::array();
      for (const CString& v : lookup.GetStringArrayCopy(CLookupObj::Key::m_arrListOfValues)) values.push_back(ToUtf8String(v));
      entry["lookup"] = {{"type", lookup.GetLookupType()},
                         {"table", ToUtf8String(lookup.GetTable())},
                         {"connection", ToUtf8String(lookup.GetConnectionID())},
                         {"link", ToUtf8String(lookup.GetString(CLookupObj::Key::m_strLinkField))},
                         {"display", ToUtf8String(lookup.GetString(CLookupObj::Key::m_strDisplayField))},
                         {"values", values},
                         {"controlType", lookup.GetInt(CLookupObj::Key::m_nControlType)}};
    }
    edits.push_back(entry);
  }
  json views = json::array();
  for (auto it = field.GetViewFormats().Begin(); it.IsValid(); it.Next()) {
    CListFormatObj* v = it.Get();
    views.push_back({{"page", ToUtf8String(v->GetPage())},
                     {"viewAs", ToUtf8String(v->GetViewFormat())},
                     {"decimals", v->GetInt(CListFormatObj::Key::m_nDecimalDigits)},
                     {"captions", v->GetInt(CListFormatObj::Key::m_nImageCaptions)}});
  }
  return {{"edit", edits},
          {"view", views},
          {"filterAs", ToUtf8String(field.GetFilterFormat().GetFilterFormat())},
          {"searchOption", ToUtf8String(field.GetSearchOption())}};
}

TEST_F(FormatDefaults, EveryTypeGroupGetsItsFormatsAndPageFlags) {
  struct Case {
    const char16_t* name;
    int type;
    const char16_t* column;
  } cases[] = {
      {u"id", 3, u"id"},          {u"name", 200, u"NAME"},      {u"note", 201, u"note"},
      {u"price", 131, u"price"},  {u"active", 11, u"active"},   {u"status", 200, u"status"},
      {u"tags", 200, u"tags"},    {u"kind", 200, u"kind"},      {u"customer", 3, u"customer"},
      {u"created", 7, u"created"}, {u"stamp", 135, u"stamp"},  {u"at", 134, u"at"},
      {u"photo", 205, u"photo"},  {u"total", 5, u"no_such_column"},
  };
  json result = json::object();
  for (bool notNullRequired : {false, true}) {
    CField::SetNotNullFieldsRequired(notNullRequired);
    json group = json::object();
    for (const Case& c : cases) {
      CField field = AddField(c.name, c.type, c.column);
      TableInfo table = Items();
      json flags = field.InitDefaults(&table, false);
      group[ToUtf8String(c.name)] = {{"formats", Describe(field)}, {"pageFlags", flags}};
      Items().GetFields().Clear();
    }
    result[notNullRequired ? "withNotNullRequired" : "plain"] = group;
  }
  CField::SetNotNullFieldsRequired(false);
  EXPECT_TRUE(testing_support::MatchesGolden(result.dump(1) + "\n", "project/tables/fixtures/golden/field_defaults.json"));
}

TEST_F(FormatDefaults, OlderEntriesKeepOneEntryPerPage) {
  struct Case {
    const char* what;
    std::vector<const char16_t*> before;
    const char* after;
  } cases[] = {
      {"an entry of the default page exists: the first keeps its key", {u"add", u"edit", u"list"}, "add edit list "},
      {"an older duplicate is dropped", {u"search", u"edit", u"edit"}, "search edit "},
      {"the first entry is rekeyed when no entry has the key", {u"add", u"search", u"add"}, "edit search add "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CField field = AddField(u"f", 200, u"name");
    for (const char16_t* key : c.before) {
      auto added = field.GetEditFormats().Add();
      added.Get()->SetKeyString(CEditFormatObj::Key::m_page, key);
    }
    TableInfo table = Items();
    field.InitDefaults(&table, false);
    std::string keys;
    for (auto it = field.GetEditFormats().Begin(); it.IsValid(); it.Next()) keys += ToUtf8String(it.Get()->GetPage()) + " ";
    EXPECT_EQ(keys, c.after);
    for (const char16_t* key : {u"add", u"edit", u"search"}) {
      auto found = field.GetEditFormats().Find(key);
      EXPECT_EQ(found.IsValid(), keys.find(ToUtf8String(key) + " ") != std::string::npos) << ToUtf8String(key);
    }
    Items().GetFields().Clear();
  }
}

TEST_F(FormatDefaults, AChangedTypeReplacesOnlyUntouchedFormats) {
  CField untouched = AddField(u"created", 200, u"created");
  TableInfo table = Items();
  untouched.InitDefaults(&table, true);
  designer.store->SetFieldProp(u"items", u"created", "ListPage", false);
  untouched.ChangeDataType(&table, 7);
  EXPECT_EQ(untouched.GetDataType(), 7);
  auto edit = untouched.GetCommonEditFormat();
  auto view = untouched.GetCommonViewFormat();
  EXPECT_EQ(edit.Get()->GetEditFormat(), CString(u"Date"));
  EXPECT_EQ(edit.Get()->GetInt(CEditFormatObj::Key::m_nDateEditType), 13);
  EXPECT_EQ(view.Get()->GetViewFormat(), CString(u"Short Date"));
  json flags = designer.store->Peek(u"items", "fields", u"created");
  EXPECT_EQ(flags["ListPage"], false) << "a page the developer hid stays hidden";
  EXPECT_EQ(flags["EditPage"], true);
  EXPECT_EQ(flags["AlwaysOnSearchPanel"], false);

  CField edited = AddField(u"name", 200, u"name");
  edited.InitDefaults(&table, true);
  edited.GetCommonEditFormat().Get()->SetEditFormat(u"Password");
  edited.ChangeDataType(&table, 7);
  EXPECT_EQ(edited.GetDataType(), 7);
  EXPECT_EQ(edited.GetCommonEditFormat().Get()->GetEditFormat(), CString(u"Password"));
  EXPECT_EQ(edited.GetCommonViewFormat().Get()->GetViewFormat(), CString());
}

}  // namespace
