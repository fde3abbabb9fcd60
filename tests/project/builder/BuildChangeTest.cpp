// What the settings prepare once a project is read (the tables' modified
// states, the main menu's element, the format catalogues with the plugins, a
// new project's style), and what each kind of change drops of the last
// build's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/environment/AppEnvironment.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"
#include "tests/support/OwnRegistry.h"
#include "tests/support/TestSupport.h"

namespace {

using project::GetNodeModifiedState;
using project::ModifiedState;
using testitems::At;
using testitems::LoadDocument;

constexpr const char* kBuiltProject =
    "<project><tables>"
    "<v><m_strDataSourceTable>Orders</m_strDataSourceTable></v>"
    "<v><m_strDataSourceTable>admin_users</m_strDataSourceTable></v>"
    "<v><m_strDataSourceTable>Customers</m_strDataSourceTable></v>"
    "<v><m_strDataSourceTable>admin_rights</m_strDataSourceTable></v>"
    "</tables><BuildInfo>"
    "<builtFiles><v><filename>orders_list.php</filename><source>list.php</source></v>"
    "<v><filename>menu.php</filename><source>menu.php</source></v></builtFiles>"
    "<nonProcessFiles><v><filename>include/common.php</filename><includes><v>include/dal.php</v></includes></v>"
    "</nonProcessFiles>"
    "<m_builtDBTables><v>Customers</v><v>Orders</v></m_builtDBTables>"
    "</BuildInfo></project>";

struct Opened {
  explicit Opened(const std::string& text, bool newProject = false) : document(LoadDocument(text)) {
    workspace.BuildObjectTree(document, false, newProject);
    builder = workspace.GetBuilder();
  }
  // The tables whose state is Modified, by name.
  std::string ModifiedTables() {
    std::string names;
    auto list = workspace.GetTables()->GetTables();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      if (GetNodeModifiedState(it.GetNode()) != ModifiedState::Modified) continue;
      if (!names.empty()) names += ",";
      names += ToUtf8String(it.Get()->GetDataSourceTable());
    }
    return names;
  }
  static std::string Text(project::ProjectDocument& document, const char* path) {
    pugi::xml_node node = At(document, path);
    return node ? node.child_value() : "(missing)";
  }
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
  CScriptBuilder* builder = nullptr;
};

TEST(BuildChangeTest, EachKindDropsWhatNoLongerHoldsOfTheLastBuild) {
  constexpr const char* kAll = "Orders,admin_users,Customers,admin_rights";
  constexpr const char* kSecurity = "admin_users,admin_rights";
  struct Case {
    int kind;
    const char* modified;
    int builtFiles;
    int nonProcessFiles;
    int builtTables;
  } cases[] = {
      {CScriptBuilder::kOutputFolderChange, kAll, 0, 1, 0},
      {CScriptBuilder::kPageLayoutChange, kAll, 0, 0, 0},
      {CScriptBuilder::kStyleChange, kAll, 0, 0, 0},
      // A new code page or language: every file again, the database's
      // per-table files aside.
      {CScriptBuilder::kLanguageModeChange, kAll, 0, 1, 2},
      {CScriptBuilder::kLanguageSettingsChange, kAll, 0, 1, 2},
      {CScriptBuilder::kSingleTableRemoval, kAll, 2, 1, 2},
      {CScriptBuilder::kLoginPageChange, kAll, 2, 1, 2},
      {CScriptBuilder::kTableListChange, kSecurity, 2, 1, 2},
      // A kind this version does not know is taken as a moved output folder.
      {8, kAll, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Opened project(kBuiltProject);
    ASSERT_NE(project.builder, nullptr);
    project.builder->SetAllTablesModifiedState(ModifiedState::Clean);
    ASSERT_EQ(project.ModifiedTables(), "");
    project.builder->NotifyChange(c.kind);
    EXPECT_EQ(project.ModifiedTables(), c.modified);
    BuildInfo* info = project.builder->GetBuildInfo();
    EXPECT_EQ(info->GetBuiltFiles().Count(), c.builtFiles);
    EXPECT_EQ(info->GetNonProcessFiles().Count(), c.nonProcessFiles);
    EXPECT_EQ(info->GetStringSetCopy(BuildInfo::Key::m_builtDBTables).size(), static_cast<size_t>(c.builtTables));
    // An emptied list stays as an empty element, and its key index forgot the
    // records: a record added again is found once.
    EXPECT_TRUE(At(*project.document, "project/BuildInfo/builtFiles"));
    EXPECT_TRUE(At(*project.document, "project/BuildInfo/m_builtDBTables"));
    EXPECT_EQ(info->GetBuiltFiles().Find(u"MENU.PHP").IsValid(), c.builtFiles == 2);
    if (c.builtFiles == 0) {
      info->GetBuiltFiles().Add().Get()->SetKeyStringNoCase(BuiltFile::Key::filename, u"menu.php");
      EXPECT_TRUE(info->GetBuiltFiles().Find(u"Menu.php").IsValid());
      EXPECT_EQ(info->GetBuiltFiles().Count(), 1);
    }
  }
}

TEST(BuildChangeTest, TablesTakeBackTheStatesTheyKeptUntilAChangeArrives) {
  Opened project(testing_support::ReadBytes(testing_support::TestDir() / "project/builder/fixtures/no_builder.zavk"));
  EXPECT_EQ(project.ModifiedTables(), "admin_users") << "Orders kept 0, admin_users 1";
  project.builder->NotifyChange(CScriptBuilder::kTableListChange);
  EXPECT_EQ(project.ModifiedTables(), "admin_users");
  project.builder->NotifyChange(CScriptBuilder::kSingleTableRemoval);
  EXPECT_EQ(project.ModifiedTables(), "Orders,admin_users");

  // Saved, the states travel with the tables.
  project.builder->SetAllTablesModifiedState(ModifiedState::Clean);
  project.builder->SetAdminTablesModifiedState(ModifiedState::Modified);
  project.builder->StorePartialBuildState();
  Opened again(project.workspace.GetXmlText(false));
  EXPECT_EQ(again.ModifiedTables(), "admin_users");
  EXPECT_EQ(At(*again.document, "project/tables/v/m_nPartialBuildState").child_value(), std::string("0"));
}

TEST(BuildChangeTest, TheBuiltInFormatsComeInTheirOrderWithTheirIcons) {
  testing_support::OwnRegistry registry;  // and a home without plugins
  Opened project("<project/>");
  CScriptBuilder& builder = *project.builder;
  const std::vector<CString>& view = builder.GetViewFormats();
  const std::vector<CString>& edit = builder.GetEditFormats();
  ASSERT_GE(view.size(), 23u);
  ASSERT_GE(edit.size(), 12u);
  EXPECT_EQ(view[0], CString()) << "no format comes first";
  EXPECT_EQ(view[12], CString(u"Document Download"));
  EXPECT_EQ(view[22], CString(u"Database video"));
  EXPECT_EQ(edit[5], CString(u"Radio button"));
  EXPECT_EQ(edit[11], CString(u"Readonly"));

  struct Case {
    const char* map;
    const char16_t* name;
    const char16_t* icon;
  } cases[] = {
      {"view", u"", u"view_none.gif"},
      {"view", u"Database Image", u"view_database_image.gif"},
      {"view", u"Document Download", u"view_file.gif"},
      {"view", u"Database image", u""},
      {"edit", u"Database image", u"edit_database_image.gif"},
      {"edit", u"Database Image", u""},
      {"edit", u"Radio button", u"edit_radio.gif"},
      {"edit", u"", u""},
      {"filter", u"Interval slider", u"filter_interval_slider.png"},
      {"filter", u"Values list", u"filter_values_list.png"},
      {"filter", u"values list", u""},
  };
  for (const Case& c : cases) {
    const std::string map = c.map;
    CString icon = map == "view"   ? builder.GetViewFormatIcon(c.name)
                   : map == "edit" ? builder.GetEditFormatIcon(c.name)
                                   : builder.GetFilterFormatIcon(c.name);
    EXPECT_EQ(icon, CString(c.icon)) << c.map << " " << ToUtf8String(c.name);
  }
  EXPECT_EQ(builder.GetSourceFolder(), AbsolutePath(GetInstallationPath()) + RelativePath(u"source"));
}

TEST(BuildChangeTest, PluginsFollowTheBuiltInFormatsInNameOrder) {
  testing_support::OwnRegistry registry;  // and a home without plugins
  testing_support::TempDir dir;
  for (const char* folder : {"edit/ZipCode", "edit/Checkbox", "edit/Colour", "view/Stars"}) {
    std::filesystem::create_directories(dir.path() / folder);
  }
  testing_support::WriteBytes(dir.path() / "edit/notes.txt", "a file, not a plugin");
  Opened project("<project/>");
  CScriptBuilder& builder = *project.builder;
  const size_t viewBuiltIn = builder.GetViewFormats().size();
  const size_t editBuiltIn = builder.GetEditFormats().size();
  builder.LoadFormatCatalogues(AbsolutePath(testing_support::ProgramPath(dir.path() / "edit")),
                               AbsolutePath(testing_support::ProgramPath(dir.path() / "view")));
  std::vector<CString> edit = builder.GetEditFormats();
  ASSERT_EQ(edit.size(), 15u);
  EXPECT_EQ(std::vector<CString>(edit.begin() + 12, edit.end()),
            (std::vector<CString>{u"Checkbox", u"Colour", u"ZipCode"}));
  EXPECT_EQ(std::count(edit.begin(), edit.end(), CString(u"Checkbox")), 2) << "listed again under its own name";
  EXPECT_EQ(builder.GetEditFormatIcon(u"Checkbox"), CString(u"plugin.gif")) << "the plugin takes the icon over";
  EXPECT_EQ(builder.GetEditFormatIcon(u"ZipCode"), CString(u"plugin.gif"));
  EXPECT_EQ(builder.GetViewFormats().back(), CString(u"Stars"));
  EXPECT_EQ(builder.GetViewFormats().size(), 24u);
  EXPECT_EQ(builder.GetViewFormatIcon(u"Checkbox"), CString(u"view_checkbox.gif"));
  EXPECT_EQ(builder.GetEditPlugins().GetPluginMap().at(u"Colour"),
            AbsolutePath(testing_support::ProgramPath(dir.path() / "edit/Colour")));
  EXPECT_EQ(viewBuiltIn, 23u);
  EXPECT_EQ(editBuiltIn, 12u);

  // Loading again starts from the built-in formats.
  builder.LoadFormatCatalogues(AbsolutePath(), AbsolutePath());
  EXPECT_EQ(builder.GetEditFormats().size(), 12u);
  EXPECT_EQ(builder.GetEditFormatIcon(u"Checkbox"), CString(u"edit_checkbox.gif"));
}

TEST(BuildChangeTest, ANewProjectTakesTheUsersDefaultStyle) {
  testing_support::OwnRegistry registry;
  SetProjectsFolder(u"Z:\\p");  // the user's settings key, where the defaults are kept
  SetDefaultStyle(u"Style3");
  SetDefaultColorScheme(u"Scheme2");
  {
    Opened fresh("<project/>", true);
    EXPECT_EQ(Opened::Text(*fresh.document, "project/m_styleManager/projectStyle"), "Style3");
    EXPECT_EQ(Opened::Text(*fresh.document, "project/m_styleManager/projectColors"), "Scheme2");
    EXPECT_EQ(Opened::Text(*fresh.document, "project/m_styleManager/projectBootstrapTheme"), "")
        << "an empty setting keeps what the style settings start with";
    EXPECT_TRUE(fresh.builder->HasNotifiedChange(CScriptBuilder::kStyleChange));
  }
  SetDefaultBootstrapTheme(u"Theme4");
  {
    Opened opened("<project/>", false);
    EXPECT_EQ(Opened::Text(*opened.document, "project/m_styleManager/projectStyle"), "Office") << "only new projects";
    EXPECT_EQ(Opened::Text(*opened.document, "project/m_styleManager/projectBootstrapTheme"), "");
    EXPECT_FALSE(opened.builder->HasNotifiedChange(CScriptBuilder::kStyleChange));
    Opened fresh("<project/>", true);
    EXPECT_EQ(Opened::Text(*fresh.document, "project/m_styleManager/projectBootstrapTheme"), "Theme4");
  }
}

}  // namespace
