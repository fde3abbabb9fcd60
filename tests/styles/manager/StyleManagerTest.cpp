// The catalogues of styles and colour schemes of the installation, the
// project and its business templates: which files enter, which entry wins,
// the order files, the fallbacks of the project's style, reloading after a
// file changes, the Bootstrap themes and the shared font sets.
#include <fstream>

#include "foundation/files/FileSystemHelpers.h"
#include "tests/styles/manager/StyleManagerFixture.h"

namespace styletests {
namespace {

using styleManager::StyleInfo;
using styleManager::StyleManager;

// The "origin" member, or the name of the first skin, that tells which file a
// description came from.
std::string OriginOf(const StyleInfo* info) {
  if (!info) return "(none)";
  const nlohmann::json& description = *info->GetDescription();
  if (description.contains("origin")) return description["origin"].get<std::string>();
  if (description.contains("skins") && description["skins"].is_array() && !description["skins"].empty()) {
    return "skin " + description["skins"][0]["name"].get<std::string>();
  }
  return "(no origin)";
}

TEST_F(StyleManagerTest, EachCatalogueTakesTheFilesItMayAndTheInstallationWins) {
  struct Case {
    const char16_t* name;
    bool colors;
    const char* origin;
  } cases[] = {
      {u"Office", false, "skin plain"},
      {u"House", false, "skin house"},           // the project's own
      {u"Sales", false, "skin sales"},           // the business template's
      {u"Clash", false, "installation"},         // installed hides the project's
      {u"default", false, "lower-case default"}, // only "Default" is left out
      {u"Default", false, "(none)"},
      {u"Broken", false, "(none)"},              // not JSON
      {u"Empty", false, "(none)"},               // nothing in it
      {u"Loose", false, "(none)"},               // template folder without its project file
      {u"Missing", false, "(none)"},             // only in the order file
      {u"Sea", true, "(no origin)"},
      {u"Sand", true, "(no origin)"},
      {u"Office", true, "(no origin)"},
      {u"Sea", false, "(none)"},                 // a colour scheme is no style
      {u"House", true, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.name) + (c.colors ? " (colours)" : ""));
    const StyleInfo* info = c.colors ? manager->FindColorScheme(c.name) : manager->FindStyle(c.name);
    EXPECT_EQ(OriginOf(info), c.origin);
    const bool exists = std::string(c.origin) != "(none)";
    EXPECT_EQ(c.colors ? manager->ColorSchemeExists(c.name) : manager->StyleExists(c.name), exists);
    if (info) {
      EXPECT_EQ(info->GetName(), CString(c.name));
      EXPECT_EQ(info->IsColorScheme(), c.colors);
    }
  }
  // The file of the winning entry.
  EXPECT_EQ(manager->FindStyle(u"Clash")->GetPath(), ProgramPathOf(Install() / "Clash.style"));
  EXPECT_EQ(manager->FindStyle(u"House")->GetPath(), ProgramPathOf(ProjectFolder() / "tmp/styles/House.style"));
  EXPECT_EQ(manager->GetStyleNames(),
            (std::vector<CString>{u"Clash", u"House", u"Mobile", u"Office", u"Pdf", u"Sales", u"default"}));
  EXPECT_EQ(manager->GetColorSchemeNames(), (std::vector<CString>{u"Blue", u"Office", u"Sand", u"Sea"}));
}

TEST_F(StyleManagerTest, TheEmptyNameFindsTheLowestEntryOfTheFirstCatalogueThatHasOne) {
  EXPECT_EQ(manager->FindStyle(CString())->GetName(), CString(u"Clash"));
  EXPECT_EQ(manager->FindColorScheme(CString())->GetName(), CString(u"Blue"));
  // Without installed styles the project's come next, then the templates'.
  fs::remove_all(Install());
  Open("project/styled.zavk");
  EXPECT_EQ(manager->FindStyle(CString())->GetName(), CString(u"Clash"));
  EXPECT_EQ(OriginOf(manager->FindStyle(CString())), "project");
  fs::remove_all(ProjectFolder() / "tmp/styles");
  Open("project/styled.zavk");
  EXPECT_EQ(manager->FindStyle(CString())->GetName(), CString(u"Sales"));
  EXPECT_EQ(manager->FindColorScheme(CString())->GetName(), CString(u"Sand"));
}

TEST_F(StyleManagerTest, OrderFilesGiveEachNameItsOrderAndTheLaterEntryWins) {
  struct Case {
    const char16_t* name;
    bool colors;
    int order;
  } cases[] = {
      {u"Office", false, -2},  // listed twice: the later entry
      {u"Mobile", false, 7},   // " 7 pieces": blanks skipped, leading digits
      {u"Pdf", false, 0},      // "x3" does not begin with a number
      {u"Clash", false, 0},    // not listed
      {u"House", false, 0},    // a folder without "styles.xml"
      {u"Blue", true, 2},
      {u"Office", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.name));
    const StyleInfo* info = c.colors ? manager->FindColorScheme(c.name) : manager->FindStyle(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetOrder(), c.order);
  }
  // A broken order file gives every entry order 0.
  testing_support::WriteBytes(Install() / "styles.xml", "<styles><style name=\"Office\" order=\"5\">");
  Open("project/styled.zavk");
  EXPECT_EQ(manager->FindStyle(u"Office")->GetOrder(), 0);
}

TEST_F(StyleManagerTest, TheProjectStyleFallsBackToOfficeThenTheFirstStyleThenTheStoredText) {
  struct Case {
    const char* what;
    const char16_t* stored;
    bool withoutOffice;
    bool withoutStyles;
    const char16_t* effective;
  } cases[] = {
      {"a known style", u"House", false, false, u"House"},
      {"a missing style", u"Gone", false, false, u"Office"},
      {"an invalid style", u"Broken", false, false, u"Office"},
      {"no name", u"", false, false, u"Office"},
      {"no Office either", u"Gone", true, false, u"Clash"},
      {"no style at all", u"Gone", true, true, u"Gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.withoutOffice) fs::remove(Install() / "Office.style");
    if (c.withoutStyles) {
      fs::remove_all(Install());
      fs::remove_all(ProjectFolder() / "tmp/styles");
      fs::remove_all(ProjectFolder() / "business");
    }
    Open("project/styled.zavk");
    manager->SetProjectStyle(c.stored);
    EXPECT_EQ(manager->GetEffectiveProjectStyle(), CString(c.effective));
    EXPECT_EQ(manager->GetProjectStyle(), CString(c.stored)) << "the stored text is kept";
  }
}

TEST_F(StyleManagerTest, AChangedFileIsParsedAgainOnlyAfterItsTimeMovesForward) {
  const StyleInfo* office = manager->FindStyle(u"Office");
  ASSERT_NE(office, nullptr);
  auto before = office->GetDescription();
  EXPECT_EQ(office->GetReloadCount(), 0u);
  // New content under the old time: the stamps see nothing, nothing is read.
  const fs::path file = Install() / "Office.style";
  const auto time = fs::last_write_time(file);
  testing_support::WriteBytes(file, R"({"origin": "changed"})");
  fs::last_write_time(file, time);
  EXPECT_EQ(OriginOf(office), "skin plain");
  EXPECT_EQ(office->GetReloadCount(), 0u);
  // The time moves forward: the next request reads the file again, once.
  MoveFileTime(file, 10);
  EXPECT_EQ(OriginOf(office), "changed");
  EXPECT_EQ(OriginOf(office), "changed");
  EXPECT_EQ(office->GetReloadCount(), 1u);
  // The description handed out before is not changed under its holder.
  EXPECT_EQ((*before)["skins"][0]["name"], "plain");
  // A file broken later keeps the last good description.
  testing_support::WriteBytes(file, "{ not json");
  MoveFileTime(file, 20);
  EXPECT_EQ(OriginOf(office), "changed");
}

TEST_F(StyleManagerTest, AReloadAddsNewFilesAndKeepsEntriesWhoseFilesAreGone) {
  fs::remove(Install() / "Mobile.style");
  testing_support::WriteBytes(Install() / "Fresh.style", R"({"origin": "fresh"})");
  // Nothing changes until the catalogues are invalidated.
  EXPECT_FALSE(manager->StyleExists(u"Fresh"));
  manager->InvalidateCatalogues();
  EXPECT_EQ(OriginOf(manager->FindStyle(u"Fresh")), "fresh");
  EXPECT_TRUE(manager->StyleExists(u"Mobile"));
  // A second copy of an entry takes every field and reports no change.
  StyleInfo copy(*manager->FindStyle(u"Fresh"));
  EXPECT_EQ(copy.GetName(), CString(u"Fresh"));
  EXPECT_EQ(copy.GetPath(), ProgramPathOf(Install() / "Fresh.style"));
  EXPECT_EQ(OriginOf(&copy), "fresh");
  EXPECT_EQ(copy.GetReloadCount(), 0u);
}

TEST_F(StyleManagerTest, TheThemesAreTheFoldersOfTheInstalledBootswatchFolder) {
  EXPECT_EQ(manager->GetBootswatchThemes(), (std::set<CString>{u"cerulean", u"flatly"}));
  EXPECT_TRUE(manager->IsBootswatchTheme(u"flatly"));
  EXPECT_FALSE(manager->IsBootswatchTheme(u"readme.txt"));
  EXPECT_FALSE(manager->IsBootswatchTheme(u".svn"));
  fs::create_directories(Install() / "less/bootswatch/darkly");
  manager->LoadBootswatchThemes();
  EXPECT_EQ(manager->GetBootswatchThemes(), (std::set<CString>{u"cerulean", u"darkly", u"flatly"}));
}

TEST_F(StyleManagerTest, TheFontSetsAreReadOncePerInstallationAndShared) {
  const styleBuilder::FontSets& sets = manager->GetFontSets();
  EXPECT_EQ(sets.GetCount(), 1u);
  EXPECT_FALSE(sets.Get(u"Arial").IsEmpty());
  EXPECT_EQ(sets.Get(u"Arial").GetFont(u"text2")["size"], 14);
  auto shared = manager->GetSharedFontSets();
  // A second project over the same installation shares them, even after the
  // folder changed: they are read once.
  fs::remove_all(Install() / "fonts");
  Open("project/styled.zavk");
  EXPECT_EQ(manager->GetSharedFontSets(), shared);
  EXPECT_EQ(StyleManager::Of(workspace.get()), manager);
}

TEST_F(StyleManagerTest, TheStyleCacheFolderIsMadeInTheWorkingFolder) {
  EXPECT_EQ(manager->GetStyleCacheFolder(), ProgramPathOf(ProjectFolder() / "tmp/styleCache"));
  EXPECT_TRUE(fs::is_directory(ProjectFolder() / "tmp/styleCache"));
}

TEST_F(StyleManagerTest, NamesThatCouldLeaveAFolderAreNeverLookedUpNorHandedOn) {
  // A style file named like a path step can exist on disk; the names below
  // cannot be a file of a catalogue folder.
  for (const char16_t* name : {u"..", u".", u"..\\Office", u"../Office", u"Office/..", u"C:Office", u"Off*ce",
                               u"Office\x01"}) {
    SCOPED_TRACE(ToUtf8String(name));
    EXPECT_FALSE(styleManager::IsSafeStyleName(name));
    EXPECT_EQ(manager->FindStyle(name), nullptr);
    EXPECT_FALSE(manager->ColorSchemeExists(name));
  }
  for (const char16_t* name : {u"Office", u"My style", u"Ünïcode", u"a.b"}) {
    EXPECT_TRUE(styleManager::IsSafeStyleName(name)) << ToUtf8String(name);
  }
  // The project's colour scheme is handed on as stored only when it could be
  // a folder name; else the effective one stands in.
  const project::PageDescriptor page(u"customers", 11, CString());
  manager->SetProjectColors(u"Unknown");
  EXPECT_EQ(manager->GetPageColors(page), CString(u"Unknown"));
  manager->SetProjectColors(u"..\\..\\outside");
  EXPECT_EQ(manager->GetPageColors(page), CString(u"Office"));
}

// The children of the style settings' element, "name=text" each.
std::vector<std::string> StyleElementChildren(project::ProjectDocument& document) {
  std::vector<std::string> children;
  for (pugi::xml_node child : testitems::At(document, "project/m_styleManager").children()) {
    children.push_back(std::string(child.name()) + "=" + child.child_value());
  }
  return children;
}

TEST_F(StyleManagerTest, AStyleManagerElementWithoutChildrenGetsTheDefaultsAndOneWithContentIsKept) {
  document = testitems::LoadDocument("<project><m_styleManager/></project>");
  project::Workspace fresh;
  fresh.BuildObjectTree(document, false, false);
  EXPECT_EQ(StyleElementChildren(*document),
            (std::vector<std::string>{"projectStyle=Office", "projectColors=Office", "pageOverrides=",
                                      "tabOverrides=", "projectBootstrapTheme=", "projectBootstrapSize=normal",
                                      "projectBootstrapCSS=", "bootstrapOverrides="}));
  document = testitems::LoadDocument("<project><m_styleManager><projectStyle>House</projectStyle>"
                                     "</m_styleManager></project>");
  project::Workspace kept;
  kept.BuildObjectTree(document, false, false);
  StyleManager over(*kept.GetBuilder()->GetStyleSettings(), &kept, Folders());
  EXPECT_EQ(over.GetProjectColors(), CString());
  EXPECT_EQ(StyleElementChildren(*document), (std::vector<std::string>{"projectStyle=House"}));
}

}  // namespace
}  // namespace styletests
