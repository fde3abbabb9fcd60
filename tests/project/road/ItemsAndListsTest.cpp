// Workspace items reach whichever project their interface yields; the
// workspace's folders; text lists and master relations with their change
// marks.
#include "project/WorkSpaceItem.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/MasterTable.h"
#include "project/tables/TableInfo.h"
#include "project/properties/TextList.h"
#include "tests/project/TestItems.h"
#include "tests/project/road/ShopSample.h"

namespace {

using roadtest::ShopSampleTest;
namespace fs = std::filesystem;

TEST_F(ShopSampleTest, ItemsFromTheHolderFollowTheOpenProjectAndItemsFromAWorkspaceStay) {
  fs::path second = temp.path() / "second";
  roadtest::CopySample(folder, second);
  project::CWorkSpaceItem followsHolder(&holder);
  EXPECT_EQ(followsHolder.GetWorkspace(), nullptr);
  EXPECT_TRUE(followsHolder.GetProjectFolder().IsEmpty()) << "no project: empty paths";

  project::Workspace& first = Open();
  project::CWorkSpaceItem staysWithFirst(&first);
  project::CWorkSpaceItem copy = followsHolder;
  AbsolutePath p = In(folder);
  EXPECT_EQ(followsHolder.GetProjectFolder(), p);
  EXPECT_EQ(copy.GetStylesFolder(), first.GetStylesFolder());
  EXPECT_EQ(copy.GetTables(), first.GetTables());
  EXPECT_EQ(followsHolder.GetProjectName(), CString(u"shop"));
  EXPECT_EQ(followsHolder.GetTmpFolder(), p + RelativePath(u"tmp"));
  EXPECT_EQ(followsHolder.GetStyleCacheFolder(), p + RelativePath(u"tmp\\styleCache"));
  EXPECT_EQ(followsHolder.GetColorsFolder(), p + RelativePath(u"tmp\\styles\\colors"));
  EXPECT_EQ(followsHolder.GetVisualFolder(true), p + RelativePath(u"tmp\\visual\\mobile"));
  EXPECT_EQ(followsHolder.GetVisualFolder(false), p + RelativePath(u"tmp\\visual"));
  EXPECT_EQ(followsHolder.GetVisualOriginalFolder(true), p + RelativePath(u"tmp\\visual\\mobile\\original"));
  EXPECT_EQ(followsHolder.GetFreeformFolder(true), p + RelativePath(u"tmp\\visual\\ff\\mobile"));
  EXPECT_EQ(followsHolder.GetVisualFolderFor(true), p + RelativePath(u"visual\\mobile"));
  EXPECT_EQ(followsHolder.GetSubversionFolder(), p + RelativePath(u"tmp\\subversion"));
  EXPECT_EQ(followsHolder.GetFilesFolder(), p + RelativePath(u"tmp\\files"));
  EXPECT_EQ(followsHolder.GetPageTemplatesFolder(), p + RelativePath(u"tmp\\pagetemplates"));
  ASSERT_NE(followsHolder.FindConnection(CString()), nullptr);
  EXPECT_EQ(followsHolder.FindConnection(CString())->GetConnectionString(), CString(u"sqlite;shop.sqlite"));

  std::shared_ptr<project::Workspace> keepFirst = holder.GetWorkspacePtr();
  ASSERT_TRUE(holder.OpenProject(In(second / "shop.zavk"), false, true, nullptr));
  EXPECT_EQ(followsHolder.GetProjectFolder(), In(second));
  EXPECT_EQ(copy.GetProjectFolder(), In(second));
  EXPECT_NE(followsHolder.GetTables(), keepFirst->GetTables());
  EXPECT_EQ(staysWithFirst.GetTables(), keepFirst->GetTables());
  // The first project was released by the road: its path is empty.
  EXPECT_TRUE(keepFirst->GetProjectFilePath().IsEmpty());
  EXPECT_TRUE(keepFirst->GetProjectName().IsEmpty());
}

TEST(TextListTest, ListsKeepTheirElementAndOrder) {
  auto document = testitems::LoadDocument("<t><other/></t>");
  pugi::xml_node owner = document->GetDocument().child("t");
  static const PropertyName kKeys("m_arrKeyFields", true);
  {
    project::TextList list(owner, kKeys, nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(testitems::Print(owner), "<t><other/><m_arrKeyFields/></t>") << "made when missing";
    list.push_back(u"OrderID");
    list.push_back(u"Line <2>");
    EXPECT_EQ(testitems::Print(owner),
              "<t><other/><m_arrKeyFields><v>OrderID</v><v>Line &lt;2&gt;</v></m_arrKeyFields></t>");
    (*list.begin())->Set(u"ID");
    EXPECT_EQ(list.GetTexts(), (std::vector<CString>{u"ID", u"Line <2>"}));
    list.erase(list.begin());
    EXPECT_EQ(list.GetTexts(), (std::vector<CString>{u"Line <2>"}));
  }
  project::TextList reread(owner, kKeys, nullptr);
  EXPECT_EQ(reread.size(), 1u);
  EXPECT_EQ(reread[0], CString(u"Line <2>"));
  reread.clear();
  EXPECT_EQ(testitems::Print(owner), "<t><other/><m_arrKeyFields/></t>") << "the element stays, empty";

  std::vector<CString> texts{u"a", u"b"};
  EXPECT_FALSE(project::AddIfMissing(texts, u"a"));
  EXPECT_TRUE(project::AddIfMissing(texts, u"c"));
  EXPECT_TRUE(project::ReplaceFirstEqual(texts, u"b", u"B"));
  EXPECT_FALSE(project::ReplaceFirstEqual(texts, u"x", u"y"));
  EXPECT_EQ(texts, (std::vector<CString>{u"a", u"B", u"c"}));
}

TEST_F(ShopSampleTest, ChangingARelationMarksTheDetailsTableAndTheMasterItNamed) {
  project::Workspace& workspace = Open();
  auto tables = workspace.GetTables()->GetTables();
  pugi::xml_node orders = tables.Find(u"orders").GetNode();
  pugi::xml_node customers = tables.Find(u"customers").GetNode();
  pugi::xml_node products = tables.Find(u"products").GetNode();
  auto clear = [&] {
    for (pugi::xml_node node : {orders, customers, products})
      project::SetNodeModifiedState(node, project::ModifiedState::Clean);
  };
  auto relation = TableInfo(orders, &workspace).GetMasterTables().Find(u"CUSTOMERS");
  ASSERT_TRUE(relation.IsValid()) << "relations are found whatever the letter case";
  project::MasterTable* record = relation.Get();

  clear();
  record->SetMasterTable(u"customers");
  record->SetDetailKeys({u"CustomerID"});
  EXPECT_EQ(project::GetNodeModifiedState(orders), project::ModifiedState::Clean) << "equal values mark nothing";
  EXPECT_EQ(project::GetNodeModifiedState(customers), project::ModifiedState::Clean);

  record->SetMasterKeys({u"CustomerID", u"Country"});
  EXPECT_NE(project::GetNodeModifiedState(orders), project::ModifiedState::Clean);
  EXPECT_NE(project::GetNodeModifiedState(customers), project::ModifiedState::Clean);

  clear();
  record->SetMasterTable(u"products");
  EXPECT_NE(project::GetNodeModifiedState(customers), project::ModifiedState::Clean)
      << "the master named before the change";
  EXPECT_EQ(project::GetNodeModifiedState(products), project::ModifiedState::Clean);
  EXPECT_EQ(record->GetMasterKeys(), (std::vector<CString>{u"CustomerID", u"Country"}));

  clear();
  project::MasterTable dangling(record->GetNodeAddress(), &workspace);
  dangling.SetMasterTable(u"nowhere");
  dangling.SetMasterTable(u"elsewhere");
  EXPECT_EQ(project::GetNodeModifiedState(customers), project::ModifiedState::Clean)
      << "a relation to no table marks only itself";
}

}  // namespace
