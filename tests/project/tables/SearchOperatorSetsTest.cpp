// The search operators a field offers by its "Edit as" kind, the stored
// choice, the default operator kept valid and the negated operators' texts.
#include <gtest/gtest.h>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/SearchOperators.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"

namespace {

using Set = std::set<CString>;

const Set kEight{u"Contains", u"Equals", u"Starts with", u"More than", u"Less than", u"Between", u"Empty", u"NOT Empty"};

// One field in a table on connection "c1" of a project whose connections
// "enc2" and "enc1" are encrypted in modes 2 and 1.
class FieldProject {
 public:
  FieldProject(const std::string& fieldXml, const std::string& connection = "c1") {
    workspace.BuildObjectTree(
        testitems::LoadDocument("<project><m_arrEncryptInfo>"
                                "<v><m_strConnID>enc2</m_strConnID><m_nEncryptMode>2</m_nEncryptMode></v>"
                                "<v><m_strConnID>enc1</m_strConnID><m_nEncryptMode>1</m_nEncryptMode></v>"
                                "</m_arrEncryptInfo><tables><v><m_strDataSourceTable>t</m_strDataSourceTable>"
                                "<m_strConnectionID>" + connection + "</m_strConnectionID><m_arrFieldObj><v>" +
                                fieldXml + "</v></m_arrFieldObj></v></tables></project>"),
        false, false);
    table = workspace.GetTables()->FindTable(u"t");
    field = table.Get()->GetFields().Begin();
  }
  CField& Field() { return *field.Get(); }

  project::Workspace workspace;
  CBuilderStorage::Tables::Iterator table;
  project::IndexedPropertyVector<CField, true>::Iterator field;
};

std::string Edit(const std::string& page, const std::string& name, const std::string& more = "") {
  return "<v><m_page>" + page + "</m_page><m_strEditFormat>" + name + "</m_strEditFormat>" + more + "</v>";
}

std::string Lookup(int controlType, const char* link, const char* display, int selectSize = 1) {
  return "<m_nSelectSize>" + std::to_string(selectSize) + "</m_nSelectSize><m_pLookupObj><m_nControlType>" +
         std::to_string(controlType) + "</m_nControlType><m_strLinkField>" + link + "</m_strLinkField>" +
         "<m_strDisplayField>" + display + "</m_strDisplayField></m_pLookupObj>";
}

TEST(SearchOperatorSetsTest, TheDefaultSetFollowsTheSearchPagesEditKind) {
  struct Case {
    const char* what;
    std::string field;
    std::string connection;
    Set expected;
  } cases[] = {
      {"text field", "<m_editFormats>" + Edit("edit", "Text field") + "</m_editFormats>", "c1", kEight},
      {"password", "<m_editFormats>" + Edit("edit", "Password") + "</m_editFormats>", "c1", kEight},
      {"read-only", "<m_editFormats>" + Edit("edit", "Readonly") + "</m_editFormats>", "c1", kEight},
      {"text area", "<m_editFormats>" + Edit("edit", "Text area") + "</m_editFormats>", "c1", kEight},
      {"encrypted text on a mode 2 connection",
       "<m_bEncrypted>1</m_bEncrypted><m_editFormats>" + Edit("edit", "Text field") + "</m_editFormats>", "enc2",
       {u"Equals", u"Empty", u"NOT Empty"}},
      {"encrypted text on a mode 1 connection",
       "<m_bEncrypted>1</m_bEncrypted><m_editFormats>" + Edit("edit", "Text field") + "</m_editFormats>", "enc1", kEight},
      {"a mode 2 connection without the field's encryption",
       "<m_editFormats>" + Edit("edit", "Text field") + "</m_editFormats>", "enc2", kEight},
      {"date", "<m_editFormats>" + Edit("edit", "Date") + "</m_editFormats>", "c1",
       {u"Equals", u"More than", u"Less than", u"Between", u"Empty", u"NOT Empty"}},
      {"time", "<m_editFormats>" + Edit("edit", "Time") + "</m_editFormats>", "c1",
       {u"Equals", u"More than", u"Less than", u"Between", u"Empty", u"NOT Empty"}},
      {"upload", "<m_editFormats>" + Edit("edit", "Document upload") + "</m_editFormats>", "c1",
       {u"Contains", u"Equals", u"Empty", u"NOT Empty"}},
      {"encrypted upload", "<m_bEncrypted>1</m_bEncrypted><m_editFormats>" + Edit("edit", "Document upload") +
       "</m_editFormats>", "enc2", {u"Empty", u"NOT Empty"}},
      {"checkbox", "<m_editFormats>" + Edit("edit", "Checkbox") + "</m_editFormats>", "c1", {u"Equals"}},
      {"names compare exactly", "<m_editFormats>" + Edit("edit", "text field") + "</m_editFormats>", "c1", {u"Equals"}},
      {"lookup with check boxes", "<m_editFormats>" + Edit("edit", "Lookup wizard", Lookup(3, "id", "name")) +
       "</m_editFormats>", "c1", {u"Contains", u"Equals", u"Empty", u"NOT Empty"}},
      {"drop-down lookup with a multiple selection",
       "<m_editFormats>" + Edit("edit", "Lookup wizard", Lookup(0, "id", "name", 2)) + "</m_editFormats>", "c1",
       {u"Contains", u"Equals", u"Empty", u"NOT Empty"}},
      {"edit box lookup", "<m_editFormats>" + Edit("edit", "Lookup wizard", Lookup(1, "id", "name")) +
       "</m_editFormats>", "c1", kEight},
      {"single lookup showing another field",
       "<m_editFormats>" + Edit("edit", "Lookup wizard", Lookup(0, "id", "name")) + "</m_editFormats>", "c1",
       {u"Equals", u"Empty", u"NOT Empty"}},
      {"single lookup showing its link field",
       "<m_editFormats>" + Edit("edit", "Lookup wizard", Lookup(2, "id", "id")) + "</m_editFormats>", "c1",
       {u"Contains", u"Starts with", u"Equals", u"Empty", u"NOT Empty"}},
      {"separate formats: the search page's own entry",
       "<m_bSeparateEditAndView>1</m_bSeparateEditAndView><m_editFormats>" + Edit("edit", "Text field") +
       Edit("search", "Checkbox") + "</m_editFormats>", "c1", {u"Equals"}},
      {"separate formats without a search entry: the shared one",
       "<m_bSeparateEditAndView>1</m_bSeparateEditAndView><m_editFormats>" + Edit("add", "Checkbox") +
       Edit("edit", "Date") + "</m_editFormats>", "c1",
       {u"Equals", u"More than", u"Less than", u"Between", u"Empty", u"NOT Empty"}},
      {"shared formats ignore the search entry",
       "<m_editFormats>" + Edit("edit", "Checkbox") + Edit("search", "Text field") + "</m_editFormats>", "c1",
       {u"Equals"}},
      {"no edit format at all", "", "c1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldProject project("<m_strName>f</m_strName>" + c.field, c.connection);
    Set defaults;
    project.Field().GetDefaultSearchOperators(defaults);
    EXPECT_EQ(defaults, c.expected);
  }
}

TEST(SearchOperatorSetsTest, AChoiceIsStoredAgainstTheFieldsOwnDefaults) {
  const Set dates{u"Equals", u"More than", u"Less than", u"Between", u"Empty", u"NOT Empty"};
  struct Case {
    const char* what;
    Set chosen;
    bool all;
    std::vector<CString> stored;
    Set offered;
  } cases[] = {
      {"all fourteen", Set(GetSearchOperatorNames(true).begin(), GetSearchOperatorNames(true).end()), true, {},
       Set(GetSearchOperatorNames(true).begin(), GetSearchOperatorNames(true).end())},
      {"exactly the date defaults", dates, false, {}, dates},
      {"a subset, in canonical order", {u"Between", u"Contains"}, false, {u"Contains", u"Between"},
       {u"Between", u"Contains"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldProject project("<m_strName>f</m_strName><m_editFormats>" + Edit("edit", "Date") + "</m_editFormats>");
    CField& field = project.Field();
    field.SetSearchOperators(c.chosen);
    EXPECT_EQ(field.GetBool(CField::Key::m_bAllSearchOptionsSelected), c.all);
    EXPECT_EQ(field.GetStringArrayCopy(CField::Key::m_searchOptions), c.stored);
    Set offered;
    field.GetSearchOperators(offered);
    EXPECT_EQ(offered, c.offered);
  }
}

TEST(SearchOperatorSetsTest, TheDefaultOperatorIsCheckedWhenTheEditKindChanges) {
  struct Case {
    const char* what;
    const char* stored;
    const char* newKind;
    const char* expected;
  } cases[] = {
      {"text to checkbox drops Contains", "Contains", "Checkbox", "Equals"},
      {"text to date drops Starts with", "Starts with", "Date", "Equals"},
      {"text to upload keeps Contains", "Contains", "Document upload", "Contains"},
      {"text to date keeps Between", "Between", "Date", "Between"},
      {"an empty default gets Contains", "", "Text area", "Contains"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldProject project(std::string("<m_strName>f</m_strName><m_strSearchOption>") + c.stored +
                         "</m_strSearchOption><m_editFormats>" + Edit("edit", "Text field") + "</m_editFormats>");
    auto edit = project.Field().GetEditFormats().Begin();
    edit.Get()->SetEditFormat(FromUtf8String(c.newKind));
    EXPECT_EQ(project.Field().GetString(CField::Key::m_strSearchOption), CString(FromUtf8String(c.expected)));
  }

  // A stored choice of operators stays when the kind changes; only the default follows it.
  FieldProject chosen("<m_strName>f</m_strName><m_strSearchOption>Between</m_strSearchOption><m_editFormats>" +
                      Edit("edit", "Date") + "</m_editFormats><m_searchOptions><v>Between</v><v>Empty</v>"
                      "</m_searchOptions>");
  chosen.Field().GetEditFormats().Begin().Get()->SetEditFormat(u"Checkbox");
  EXPECT_EQ(chosen.Field().GetString(CField::Key::m_strSearchOption), CString(u"Between"));

  FieldProject none("<m_strName>f</m_strName><m_strSearchOption>Contains</m_strSearchOption>");
  EXPECT_EQ(none.Field().GetEffectiveSearchOption(), CString());
  EXPECT_EQ(none.Field().GetString(CField::Key::m_strSearchOption), CString());
}

TEST(SearchOperatorSetsTest, LabelsAreFixedAndNegationsHaveDisplayTexts) {
  ASSERT_EQ(GetSearchOperatorNames(true).size(), 14u);
  EXPECT_EQ(GetSearchOperatorNames(false),
            (std::vector<CString>{u"Contains", u"Equals", u"Starts with", u"More than", u"Less than", u"Between",
                                  u"Empty"}));
  EXPECT_EQ(GetSearchOperatorNames(true)[13], CString(u"NOT Empty"));
  struct Case {
    const char16_t* label;
    const char16_t* display;
  } cases[] = {{u"NOT Contains", u"Doesn't contain"},   {u"NOT Equals", u"Doesn't equal"},
               {u"NOT Starts with", u"Doesn't start with"}, {u"NOT More than", u"Is not more than"},
               {u"NOT Less than", u"Is not less than"},  {u"NOT Between", u"Is not between"},
               {u"NOT Empty", u"Is not empty"},          {u"Between", u"Between"}};
  for (const Case& c : cases) {
    EXPECT_EQ(NegatedOperatorDisplayName(c.label), CString(c.display));
    EXPECT_EQ(NegatedOperatorFromDisplayName(c.display), CString(c.label));
  }
  EXPECT_EQ(NegatedOperatorFromDisplayName(u"is not between"), CString(u"is not between"));
}

}  // namespace
