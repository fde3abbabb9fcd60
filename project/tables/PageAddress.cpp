// The template file and the address of a page, which need the project's
// tables and the visual editor's items.
#include "foundation/vocabulary/Identifiers.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/PageDescriptor.h"
#include "project/tables/VisualEditorItems.h"

namespace project {

namespace {

IWorkspace* ProjectOrOpen(IWorkspace* project) {
  return project ? project : static_cast<IWorkspace*>(&WorkspaceHolder::Instance());
}

}  // namespace

RelativePath PageDescriptor::GetTemplateFile(IWorkspace* project) const {
  std::shared_ptr<const IVisualEditorItem> item = VisualEditorItems::FindByPageType(type);
  if (!item) return RelativePath();
  return RelativePath(u"templates\\" + item->GetFileName(table, parentType, tabId, pageId, project));
}

CString PageDescriptor::GetPageUrl(IWorkspace* project) const {
  CString prefix;
  if (!table.IsEmpty() && table != u"<global>") {
    Workspace* workspace = ProjectOrOpen(project)->GetWorkspace();
    CBuilderStorage* tables = workspace ? workspace->GetTables() : nullptr;
    TableHandle found = tables ? tables->FindTable(table) : TableHandle();
    if (found.IsValid()) {
      prefix = FromUtf8String(FindChildElement(found.GetNode(), TableInfo::Key::m_strShortTableName).child_value());
    } else {
      CString name = table;
      prefix = MakeIdentifierInPlace(name);
    }
  }
  const CString typeKey = PageTypeToKey(type);
  const CString script = prefix.IsEmpty() ? typeKey + u".php" : FormatString(u"%s_%s%s", prefix, typeKey, u".php");
  return script + u"?page=" + GetPageName();
}

}  // namespace project
