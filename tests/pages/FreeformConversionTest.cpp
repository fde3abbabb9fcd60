#include "pages/FreeformConversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pages/FreeformContent.h"
#include "tests/html/HtmlTestSupport.h"
#include "tests/pages/FreeformTestProject.h"

namespace {

namespace fs = std::filesystem;
using namespace HTMLParser;
using freeform_test::Project;
using html_test::ReadFixture;
using html_test::U8;

FreeformPage PageOfType(int type, bool bootstrap = false) {
  FreeformPage page;
  page.type = type;
  page.bootstrapLayout = bootstrap;
  return page;
}

TEST(FreeformConversionTest, BuildSwapsTheGridOfAnAddPage) {
  Project project;
  fs::create_directories(project.FreeformFolder(true));
  fs::path fixtures = testing_support::TestDir() / "html/fixtures/freeform";
  fs::copy_file(fixtures / "visual/ff/customers_add.htm", project.FreeformFolder(false) / "customers_add.htm");
  fs::copy_file(fixtures / "visual/ff/mobile/customers_add.htm", project.FreeformFolder(true) / "customers_add.htm");
  freeform_test::Table* table = project.GetTable(u"customers");
  table->AddFreeformInfo(u"add")->SetFreeformUsed(true);
  FreeformPage page = project.DescribePage(9, u"customers");

  for (bool mobile : {false, true}) {
    Map map(ReadFixture("freeform/customers_add.htm"));
    CString text = ReadFreeFormContent(project, page, table, mobile);
    ASSERT_FALSE(text.IsEmpty());
    // The build passes a page made of the type alone.
    ASSERT_TRUE(ConvertPageBricksToFreeForm(map, PageOfType(9), text, false));
    std::string edition = mobile ? "mobile" : "desktop";
    EXPECT_TRUE(testing_support::MatchesGolden(U8(map.GetFormattedText(2)),
                                               "html/fixtures/freeform/golden/customers_add." + edition + ".htm"));
    EXPECT_TRUE(testing_support::MatchesGolden(U8(text), "html/fixtures/freeform/golden/customers_add.grid.htm"));
  }
}

TEST(FreeformConversionTest, GridTableWithoutTbodyGetsOne) {
  Map map{CString(u"<div><table class=\"x bnk-b-addfields2\">\r\n <tr><td>a</td></tr>\r\n</table></div>")};
  Position grid = FindFieldGrid(map, PageOfType(9));
  ASSERT_FALSE(grid.IsEnd());
  EXPECT_EQ(U8(grid->GetText()), "<tbody>");
  EXPECT_EQ(U8(map.GetText()), "<div><TABLE class=\"x bnk-b-addfields2\">\r\n <tbody><tr><td>a</td></tr></TBODY>\r\n</table></div>");
  CString text(u"<tbody class=\"bnk-ff-block\"><tr><td>free</td></tr></tbody>");
  ASSERT_TRUE(ConvertPageBricksToFreeForm(map, PageOfType(9), text, false));
  EXPECT_EQ(U8(text), "<tbody>\r\n  <tr>\r\n    <td>\r\n      a\r\n    </td>\r\n  </tr>\r\n</TBODY>\r\n");
  EXPECT_EQ(U8(map.GetText()),
            "<div><TABLE class=\"x bnk-b-addfields2\">\r\n <TBODY class=\"bnk-ff-block\"><tr><td>free</td></tr></tbody>\r\n</table></div>");
  // The rows of the free-form text pair inside the table they landed in.
  Map again(map.GetText());
  Tag* tr = again.Begin().Advance(4)->AsTag();
  ASSERT_EQ(U8(tr->GetName()), "TR");
  EXPECT_EQ(tr->GetPairKind(), 0);
}

TEST(FreeformConversionTest, FindsTheGridByPageTypeAndLayout) {
  // An edit page is looked up with the add page's classes.
  Map edit{CString(u"<p>x</p><div class=\"bnk-b-addfields\">grid</div>")};
  EXPECT_EQ(U8(FindFieldGrid(edit, PageOfType(10))->GetText()), "<DIV class=\"bnk-b-addfields\">");
  EXPECT_TRUE(FindFieldGrid(edit, PageOfType(11)).IsEnd());

  CString list(u"<div data-brick=\"grid\"><div class=\"panel-heading\">h</div><div class=\"panel-body\">rows</div></div>");
  Map bootstrap(list);
  EXPECT_EQ(U8(FindFieldGrid(bootstrap, PageOfType(11, true))->GetText()), "<DIV class=\"panel-body\">");
  Map noBody{CString(u"<div data-brick=\"listgrid\"><div>rows</div></div><div class=\"panel-body\">later</div>")};
  EXPECT_TRUE(FindFieldGrid(noBody, PageOfType(11, true)).IsEnd());
  CString keep = noBody.GetText();
  CString text(u"<div>x</div>");
  EXPECT_FALSE(ConvertPageBricksToFreeForm(noBody, PageOfType(11, true), text, false));
  EXPECT_EQ(U8(text), "<div>x</div>");
  EXPECT_EQ(U8(noBody.GetText()), U8(keep));

  Map addBrick{CString(u"<div data-brick=\"addfields\" class=\"row\">f</div>")};
  EXPECT_EQ(U8(FindFieldGrid(addBrick, PageOfType(9, true))->GetText()), "<DIV data-brick=\"addfields\" class=\"row\">");
  EXPECT_EQ(GetGridKinds(11).size(), 2u);
  EXPECT_EQ(GetFieldGridClasses(3).size(), 24u);
  EXPECT_TRUE(GetFieldGridClasses(20).empty());
}

TEST(FreeformConversionTest, EmptyTextLeavesThePage) {
  CString page(u"<div class=\"bnk-vrecord\">grid</div><!-- after -->");
  Map map(page);
  CString empty;
  EXPECT_FALSE(ConvertPageBricksToFreeForm(map, PageOfType(11), empty, false));
  EXPECT_EQ(U8(map.GetText()), "<DIV class=\"bnk-vrecord\">grid</div><!-- after -->");
  // What follows the grid stays in the page when it is swapped.
  CString text(u"<div class=\"bnk-ff-block\">ff</div>");
  ASSERT_TRUE(ConvertPageBricksToFreeForm(map, PageOfType(11), text, false));
  EXPECT_EQ(U8(map.GetText()), "<DIV class=\"bnk-ff-block\">ff</div><!-- after -->");
}

TEST(FreeformConversionTest, ATabPageIsReplacedWhole) {
  Map map{CString(u"<div class=\"fieldGrid\"><p>a</p></div>\r\n<span>b</span>")};
  CString text(u"<div class=\"bnk-ff-block\"><div class='bnk-ff-cwrap ff-focus'>x</div></div>");
  ASSERT_TRUE(ConvertPageBricksToFreeForm(map, PageOfType(25), text, true));
  EXPECT_EQ(U8(text), "<DIV class=\"fieldGrid\">\r\n  <p>\r\n    a\r\n  </p>\r\n</div>\r\n<span>\r\n  b\r\n</span>\r\n");
  EXPECT_EQ(U8(map.GetText()),
            "<DIV class=\"bnk-ff-block\"><DIV class='bnk-ff-cwrap'><LKJSTART_SELECTIONLKJ>x<LKJEND_SELECTIONLKJ></div></div>");
}

TEST(FreeformConversionTest, TheFirstFocusedWrapperGetsTheSelection) {
  Map map{CString(u"<div class='bnk-ff-cwrap ff-focus'>a</div><div class='ff-focus bnk-ff-cwrap'>b</div>")};
  EXPECT_TRUE(SelectFocusedBlock(map));
  EXPECT_EQ(U8(map.GetText()),
            "<DIV class='bnk-ff-cwrap'><LKJSTART_SELECTIONLKJ>a<LKJEND_SELECTIONLKJ></div><DIV class='bnk-ff-cwrap'>b</div>");
  Map none{CString(u"<p>x</p>")};
  EXPECT_FALSE(SelectFocusedBlock(none));
  EXPECT_EQ(U8(none.GetText()), "<LKJSTART_SELECTIONLKJ><p>x</p><LKJEND_SELECTIONLKJ>");
}

TEST(FreeformConversionTest, ReplacingTheBlockFocusesTheSelectedWrapper) {
  CString page(
      u"<html><body><div class=\"bnk-ff-block\"><div class='bnk-ff-cwrap'>a</div>"
      u"<div class='bnk-ff-cwrap'><span class='bnk-ff-text'>bb</span></div></div><!-- kept --></body></html>");
  int start = page.Find(u"bb") + 1;
  HtmlSelection selection(1, page, start, start + 1);
  CString text(u"<div class=\"bnk-ff-block\">new</div>");
  ASSERT_TRUE(ReplaceFreeFormBlock(selection, text, true));
  EXPECT_TRUE(testing_support::MatchesGolden(U8(text), "html/fixtures/freeform/golden/replaced-block.htm"));
  // The wrapper of the free text that holds the selection.
  EXPECT_GT(text.Find(u"<DIV class='bnk-ff-cwrap ff-focus'>"), text.Find(u"a"));
  EXPECT_EQ(U8(selection.GetText()),
            "<html>\r\n  <body>\r\n    <DIV class=\"bnk-ff-block\">\r\n      new\r\n    </div>\r\n    <!-- kept -->\r\n"
            "  </body>\r\n</html>\r\n");
  EXPECT_FALSE(selection.HasRange());

  // Tag-form markers focus nothing.
  HtmlSelection tagForm(0, page, start, start + 1);
  CString again(u"<div class=\"bnk-ff-block\">new</div>");
  ASSERT_TRUE(ReplaceFreeFormBlock(tagForm, again, true));
  EXPECT_EQ(again.Find(u"ff-focus"), -1);

  HtmlSelection noBlock(1, u"<p>x</p>", -1, -1);
  CString keep(u"<div>y</div>");
  EXPECT_FALSE(ReplaceFreeFormBlock(noBlock, keep, false));
  EXPECT_EQ(U8(keep), "<div>y</div>");
}

TEST(FreeformConversionTest, NewBlocksAreAbsolutelyPlacedWrappers) {
  EXPECT_EQ(U8(MakeFreeFormBlock(u"x", 5, 7, 17)),
            "<div class='bnk-ff-cwrap ff-focus' style='position: absolute; left: 5px; top: 7px; width: auto; height: auto; "
            "padding: 0px; margin: 0px;'><span contenteditable=\"true\" savedcontenteditable=\"\" class=\"bnk-ff-text\">x</span>"
            "<span class='ff-knob knob1'></span><span class='ff-knob knob2'></span><span class='ff-knob knob3'></span>"
            "<span class='ff-knob knob4'></span><span class='ff-knob knob5'></span><span class='ff-knob knob6'></span>"
            "<span class='ff-knob knob7'></span><span class='ff-knob knob8'></span></div>");
  EXPECT_NE(MakeFreeFormBlock(u"{$f_value}", 0, 0, 2).Find(u"class='bnk-ff-cwrap ff-focus bnk-ff-vcwrap'"), -1);
}

TEST(FreeformConversionTest, CaptchaBlocksComeAndGo) {
  Project project;
  freeform_test::Table* users = project.GetTable(u"users");
  FreeformPage reg = project.DescribePage(3, u"users");
  CString stored(u"<div class=\"bnk-ff-block\"><div class='bnk-ff-cwrap'>{$password}</div>{$captcha}</div>");
  ASSERT_TRUE(SaveFreeFormContent(project, stored, reg, users, false, 2));
  ASSERT_TRUE(SaveFreeFormContent(project, stored, reg, users, true, 2));

  AddCaptchaBlock(project, 3, users);
  AddCaptchaBlock(project, 3, users);
  for (bool mobile : {false, true}) {
    Map map(ReadFreeFormContent(project, reg, users, mobile));
    int captchas = 0;
    for (Position p = map.Begin(); !p.IsEnd(); p = p.Next()) {
      if (XtTag* xt = p->AsXtTag(); xt && xt->NameEquals(u"captcha", 7)) ++captchas;
    }
    EXPECT_EQ(captchas, 3) << mobile;
    // The new blocks are the block's last children.
    EXPECT_EQ(map.GetText().Right(12), u"</div></div>");
  }
  auto versions = project.Store().ListVersions(false, u"ff/users_register.htm");
  ASSERT_EQ(versions.size(), 3u);
  EXPECT_EQ(U8(versions[2].parameters[u"action"]), "s");

  RemoveCaptchaBlocks(project, 3, users);
  for (bool mobile : {false, true}) {
    CString text = ReadFreeFormContent(project, reg, users, mobile);
    EXPECT_EQ(text.Find(u"captcha"), -1) << mobile;
    EXPECT_EQ(U8(text), "<DIV class=\"bnk-ff-block\"><DIV class='bnk-ff-cwrap'>{$password}</div></div>");
  }
  // Nothing to take away: nothing stored.
  RemoveCaptchaBlocks(project, 3, users);
  EXPECT_EQ(project.Store().ListVersions(false, u"ff/users_register.htm").size(), 4u);
}

}  // namespace
