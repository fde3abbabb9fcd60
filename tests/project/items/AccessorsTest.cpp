// The typed accessors and views of project classes, the field label's
// declarations, the scope switches, the shared CRC-32 and the menu tree
// references.
#include <gtest/gtest.h>

#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/AdminTableSource.h"
#include "project/items/BuilderStorage.h"
#include "project/items/LabelItems.h"
#include "project/items/ScriptBuilder.h"
#include "project/properties/MenuTreeRef.h"
#include "project/properties/ScopeFlags.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;
using testitems::Print;

TEST(AccessorsTest, AFieldWithoutFormatListsGetsEmptyOnesAndFormatKeysAreExact) {
  auto doc = LoadDocument("<r><v><m_strName>f</m_strName></v></r>");
  CField field(At(*doc, "r/v"), nullptr);
  auto formats = field.GetEditFormats();
  EXPECT_TRUE(formats.IsEmpty());
  EXPECT_EQ(Print(At(*doc, "r/v")), "<v><m_strName>f</m_strName><m_editFormats/></v>");
  for (const char16_t* page : {u"list", u"LIST"}) {
    auto added = formats.Add();
    added.Get()->SetKeyString(CEditFormatObj::Key::m_page, page);
  }
  EXPECT_EQ(formats.Count(), 2);
  EXPECT_NE(formats.Find(u"list").GetNode(), formats.Find(u"LIST").GetNode());
  EXPECT_EQ(formats.Find(u"list").Get()->GetEditFormat(), CString(u"Text field"));
  EXPECT_TRUE(field.GetViewFormats().IsEmpty());
}

TEST(AccessorsTest, TheAdminTableTestLooksAtTheTablesOfTheOpenProject) {
  auto doc = LoadDocument(
      "<project><m_strDefaultConnID>main</m_strDefaultConnID><tables>"
      "<v><m_strDataSourceTable>admin_users</m_strDataSourceTable><m_strOriginalTable>users</m_strOriginalTable></v>"
      "<v><m_strDataSourceTable>admin_rights</m_strDataSourceTable><m_strConnectionID>other</m_strConnectionID></v>"
      "<v><m_strDataSourceTable>Admin_Members</m_strDataSourceTable></v>"
      "</tables></project>");
  auto workspace = std::make_shared<project::Workspace>();
  workspace->BuildObjectTree(doc, false, false);
  EXPECT_TRUE(IsAdminTableSource(workspace.get(), u"main", u"users"));
  EXPECT_FALSE(IsAdminTableSource(workspace.get(), u"main", u"admin_users"));
  EXPECT_FALSE(IsAdminTableSource(workspace.get(), u"main", u"admin_rights")) << "read through another connection";
  EXPECT_TRUE(IsAdminTableSource(workspace.get(), u"other", u"admin_rights"));
  EXPECT_FALSE(IsAdminTableSource(workspace.get(), u"main", u"Admin_Members")) << "names compare exactly";

  EXPECT_FALSE(IsAdminTableSource(u"main", u"users")) << "no project is open";
  project::WorkspaceHolder::Instance().Hold(workspace);
  EXPECT_TRUE(IsAdminTableSource(u"main", u"users"));
  project::WorkspaceHolder::Instance().Hold(nullptr);
  EXPECT_FALSE(project::WorkspaceHolder::Instance().IsProjectOpen());

  auto none = LoadDocument("<project><tables/></project>");
  project::Workspace empty;
  empty.BuildObjectTree(none, false, false);
  EXPECT_FALSE(IsAdminTableSource(&empty, u"main", u"users"));
}

TEST(AccessorsTest, AFieldLabelDeclaresItsFourTextsAndCopiesWithoutItsKey) {
  auto doc = LoadDocument(
      "<r><m_arrLabels><v/><v><m_strField>Other</m_strField><m_strLabel>L</m_strLabel><m_strTooltip>T</m_strTooltip>"
      "<m_strPlaceholder>P</m_strPlaceholder></v></m_arrLabels></r>");
  project::IndexedPropertyVector<CFieldLabel, true> labels(At(*doc, "r/m_arrLabels"), CFieldLabel::Key::m_strField,
                                                          nullptr);
  auto first = labels.Begin();
  CFieldLabel* label = first.Get();
  EXPECT_EQ(Print(first.GetNode()),
            "<v><m_strField/><m_strLabel/><m_strTooltip/><m_strPlaceholder/></v>");
  label->SetKeyString(CFieldLabel::Key::m_strField, u"Name");
  label->CopyPropertiesFrom(labels.Find(u"Other").GetNode(), true);
  EXPECT_EQ(label->GetField(), CString(u"Name"));
  EXPECT_EQ(label->GetLabel(), CString(u"L"));
  EXPECT_EQ(label->GetTooltip(), CString(u"T"));
  EXPECT_EQ(label->GetPlaceholder(), CString(u"P"));
  EXPECT_EQ(labels.Find(u"Name").GetNode(), first.GetNode());
}

TEST(AccessorsTest, TableLabelsAndEventHandlersOpenTheirKeyedLists) {
  auto doc = LoadDocument(
      "<r><labels><m_arrTableLabels><v><m_strTableName>Orders</m_strTableName></v></m_arrTableLabels></labels>"
      "<h><m_strName>onLoad</m_strName><sub><v><m_strName>inner</m_strName><m_strEventCode>x()</m_strEventCode>"
      "</v></sub></h></r>");
  CLanguageLabels labels(At(*doc, "r/labels"), nullptr);
  EXPECT_EQ(labels.GetTableLabels().Find(u"ORDERS").Get()->GetTableName(), CString(u"Orders"));
  events::CEventHandler handler(At(*doc, "r/h"), nullptr);
  auto sub = handler.GetSubHandlers();
  EXPECT_FALSE(sub.Find(u"INNER").IsValid());
  EXPECT_EQ(sub.Find(u"inner").Get()->GetEventCode(), CString(u"x()"));
  sub.Find(u"inner").Get()->SetEventCode(u"y()");
  EXPECT_EQ(Print(At(*doc, "r/h/sub/v/m_strEventCode")), "<m_strEventCode>y()</m_strEventCode>");
}

TEST(AccessorsTest, ScopeSwitchesDoNotCount) {
  EXPECT_FALSE(IsDefaultTextTypeScopeActive());
  EXPECT_TRUE(IsSchemaCacheEnabled());
  {
    DefaultTextTypeScope outer;
    {
      DefaultTextTypeScope inner;
      SchemaCacheOffScope cacheOff;
      EXPECT_TRUE(IsDefaultTextTypeScopeActive());
      EXPECT_FALSE(IsSchemaCacheEnabled());
    }
    EXPECT_FALSE(IsDefaultTextTypeScopeActive()) << "the inner scope's end resets the switch";
    EXPECT_TRUE(IsSchemaCacheEnabled());
  }
}

class RecordingHolder : public menu::Holder {
 public:
  void LoadTree(pugi::xml_node element) override { loaded.push_back(element); }
  void StoreTree(pugi::xml_node element) override { stored.push_back(element); }
  std::vector<pugi::xml_node> loaded;
  std::vector<pugi::xml_node> stored;
};

TEST(AccessorsTest, MenuReferencesReadAndEditScopesWriteBack) {
  auto doc = LoadDocument("<r><menu/></r>");
  auto holder = std::make_shared<RecordingHolder>();
  MenuTreeRef ref(holder, At(*doc, "r/menu"));
  EXPECT_TRUE(MenuTreeRef().IsNull());
  MenuTreeRef opened = ref.Open();
  EXPECT_EQ(holder->loaded.size(), 1u);
  EXPECT_EQ(opened.GetHolder(), holder);
  {
    MenuTreeEditScope edit(opened);
    EXPECT_EQ(edit.GetHolder(), holder);
    EXPECT_TRUE(holder->stored.empty());
  }
  ASSERT_EQ(holder->stored.size(), 1u);
  EXPECT_EQ(holder->stored[0], At(*doc, "r/menu"));
  { MenuTreeEditScope nothing{MenuTreeRef()}; }
  EXPECT_EQ(holder->stored.size(), 1u);
}

TEST(AccessorsTest, TheGlobalDesignerItemIsKeptByTheProject) {
  auto doc = LoadDocument("<project/>");
  project::Workspace workspace;
  workspace.BuildObjectTree(doc, false, false);
  std::shared_ptr<WI> first;
  std::shared_ptr<WI> second;
  workspace.GetBuilder()->GetGlobalDesignerItem(first);
  workspace.GetTables()->GetGlobalDesignerItem(second);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_NE(workspace.GetDesignerStorage().GetWI(u""), workspace.GetDesignerStorage().GetWI(u""));
}

}  // namespace
