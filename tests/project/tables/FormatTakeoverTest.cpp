// Reports and charts taking over their source fields' formats and search
// operators, and the print page's own view formats.
#include <gtest/gtest.h>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"

namespace {

std::string Edit(const char* page, const char* name) {
  return std::string("<v><m_page>") + page + "</m_page><m_strEditFormat>" + name + "</m_strEditFormat></v>";
}
std::string View(const char* page, const char* name) {
  return std::string("<v><m_page>") + page + "</m_page><m_strViewFormat>" + name + "</m_strViewFormat></v>";
}

// The source "orders": "total" keeps separate formats, "note" shared ones.
const std::string kSource =
    "<v><m_strDataSourceTable>orders</m_strDataSourceTable><m_nType>0</m_nType><m_arrFieldObj>"
    "<v><m_strName>total</m_strName><m_bSeparateEditAndView>1</m_bSeparateEditAndView>"
    "<m_bAllSearchOptionsSelected>0</m_bAllSearchOptionsSelected><m_strSearchOption>Between</m_strSearchOption>"
    "<m_searchOptions><v>Equals</v><v>Between</v></m_searchOptions>"
    "<m_editFormats>" + Edit("edit", "Text field") + Edit("search", "Lookup wizard") + "</m_editFormats>"
    "<m_viewFormats>" + View("view", "Number") + View("list", "Currency") + View("print", "Percent") +
    "</m_viewFormats></v>"
    "<v><m_strName>note</m_strName><m_bAllSearchOptionsSelected>1</m_bAllSearchOptionsSelected>"
    "<m_editFormats>" + Edit("edit", "Text area") + "</m_editFormats>"
    "<m_viewFormats>" + View("view", "HTML") + "</m_viewFormats></v>"
    "</m_arrFieldObj></v>";

std::string Target(int kind) {
  const char* edit = kind == 0 ? "edit" : "search";
  const char* view = kind == 2 ? "report" : kind == 3 ? "chart" : "view";
  std::string fields;
  for (const char* name : {"total", "note", "extra"}) {
    fields += std::string("<v><m_strName>") + name + "</m_strName><m_strSearchOption>Equals</m_strSearchOption>"
              "<m_editFormats>" + Edit(edit, "Readonly") + "</m_editFormats><m_viewFormats>" + View(view, "Custom") +
              "</m_viewFormats></v>";
  }
  return "<v><m_strDataSourceTable>new</m_strDataSourceTable><m_nType>" + std::to_string(kind) +
         "</m_nType><m_arrFieldObj>" + fields + "</m_arrFieldObj></v>";
}

std::string EditFormat(CField* field, int page) {
  auto it = field->GetEditFormat(page);
  return it.IsValid() ? ToUtf8String(it.Get()->GetEditFormat()) : "-";
}
std::string ViewFormat(CField* field, int page) {
  auto it = field->GetViewFormat(page);
  return it.IsValid() ? ToUtf8String(it.Get()->GetViewFormat()) : "-";
}

TEST(FormatTakeoverTest, ReportsAndChartsTakeTheSourceFieldsFormats) {
  struct Case {
    const char* what;
    int kind;
    const char* field;
    const char* searchEdit;
    int viewPage;
    const char* view;
    const char* reportPrint;  // view format of the report print page, "" when it has no own entry
    const char* searchOption;
    bool separate;
  } cases[] = {
      {"report, separate source", 2, "total", "Lookup wizard", 18, "Currency", "Percent", "Between", true},
      {"report, shared source", 2, "note", "Text area", 18, "HTML", "", "", false},
      {"chart, separate source", 3, "total", "Lookup wizard", 20, "Currency", "", "Between", true},
      {"chart, shared source", 3, "note", "Text area", 20, "HTML", "", "", false},
      {"report field without a source field", 2, "extra", "Readonly", 18, "Custom", "", "Equals", false},
      {"a table takes nothing", 0, "total", "Readonly", 12, "Custom", "", "Equals", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    project::Workspace workspace;
    workspace.BuildObjectTree(testitems::LoadDocument("<project><tables>" + kSource + Target(c.kind) +
                                                      "</tables></project>"),
                              false, false);
    auto source = workspace.GetTables()->FindTable(u"orders");
    auto target = workspace.GetTables()->FindTable(u"new");
    target.Get()->TakeOverSourceFieldFormats(*source.Get());
    auto field = target.Get()->GetFields().Find(FromUtf8String(c.field));
    CField* f = field.Get();
    EXPECT_EQ(f->GetBool(CField::Key::m_bSeparateEditAndView), c.separate);
    EXPECT_EQ(EditFormat(f, 16), c.searchEdit);
    EXPECT_EQ(ViewFormat(f, c.viewPage), c.view);
    auto reportPrint = f->GetViewFormats().Find(u"rprint");
    EXPECT_EQ(reportPrint.IsValid() ? ToUtf8String(reportPrint.Get()->GetViewFormat()) : "", c.reportPrint);
    EXPECT_EQ(ToUtf8String(f->GetString(CField::Key::m_strSearchOption)), c.searchOption);
  }
}

TEST(FormatTakeoverTest, OperatorChoicesComeAlong) {
  project::Workspace workspace;
  workspace.BuildObjectTree(testitems::LoadDocument("<project><tables>" + kSource + Target(2) + "</tables></project>"),
                            false, false);
  auto target = workspace.GetTables()->FindTable(u"new");
  target.Get()->TakeOverSourceFieldFormats(*workspace.GetTables()->FindTable(u"orders").Get());
  auto fields = target.Get()->GetFields();
  auto total = fields.Find(u"total");
  auto note = fields.Find(u"note");
  EXPECT_EQ(total.Get()->GetStringArrayCopy(CField::Key::m_searchOptions),
            (std::vector<CString>{u"Equals", u"Between"}));
  EXPECT_FALSE(total.Get()->GetBool(CField::Key::m_bAllSearchOptionsSelected));
  EXPECT_TRUE(note.Get()->GetBool(CField::Key::m_bAllSearchOptionsSelected));
}

TEST(FormatTakeoverTest, ThePrintPagesOwnViewFormatComesAndGoes) {
  project::Workspace workspace;
  workspace.BuildObjectTree(testitems::LoadDocument("<project><tables>" + kSource + "</tables></project>"), false, false);
  auto table = workspace.GetTables()->FindTable(u"orders");
  auto fields = table.Get()->GetFields();
  fields.Find(u"total").Get()->SetOwnViewFormat(u"print", false);
  table.Get()->SetPrintViewFormatsOwn(true);
  EXPECT_EQ(fields.Find(u"total").Get()->GetViewFormats().Find(u"print").Get()->GetViewFormat(), CString(u"Number"));
  EXPECT_FALSE(fields.Find(u"note").Get()->GetViewFormats().Find(u"print").IsValid());
  table.Get()->SetPrintViewFormatsOwn(false);
  EXPECT_FALSE(fields.Find(u"total").Get()->GetViewFormats().Find(u"print").IsValid());
}

}  // namespace
