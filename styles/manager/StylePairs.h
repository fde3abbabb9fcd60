// Style and colour-scheme combinations, and the merge that lays a colour
// scheme over a copy of a style description: colours replace colours,
// settings the style lacks are added, and nothing else is overwritten.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"

namespace styleManager {

class StyleManager;
class StyleInfo;

class StringPair {
 public:
  StringPair() = default;
  StringPair(const CString& style, const CString& colors) : m_colors(colors), m_style(style) {}

  const CString& GetStyle() const { return m_style; }
  const CString& GetColors() const { return m_colors; }
  void SetStyle(const CString& style) { m_style = style; }
  void SetColors(const CString& colors) { m_colors = colors; }

  // The name of the folder and files generated for the combination: the
  // style name followed directly by the colour-scheme name.
  CString GetPreviewSubfolderName() const { return m_style + m_colors; }
  RelativePath GetPreviewSubfolder() const;
  // Both names can stand in a file name: not empty, no path separator,
  // drive colon or wildcard, and not a "." or ".." step.
  bool HasSafeNames() const;

  friend bool operator<(const StringPair& a, const StringPair& b) {
    int byStyle = a.m_style.Compare(b.m_style);
    return byStyle != 0 ? byStyle < 0 : a.m_colors.Compare(b.m_colors) < 0;
  }
  friend bool operator==(const StringPair& a, const StringPair& b) {
    return a.m_style == b.m_style && a.m_colors == b.m_colors;
  }

 private:
  CString m_colors;
  CString m_style;
};

// The pairs of the set whose folder names equal another pair's ("AB" + "C"
// and "A" + "BC"), or differ from it only in letter case, which the file
// system may not tell apart.
std::vector<StringPair> FindFolderNameCollisions(const std::set<StringPair>& pairs);

// A colour value: an object with exactly one member, "color", a string.
bool IsColorValue(const nlohmann::json& value);
// The element of the description's "skins" whose "name" is the name, else
// the first; null when there are no skins.
const nlohmann::json* FindSkin(const CString& name, const nlohmann::json& description);
nlohmann::json* FindSkin(const CString& name, nlohmann::json& description);
void MergeJsonValue(nlohmann::json& destination, const nlohmann::json& source);
// Each skin of the style takes the scheme's skin of its name, then the
// globals, then the scheme's recent colours. Members of another type than
// expected are passed over.
void MergeColorsIntoStyle(nlohmann::json& style, const nlohmann::json& colors);

// One stored style override as the pair collection reads it: the page its
// key names, and the style and colour scheme it stores (empty: the
// project's).
struct StyleOverrideEntry {
  project::PageDescriptor page;
  CString style;
  CString colors;
};
// Whether the page's desktop (mobile false) or mobile version is on a
// Bootstrap layout; such a version gets no classic style pair.
using BootstrapLayoutTest = std::function<bool(const project::PageDescriptor& page, bool mobile)>;

// Adds every style-and-colour pair a build needs: the project's pair, the
// "Mobile" and "Pdf" pairs when asked for, and those of the overrides of
// pages on classic layouts. An empty name of an override stands for the
// project's (on the mobile road too, where it would otherwise name no
// colour scheme at all).
void CollectStylePairs(std::set<StringPair>& pairs, const CString& projectStyle, const CString& projectColors,
                       const std::vector<StyleOverrideEntry>& overrides, bool mobile, bool pdf,
                       const BootstrapLayoutTest& isBootstrap);

// The pairs of the project as the build makes them: CollectStylePairs over
// the project's values and stored overrides (their keys read back as pages,
// the layout manager telling which are on Bootstrap layouts), each pair then
// resolved to the catalogue entries whose sheets will be built. A pair whose
// folder name another pair's equals (letter case aside) would overwrite that
// pair's sheets: only the first is kept. What was left out is told in the
// result, for the build log.
std::vector<CString> CollectStylePairs(StyleManager& manager, std::set<StringPair>& pairs, bool mobile, bool pdf);

// The catalogue entries of the pair's style and colour scheme, falling back to
// "Office" and then to the first entry; the pair takes the names found. Null
// where the catalogue is empty.
void ResolveStyleAndColors(StyleManager& manager, StringPair& pair, const StyleInfo*& style,
                           const StyleInfo*& colors);

// A copy of one member of a skin of the pair's style; null when the style, the
// skin or the member is missing.
nlohmann::json GetSkinValue(StyleManager& manager, const CString& skinName, const StringPair& pair,
                            const CString& member);

// The style sheets a build wrote, process-wide: the build empties the list
// when it starts gathering files, the sheet writers add each file once it is
// written (from several workers at once), and the build copies the list when
// it publishes the results.
void ClearBuiltStyleFiles();
std::vector<AbsolutePath> GetBuiltStyleFiles();
void AddBuiltStyleFile(const AbsolutePath& path);

}  // namespace styleManager
