#include "ui/controls/FieldCombo.h"

#include <map>

#include "tests/ui/controls/ControlsFixture.h"

namespace {

// A small project and its database, held in memory.
struct MemoryDatabase : IFieldSource {
  struct ProjectTable {
    CString connection;
    int kind = 0;
    std::vector<FieldColumn> fields;
  };
  std::map<CString, ProjectTable> projectTables;
  std::map<std::pair<CString, CString>, std::vector<FieldColumn>> tables;  // (connection, table)
  bool FindProjectTable(const CString& name, CString* connection, int* kind, std::vector<FieldColumn>* fields) override {
    auto it = projectTables.find(name);
    if (it == projectTables.end()) return false;
    *connection = it->second.connection;
    *kind = it->second.kind;
    *fields = it->second.fields;
    return true;
  }
  std::vector<FieldColumn> ReadTableStructure(const CString& connection, const CString& table) override {
    auto it = tables.find({connection, table});
    return it == tables.end() ? std::vector<FieldColumn>() : it->second;
  }
  int TypeClass(int adoType, bool autoIncrement) const override {
    if (autoIncrement) return 16;
    switch (adoType) {
      case 7: case 133: case 134: case 135: return 8;  // dates and times
      case 8: case 129: case 130: case 200: case 201: case 202: case 203: return 1;  // texts
      case 2: case 3: case 4: case 5: case 6: case 11: case 14: case 16: case 17: case 18: case 19: case 20: case 21:
      case 131: return 2;  // numbers
      case 128: case 204: case 205: return 4;  // binary
      default: return 32;
    }
  }
};

struct Host : dialog_test::Host {
  CExtendedComboBox combo;
  Host() : dialog_test::Host(CRect(0, 0, 300, 300)) {
    combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 5);
  }
  std::vector<std::pair<CString, DWORD_PTR>> Items() {
    std::vector<std::pair<CString, DWORD_PTR>> out;
    for (int i = 0; i < combo.GetCount(); ++i) out.emplace_back(combo.GetLBText(i), combo.GetItemData(i));
    return out;
  }
};

class FieldComboTest : public ::testing::Test {
 protected:
  MemoryDatabase db;
  void SetUp() override {
    db.tables[{u"", u"orders"}] = {{u"total", 6, false}, {u"id", 3, true}, {u"note", 202, false}, {u"placed", 135, false}};
    db.tables[{u"conn2", u"orders"}] = {{u"ref", 202, false}};
    db.projectTables[u"Orders"] = {u"conn2", 1, {{u"from_project", 202, false}}};
    SetFieldSource(&db);
  }
  void TearDown() override { SetFieldSource(nullptr); }
};

TEST_F(FieldComboTest, ColumnsOfTheWantedClassesInNameOrderWithTheirClasses) {
  Host h;
  FillFieldCombo(&h.combo, u"orders", CString(), 2 | 16, u"", CString(), u"no such table", true);
  using Item = std::pair<CString, DWORD_PTR>;
  EXPECT_EQ(h.Items(), (std::vector<Item>{{u"", 63}, {u"id", 18}, {u"total", 2}}));
  EXPECT_EQ(h.combo.GetCurSel(), 0);
  // Numbers alone: the auto-increment column is not offered.
  FillFieldCombo(&h.combo, u"orders", CString(), 2, u"", u"(none)", u"", true);
  EXPECT_EQ(h.Items(), (std::vector<Item>{{u"", 63}, {u"(none)", 63}, {u"total", 2}}));
}

TEST_F(FieldComboTest, OneTextColumnIsSelectedAndNoColumnLeavesTheFixedItems) {
  Host h;
  db.tables[{u"", u"single"}] = {{u"name", 200, false}};
  FillFieldCombo(&h.combo, u"single", CString(), 1, u"", CString(), u"", true);
  EXPECT_EQ(h.combo.GetCount(), 2);
  EXPECT_EQ(h.combo.GetCurSel(), 1);
  FillFieldCombo(&h.combo, u"single", CString(), 8, u"", u"(none)", u"", true);
  EXPECT_EQ(h.combo.GetCount(), 2);
  EXPECT_EQ(h.combo.GetCurSel(), 1);  // the second fixed item: exactly two items
  FillFieldCombo(&h.combo, u"single", CString(), 8, u"first", CString(), u"", true);
  EXPECT_EQ(h.combo.GetCount(), 1);
  EXPECT_EQ(h.combo.GetCurSel(), 0);
}

TEST_F(FieldComboTest, AProjectTableGivesItsConnectionAndForQueriesItsOwnFields) {
  Host h;
  FillFieldComboForTable(&h.combo, u"orders", u"Orders", 1);
  EXPECT_EQ(h.combo.GetLBText(1), u"from_project");  // kind 1 keeps the project's fields
  db.projectTables[u"Orders"].kind = 0;
  FillFieldComboForTable(&h.combo, u"orders", u"Orders", 1);
  EXPECT_EQ(h.combo.GetLBText(1), u"ref");  // the database columns over the table's connection
  FillFieldCombo(&h.combo, u"orders", CString(), 1, u"", CString(), u"Orders", false);
  EXPECT_EQ(h.combo.GetLBText(1), u"from_project");
}

TEST_F(FieldComboTest, EnablingByClassKeepsAChosenItemAndNeverPicksAnEmptyFirstItem) {
  Host h;
  FillFieldCombo(&h.combo, u"orders", CString(), kAllTypeClasses, u"", CString(), u"", true);
  h.combo.SetCurSel(1);  // "id"
  EnableComboItemsByClass(&h.combo, 1, false);
  EXPECT_EQ(h.combo.GetCurSel(), 1);
  EXPECT_TRUE(h.combo.IsItemEnabled(2));   // "note"
  EXPECT_FALSE(h.combo.IsItemEnabled(1));  // "id"
  EnableComboItemsByClass(&h.combo, 1, true);
  EXPECT_EQ(h.combo.GetCurSel(), 2);
  h.combo.SetCurSel(0);
  EnableComboItemsByClass(&h.combo, 32 | 4, true);  // nothing fits: no automatic choice
  EXPECT_EQ(h.combo.GetCurSel(), 0);
  CStringArray names;
  GetFieldNamesOfClass(CString(), u"orders", 2 | 8, names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names.GetAt(0), u"total");  // database order
  EXPECT_EQ(names.GetAt(1), u"placed");
}

TEST(TextListTest, LookupsAndFullMatches) {
  std::vector<CString> texts{u"Alpha", u"beta2", u"Gamma", u"betamax"};
  EXPECT_EQ(IndexOfNoCase(texts, u"GAMMA"), 2);
  EXPECT_EQ(IndexOfNoCase(texts, u"delta"), -1);
  EXPECT_EQ(FirstFullMatch(texts, u"BETA\\d", u"none"), u"beta2");
  EXPECT_EQ(FirstFullMatch(texts, u"beta", u"none"), u"none");  // a prefix is no full match
  EXPECT_EQ(FirstFullMatch(texts, u"(unclosed", u"none"), u"none");
  std::vector<CString> kept = texts;
  EXPECT_EQ(KeepFullMatches(kept, u"beta.*"), 2);
  EXPECT_EQ(kept, (std::vector<CString>{u"beta2", u"betamax"}));
  kept = texts;
  EXPECT_EQ(KeepFullMatches(kept, u"alph"), 0);
  CStringArray array;
  EXPECT_EQ(VectorToStringArray(texts, array), 4);
  EXPECT_TRUE(StringArrayContains(array, u"ALPHA"));
  EXPECT_FALSE(StringArrayContains(array, u"alp"));
  std::vector<CString> back{u"old"};
  StringArrayToVector(array, back);
  EXPECT_EQ(back, texts);
}

TEST(TextListTest, SelectStringMatchesWholeTextsFromAfterTheStart) {
  dialog_test::Host host(CRect(0, 0, 300, 300), WS_POPUP);
  CWnd& parent = host.parent;
  CComboBox combo;
  combo.Create(CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &parent, 1);
  for (const char16_t* t : {u"one", u"Two", u"one"}) combo.AddString(t);
  EXPECT_EQ(ComboSelectString(&combo, -1, u"ONE"), 0);
  EXPECT_EQ(ComboSelectString(&combo, 0, u"one"), 2);
  EXPECT_EQ(ComboSelectString(&combo, 2, u"one"), 0);  // on from the top
  EXPECT_EQ(ComboSelectString(&combo, -1, u"tw"), -1);
  EXPECT_EQ(combo.GetCurSel(), 0);  // unchanged
  CListBox list;
  list.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 2);
  list.AddString(u"a");
  list.AddString(u"B");
  EXPECT_EQ(ListSelectString(&list, -1, u"b"), 1);
  EXPECT_EQ(list.GetCurSel(), 1);
}

}  // namespace
