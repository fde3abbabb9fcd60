// The free-form project over the held project.
#include "pages/WorkspaceFreeformProject.h"

#include "foundation/files/FileSystemHelpers.h"
#include "pages/SqliteSubVersionStore.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/PageTypes.h"

namespace {

using Settings = project::IndexedPropertyVector<CFreeformInfo, true>;

// The page editors name a page's template file by the kind of page: a page of
// a table after the table's short name, a page of the whole application after
// its type, the header and the footer as PHP includes. A tab page is named
// after its tab id, which a page described by its type alone does not have.
CString TemplateFileName(int pageType, const CString& shortName) {
  CString key = project::PageTypeToKey(pageType);
  switch (pageType) {
    case 9: case 10: case 11: case 12: case 14: case 15: case 16: case 17: case 18: case 19: case 20:
    case 22: case 23: case 24: case 35: case 36: case 37: case 38:
      return shortName + u"_" + key + u".htm";
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 21: case 29: case 30: case 31:
      return key + u".htm";
    case 27: case 28:
      return key + u".php";
    default:
      return CString();
  }
}

}  // namespace

class WorkspaceFreeformProject::Table : public IFreeformTable {
 public:
  Table(project::WorkspaceHolder& holder, const CString& name) : m_holder(holder), m_strName(name) {}

  CString GetDataSourceTable() const override { return m_strName; }
  IFreeformInfo* FindFreeformInfo(const CString& key) override;
  IFreeformInfo* AddFreeformInfo(const CString& key) override;
  void EraseFreeformInfo(const CString& key) override {
    WithSettings(false, [&](Settings& list) {
      Settings::Iterator item = list.Find(key);
      if (item.IsValid()) list.Erase(item);
    });
  }
  void ClearFreeformInfos() override {
    WithSettings(false, [](Settings& list) { list.Clear(); });
  }

  // Runs the step over the table's free-form list in the open project; false
  // when that project has no such table, or (unless create) no list yet.
  // Only a write makes the list: reading leaves the project as it was.
  template <class Step>
  bool WithSettings(bool create, Step&& step) {
    std::shared_ptr<project::Workspace> workspace = m_holder.GetWorkspacePtr();
    CBuilderStorage* tables = workspace ? workspace->GetTables() : nullptr;
    if (!tables) return false;
    CBuilderStorage::Tables::Iterator table = tables->FindTable(m_strName);
    if (!table.IsValid()) return false;
    if (create) {
      Settings list = table.Get()->GetFreeformSettings();
      step(list);
      return true;
    }
    pugi::xml_node element = project::FindChildElement(table.GetNode(), TableInfo::Key::m_arrFreeformSettings);
    if (!element) return false;
    Settings list(element, CFreeformInfo::Key::m_strPage, table.GetWorkspace());
    step(list);
    return true;
  }

 private:
  Info* InfoFor(const CString& key);

  project::WorkspaceHolder& m_holder;
  const CString m_strName;
  std::mutex m_mutex;
  std::map<CString, std::unique_ptr<Info>> m_infos;
};

// One item of a table's list, found again by its key on every call: what the
// project holds is the truth, and an item erased meanwhile reads as defaults
// and ignores writes.
class WorkspaceFreeformProject::Info : public IFreeformInfo {
 public:
  Info(Table& table, const CString& key) : m_table(table), m_strKey(key) {}

  CString GetPage() const override { return m_strKey; }
  bool GetFreeformUsed() const override {
    bool used = false;
    With([&](CFreeformInfo& item) { used = item.IsFreeformUsed(); });
    return used;
  }
  void SetFreeformUsed(bool used) override {
    With([&](CFreeformInfo& item) { item.SetBool(CFreeformInfo::Key::m_bFreeformUsed, used); });
  }
  int GetWidth() const override {
    int width = 0;
    With([&](CFreeformInfo& item) { width = item.GetSize().cx; });
    return width;
  }
  void SetWidth(int width) override {
    With([&](CFreeformInfo& item) { item.SetInt(CFreeformInfo::Key::m_nWidth, width); });
  }
  int GetHeight() const override {
    int height = 0;
    With([&](CFreeformInfo& item) { height = item.GetSize().cy; });
    return height;
  }
  void SetHeight(int height) override {
    With([&](CFreeformInfo& item) { item.SetInt(CFreeformInfo::Key::m_nHeight, height); });
  }
  unsigned GetOrigCrc() const override {
    unsigned crc = 0;
    With([&](CFreeformInfo& item) { crc = item.GetOrigCrc(); });
    return crc;
  }
  void SetOrigCrc(unsigned crc) override {
    With([&](CFreeformInfo& item) { item.SetUInt(CFreeformInfo::Key::m_origCrc, crc); });
  }

 private:
  template <class Step>
  void With(Step&& step) const {
    m_table.WithSettings(false, [&](Settings& list) {
      Settings::Iterator item = list.Find(m_strKey);
      if (item.IsValid()) step(*item.Get());
    });
  }

  Table& m_table;
  const CString m_strKey;
};

WorkspaceFreeformProject::Info* WorkspaceFreeformProject::Table::InfoFor(const CString& key) {
  std::lock_guard<std::mutex> hold(m_mutex);
  std::unique_ptr<Info>& info = m_infos[key];
  if (!info) info = std::make_unique<Info>(*this, key);
  return info.get();
}

IFreeformInfo* WorkspaceFreeformProject::Table::FindFreeformInfo(const CString& key) {
  bool found = false;
  WithSettings(false, [&](Settings& list) { found = list.Find(key).IsValid(); });
  return found ? InfoFor(key) : nullptr;
}

IFreeformInfo* WorkspaceFreeformProject::Table::AddFreeformInfo(const CString& key) {
  bool added = WithSettings(true, [&](Settings& list) {
    if (list.Find(key).IsValid()) return;
    Settings::Iterator item = list.Add();
    if (item.IsValid()) item.Get()->SetKeyString(CFreeformInfo::Key::m_strPage, key);
  });
  return added ? InfoFor(key) : nullptr;
}

// The working copy's page store, opened for each version recorded: versions
// are recorded seldom, and so no connection outlives the project it was
// opened for.
class WorkspaceFreeformProject::Store : public ISubVersionStore {
 public:
  explicit Store(project::WorkspaceHolder& holder) : m_holder(holder) {}

  bool AddSubVersion(bool mobile, const CString& name, const FreeformPage& page, const CString& text,
                     const std::map<CString, CString>& parameters) override {
    std::shared_ptr<project::Workspace> workspace = m_holder.GetWorkspacePtr();
    if (!workspace) return false;
    AbsolutePath file = workspace->GetPageStoreFile();
    CreateFolders(file.GetFolder(), CreateFolderMode::Silent);
    SqliteSubVersionStore store;
    return store.Open(file.GetText()) && store.AddSubVersion(mobile, name, page, text, parameters);
  }

 private:
  project::WorkspaceHolder& m_holder;
};

WorkspaceFreeformProject::WorkspaceFreeformProject(project::WorkspaceHolder& holder)
    : m_holder(holder), m_pStore(std::make_unique<Store>(holder)) {}

WorkspaceFreeformProject::~WorkspaceFreeformProject() = default;

WorkspaceFreeformProject::Table* WorkspaceFreeformProject::TableNamed(const CString& dataSourceName) {
  std::lock_guard<std::mutex> hold(m_mutex);
  std::unique_ptr<Table>& table = m_tables[dataSourceName];
  if (!table) table = std::make_unique<Table>(m_holder, dataSourceName);
  return table.get();
}

IFreeformTable* WorkspaceFreeformProject::FindTable(const CString& dataSourceName) {
  std::shared_ptr<project::Workspace> workspace = m_holder.GetWorkspacePtr();
  CBuilderStorage* tables = workspace ? workspace->GetTables() : nullptr;
  if (!tables || dataSourceName.IsEmpty() || !tables->FindTable(dataSourceName).IsValid()) return nullptr;
  return TableNamed(dataSourceName);
}

IFreeformTable* WorkspaceFreeformProject::GetLoginTable() {
  std::shared_ptr<project::Workspace> workspace = m_holder.GetWorkspacePtr();
  CScriptBuilder* builder = workspace ? workspace->GetBuilder() : nullptr;
  return builder ? FindTable(builder->GetLoginDataSource()) : nullptr;
}

std::vector<IFreeformTable*> WorkspaceFreeformProject::GetTables() {
  std::vector<IFreeformTable*> result;
  std::shared_ptr<project::Workspace> workspace = m_holder.GetWorkspacePtr();
  CBuilderStorage* tables = workspace ? workspace->GetTables() : nullptr;
  if (!tables) return result;
  for (CBuilderStorage::Tables::Iterator it = tables->GetTables().Begin(); it.IsValid(); it.Next()) {
    result.push_back(TableNamed(it.Get()->GetDataSourceTable()));
  }
  return result;
}

AbsolutePath WorkspaceFreeformProject::GetFreeformFolder(bool mobile) {
  std::shared_ptr<project::Workspace> workspace = m_holder.GetWorkspacePtr();
  return workspace ? workspace->GetFreeformFolder(mobile) : AbsolutePath();
}

FreeformPage WorkspaceFreeformProject::DescribePage(int pageType, const CString& tableName) {
  FreeformPage page;
  page.type = pageType;
  page.tableName = tableName;
  page.pageName = project::PageTypeToKey(pageType);
  CString shortName;
  std::shared_ptr<project::Workspace> workspace = m_holder.GetWorkspacePtr();
  if (CBuilderStorage* tables = workspace ? workspace->GetTables() : nullptr) {
    CBuilderStorage::Tables::Iterator table = tables->FindTable(tableName);
    if (table.IsValid()) shortName = table.Get()->GetShortTableName();
  }
  page.templateFileName = TemplateFileName(pageType, shortName);
  // Whether the page's layout is a Bootstrap one is for the page layouts to
  // say; until they are read, every page counts as a classic one.
  page.bootstrapLayout = false;
  return page;
}

ISubVersionStore* WorkspaceFreeformProject::GetSubVersionStore() {
  return m_holder.IsProjectOpen() ? m_pStore.get() : nullptr;
}
