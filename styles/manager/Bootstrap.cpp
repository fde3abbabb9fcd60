// Bootstrap themes, the cache of compiled sheets and the build's lists.
#include "styles/manager/Bootstrap.h"

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/system/LessCompiler.h"
#include "foundation/text/MessageBoxes.h"
#include "styles/manager/StyleManager.h"

namespace styleManager {

CString SizeName(bool normal) { return normal ? kBootstrapNormal : kBootstrapSmall; }

bool IsKnownBootstrapSize(const CString& size) { return size == kBootstrapNormal || size == kBootstrapSmall; }

std::set<CString> ReadBootswatchThemes(const AbsolutePath& installation) {
  NameSet names;
  FindFiles(installation + RelativePath(u"styles\\less\\bootswatch"), names, FindMode::Folders);
  return {names.begin(), names.end()};
}

BootstrapSheet PrepareBootstrapSheet(const AbsolutePath& installation, const AbsolutePath& cache,
                                     const std::set<CString>& installedThemes, const CString& theme,
                                     const CString& size) {
  BootstrapSheet result;
  // The theme and size come from the project file: only a name the
  // installation lists may become a folder of the cache or reach the
  // compiler.
  if (!installedThemes.contains(theme)) {
    result.error = theme.IsEmpty() ? CString(u"No Bootstrap theme is installed.")
                                   : u"The Bootstrap theme \"" + theme + u"\" is not installed.";
    return result;
  }
  if (!IsKnownBootstrapSize(size)) {
    result.error = u"The Bootstrap size \"" + size + u"\" is not known; it must be \"normal\" or \"small\".";
    return result;
  }
  const AbsolutePath styles = installation + RelativePath(u"styles");
  const AbsolutePath icons = cache + RelativePath(u"font-awesome");
  if (!FileExists(icons)) CopyFolder(styles + RelativePath(u"font-awesome"), icons, false);
  const AbsolutePath themeFolder = cache + RelativePath(u"bootstrap") + RelativePath(theme);
  if (!FileExists(themeFolder)) CopyFolder(styles + RelativePath(u"bootstrap") + RelativePath(theme), themeFolder, false);
  result.path = themeFolder + RelativePath(size) + RelativePath(u"style.css");
  if (FileExists(result.path)) return result;

  CreateFolders(result.path.GetFolder(), CreateFolderMode::Silent);
  const std::map<CString, CString> variables{{u"direction", u"ltr"}, {u"theme", theme}, {u"size", size}};
  const AbsolutePath less = styles + RelativePath(u"less\\build\\style.less");
  result.compiled = CompileLess(less, result.path, variables, result.error);
  return result;
}

std::vector<CString> CollectBootstrapThemes(BootstrapThemeMap& themes, const CString& projectTheme,
                                            const CString& projectSize,
                                            const std::vector<BootstrapOverrideEntry>& overrides,
                                            const std::set<CString>& installedThemes) {
  themes.clear();
  std::vector<CString> problems;
  auto add = [&](const CString& theme, const CString& size, const CString& where) {
    if (!installedThemes.contains(theme)) {
      problems.push_back(u"The Bootstrap theme \"" + theme + u"\" of " + where + u" is not installed.");
    } else if (!IsKnownBootstrapSize(size)) {
      problems.push_back(u"The Bootstrap size \"" + size + u"\" of " + where + u" is not known.");
    } else {
      themes[theme].insert(size);
    }
  };
  // An empty stored size reads as "normal" wherever a page asks for it; the
  // build compiles what the pages will link.
  if (!projectTheme.IsEmpty()) add(projectTheme, projectSize.IsEmpty() ? SizeName(true) : projectSize, u"the project");
  for (const BootstrapOverrideEntry& entry : overrides) {
    if (entry.theme.IsEmpty()) continue;
    add(entry.theme, entry.size.IsEmpty() ? SizeName(true) : entry.size, u"the page " + entry.page);
  }
  return problems;
}

void CollectCustomCss(CustomCssMap& css, const CString& projectCss,
                      const std::vector<BootstrapOverrideEntry>& overrides) {
  css.clear();
  if (!projectCss.IsEmpty()) css.emplace(u"custom", projectCss);
  for (const BootstrapOverrideEntry& entry : overrides) {
    if (!entry.css.IsEmpty()) css.emplace(entry.page, entry.css);
  }
}

namespace {
std::vector<BootstrapOverrideEntry> ReadBootstrapOverrides(StyleManager& manager) {
  std::vector<BootstrapOverrideEntry> entries;
  StyleSettings::BootstrapOverrides list = manager.GetBootstrapOverrides();
  for (auto item = list.Begin(); item.IsValid(); item.Next()) {
    BootstrapThemeOverride* entry = item.Get();
    entries.push_back({entry->GetPage(), entry->GetTheme(), entry->GetSize(), entry->GetCSS()});
  }
  return entries;
}
}  // namespace

AbsolutePath PrepareBootstrapStyleCache(StyleManager& manager, const project::PageDescriptor& page) {
  const CString theme = manager.GetPageTheme(page);
  BootstrapSheet sheet = PrepareBootstrapSheet(manager.GetFolders().installation, manager.GetStyleCacheFolder(),
                                               manager.GetBootswatchThemes(), theme,
                                               manager.GetPageBootstrapSize(page));
  // With no theme installed at all there is nothing to tell on every page.
  if (!sheet.error.IsEmpty() && !theme.IsEmpty()) {
    AppMessageBoxEx(sheet.error, MB_ICONERROR);
  }
  return sheet.error.IsEmpty() ? sheet.path : AbsolutePath();
}

std::vector<CString> CollectBootstrapThemes(StyleManager& manager, BootstrapThemeMap& themes) {
  return CollectBootstrapThemes(themes, manager.GetEffectiveProjectBootstrapTheme(),
                                manager.GetSettings().GetBootstrapSize(), ReadBootstrapOverrides(manager),
                                manager.GetBootswatchThemes());
}

void CollectCustomCss(StyleManager& manager, CustomCssMap& css) {
  CollectCustomCss(css, manager.GetSettings().GetProjectBootstrapCSS(), ReadBootstrapOverrides(manager));
}

}  // namespace styleManager
