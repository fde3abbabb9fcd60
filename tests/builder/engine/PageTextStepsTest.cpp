// The page text steps over a small project of our own opened from its folder:
// AJAX buttons put into customised pages and recorded for the build, button
// copies under new names, free-form pages, unique item names and a LESS
// compile whose warning fails the worker's step.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "builder/engine/BuildEngine.h"
#include "foundation/system/LessCompiler.h"
#include "html/Map.h"
#include "layouts/manager/LayoutManager.h"
#include "pages/FreeformProject.h"
#include "project/ProjectDocument.h"
#include "project/builder/LayoutSettings.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/EventHandlers.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/PageTypes.h"
#include "project/tables/TableInfo.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/builder/engine/TablePageNames.h"
#include "tests/layouts/LayoutTestInstallation.h"
#include "tests/pages/FreeformTestProject.h"
#include "tests/support/TestSupport.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

namespace fs = std::filesystem;
using buildEngine::BuildEngine;
using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;
using enginetests::NamingItem;
using project::PageDescriptor;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

fs::path Fixture() { return testing_support::TestDir() / "builder/engine/fixtures/pagetext"; }

class PageTextStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(templatetests::InstallRoot() / "source/files.txt")) {
      templatetests::InstallationEnvironment installation;
      installation.SetUp();
    }
    project::VisualEditorItems::Install({std::make_shared<NamingItem>(10), std::make_shared<NamingItem>(11),
                                         std::make_shared<NamingItem>(12), std::make_shared<NamingItem>(21)});
    fs::copy(Fixture() / "project", Folder(), fs::copy_options::recursive);
    fs::create_directories(m_temp.path() / "layouts");
    fs::create_directories(m_temp.path() / "documents");
    m_workspace = std::make_unique<layouttests::FolderWorkspace>(testing_support::ProgramPath(Folder()));
    auto document = std::make_shared<project::ProjectDocument>();
    ASSERT_TRUE(document->LoadText(ReadBytes(Fixture() / "pagetext.zavk")));
    m_workspace->BuildObjectTree(document, false, false);
    m_layouts = &layoutManager::LayoutManager::Attach(
        Builder(), m_workspace.get(),
        {AbsolutePath(testing_support::ProgramPath(m_temp.path() / "layouts")),
         AbsolutePath(testing_support::ProgramPath(m_temp.path() / "documents"))});
    m_engine = std::make_unique<BuildEngine>(Builder(), m_workspace.get());
    m_savedFreeform = SetFreeformProject(&m_freeform);
  }
  void TearDown() override {
    SetFreeformProject(m_savedFreeform);
    project::VisualEditorItems::Install({});
  }

  fs::path Folder() const { return m_temp.path() / "project"; }
  fs::path Copy(const std::string& name) const { return Folder() / "tmp/visual" / name; }
  CScriptBuilder& Builder() { return *m_workspace->GetBuilder(); }
  BuildEngine& Engine() { return *m_engine; }
  SubVersionManager& Versions() { return *m_workspace->GetSubVersionManager(); }

  static PageDescriptor Customers(int type) { return PageDescriptor::ForTable(u"customers", type, CString()); }

  events::CEventHandler& Handler(const CString& name) {
    auto found = Builder().GetControlHandlers()->FindByName(name);
    EXPECT_TRUE(found.IsValid()) << ToUtf8String(name);
    m_handlers.push_back(std::make_unique<events::CEventHandler>(found.GetNode(), m_workspace.get()));
    return *m_handlers.back();
  }

  // A customised copy of the page with its record, as the page editor leaves
  // one.
  void Customize(const std::string& name, const std::string& text, UINT checksum, bool currentKind) {
    fs::create_directories(Copy(name).parent_path());
    WriteBytes(Copy(name), text);
    auto record = Versions().GetCustomFiles().Add();
    record.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, FromUtf8String(name));
    record.Get()->SetUInt(CCustomFile::Key::m_origCrc, checksum);
    record.Get()->Set_m_bCustom10(currentKind);
  }
  void Uncustomize(const std::string& name) {
    auto list = Versions().GetCustomFiles();
    auto record = list.Find(FromUtf8String(name));
    if (record.IsValid()) list.Erase(record);
    fs::remove(Copy(name));
  }

  // The table's control links as "id@page:file".
  std::vector<std::string> TableLinks() {
    std::vector<std::string> links;
    auto table = Builder().GetTables()->FindTable(u"customers");
    auto list = table.Get()->GetControlLinks();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      links.push_back(ToUtf8String(it.Get()->GetId() + u"@" + it.Get()->GetPage() + u":" + it.Get()->Get_pageFile()));
    }
    return links;
  }

  testing_support::TempDir m_temp;
  std::unique_ptr<layouttests::FolderWorkspace> m_workspace;
  layoutManager::LayoutManager* m_layouts = nullptr;
  std::unique_ptr<BuildEngine> m_engine;
  std::vector<std::unique_ptr<events::CEventHandler>> m_handlers;
  freeform_test::Project m_freeform;
  IFreeformProject* m_savedFreeform = nullptr;
};

TEST_F(PageTextStepsTest, TheButtonGoesAfterTheFirstPageStartTheCopyHolds) {
  struct Case {
    const char* what;
    std::string copy;
    std::string expected;
  } cases[] = {
      {"nothing to go by: the very start", "<p>x</p>", "{$event note}<p>x</p>"},
      {"an empty copy", "", "{$event note}"},
      {"the body block", "<div>{BEGIN body}x</div>", "<div>{BEGIN body}{$event note}x</div>"},
      {"the body block before a BODY tag", "{BEGIN body}a<body>b", "{BEGIN body}{$event note}a<body>b"},
      {"the body block after a BODY tag", "<body>a{BEGIN body}b", "<body>a{BEGIN body}{$event note}b"},
      {"the header first of all", "<body>{BEGIN body}{$header}x", "<body>{BEGIN body}{$header}{$event note}x"},
      {"a plain BODY tag", "<html><body>x</body></html>", "<html><body>{$event note}x</body></html>"},
      {"a BODY tag with attributes, in capitals", "<!DOCTYPE html><BODY class='a'>x",
       "<!DOCTYPE html><BODY class='a'>{$event note}x"},
      {"no BODY tag, only a longer name", "<bodyguard>x", "{$event note}<bodyguard>x"},
  };
  for (const Case& c : cases) {
    Customize("customers_edit.htm", c.copy, 4242, true);
    CString error;
    ASSERT_TRUE(Engine().InsertButtonIntoPage(Handler(u"note"), Customers(10), error)) << c.what << ToUtf8String(error);
    EXPECT_EQ(ReadBytes(Copy("customers_edit.htm")), c.expected) << c.what;
    // The copy stays the one record, with the checksum of its origin.
    auto record = Versions().FindCustomFile(u"customers_edit.htm", false);
    ASSERT_TRUE(record.IsValid()) << c.what;
    EXPECT_EQ(record.Get()->GetOrigCrc(), 4242u) << c.what;
    EXPECT_TRUE(record.Get()->Get_m_bCustom10()) << c.what;
    EXPECT_EQ(Versions().GetCustomFiles().Count(), 1) << c.what;
    Uncustomize("customers_edit.htm");
  }
}

TEST_F(PageTextStepsTest, AButtonWithPartsIsALinkStyledAfterTheLayoutOverride) {
  struct Case {
    const char* what;
    const char16_t* handler;
    bool overridden;
    std::string expected;
  } cases[] = {
      {"literal caption", u"ship", false,
       "<a id='ship' typeid='ib' class='bnk-button button' href='#'>Ship&nbsp;&lt;now&gt;</a>"},
      {"the page's own layout", u"ship", true,
       "<a id='ship' typeid='ib' class='bnk-button btn btn-default' href='#'>Ship&nbsp;&lt;now&gt;</a>"},
      {"a caption from a custom label", u"labelled", false,
       "<a id='labelled' typeid='ib' class='bnk-button button' href='#'>{$custom LBL_SHIP}</a>"},
      {"no parts: the event placeholder", u"note", true, "{$event note}"},
  };
  const PageDescriptor page = Customers(10);
  for (const Case& c : cases) {
    auto overrides = Builder().GetLayoutSettings()->GetPageOverrides();
    overrides.Clear();
    if (c.overridden) {
      auto entry = overrides.Add();
      entry.Get()->SetKeyString(layoutManager::LayoutOverride::Key::page, m_layouts->GetOverrideKey(page));
      entry.Get()->SetString(layoutManager::LayoutOverride::Key::layout, u"Wide");
    }
    ASSERT_EQ(m_layouts->HasPageOverride(page), c.overridden) << c.what;
    Customize("customers_edit.htm", "<body></body>", 1, true);
    CString error;
    ASSERT_TRUE(Engine().InsertButtonIntoPage(Handler(c.handler), page, error)) << c.what << ToUtf8String(error);
    EXPECT_EQ(ReadBytes(Copy("customers_edit.htm")), "<body>" + c.expected + "</body>") << c.what;
    Uncustomize("customers_edit.htm");
  }
}

TEST_F(PageTextStepsTest, APageWithoutCopyGetsOneFromItsGeneratedTextThatTheBuildTakes) {
  const PageDescriptor list = Customers(11);
  CString error;
  const CString generated = Engine().ProcessPageTemplate(list, error, false);
  ASSERT_TRUE(error.IsEmpty()) << ToUtf8String(error);
  ASSERT_GE(generated.Find(u"<h1>Customers</h1>"), 0) << ToUtf8String(generated);
  ASSERT_FALSE(fs::exists(Copy("customers_list.htm")));

  ASSERT_TRUE(Engine().InsertButtonIntoPage(Handler(u"note"), list, error)) << ToUtf8String(error);
  CString expected = generated;
  expected.Replace(u"<BODY class=\"page\">", u"<BODY class=\"page\">{$event note}");
  EXPECT_EQ(ReadBytes(Copy("customers_list.htm")), ToUtf8String(expected));

  auto record = Versions().FindCustomFile(u"customers_list.htm", false, false);
  ASSERT_TRUE(record.IsValid());
  EXPECT_EQ(record.Get()->GetOrigCrc(), HTMLParser::Map(generated).GetCrc());
  EXPECT_NE(record.Get()->GetOrigCrc(), HTMLParser::Map(expected).GetCrc());
  EXPECT_EQ(record.Get()->GetString(CCustomFile::Key::m_strTable), CString(u"customers"));

  // The build copies the customised page in place of its template.
  ASSERT_EQ(Engine().AddCustomizedPage(list, RelativePath(u"customers_list.htm"), false), 0);
  auto queued = Engine().GetFileQueue().find(RelativePath(u"customers_list.htm"));
  ASSERT_NE(queued, Engine().GetFileQueue().end());
  EXPECT_EQ(queued->second.GetKind(), BuildFileKind::CopyFile);
  EXPECT_EQ(queued->second.GetSourcePath().GetText(), testing_support::ProgramPath(Copy("customers_list.htm")));

  // A second button goes into the copy, which keeps its first checksum.
  ASSERT_TRUE(Engine().InsertButtonIntoPage(Handler(u"ship"), list, error)) << ToUtf8String(error);
  const std::string twice = ReadBytes(Copy("customers_list.htm"));
  EXPECT_NE(twice.find("class=\"page\"><a id='ship'"), std::string::npos) << twice;
  EXPECT_NE(twice.find("</a>{$event note}"), std::string::npos) << twice;
  EXPECT_EQ(Versions().FindCustomFile(u"customers_list.htm", false).Get()->GetOrigCrc(),
            HTMLParser::Map(generated).GetCrc());
}

TEST_F(PageTextStepsTest, OnlyAjaxHandlersAndPagesWithTextAreTouched) {
  CString error;
  // Another event: no page, no record, no complaint.
  EXPECT_FALSE(Engine().InsertButtonIntoPage(Handler(u"save"), Customers(11), error));
  EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
  Customize("customers_edit.htm", "<body>mine</body>", 7, true);
  EXPECT_FALSE(Engine().InsertButtonIntoPage(Handler(u"save"), Customers(10), error));
  EXPECT_EQ(ReadBytes(Copy("customers_edit.htm")), "<body>mine</body>");
  EXPECT_FALSE(fs::exists(Copy("customers_list.htm")));
  EXPECT_FALSE(Versions().FindCustomFile(u"customers_list.htm", false).IsValid());

  // A page that cannot be generated gets no copy holding the button alone.
  EXPECT_FALSE(Engine().InsertButtonIntoPage(Handler(u"note"), Customers(12), error));
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_FALSE(fs::exists(Copy("customers_view.htm")));
  EXPECT_FALSE(Versions().FindCustomFile(u"customers_view.htm", false).IsValid());
}

TEST_F(PageTextStepsTest, AButtonWhoseIdAnotherControlUsesGoesInAsACopy) {
  const PageDescriptor list = Customers(11);
  CString error;
  ASSERT_TRUE(Engine().AddButtonToPages(list, u"ship", error)) << ToUtf8String(error);
  auto clone = Builder().GetControlHandlers()->FindByName(u"ship1");
  ASSERT_TRUE(clone.IsValid());
  EXPECT_EQ(clone.Get()->GetEventID(), CString(u"EVENT_AJAX"));
  EXPECT_EQ(clone.Get()->GetMultilanguageString(events::CEventHandler::Key::m_caption).GetText(),
            CString(u"Ship <now>"));
  ASSERT_TRUE(clone.Get()->GetSubHandlers().Find(u"server").IsValid());
  EXPECT_EQ(clone.Get()->GetSubHandlers().Find(u"server").Get()->GetEventCode(),
            CString(u"$result[\"shipped\"] = true;"));
  EXPECT_TRUE(Builder().GetControlHandlers()->FindByName(u"ship").IsValid()) << "the original stays";
  EXPECT_EQ(TableLinks(), (std::vector<std::string>{"ship@view:customers_view.htm", "ship1@list:customers_list.htm"}));
  auto table = Builder().GetTables()->FindTable(u"customers");
  auto links = table.Get()->GetControlLinks();
  auto copied = links.Begin();
  copied.Next();
  EXPECT_TRUE(copied.Get()->IsBrickBased()) << "the control's properties come from the other control";
  EXPECT_NE(ReadBytes(Copy("customers_list.htm")).find("<a id='ship1' typeid='ib'"), std::string::npos);

  // A button no other control uses is linked to the page under its own name.
  ASSERT_TRUE(Engine().AddButtonToPages(list, u"note", error)) << ToUtf8String(error);
  EXPECT_FALSE(Builder().GetControlHandlers()->FindByName(u"note1").IsValid());
  EXPECT_EQ(TableLinks(), (std::vector<std::string>{"ship@view:customers_view.htm", "ship1@list:customers_list.htm",
                                                    "note@list:customers_list.htm"}));
  EXPECT_NE(ReadBytes(Copy("customers_list.htm")).find("{$event note}"), std::string::npos);

  // A page of no table links the project-wide controls.
  ASSERT_TRUE(Engine().AddButtonToPages(PageDescriptor(21, CString()), u"note", error)) << ToUtf8String(error);
  auto global = Builder().GetControlLinks();
  ASSERT_TRUE(global.Begin().IsValid());
  EXPECT_EQ(global.Begin().Get()->GetId(), CString(u"note"));
  EXPECT_EQ(global.Begin().Get()->GetPage(), CString(u"menu"));
  EXPECT_EQ(ReadBytes(Copy("menu.htm")), "<html><body>{$event note}<p>Menu</p></body></html>\n");

  // Nothing to place.
  EXPECT_FALSE(Engine().AddButtonToPages(list, u"missing", error));
  EXPECT_NE(ToUtf8String(error).find("missing"), std::string::npos);
  EXPECT_FALSE(Engine().AddButtonToPages(PageDescriptor::ForTable(u"nowhere", 11, CString()), u"note", error));
  EXPECT_FALSE(error.IsEmpty());
}

TEST_F(PageTextStepsTest, UniqueNamesSkipTheCustomLabelsTaken) {
  struct Case {
    const char16_t* base;
    const char16_t* expected;
  } cases[] = {
      {u"", u"New_Button2"},
      {u"New Button", u"New_Button2"},
      {u"Ship it", u"Ship_it1"},
      {u"Order total!", u"Order_total_"},
      {u"LBL_SHIP", u"LBL_SHIP1"},
      // Labels are compared exactly, letter case included.
      {u"ship_it", u"ship_it"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8String(BuildEngine::MakeUniqueItemName(Builder(), c.base)), ToUtf8String(CString(c.expected)))
        << ToUtf8String(c.base);
  }
}

// The free-form layout of a page, stored where the free-form project keeps it.
const char kBlock[] = "<div class=\"bnk-ff-block\"><div class=\"bnk-ff-cwrap\">placed</div></div>";

TEST_F(PageTextStepsTest, APageLaidOutFreeFormIsConvertedUnlessItsCopyIsOfTheOlderKind) {
  const PageDescriptor list = Customers(11);
  auto store = [&](bool used) {
    auto* info = static_cast<freeform_test::Info*>(m_freeform.GetTable(u"customers")->AddFreeformInfo(u"list"));
    info->used = used;
    fs::create_directories(m_freeform.FreeformFolder(false));
    WriteBytes(m_freeform.FreeformFolder(false) / "customers_list.htm", kBlock);
  };
  const CString withGrid = u"<html><body><div class=\"bnk-vrecord\">grid</div><p>after</p></body></html>";
  const CString withoutGrid = u"<html><body><p>no grid here</p></body></html>";
  struct Case {
    const char* what;
    bool used;
    int copy;  // 0 none, 1 of the current kind, 2 of the older kind
    CString text;
    bool needs;
    bool converted;
  } cases[] = {
      {"laid out free-form, with the grid", true, 0, withGrid, true, true},
      {"laid out free-form, nothing to replace", true, 0, withoutGrid, true, false},
      {"laid out free-form, an empty text", true, 0, CString(), true, false},
      {"not laid out free-form", false, 0, withGrid, false, false},
      {"a copy of the current kind", true, 1, withGrid, true, true},
      {"a copy of the older kind is built as it stands", true, 2, withGrid, false, false},
  };
  for (const Case& c : cases) {
    store(c.used);
    if (c.copy != 0) Customize("customers_list.htm", "<p>copy</p>", 0, c.copy == 1);
    EXPECT_EQ(Engine().NeedsFreeFormConversion(list, false), c.needs) << c.what;
    CString text = c.text;
    EXPECT_EQ(Engine().ConvertToFreeForm(text, list, false), c.converted) << c.what;
    if (c.converted) {
      EXPECT_GE(text.Find(u"placed"), 0) << c.what << ": " << ToUtf8String(text);
      EXPECT_LT(text.Find(u"bnk-vrecord"), 0) << c.what << ": " << ToUtf8String(text);
      EXPECT_GE(text.Find(u"after"), 0) << c.what << ": " << ToUtf8String(text);
    } else {
      EXPECT_EQ(text, c.text) << c.what;
    }
    Uncustomize("customers_list.htm");
  }
  // Another table's page, and the mobile edition without a stored layout.
  EXPECT_FALSE(Engine().NeedsFreeFormConversion(PageDescriptor::ForTable(u"orders", 11, CString()), false));
  CString text = withGrid;
  EXPECT_FALSE(Engine().ConvertToFreeForm(text, list, true));
  EXPECT_EQ(text, withGrid);
}

TEST_F(PageTextStepsTest, ALessWarningFailsTheWorkersStepWithTheCompilersText) {
  if (FindLessCompilerScript().IsEmpty()) GTEST_SKIP() << "the LESS compiler is not installed";
  const fs::path source = m_temp.path() / "sheet.less";
  const fs::path output = m_temp.path() / "out/sheet.css";
  fs::create_directories(output.parent_path());
  WriteBytes(output, "/* the earlier sheet */");
  std::unique_ptr<CScriptProc> processor = Engine().MakeProcessor();
  struct Case {
    const char* what;
    std::string less;
    bool ok;
    std::string said;  // in the error text
  } cases[] = {
      {"a clean sheet", ".a { b: 1 }\n", true, ""},
      {"a warning on standard error", ".a { b: 1 }\n.b:extend(.nosuch) {}\n", false, "has no matches"},
      {"an error", ".a { b: @undefined; }\n", false, "undefined"},
  };
  for (const Case& c : cases) {
    WriteBytes(source, c.less);
    const std::string earlier = ReadBytes(output);
    BuildFileTask task(BuildFileKind::CompileLess, AbsolutePath(testing_support::ProgramPath(source)),
                       AbsolutePath(testing_support::ProgramPath(output)));
    CScriptProcException error(CString(), -1);
    EXPECT_EQ(Engine().ProcessFile(task, *processor, error), c.ok) << c.what;
    if (c.ok) {
      EXPECT_NE(ReadBytes(output).find("b: 1;"), std::string::npos) << c.what;
      continue;
    }
    EXPECT_EQ(error.GetKind(), 0) << c.what;
    EXPECT_NE(ToUtf8String(error.GetMessage()).find(c.said), std::string::npos)
        << c.what << ": " << ToUtf8String(error.GetMessage());
    EXPECT_EQ(ReadBytes(output), earlier) << c.what << ": the sheet written before stays";
    EXPECT_FALSE(fs::exists(output.string() + ".compiling")) << c.what;
  }
}

}  // namespace
