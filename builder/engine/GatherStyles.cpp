// The style step of gathering: the sheets of the style pairs in use, the
// Bootstrap sheets compiled per theme and size, the project's custom CSS, the
// library's fixed sheets and the pages' layout sheets.
#include "builder/engine/BuildEngine.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/vocabulary/Identifiers.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/Bootstrap.h"
#include "styles/manager/StyleManager.h"
#include "styles/manager/StyleSheets.h"

namespace buildEngine {

namespace {

constexpr const char16_t* kCustomCssFolder = u"styles\\custom";

// The library's sheets every application gets, from the same path below the
// installation; direction sheets also get their right-to-left twin.
struct DefaultSheet {
  const char16_t* path;
  BuildFileKind kind;
  bool mobileOnly;
};
constexpr DefaultSheet kDefaultSheets[] = {
    {u"styles\\default.css", BuildFileKind::CopyFile, false},
    {u"styles\\defaultIE.css", BuildFileKind::CopyFile, false},
    {u"styles\\defaultRTL.css", BuildFileKind::CopyFile, false},
    {u"styles\\general.css", BuildFileKind::CopyFile, false},
    {u"styles\\bs.css", BuildFileKind::DirectionStyleSheet, false},
    {u"styles\\pdf.css", BuildFileKind::DirectionStyleSheet, false},
    {u"styles\\default_mobile.css", BuildFileKind::CopyFile, true},
};

// Pairs that pages use but the collection from the stored overrides did not
// give (an override naming a style that is no longer installed leaves its page
// on the project's style with the override's colours), resolved to catalogue
// entries like the others. One that would share another pair's folder is left
// out and told.
void AddPagePairs(styleManager::StyleManager& manager, const std::set<styleManager::StringPair>& pagePairs,
                  std::set<styleManager::StringPair>& pairs, std::vector<CString>& problems) {
  for (styleManager::StringPair pair : pagePairs) {
    const styleManager::StyleInfo* style = nullptr;
    const styleManager::StyleInfo* colors = nullptr;
    styleManager::ResolveStyleAndColors(manager, pair, style, colors);
    if (!style || !colors || pairs.contains(pair)) continue;
    pairs.insert(pair);
    for (const styleManager::StringPair& clash : styleManager::FindFolderNameCollisions(pairs)) {
      if (!(clash == pair)) continue;
      pairs.erase(pair);
      problems.push_back(u"The style sheets of the style \"" + pair.GetStyle() + u"\" with the colour scheme \"" +
                         pair.GetColors() + u"\" would go to the folder \"" + pair.GetPreviewSubfolderName() +
                         u"\" of another pair; they are not built.");
      break;
    }
  }
}

}  // namespace

void BuildEngine::BuildStyles() {
  styleManager::StyleManager* manager = styleManager::StyleManager::Of(GetIWorkspace());
  const bool mobile = IsMobileBuild();
  const PageLayoutStore::LayoutStyles& desktopSheets = m_desktopLayoutStore.GetLayoutStyles();
  const PageLayoutStore::LayoutStyles& mobileSheets = m_mobileLayoutStore.GetLayoutStyles();
  const int total = static_cast<int>(desktopSheets.size() + mobileSheets.size());
  m_progress.SetStage(LoadResourceString(IDS_PREPARING_STYLES), total);

  // The style manager names the installation whose styles it offers; the
  // library's sheets come from the same place.
  const AbsolutePath installation =
      manager ? manager->GetFolders().installation : AbsolutePath(GetInstallationPath());

  if (manager) {
    std::set<styleManager::StringPair> pairs;
    std::vector<CString> problems =
        styleManager::CollectStylePairs(*manager, pairs, mobile, m_builder.GetBool(CScriptBuilder::Key::m_bPDFUsed));
    AddPagePairs(*manager, GetPageStylePairs(), pairs, problems);
    for (const styleManager::StringPair& pair : pairs) {
      const RelativePath output = RelativePath(u"styles") + RelativePath(pair.GetPreviewSubfolderName());
      BuildFileTask task(BuildFileKind::BuildStyle, AbsolutePath(), GetOutputPath(output));
      task.SetStylePair(pair);
      // The workers only read the settings: the description is merged here,
      // on the build thread, once per pair.
      styleManager::StringPair resolved = pair;
      task.SetStyleSettings(
          std::make_shared<const nlohmann::json>(styleManager::GetMergedDescription(*manager, resolved)));
      AddBuildFile(output, std::move(task));
    }

    styleManager::BootstrapThemeMap themes;
    for (const CString& problem : styleManager::CollectBootstrapThemes(*manager, themes)) problems.push_back(problem);
    const AbsolutePath lessSource = installation + RelativePath(u"styles\\less\\build\\style.less");
    for (const auto& [theme, sizes] : themes) {
      const RelativePath themeFolder = RelativePath(u"styles\\bootstrap") + RelativePath(theme);
      for (const CString& size : sizes) {
        for (const bool rtl : {false, true}) {
          const RelativePath output = themeFolder + RelativePath(size) + RelativePath(rtl ? u"styleRTL.css" : u"style.css");
          BuildFileTask task(BuildFileKind::CompileLess, lessSource, GetOutputPath(output));
          task.SetLessVariables({{u"theme", theme}, {u"size", size}, {u"direction", rtl ? u"rtl" : u"ltr"}});
          AddBuildFile(output, std::move(task));
        }
      }
      const RelativePath cssFolder = themeFolder + RelativePath(u"css");
      AddFolderFiles(cssFolder, installation + cssFolder, true, true);
    }
    for (const CString& problem : problems) AddBuildLog(problem);
  }

  // Sheets of an earlier build whose CSS is gone must not stay behind; the
  // folder is emptied whatever this build brings.
  DeleteFolderContents(GetOutputPath(RelativePath(kCustomCssFolder)), true);
  if (manager) {
    styleManager::CustomCssMap customCss;
    styleManager::CollectCustomCss(*manager, customCss);
    const AbsolutePath tmp = GetTmpFolder();
    PathSet files;
    for (const auto& [name, css] : customCss) {
      const RelativePath file = RelativePath(kCustomCssFolder) + RelativePath(ToIdentifier(name) + u".css");
      // Two names of one identifier would write one file: the second would
      // take the first page's CSS away without a word.
      if (!files.insert(file).second) {
        AddBuildLog(u"The custom CSS \"" + name + u"\" would go to the file \"" + file.GetText() +
                    u"\" of another page's CSS; it is not built.");
        continue;
      }
      const AbsolutePath written = tmp.IsEmpty() ? AbsolutePath() : tmp + file;
      // A text as it was keeps its file and time, so that an incremental
      // build does not take the sheet for changed.
      CString stored;
      const bool unchanged = !written.IsEmpty() && ReadTextFile(written, stored, CP_UTF8) && stored == css;
      if (!unchanged && (written.IsEmpty() ||
                         CreateFolders(written.GetFolder(), CreateFolderMode::Silent) != kFolderCreated ||
                         !WriteTextFile(written, css, CP_UTF8, true))) {
        AddBuildLog(u"The custom CSS \"" + name + u"\" could not be written to the project's working folder (" +
                    written.GetText() + u"); its sheet is not built.");
        continue;
      }
      AddBuildFile(file, BuildFileTask(BuildFileKind::DirectionStyleSheet, written, GetOutputPath(file)));
    }
  }

  const bool buildMobile = m_builder.GetBool(CScriptBuilder::Key::m_bBuildMobile);
  for (const DefaultSheet& sheet : kDefaultSheets) {
    if (sheet.mobileOnly && !buildMobile) continue;
    const RelativePath file(sheet.path);
    AddBuildFile(file, BuildFileTask(sheet.kind, installation + file, GetOutputPath(file)));
  }

  AddPageStyleTasks(desktopSheets, RelativePath(u"pagestyles"));
  AddPageStyleTasks(mobileSheets, RelativePath(u"pagestyles\\mobile"));
  m_progress.SetCurrent(total);
}

void BuildEngine::AddPageStyleTasks(const PageLayoutStore::LayoutStyles& sheets, const RelativePath& folder) {
  auto addText = [this, &folder](const RelativePath& name, const AbsolutePath& source, const CString& text) {
    const RelativePath output = folder + name;
    BuildFileTask task(BuildFileKind::WriteText, source, GetOutputPath(output));
    task.SetText(text);
    task.SetCodePages(CP_UTF8, CP_UTF8);
    AddBuildFile(output, std::move(task));
  };
  // Pages of one layout link one sheet, written once whatever the number of
  // pages. The rules both directions share go into both sheets, as the
  // editors' preview sheets have them.
  for (const auto& [layoutFile, record] : sheets) {
    m_progress.Step();
    const AbsolutePath source(layoutFile);
    if (!record.css.IsEmpty() || !record.cssCommon.IsEmpty()) {
      const CString css = record.css + record.cssCommon;
      addText(record.cssFile, source, css);
      // Layouts generate no rules of their own for the old browsers: their
      // twin sheet holds the same rules, so that a page linking it loses
      // nothing.
      addText(record.cssFile.AddNameSuffix(u"IE"), source, css);
    }
    if (!record.cssRtl.IsEmpty() || !record.cssCommon.IsEmpty()) {
      addText(record.cssFile.AddNameSuffix(u"RTL"), source, record.cssRtl + record.cssCommon);
    }
  }
}

}  // namespace buildEngine
