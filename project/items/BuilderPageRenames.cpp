// Page renames carried through the project (titles, styles, customised
// files, landing page, permissions), and field events removed with every
// link to them.
#include <nlohmann/json.hpp>

#include "foundation/files/FileSystemHelpers.h"
#include "platform/FileSystem.h"
#include "project/ProjectDocument.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/Field.h"
#include "project/tables/FieldFormats.h"

using project::PageDescriptor;

namespace {

constexpr const char16_t* kGlobalTable = u"<global>";
constexpr const char16_t* kFieldEvent = u"EVENT_FIELD";
const RelativePath kTemplatesFolder(u"source\\templates");

// Page ids come from the page designer and end up in file names of the
// templates folder: only letters, digits, "_" and "-" may reach them, so
// that no id names a separator, a drive or "..".
bool IsSafePageId(const CString& id) {
  if (id.IsEmpty()) return false;
  for (int i = 0; i < id.GetLength(); ++i) {
    const char16_t c = id[i];
    const bool safe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                      c == u'_' || c == u'-';
    if (!safe) return false;
  }
  return true;
}

// A file name of the templates folder: one plain name, never a path.
bool IsPlainFileName(const CString& name) {
  return !name.IsEmpty() && name.Find(u'\\') < 0 && name.Find(u'/') < 0 && name.Find(u':') < 0 && name != u"." &&
         name != u"..";
}

CString TemplateFileName(const PageDescriptor& page, project::IWorkspace* workspace) {
  const RelativePath file = page.GetTemplateFile(workspace);
  return file.IsEmpty() ? CString() : file.GetFileName().GetText();
}

// Removes the links to the handler from every format of the list, where
// they stand; the list is read as it is and never created.
template <class Format>
void RemoveLinks(pugi::xml_node field, const PropertyName& listName, const PropertyName& keyName,
                 project::IWorkspace* workspace, const CString& handlerId) {
  project::IndexedPropertyVector<Format, true> formats(project::FindChildElement(field, listName), keyName, workspace);
  for (auto format = formats.Begin(); format.IsValid(); format.Next()) {
    project::PropertyContainerVector<events::FieldHandlerDescriptor> links(
        project::FindChildElement(format.GetNode(), Format::Key::m_arrFieldEventLinks), workspace);
    for (auto link = links.Begin(); link.IsValid();) {
      if (link.Get()->GetHandlerID() == handlerId) {
        link = links.Erase(link);
      } else {
        link.Next();
      }
    }
  }
}

}  // namespace

bool CScriptBuilder::RenamePage(const PageDescriptor& oldPage, const CString& newId) {
  if (!IsSafePageId(newId) || (!oldPage.GetPageId().IsEmpty() && !IsSafePageId(oldPage.GetPageId()))) return false;
  project::IWorkspace* workspace = GetIWorkspace();
  // 1.
  const PageDescriptor newPage(oldPage.GetTableName(), oldPage.GetEffectiveType(), oldPage.GetTabId(), newId);
  const CString oldName = oldPage.GetPageName();
  const CString newName = newPage.GetPageName();
  const CString oldFile = TemplateFileName(oldPage, workspace);
  const CString newFile = TemplateFileName(newPage, workspace);
  if ((!oldFile.IsEmpty() && !IsPlainFileName(oldFile)) || (!newFile.IsEmpty() && !IsPlainFileName(newFile))) {
    return false;
  }
  // 2.
  if (CProjectLabels* labels = GetProjectLabels()) labels->RenamePageTitle(oldPage.GetTableName(), oldName, newName);
  // 3.
  if (styleManager::IStyleManager* styles = GetStyleManager()) styles->RenamePageOverrides(oldPage, newPage);
  // 4.
  if (SubVersionManager* versions = GetSubVersionManager(); versions && !oldFile.IsEmpty() && !newFile.IsEmpty()) {
    versions->RenamePage(oldFile, newFile, newId);
  }
  // 5.
  if (IsLandingPage(oldPage)) SetString(Key::m_strLandingPageID, newId);
  // 6.
  if (CUserGroupStorage* groups = GetUserGroups()) {
    const CString table = oldPage.GetTableName().IsEmpty() ? CString(kGlobalTable) : oldPage.GetTableName();
    groups->RenamePagePermission(table, oldName, newId);
  }
  return true;
}

void CScriptBuilder::ApplyPageRenames(const CString& table, const nlohmann::json& renames,
                                      const AbsolutePath& sourceFolder) {
  if (!renames.is_object()) return;
  project::IWorkspace* workspace = GetIWorkspace();
  // 1.
  const AbsolutePath sourceTemplates = sourceFolder.IsEmpty() ? AbsolutePath() : sourceFolder + kTemplatesFolder;
  const CString tableName = table == kGlobalTable ? CString() : table;
  // 2. The members come in key order.
  for (const auto& [key, pages] : renames.items()) {
    if (!pages.is_object()) continue;
    const project::PageType type = project::PageKeyToPageType(FromUtf8String(key));
    for (const auto& [oldIdText, newIdValue] : pages.items()) {
      if (!newIdValue.is_string()) continue;
      const CString oldId = FromUtf8String(oldIdText);
      const CString newId = FromUtf8String(newIdValue.get<std::string>());
      // 2.1 An id that could not be a file name renames nothing and
      // brings no file along.
      const PageDescriptor oldPage(tableName, type, CString(), oldId);
      if (!RenamePage(oldPage, newId)) continue;
      // 2.2-2.3
      if (sourceTemplates.IsEmpty()) continue;
      const CString oldFile = TemplateFileName(oldPage, workspace);
      const CString newFile = TemplateFileName(PageDescriptor(tableName, type, CString(), newId), workspace);
      if (!IsPlainFileName(oldFile) || !IsPlainFileName(newFile)) continue;
      const AbsolutePath source = sourceTemplates + RelativePath(oldFile);
      if (!FileExists(source)) continue;
      const AbsolutePath projectFolder = GetProjectFolder();
      if (projectFolder.IsEmpty()) continue;
      const AbsolutePath targetFolder = projectFolder + kTemplatesFolder;
      CreateFolders(targetFolder.GetText(), CreateFolderMode::Silent);
      // A failed copy is not reported: the page keeps the library's template.
      platform::CopyFile(source.GetText(), (targetFolder + RelativePath(newFile)).GetText(), false);
    }
  }
}

void CScriptBuilder::RemoveFieldEventFromField(CField& field, const CString& handlerId) {
  project::IWorkspace* workspace = GetIWorkspace();
  RemoveLinks<CListFormatObj>(field.GetNodeAddress(), CField::Key::m_viewFormats, CListFormatObj::Key::m_page,
                              workspace, handlerId);
  RemoveLinks<CEditFormatObj>(field.GetNodeAddress(), CField::Key::m_editFormats, CEditFormatObj::Key::m_page,
                              workspace, handlerId);
}

void CScriptBuilder::RemoveFieldEvent(const CString& handlerId, bool removeHandler) {
  if (CBuilderStorage* tables = GetTables()) {
    CBuilderStorage::Tables list = tables->GetTables();
    for (auto table = list.Begin(); table.IsValid(); table.Next()) {
      project::IndexedPropertyVector<CField, true> fields(
          project::FindChildElement(table.GetNode(), TableInfo::Key::m_arrFieldObj), CField::Key::m_strName,
          GetIWorkspace());
      for (auto field = fields.Begin(); field.IsValid(); field.Next()) RemoveFieldEventFromField(*field.Get(), handlerId);
    }
  }
  if (!removeHandler) return;
  events::CHandlerArray* handlers = GetControlHandlers();
  if (!handlers) return;
  auto found = handlers->Find(kFieldEvent, handlerId);
  if (found.IsValid()) handlers->GetHandlers().Erase(found);
}
