// The template language over the layout manager: "##brick" finds the brick
// below the business template of the page's layout first, "##btrim" writes
// the classic row pieces, and a page's layout handle and XML come from the
// layout the manager chose.
#include "layouts/manager/LayoutTemplateServices.h"
#include "layouts/markup/ClassicRowMarkup.h"
#include "templating/FilesContext.h"
#include "templating/ScriptContext.h"
#include "templating/ScriptProc.h"
#include "tests/layouts/manager/LayoutManagerFixture.h"

namespace layouttests {
namespace {

using project::PageDescriptor;

class LayoutTemplateServicesTest : public LayoutManagerTest {
 protected:
  CString Expand(const CString& text, const PageDescriptor& page) {
    auto services = std::make_shared<layoutManager::LayoutTemplateServices>(*manager, workspace, CString());
    CScriptProc proc(workspace->GetBuilder()->GetNodeAddress(), workspace, nullptr, services);
    proc.LoadMacros();
    ScriptContext request(services->MakeLayoutHandle(page, false), u"t.htm", 2,
                          filesTxt::Context::Parse(page.GetTableName(), workspace), page, false);
    request.SetText(text);
    proc.Run(request);
    return request.GetResult();
  }
};

TEST_F(LayoutTemplateServicesTest, BricksComeFromTheBusinessTemplateOfThePagesLayoutFirst) {
  const fs::path library =
      Installation() / "templates/bricks";
  fs::create_directories(library);
  testing_support::WriteBytes(library / "editfields.htm", "library fields");
  testing_support::WriteBytes(folder / "business/Sales/bricks/editfields.htm", "sales fields");

  const PageDescriptor sales(u"products", 10, CString());
  const PageDescriptor plain(u"orders", 10, CString());
  EXPECT_EQ(Expand(u"[##brick editfields 0 VERTICAL##]", sales), CString(u"[sales fields]"));
  EXPECT_EQ(Expand(u"[##brick editfields 0 VERTICAL##]", plain), CString(u"[library fields]"));
  fs::remove(library / "editfields.htm");
}

TEST_F(LayoutTemplateServicesTest, HandlesAndRowTrimsFollowThePagesLayout) {
  layoutManager::LayoutTemplateServices services(*manager, workspace, CString());
  PageLayoutHandle list = services.MakeLayoutHandle(PageDescriptor(u"orders", 11, CString()), false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->name, CString(u"list"));
  EXPECT_EQ(list->version, 3);
  EXPECT_TRUE(list->businessTemplate.IsEmpty());
  PageLayoutHandle sales = services.MakeLayoutHandle(PageDescriptor(u"products", 10, CString()), false);
  ASSERT_NE(sales, nullptr);
  EXPECT_EQ(sales->businessTemplate, CString(u"Sales"));
  EXPECT_EQ(sales->version, 2);
  EXPECT_EQ(services.MakeLayoutHandle(PageDescriptor(), false), nullptr);

  for (int top : {0, 1}) {
    for (int kind : {0, 1, 2, 3}) {
      EXPECT_EQ(services.MakeBrickTrimRows(top, kind, u"grid"), layoutBuilder::GetClassicRowMarkup(top, kind, u"grid"));
    }
  }

  // The XML of a page's layout is made once and stays with the services.
  pugi::xml_node first = services.GetPageLayoutElement(PageDescriptor(u"orders", 11, CString()), false);
  EXPECT_TRUE(first);
  EXPECT_EQ(services.GetPageLayoutElement(PageDescriptor(u"orders", 11, CString()), false), first);
  EXPECT_FALSE(services.GetPageLayoutElement(PageDescriptor(), false));
}

}  // namespace
}  // namespace layouttests
