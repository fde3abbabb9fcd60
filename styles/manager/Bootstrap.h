// The Bootstrap themes of the installation and the project's cache of
// compiled Bootstrap sheets: one sheet per theme and size, compiled from the
// installation's LESS sources the first time a page on screen needs it, and
// the lists of themes, sizes and custom CSS a build must produce.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"

namespace styleManager {

class StyleManager;

inline constexpr const char16_t* kBootstrapNormal = u"normal";
inline constexpr const char16_t* kBootstrapSmall = u"small";

// "normal" for true, "small" for false.
CString SizeName(bool normal);
// The two sizes the LESS sources know.
bool IsKnownBootstrapSize(const CString& size);

// The installed themes: the sub-folders of "styles/less/bootswatch" of the
// installation (".", ".." and ".svn" skipped), in text order.
std::set<CString> ReadBootswatchThemes(const AbsolutePath& installation);

// One theme and size of the cache.
struct BootstrapSheet {
  // The compiled sheet; empty when the theme or size is not one the
  // installation offers, so that no stored text can name a path.
  AbsolutePath path;
  // True when this call ran the compiler (and it succeeded).
  bool compiled = false;
  // Why there is no sheet: the compiler's own message, or what was refused.
  CString error;
};

// Fills the cache for the theme and size: the icon font and the theme's ready
// files are copied when their folders are missing, and the sheet
// "bootstrap/<theme>/<size>/style.css" is compiled when it does not exist.
// Only installed themes and the two known sizes are accepted.
BootstrapSheet PrepareBootstrapSheet(const AbsolutePath& installation, const AbsolutePath& cache,
                                     const std::set<CString>& installedThemes, const CString& theme,
                                     const CString& size);

// Theme name -> the sizes to compile for it.
using BootstrapThemeMap = std::map<CString, std::set<CString>>;
// Name ("custom" for the project's, else an override key) -> CSS text.
using CustomCssMap = std::map<CString, CString>;

// One Bootstrap override as the collections read it.
struct BootstrapOverrideEntry {
  CString page;
  CString theme;
  CString size;
  CString css;
};

// The themes and sizes a build compiles: the project's pair, then every
// override that names a theme (its size, "normal" when empty). Themes that
// are not installed and sizes that are not known are left out and told in
// the result, for the build log.
std::vector<CString> CollectBootstrapThemes(BootstrapThemeMap& themes, const CString& projectTheme,
                                            const CString& projectSize,
                                            const std::vector<BootstrapOverrideEntry>& overrides,
                                            const std::set<CString>& installedThemes);
// The custom CSS files a build writes: "custom" for the project's CSS, then
// each override's own CSS under its key (the first of a key wins).
void CollectCustomCss(CustomCssMap& css, const CString& projectCss,
                      const std::vector<BootstrapOverrideEntry>& overrides);

// ---- Over the project's style manager.

// The compiled sheet of the page's theme and size in the project's cache,
// compiled on first use; a failure is shown in an error box and the path
// is then empty.
AbsolutePath PrepareBootstrapStyleCache(StyleManager& manager, const project::PageDescriptor& page);
// The build's lists over the project's values and Bootstrap overrides; the
// first answers what it left out.
std::vector<CString> CollectBootstrapThemes(StyleManager& manager, BootstrapThemeMap& themes);
void CollectCustomCss(StyleManager& manager, CustomCssMap& css);

}  // namespace styleManager
