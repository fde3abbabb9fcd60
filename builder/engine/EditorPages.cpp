// Single pages and library files expanded outside a build, for the editors,
// the upgrader and the publishing dialogs: on the asking window's thread, with
// the engine's own processor, errors handed back as text.
#include <memory>
#include <utility>
#include <vector>

#include "builder/engine/BuildEngine.h"
#include "builder/filelists/FileLists.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "layouts/manager/LayoutManager.h"
#include "layouts/manager/PageLayoutInfo.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutVersion.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/VisualEditorItems.h"

namespace buildEngine {

namespace {

// A lookup answers with folders too: only a file is a template.
bool IsTemplateFile(const sourceFiles::SourceFileEntry& entry) {
  return !entry.IsEmpty() && !entry.IsFolder() && !IsFolder(entry.GetName().GetText());
}

// A page's text from its layout: the markup the layout makes for the page,
// expanded in the page's context. A layout that makes no markup (an empty or
// unreadable layout file) gives no text: with no text the processor would
// read the layout description itself as the template.
CString ExpandLayoutPage(BuildEngine& engine, layoutManager::PageLayoutInfo& info, const PageDescriptor& page,
                         bool mobile, CString& error) {
  const CString markup = info.LoadLayout()->GetPageHtml(info.m_strBusinessTemplate, page);
  if (markup.IsEmpty()) return CString();
  ScriptContext context(PageLayoutHandle(), info.m_file.GetText(), 0,
                        filesTxt::Context::FromPage(page, engine.GetIWorkspace(), CString()), page, mobile);
  context.SetText(markup);
  context.SetBusinessTemplate(info.m_strBusinessTemplate);
  return engine.ProcessString(context, error);
}

// Every connection switched to the server connection entry of a publishing
// profile for as long as the object lives, and put back when it goes, also
// when the expansion in between fails.
class ProfileConnections {
 public:
  ProfileConnections(ConnectionManager* manager, const CString& profileName) {
    if (!manager) return;
    const auto& custom = ConnectionInfo::Key::m_strCustomDBConnection;
    ConnectionManager::Connections connections = manager->GetConnections();
    for (auto it = connections.Begin(); it.IsValid(); it.Next()) {
      ConnectionInfo* connection = it.Get();
      m_saved.emplace_back(it, connection->GetString(custom));
      CString chosen;
      auto entries = connection->GetCustomDBConnections();
      for (auto entry = entries.Begin(); entry.IsValid(); entry.Next()) {
        if (entry.Get()->Get_m_strProfileName() == profileName) {
          chosen = entry.Get()->Get_m_strName();
          break;
        }
      }
      connection->SetString(custom, chosen);
    }
  }
  ~ProfileConnections() {
    for (auto& [connection, setting] : m_saved) {
      connection.Get()->SetString(ConnectionInfo::Key::m_strCustomDBConnection, setting);
    }
  }
  ProfileConnections(const ProfileConnections&) = delete;
  ProfileConnections& operator=(const ProfileConnections&) = delete;

 private:
  std::vector<std::pair<ConnectionManager::Connections::Iterator, CString>> m_saved;
};

}  // namespace

int BuildEngine::GetTemplateFileType(const RelativePath& path) { return filesTxt::GetOutputFileKind(path); }

void BuildEngine::PrepareEditorProcessor() {
  if (m_bEditorProcessorPrepared && m_pEditorProcessor) return;
  // The processor reads the document: the project's cached state goes into
  // it first, as for any template processing.
  if (project::Workspace* workspace = GetWorkspace()) workspace->PrepareForSerialisation(1, false);
  // A fresh processor after every reset: its services keep layout and style
  // documents of the project state they were made in.
  m_pEditorProcessor = MakeProcessor();
  m_pEditorProcessor->LoadMacros();
  m_bEditorProcessorPrepared = true;
}

RelativePath BuildEngine::GetPageTemplateFile(const PageDescriptor& page) const {
  std::shared_ptr<const project::IVisualEditorItem> item = project::VisualEditorItems::FindByPageType(page.GetType());
  if (!item) return RelativePath();
  const CString name =
      item->GetFileName(page.GetTableName(), page.GetParentType(), page.GetTabId(), page.GetPageId(), m_pWorkspace);
  // An item with no file of its own for this page (a tab without a tab id)
  // names no template: "templates\" alone would name the whole folder.
  if (name.IsEmpty()) return RelativePath();
  return RelativePath(u"templates\\" + name);
}

CString BuildEngine::ProcessPageTemplate(const PageDescriptor& page, CString& error, bool designer) {
  const RelativePath templateFile = GetPageTemplateFile(page);
  sourceFiles::SourceFileEntry found;
  if (!templateFile.IsEmpty()) {
    const CString business = filesTxt::IsSecurityFile(templateFile) ? m_builder.GetSecurityBusinessTemplate() : CString();
    found = m_sourceFiles.FindFileInBusinessTemplate(business, templateFile);
  }
  if (IsTemplateFile(found)) {
    // No text: the processor reads the found file as UTF-8.
    ScriptContext context(PageLayoutHandle(), found.GetName().GetText(), GetTemplateFileType(templateFile),
                          filesTxt::Context::FromPage(page, m_pWorkspace, CString()), page, false);
    context.SetBusinessTemplate(found.GetBusinessTemplate());
    return ProcessString(context, error);
  }
  if (!page.IsPageIdEmpty()) return ProcessDesignerPage(page, designer);
  return ProcessLayoutPage(page, error);
}

CString BuildEngine::ProcessLayoutPage(const PageDescriptor& page, CString& error) {
  layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(m_pWorkspace);
  if (!layouts) return CString();
  layoutManager::PageLayoutInfo info = layouts->GetPageLayoutInfo(page, false);
  if (info.IsEmpty()) return CString();
  // A Bootstrap layout serves every device; any other has a mobile twin,
  // which the editors show next and is loaded now while the page's are.
  if (IsMobileBuild() && info.LoadLayout()->GetVersion() != layoutBuilder::kBootstrapLayout) {
    layouts->GetPageLayoutInfo(page, true).LoadLayout();
  }
  return ExpandLayoutPage(*this, info, page, false, error);
}

CString BuildEngine::ProcessPageLayout(const PageDescriptor& page, CString& error) {
  if (!IsMobileBuild()) return CString();
  layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(m_pWorkspace);
  if (!layouts || layouts->IsVersion3Layout(page, false)) return CString();
  layoutManager::PageLayoutInfo info = layouts->GetPageLayoutInfo(page, true);
  if (info.IsEmpty()) return CString();
  return ExpandLayoutPage(*this, info, page, true, error);
}

CString BuildEngine::ProcessString(ScriptContext& context, CString& error) {
  PrepareEditorProcessor();
  try {
    m_pEditorProcessor->Run(context);
  } catch (const CScriptProcException& e) {
    error = e.GetMessage();
    return CString();
  }
  return context.GetResult();
}

CString BuildEngine::ProcessSourceFile(const RelativePath& path, const filesTxt::Context& context, CString& error) {
  const sourceFiles::SourceFileEntry found = m_sourceFiles.FindFile(path);
  if (!IsTemplateFile(found)) return CString();
  ScriptContext script(PageLayoutHandle(), found.GetName().GetText(), GetTemplateFileType(path), context,
                       PageDescriptor(), false);
  script.SetBusinessTemplate(found.GetBusinessTemplate());
  return ProcessString(script, error);
}

CString BuildEngine::GetPageText(const PageDescriptor& page, CString& error, bool mobile) {
  const RelativePath fileName = GetPageTemplateFile(page).GetFileName();
  if (!fileName.IsEmpty()) {
    const AbsolutePath stored = GetVisualFolder(mobile) + fileName;
    // The record alone decides, not whether a copy happens to lie there: a
    // copy the store does not list is stale and the page is made again.
    SubVersionManager* versions = GetSubVersionManager();
    CString text;
    if (versions && versions->FindCustomFile(fileName.GetText(), mobile).IsValid() && PathExists(stored) &&
        ReadTextFile(stored, text, CP_UTF8)) {
      return text;
    }
  }
  return mobile ? ProcessPageLayout(page, error) : ProcessPageTemplate(page, error, false);
}

bool BuildEngine::HasCustomFile(const PageDescriptor& page) { return !GetPageCustomFile(page).IsEmpty(); }

CString BuildEngine::GetPageDisplayName(const PageDescriptor& page) const {
  std::shared_ptr<const project::IVisualEditorItem> item = project::VisualEditorItems::FindByPageType(page.GetType());
  if (!item) return u"Unknown page";
  // Kind 4 is a tab of a table's page, kind 1 a table's page.
  const int kind = item->GetKind();
  if (kind == 4) return page.GetTableName() + u" - " + page.GetTabId();
  const CString typeName = project::PageTypeToDisplayName(page.GetType());
  if (kind == 1) return page.GetTableName() + u" - " + typeName;
  return typeName;
}

CString BuildEngine::ExpandSourceFileForProfile(const RelativePath& file, const CString& profileName) {
  ProfileConnections switched(GetConnectionManager(), profileName);
  const AbsolutePath source = AbsolutePath(GetInstallationPath()) + RelativePath(u"source") + file;
  // No output file for the processor: the text goes to the publishing
  // dialogs, and a file written here would replace the built one with the
  // profile's connection settings.
  ScriptContext context(PageLayoutHandle(), source.GetText(), GetTemplateFileType(file),
                        filesTxt::Context(m_pWorkspace), PageDescriptor(), false);
  // A template error gives the empty text and no message.
  CString ignored;
  return ProcessString(context, ignored);
}

}  // namespace buildEngine
