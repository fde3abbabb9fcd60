// What the builder does to single page texts and style sheets: free-form
// layouts on the workers, LESS compiles, new AJAX buttons in customised pages.
#include <algorithm>
#include <optional>
#include <set>

#include "builder/engine/BuildEngine.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/system/LessCompiler.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/vocabulary/Identifiers.h"
#include "html/Map.h"
#include "layouts/manager/LayoutManager.h"
#include "layouts/manager/PageLayoutInfo.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutVersion.h"
#include "pages/FreeformRefresh.h"
#include "project/ProjectDocument.h"
#include "project/builder/SubVersions.h"
#include "project/events/EventCatalogue.h"
#include "project/items/BuilderStorage.h"
#include "project/items/EventHandlers.h"
#include "project/items/LabelItems.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TableInfo.h"

namespace buildEngine {

namespace {

using Links = project::PropertyContainerVector<events::ControlHandlerDescriptor>;

// Where a page's free-form layout lives; found only for pages laid out
// free-form, so that no other page is read back after its expansion.
struct FreeformTarget {
  IFreeformProject* project = nullptr;
  IFreeformTable* table = nullptr;
  FreeformPage page;
};

std::optional<FreeformTarget> FindFreeformTarget(BuildEngine& engine, const PageDescriptor& page, bool mobile) {
  IFreeformProject* project = GetFreeformProject();
  if (!project || page.IsEmpty()) return std::nullopt;
  FreeformTarget target;
  target.project = project;
  // A register page lays out the fields of the login table.
  target.table = page.GetEffectiveType() == 3 ? project->GetLoginTable() : project->FindTable(page.GetTableName());
  if (!target.table) return std::nullopt;
  FreeformPage& described = target.page;
  described.type = static_cast<int>(page.GetType());
  described.parentType = static_cast<int>(page.GetParentType());
  described.tableName = page.GetTableName();
  described.tabId = page.GetTabId();
  described.pageName = page.GetPageName();
  if (!NeedsFreeFormRefresh(target.table, described, mobile)) return std::nullopt;
  // The stored text is named as the free-form editors name it; a page of its
  // own id or a tab by its template file.
  described.templateFileName = project->DescribePage(described.type, described.tableName).templateFileName;
  const RelativePath templateFile = page.GetTemplateFile(engine.GetIWorkspace());
  if (!templateFile.IsEmpty()) described.templateFileName = templateFile.GetFileName().GetText();
  if (layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(engine.GetIWorkspace())) {
    layoutManager::PageLayoutInfo info = layouts->GetPageLayoutInfo(page, mobile);
    if (!info.IsEmpty()) described.bootstrapLayout = info.LoadLayout()->GetVersion() == layoutBuilder::kBootstrapLayout;
  }
  return target;
}

CString TemplateFileName(const PageDescriptor& page, project::IWorkspace* workspace) {
  return page.GetTemplateFile(workspace).GetFileName().GetText();
}

// A customised copy of the older kind is the developer's page as a whole:
// the build copies it as it stands. Only the record is read (the workers
// share the document and may not drop a stale one).
bool HasOlderCustomCopy(SubVersionManager* versions, const CString& fileName, bool mobile) {
  if (!versions || fileName.IsEmpty()) return false;
  SubVersionManager::Files::Iterator record = versions->FindCustomFile(fileName, mobile);
  return record.IsValid() && !record.Get()->Get_m_bCustom10();
}

// Right after the page's header placeholder, else after the start of its
// body block, else after its BODY tag, else at the very start. The BODY tag
// is found in any letter case and with attributes: a button put before the
// document type would break the page.
CString InsertAtPageStart(const CString& page, const CString& insert) {
  for (const char16_t* marker : {u"{$header}", u"{BEGIN body}"}) {
    const int found = page.Find(marker);
    if (found >= 0) {
      const int at = found + CString(marker).GetLength();
      return page.Left(at) + insert + page.Mid(at);
    }
  }
  CString lower = page;
  lower.MakeLower();
  for (int found = lower.Find(u"<body"); found >= 0; found = lower.Find(u"<body", found + 1)) {
    const int next = found + 5;
    if (next < lower.GetLength() && lower[next] != u'>' && lower[next] != u'/' && lower[next] != u' ' &&
        lower[next] != u'\t' && lower[next] != u'\r' && lower[next] != u'\n') {
      continue;
    }
    const int close = lower.Find(u'>', found);
    if (close < 0) break;
    return page.Left(close + 1) + insert + page.Mid(close + 1);
  }
  return insert + page;
}

// The control lies on this page: same page name and tab; links of older
// projects name no page file.
bool IsOnPage(events::ControlHandlerDescriptor& link, const PageDescriptor& page, const CString& fileName) {
  if (link.GetPage() != page.GetPageName() || link.GetTabId() != page.GetTabId()) return false;
  const CString linkFile = link.Get_pageFile();
  if (linkFile.IsEmpty()) return true;
  const int slash = std::max(linkFile.ReverseFind(u'\\'), linkFile.ReverseFind(u'/'));
  return linkFile.Mid(slash + 1).CompareNoCase(fileName) == 0;
}

void PlaceOnPage(events::ControlHandlerDescriptor& link, const PageDescriptor& page, const CString& fileName) {
  using Key = events::ControlHandlerDescriptor::Key;
  link.SetPage(page.GetPageName());
  link.SetPageId(page.GetPageId());
  link.SetString(Key::tabId, page.GetTabId());
  link.SetString(Key::pageFile, fileName);
}

}  // namespace

bool BuildEngine::NeedsFreeFormConversion(const PageDescriptor& page, bool mobile) {
  if (HasOlderCustomCopy(GetSubVersionManager(), TemplateFileName(page, GetIWorkspace()), mobile)) return false;
  return FindFreeformTarget(*this, page, mobile).has_value();
}

bool BuildEngine::ConvertToFreeForm(CString& text, const PageDescriptor& page, bool mobile) {
  if (text.IsEmpty()) return false;
  if (HasOlderCustomCopy(GetSubVersionManager(), TemplateFileName(page, GetIWorkspace()), mobile)) return false;
  return RefreshCustomizedPage(page, mobile, text);
}

bool BuildEngine::RefreshCustomizedPage(const PageDescriptor& page, bool mobile, CString& text) {
  std::optional<FreeformTarget> target = FindFreeformTarget(*this, page, mobile);
  if (!target) return false;
  return RefreshFreeFormPage(*target->project, target->table, target->page, mobile, text);
}

bool BuildEngine::CompileLess(const AbsolutePath& source, const AbsolutePath& destination,
                              const std::map<CString, CString>& variables, CString& error) {
  return ::CompileLess(source.GetText(), destination.GetText(), variables, error);
}

bool BuildEngine::InsertButtonIntoPage(const events::CEventHandler& handler, const PageDescriptor& page,
                                       CString& error) {
  error.Empty();
  if (!events::IsAjaxEvent(handler.GetEventID())) return false;
  SubVersionManager* versions = GetSubVersionManager();
  const CString fileName = TemplateFileName(page, GetIWorkspace());
  const AbsolutePath copy = versions && !fileName.IsEmpty() ? versions->GetCustomPagePath(fileName, false, false)
                                                            : AbsolutePath();
  if (copy.IsEmpty()) {
    error = FormatString(u"The page %s has no file of its own to put the button into.", GetPageDisplayName(page));
    return false;
  }

  // The checksum recorded with the copy is the one of the page as it was
  // generated: it tells later whether the template changed under the copy.
  CString text;
  UINT checksum = 0;
  SubVersionManager::Files::Iterator record = versions->FindCustomFile(fileName, false, false);
  if (record.IsValid()) {
    if (!ReadTextFile(copy.GetText(), text, CP_UTF8)) {
      error = FormatString(u"Error reading file: %s", copy.GetText());
      return false;
    }
    checksum = record.Get()->GetOrigCrc();
  } else {
    text = ProcessPageTemplate(page, error, false);
    if (!error.IsEmpty()) return false;
    // A copy holding the button alone would stand in for the whole page.
    if (text.IsEmpty()) {
      error = FormatString(u"The page %s could not be generated to put the button into.", GetPageDisplayName(page));
      return false;
    }
    checksum = HTMLParser::Map(text).GetCrc();
  }

  events::CEventHandler button(handler.GetNodeAddress(), GetIWorkspace());
  CString markup;
  if (!button.GetSubHandlers().IsEmpty()) {
    layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(GetIWorkspace());
    const bool overridden = layouts && layouts->HasPageOverride(page);
    markup = FormatString(u"<a id='%s' typeid='ib' class='bnk-button %s' href='#'>%s</a>", button.GetName(),
                          overridden ? u"btn btn-default" : u"button",
                          button.GetMultilanguageString(events::CEventHandler::Key::m_caption).ToTemplateText());
  } else {
    markup = FormatString(u"{$event %s}", button.GetName());
  }
  text = InsertAtPageStart(text, markup);

  CreateFolders(copy.GetFolder().GetText(), CreateFolderMode::Silent);
  if (!WriteTextFile(copy.GetText(), text, CP_UTF8, true)) {
    error = FormatString(u"Error writing file: %s", copy.GetText());
    return false;
  }
  if (!record.IsValid()) {
    record = versions->GetCustomFiles().Add();
    record.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, fileName);
    record.Get()->SetString(CCustomFile::Key::m_strTable, page.GetTableName());
    record.Get()->SetString(CCustomFile::Key::m_strPageID, page.GetPageId());
    record.Get()->SetUInt(CCustomFile::Key::m_origCrc, checksum);
  }
  return true;
}

bool BuildEngine::AddButtonToPages(const PageDescriptor& page, const CString& buttonName, CString& error) {
  error.Empty();
  events::CHandlerArray* handlers = m_builder.GetControlHandlers();
  CScriptBuilder::HandlerIterator handler =
      handlers ? handlers->FindByName(buttonName) : CScriptBuilder::HandlerIterator();
  if (!handler.IsValid()) {
    error = FormatString(u"The project has no button %s.", buttonName);
    return false;
  }

  // The controls of the page's table, or the project-wide ones.
  pugi::xml_node owner = m_builder.GetNodeAddress();
  const PropertyName* linksName = &CScriptBuilder::Key::m_controlLinks;
  const PropertyName* deletedName = &CScriptBuilder::Key::m_deletedLinks;
  if (!page.GetTableName().IsEmpty()) {
    CBuilderStorage* tables = GetTables();
    TableHandle table = tables ? tables->FindTable(page.GetTableName()) : TableHandle();
    if (!table.IsValid()) {
      error = FormatString(u"The project has no table %s.", page.GetTableName());
      return false;
    }
    owner = table.GetNode();
    linksName = &TableInfo::Key::m_controlLinks;
    deletedName = &TableInfo::Key::m_deletedLinks;
  }
  const CString fileName = TemplateFileName(page, GetIWorkspace());
  Links links(owner, *linksName, GetIWorkspace());
  Links::Iterator own;
  Links::Iterator source;
  for (auto it = links.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->GetId() != buttonName) continue;
    if (IsOnPage(*it.Get(), page, fileName)) {
      if (!own.IsValid()) own = it;
    } else if (!source.IsValid()) {
      source = it;
    }
  }
  // A control the developer took off a page still holds its id.
  Links deleted(project::FindChildElement(owner, *deletedName), GetIWorkspace());
  for (auto it = deleted.Begin(); !source.IsValid() && it.IsValid(); it.Next()) {
    if (it.Get()->GetId() == buttonName) source = it;
  }

  if (source.IsValid()) {
    const CString cloneName = MakeGoodName(m_builder, buttonName);
    auto clone = handlers->GetHandlers().Add();
    clone.Get()->CopyPropertiesFrom(handler.GetNode(), false);
    clone.Get()->SetName(cloneName);
    handler = CScriptBuilder::HandlerIterator(clone.GetNode(), GetIWorkspace());
    if (!own.IsValid()) own = links.Add();
    own.Get()->CopyPropertiesFrom(source.GetNode(), false);
    own.Get()->SetId(cloneName);
  } else if (!own.IsValid()) {
    own = links.Add();
    own.Get()->SetId(buttonName);
  }
  PlaceOnPage(*own.Get(), page, fileName);
  return InsertButtonIntoPage(*handler.Get(), page, error);
}

CString BuildEngine::MakeUniqueItemName(CScriptBuilder& builder, const CString& base) {
  const CString name = ToIdentifier(base.IsEmpty() ? LoadResourceString(IDS_NEW_BUTTON) : base);
  std::set<CString> taken;
  if (CustomLabels* labels = builder.GetCustomLabels()) {
    auto list = labels->GetLabels();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) taken.insert(it.Get()->GetId());
  }
  CString candidate = name;
  for (int counter = 1; taken.count(candidate) != 0; ++counter) candidate = FormatString(u"%s%d", name, counter);
  return candidate;
}

}  // namespace buildEngine
