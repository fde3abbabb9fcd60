// The style manager of the open project: the catalogues of styles and colour
// schemes that the installation, the project and its business templates
// offer, the installed Bootstrap themes and font sets, the project's chosen
// values and the per-page overrides (stored in StyleSettings), and the
// lookups that tell every page its style, colour scheme and Bootstrap values.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/files/FileStampMap.h"
#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "project/builder/StyleSettings.h"
#include "project/tables/PageDescriptor.h"
#include "styles/builders/FontSets.h"
#include "styles/manager/StylePairs.h"

class CScriptBuilder;

namespace styleManager {

using project::PageDescriptor;

// One style or colour scheme: its file and the description parsed from it.
// Entries are shared by the catalogues and the build's threads: every member
// is read and written under the entry's own lock, and a description handed
// out is never changed under its holder (a changed file gives a new one).
class StyleInfo {
 public:
  StyleInfo() = default;
  // Copies every field, then arms the stamps over the copied path, so that the
  // copy does not report the file as changed.
  StyleInfo(const StyleInfo& other);
  StyleInfo& operator=(const StyleInfo& other);

  // The description, parsed again first when the file's time moved since the
  // last read. A file that no longer parses keeps the last good description.
  std::shared_ptr<const nlohmann::json> GetDescription() const;
  // Takes the description as parsed by the loader.
  void SetDescription(nlohmann::json description);

  CString GetName() const;
  AbsolutePath GetPath() const;
  bool IsColorScheme() const;
  int GetOrder() const;
  void SetName(const CString& name);
  // Clears the stamps and arms them over the new file at once.
  void SetPath(const AbsolutePath& path);
  void SetColorScheme(bool colorScheme);
  void SetOrder(int order);

  // How many times the file was parsed after loading (changed files only).
  size_t GetReloadCount() const;

 private:
  mutable std::mutex m_mutex;
  mutable std::shared_ptr<const nlohmann::json> m_description = std::make_shared<const nlohmann::json>();
  mutable FileStampMap m_stamps;
  AbsolutePath m_path;
  CString m_name;
  bool m_bColorScheme = false;
  int m_nOrder = 0;
  mutable size_t m_nReloads = 0;
};

// A catalogue: name to entry, in case-sensitive name order. Entries are only
// added, so a pointer to one stays valid as long as the manager.
using StyleCatalogue = std::map<CString, std::shared_ptr<StyleInfo>>;

// Where the manager finds the installation's styles, colour schemes, font sets
// and Bootstrap themes: "styles" below the installation folder. Tests point it
// elsewhere.
struct StyleFolders {
  AbsolutePath installation;
  // The program's own installation folder.
  static StyleFolders Default();
  AbsolutePath GetStylesFolder() const;       // <installation>\styles
  AbsolutePath GetColorsFolder() const;       // <installation>\styles\colors
  AbsolutePath GetFontsFolder() const;        // <installation>\styles\fonts
  AbsolutePath GetBootswatchFolder() const;   // <installation>\styles\less\bootswatch
};

// A name that may stand for a catalogue entry, hence in a file or folder
// name: not empty, no path separator, drive colon or wildcard, no control
// character, and not "." or "..". Names from the project file that fail it
// are never looked up nor handed on.
bool IsSafeStyleName(const CString& name);

// The file stamps of a pair's style and colour scheme when its preview sheets
// were last written.
struct PreviewStampRecord {
  FileStampMap style;
  FileStampMap colors;
};

class StyleManager : public IStyleManager, public project::CWorkSpaceItem {
 public:
  static constexpr const char16_t* kOffice = u"Office";
  static constexpr const char16_t* kNormalSize = u"normal";
  static constexpr const char16_t* kSmallSize = u"small";

  StyleManager(StyleSettings& settings, project::IWorkspace* workspace, StyleFolders folders);
  ~StyleManager() override;
  StyleManager(const StyleManager&) = delete;
  StyleManager& operator=(const StyleManager&) = delete;

  // Makes a manager over the builder's settings and hands it to the builder.
  static StyleManager& Attach(CScriptBuilder& builder, project::IWorkspace* workspace, StyleFolders folders);
  // The manager the builder of the workspace holds; null when none attached.
  static StyleManager* Of(project::IWorkspace* workspace);

  StyleSettings& GetSettings() { return m_settings; }
  const StyleFolders& GetFolders() const { return m_folders; }

  // IStyleManager. Before a build (building true, on the main thread) the
  // catalogues are loaded and every description brought up to date, and the
  // project's Bootstrap theme settled, so that the build's threads find
  // nothing to write.
  void SetBuilding(bool building) override;
  bool IsBuilding() const { return m_bBuilding.load(); }
  void InvalidateCatalogues() override;
  void RenamePageOverrides(const PageDescriptor& oldPage, const PageDescriptor& newPage) override;
  void MergeOverridesFrom(StyleSettings& other) override;

  // ---- The installation's font sets: read once per installation folder and
  // shared by every manager over that folder.
  const styleBuilder::FontSets& GetFontSets() const { return *m_fontSets; }
  std::shared_ptr<const styleBuilder::FontSets> GetSharedFontSets() const { return m_fontSets; }
  static std::shared_ptr<const styleBuilder::FontSets> LoadFontSets(const AbsolutePath& installation);

  // ---- Catalogues.
  void LoadCatalogues();
  void EnsureCatalogues();
  void LoadBootswatchThemes();
  // A copy: the set may be refilled by a reload.
  std::set<CString> GetBootswatchThemes();
  bool IsBootswatchTheme(const CString& name);
  // "styleCache" in the project's working folder.
  AbsolutePath GetStyleCacheFolder() const;

  // Installed first, then the project's, then each business template's in
  // name order; the empty name gives the lowest-named entry of the first
  // catalogue that has one. Null when none; a name that could not be a file
  // name is never found.
  const StyleInfo* FindStyle(const CString& name);
  const StyleInfo* FindColorScheme(const CString& name);
  bool StyleExists(const CString& name);
  bool ColorSchemeExists(const CString& name);
  // How many times the catalogues were loaded.
  size_t GetCatalogueLoadCount() const { return m_nCatalogueLoads.load(); }
  // Names of every style or colour scheme of all catalogues, once each, in
  // name order.
  std::vector<CString> GetStyleNames();
  std::vector<CString> GetColorSchemeNames();

  // ---- The project's values.
  CString GetProjectStyle() const { return m_settings.GetProjectStyle(); }
  CString GetProjectColors() const { return m_settings.GetProjectColors(); }
  CString GetProjectBootstrapTheme() const { return m_settings.GetProjectBootstrapTheme(); }
  CString GetProjectBootstrapSize() const { return m_settings.GetBootstrapSize(); }
  CString GetProjectBootstrapCSS() const { return m_settings.GetProjectBootstrapCSS(); }
  // The style and colour setters tell the builder settings that the styles
  // changed.
  void SetProjectStyle(const CString& style);
  void SetProjectColors(const CString& colors);
  void SetProjectBootstrapTheme(const CString& theme);
  void SetProjectBootstrapSize(const CString& size);

  // The stored name when a catalogue knows it, else "Office" when known, else
  // the first entry's name, else the stored text.
  CString GetEffectiveProjectStyle();
  CString GetEffectiveProjectColors();
  // The stored theme; when none is stored, the first installed theme. Reading
  // never writes (the build's threads read it): the theme is stored by
  // StoreEffectiveProjectBootstrapTheme, on the main thread before a build.
  CString GetEffectiveProjectBootstrapTheme();
  void StoreEffectiveProjectBootstrapTheme();

  // ---- Pages.
  // The key of the page's overrides: table and page name joined by "_", and
  // the tab id for a tab page; the table part is empty for admin pages. A "_"
  // or "%" inside a part is written "%5F" or "%25", so that the key reads back
  // as the page it was made from.
  CString GetOverrideKey(const PageDescriptor& page) const;

  CString GetPageStyle(const PageDescriptor& page);
  CString GetPageStyleFor(const PageDescriptor& page) { return GetPageStyle(page); }
  CString GetPageColors(const PageDescriptor& page);
  CString GetPageTheme(const PageDescriptor& page);
  CString GetPageBootstrapSize(const PageDescriptor& page);
  CString GetPageCustomCss(const PageDescriptor& page);
  CString GetDefaultPageStyle(const PageDescriptor& page);
  CString GetDefaultPageColors(const PageDescriptor& page);

  bool HasPageOverride(const PageDescriptor& page);
  bool HasPageStyleOverride(const PageDescriptor& page);
  bool HasPageColorsOverride(const PageDescriptor& page);
  bool HasPageBootstrapOverride(const PageDescriptor& page);
  StyleSettings::StyleOverrides GetPageOverrides() { return m_settings.GetPageOverrides(); }
  StyleSettings::StyleOverrides GetTabOverrides() { return m_settings.GetTabOverrides(); }
  StyleSettings::BootstrapOverrides GetBootstrapOverrides() { return m_settings.GetBootstrapOverrides(); }

  // The page a stored key stands for, as the lists hold it (tab keys in
  // tabOverrides): table, page type (or page id when the page part is no
  // page-type key) and tab id. Keys written before parts were escaped are
  // read at "_" when that gives one page only: the table part must then be
  // one of the project's tables (or empty for an admin page). Nothing when
  // the key is ambiguous or malformed.
  std::optional<PageDescriptor> ReadOverrideKey(const CString& key, bool tabList);

  void SetPageStyle(const PageDescriptor& page, const CString& style, bool force);
  void SetPageColors(const PageDescriptor& page, const CString& colors, bool force);
  void SetPageTheme(const PageDescriptor& page, const CString& theme);
  void SetPageBootstrapSize(const PageDescriptor& page, const CString& size);
  void SetPageCustomCss(const PageDescriptor& page, const CString& css);
  void RemoveRedundantOverrides(const PageDescriptor& page);

  // ---- Preview sheets: the stamps of each pair's last preview. Used on the
  // main thread only (the page editors).
  std::map<StringPair, PreviewStampRecord>& GetPreviewStamps() { return m_previewStamps; }

 private:

  // Under m_loadMutex.
  void LoadCataloguesLocked();
  void LoadStyleFolder(const AbsolutePath& folder, StyleCatalogue& catalogue, const CString& extension,
                       bool isColorScheme);
  const StyleInfo* FindIn(bool colors, const CString& name);
  bool ExistsIn(bool colors, const CString& name);
  CString EffectiveName(bool colors, const CString& stored);
  // The page's item of a list of overrides (style and colours, or Bootstrap).
  template <class List>
  typename List::Iterator FindOverrideItem(List& list, const PageDescriptor& page);
  void SetPageStyleOrColors(const PageDescriptor& page, const CString& value, bool force, bool colors);
  bool IsKnownTable(const CString& table);
  void MarkTableModified(const CString& table);

  StyleSettings& m_settings;
  StyleFolders m_folders;
  const CString m_strStyleExt = u"style";
  const CString m_strColorExt = u"color";
  std::shared_ptr<const styleBuilder::FontSets> m_fontSets;

  // Guards the catalogues, the theme list and the reload flag. Loading reads
  // the folders outside it and takes it only to add the new entries.
  mutable std::mutex m_catalogueMutex;
  StyleCatalogue m_installedStyles;
  StyleCatalogue m_projectStyles;
  StyleCatalogue m_installedColors;
  StyleCatalogue m_projectColors;
  std::map<CString, StyleCatalogue> m_businessStyles;
  std::map<CString, StyleCatalogue> m_businessColors;
  std::set<CString> m_bootswatchThemes;
  bool m_bReloadCatalogues = true;
  // Serialises whole loads, so two threads finding the flag set load once.
  std::mutex m_loadMutex;
  std::atomic<size_t> m_nCatalogueLoads{0};

  std::atomic<bool> m_bBuilding{false};
  std::map<StringPair, PreviewStampRecord> m_previewStamps;
};

}  // namespace styleManager
