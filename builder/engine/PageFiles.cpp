// What other parts of the program ask the builder about pages and files:
// customised copies of pages, the designer's named pages and page types, and
// the file lists publishing uploads after a build.
#include <memory>

#include "builder/engine/BuildEngine.h"
#include "project/WIStorage.h"
#include "project/builder/SubVersions.h"
#include "project/designer/WI.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TableInfo.h"
#include "project/tables/TableParts.h"
#include "project/tables/VisualEditorItems.h"

namespace buildEngine {

namespace {

constexpr const char16_t* kGlobalTable = u"<global>";

// The file name of the page's template, the key of its customised copy.
CString TemplateFileName(const PageDescriptor& page, project::IWorkspace* workspace) {
  return page.GetTemplateFile(workspace).GetFileName().GetText();
}

// The tabs the fields of a form page are laid out on.
project::PropertyContainerVector<FormFieldsTab> FormTabs(TableInfo& table, int pageType) {
  switch (pageType) {
    case TableInfo::kRegisterPage:
      return table.GetRegisterTabsOwn();
    case TableInfo::kAddPage:
      return table.GetAddTabsOwn();
    case TableInfo::kEditPage:
      return table.GetEditTabsOwn();
    case TableInfo::kViewPage:
      return table.GetViewTabsOwn();
    default:
      return {};
  }
}

std::shared_ptr<WI> GlobalDesignerItem(const project::CWorkSpaceItem& item) {
  WIStorage* storage = item.GetDesignerStorage();
  return storage ? storage->GetWI(kGlobalTable) : nullptr;
}

void AppendNamedPages(std::vector<project::NamedPage>& pages, const CString& table, const WI::PagesList& list) {
  const CString pageTable = table == kGlobalTable ? CString() : table;
  for (const auto& [key, ids] : list) {
    const int type = project::PageKeyToPageType(key);
    if (type == 0) continue;
    for (const CString& id : ids) pages.push_back({pageTable, type, id, CString()});
  }
}

bool IsTablePageItem(const project::IVisualEditorItem& item) {
  return item.GetPageType() != 0 && (item.GetKind() == 1 || item.GetKind() == 4);
}

}  // namespace

bool BuildEngine::IsPageFileCustomized(const PageDescriptor& page) { return IsPageFileCustomized(page, false); }

bool BuildEngine::IsPageFileCustomized(const PageDescriptor& page, bool mobile) {
  SubVersionManager* versions = GetSubVersionManager();
  const CString name = TemplateFileName(page, GetIWorkspace());
  return versions && !name.IsEmpty() && versions->HasCustomFile(name, mobile, false);
}

CString BuildEngine::GetPageCustomFile(const PageDescriptor& page) { return GetPageCustomFile(page, false); }

CString BuildEngine::GetPageCustomFile(const PageDescriptor& page, bool mobile) {
  if (IsPageFileCustomized(page, mobile)) return TemplateFileName(page, GetIWorkspace());
  if (page.IsTab()) return CString();
  // A form page without a copy of its own may have customised tabs: the
  // first of them in tab order stands for the page.
  TableHandle table;
  if (page.GetType() == TableInfo::kRegisterPage) {
    table = m_builder.GetLoginTable();
  } else if (CBuilderStorage* tables = GetTables()) {
    table = tables->FindTable(page.GetTableName());
  }
  if (!table.IsValid()) return CString();
  const CString tableName = table.Get()->GetDataSourceTable();
  const int pageType = page.GetEffectiveType();
  auto tabs = FormTabs(*table.Get(), pageType);
  for (auto tab = tabs.Begin(); tab.IsValid(); tab.Next()) {
    const PageDescriptor tabPage(tableName, pageType, tab.Get()->GetTabId(), CString());
    if (IsPageFileCustomized(tabPage, mobile)) return TemplateFileName(tabPage, GetIWorkspace());
  }
  return CString();
}

void BuildEngine::ListNamedPages(std::vector<project::NamedPage>& pages, bool globalOnly) {
  std::shared_ptr<WI> global = GlobalDesignerItem(*this);
  if (!global) return;
  if (globalOnly) {
    AppendNamedPages(pages, kGlobalTable, global->getPagesList(false));
    return;
  }
  for (const auto& [table, list] : global->getAllPages()) AppendNamedPages(pages, table, list);
}

void BuildEngine::GetLabelEditorPageTypes(std::vector<int>& types, bool restrict) {
  std::shared_ptr<WI> global = GlobalDesignerItem(*this);
  if (!global) return;
  for (const CString& key : global->getPageTypes()) {
    const int type = project::PageKeyToPageType(key);
    if (type == 0) continue;
    // The pages shown after a registration, a password change or reminder,
    // and the three administration lists carry no labels of their own.
    if (restrict && ((type >= 6 && type <= 8) || (type >= 29 && type <= 31))) continue;
    types.push_back(type);
  }
}

PageDescriptor BuildEngine::GetWelcomePageDescriptor() { return PageDescriptor(project::PageKeyToPageType(u"menu"), u"menu"); }

void BuildEngine::GetOutputFiles(std::vector<RelativePath>& files) const {
  files.assign(m_generatedFiles.begin(), m_generatedFiles.end());
}

void BuildEngine::GetWritableFolders(std::vector<RelativePath>& folders) const {
  folders.insert(folders.end(), m_writableFolders.begin(), m_writableFolders.end());
}

void BuildEngine::GetIncludeFileNames(std::vector<RelativePath>& names) {
  for (const char16_t* name :
       {u"include\\header.php", u"include\\footer.php", u"include\\mheader.php", u"include\\mfooter.php"}) {
    names.emplace_back(name);
  }
}

void BuildEngine::GetVisualEditorItemNames(std::set<CString>& names) const {
  for (const auto& item : project::VisualEditorItems::GetAll()) {
    if (item && IsTablePageItem(*item)) names.insert(item->GetName());
  }
}

void BuildEngine::GetOtherVisualEditorItemNames(std::set<CString>& names) const {
  for (const auto& item : project::VisualEditorItems::GetAll()) {
    if (!item || IsTablePageItem(*item)) continue;
    if (item->GetKind() == 3 && item->GetPageType() != 0) continue;
    names.insert(item->GetName());
  }
}

}  // namespace buildEngine
