// Business templates and the open project: the project written out as a
// template, the merger's entry points, a template's project text made
// concrete, and the project rebuilt from a template.
#include <map>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/FolderCopy.h"
#include "foundation/files/TextFiles.h"
#include "platform/FileSystem.h"
#include "project/FolderSync.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/business/TemplateRewrites.h"
#include "project/business/TemplateSubstitution.h"
#include "project/connections/DatabaseInfo.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/PageStorePath.h"
#include "project/tables/TableInfo.h"

namespace project {

namespace {

void CopyCustomFiles(SubVersionManager::Files files, const AbsolutePath& from, const AbsolutePath& to) {
  for (SubVersionManager::Files::Iterator it = files.Begin(); it.IsValid(); it.Next()) {
    CString name = it.Get()->GetName();
    if (name.IsEmpty()) continue;
    AbsolutePath source = from + RelativePath(name);
    if (!PathExists(source)) continue;
    AbsolutePath target = to + RelativePath(name);
    CreateFolders(target.GetFolder(), CreateFolderMode::Silent);
    platform::CopyFile(source, target, false);
  }
}

// The database tables the project's tables stand on, per connection, each
// named once, in the order the tables come.
std::map<CString, std::vector<CString>> CollectTablesByConnection(CBuilderStorage& storage) {
  std::map<CString, std::vector<CString>> byConnection;
  CBuilderStorage::Tables tables = storage.GetTables();
  for (CBuilderStorage::Tables::Iterator it = tables.Begin(); it.IsValid(); it.Next()) {
    TableInfo* table = it.Get();
    CString name = table->GetSourceTableName();
    if (name.IsEmpty()) continue;
    std::vector<CString>& names = byConnection[table->GetConnectionID()];
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return byConnection;
}

void RemoveSchemaElements(pugi::xml_document& document) {
  pugi::xpath_node_set found = document.select_nodes("//schema");
  for (size_t i = found.size(); i-- > 0;) {
    pugi::xml_node node = found[i].node();
    if (node.parent()) node.parent().remove_child(node);
  }
}

}  // namespace

bool Workspace::SaveAsBusinessTemplate(const CString& name, bool allTables, INotifyLoadStatus* sink) {
  if (sink) sink->Begin(u"Preparing business template...");
  BusinessTemplateEntry entry(name);
  AbsolutePath folder = entry.GetTemplateFolder();
  CreateFolders(entry.GetBaseFolder(), CreateFolderMode::Silent);
  for (const char16_t* sub : {u"", u"database", u"subversion", u"source", u"source\\templates"}) {
    CreateFolders(*sub ? folder + RelativePath(sub) : folder, CreateFolderMode::Silent);
  }
  if (sink) sink->Update(u"Saving project...", 35);
  // A template of a project whose file could not be written would not match
  // what the user sees: the save's failure was shown, and the export stops.
  if (!Save(true, nullptr)) {
    if (sink) sink->End();
    return false;
  }
  if (sink) sink->Update(u"Copying files ...", 70);

  CString files;
  if (!m_templateEntry.IsEmpty()) {
    AbsolutePath origin = m_templateEntry.GetTemplateFolder() + RelativePath(u"source");
    CopyDirectory(origin, folder + RelativePath(u"source"), std::nullopt, true);
    ReadTextFile(origin + RelativePath(u"files.txt"), files, CP_UTF8);
  }
  platform::CopyFile(ProjectPageStore(GetProjectFolder()), ProjectPageStore(folder), false);
  if (SubVersionManager* subversions = GetSubVersionManager()) {
    CopyCustomFiles(subversions->GetCustomFiles(), GetVisualFolder(false),
                    folder + RelativePath(u"source\\templates"));
    CopyCustomFiles(subversions->GetMobileFiles(), GetVisualFolder(true),
                    folder + RelativePath(u"source\\mobile"));
  }
  WriteTextFile(folder + RelativePath(u"source\\files.txt"), files, CP_UTF8, true);
  FolderSyncOptions copy;
  copy.copyAll = true;
  SyncFolder(GetTmpFolder(u"images"), folder + RelativePath(u"source\\images"), copy);
  SyncFolder(GetFilesFolder(), folder + RelativePath(u"files"), copy);

  CString tablesText;
  pugi::xml_document schema;
  pugi::xml_node schemaRoot = schema.append_child("database");
  if (m_pTables) {
    for (const auto& [connectionId, tables] : CollectTablesByConnection(*m_pTables)) {
      IDatabaseInfo* database = FindConnection(connectionId);
      if (!database) continue;
      for (const CString& table : tables) tablesText += database->WrapName(table) + u"\r\n";
      database->ExportSchema(schemaRoot, allTables ? nullptr : &tables);
    }
  }
  WriteTextFile(folder + RelativePath(u"database\\tables.txt"), tablesText, CP_UTF8, true);
  RemoveSchemaElements(schema);
  platform::WriteWholeFile(folder + RelativePath(u"database\\db.xml"), PrintProjectText(schema));

  // The template is made from the document in memory: the project's
  // passwords never reach the template folder, not even for a moment.
  pugi::xml_document copyOfProject;
  copyOfProject.reset(GetDocument());
  ConvertToTemplateDocument(copyOfProject, name);
  bool written = platform::WriteWholeFile(folder + RelativePath(entry.GetTemplateFileName()),
                                          PrintProjectText(copyOfProject));
  if (sink) sink->End();
  return written;
}

AbsolutePath Workspace::GetTemplateDatabaseFile(const BusinessTemplateEntry& entry) {
  return entry.GetTemplateFolder() + RelativePath(u"database\\db.xml");
}

void Workspace::AnalyzeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink) {
  if (sink) {
    sink->Begin(u"Loading Project ...");
    sink->Update(u"Analyzing project...", 5);
  }
  IDatabaseInfo* database = m_pConnectionManager ? FindConnection(m_pConnectionManager->GetDefaultConnID()) : nullptr;
  RunHook(GetProjectRoadHooks().analyzeTemplate, *this, entry, database);
  if (sink) sink->End();
}

void Workspace::MergeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink) {
  IDatabaseInfo* database = m_pConnectionManager ? FindConnection(m_pConnectionManager->GetDefaultConnID()) : nullptr;
  RunHook(GetProjectRoadHooks().mergeTemplate, *this, entry, database, sink);
}

bool Workspace::LoadAndUpgradeText(const std::shared_ptr<IDatabaseInfo>& database, const CString& upgradeArgument,
                                   const AbsolutePath& path, std::string& text) {
  std::string read;
  if (!platform::ReadWholeFile(path, read)) return false;
  if (read.compare(0, 3, "\xEF\xBB\xBF") == 0) read.erase(0, 3);
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  auto temporary = std::make_shared<Workspace>();
  temporary->m_pathProjectFile = path;
  if (database) SubstitutePlaceholders(*database, GetProjectFolder(), read);
  auto document = std::make_shared<ProjectDocument>();
  // The merger must not merge a text that is not a project.
  if (!document->LoadText(read)) return false;
  std::string().swap(read);
  int build = 0;
  temporary->ReadVersionAttributes(document->GetDocument(), build);
  ProjectVersion version = temporary->GetVersion();
  version.build = build;
  temporary->BuildObjectTree(document, IsOlderProjectFormat(version), false, nullptr);
  if (ConnectionManager* connections = temporary->GetConnectionManager()) {
    RunHook(hooks.setupConnectionFromDatabase, *temporary, connections->GetDefaultConnID(), database.get());
  }
  CScriptBuilder* builder = temporary->GetBuilder();
  if (builder->GetRTEType().IsEmpty()) builder->SetRTEType(u"BASIC");
  RunHook(hooks.builderAfterLoad, *temporary);
  RunHook(hooks.fixTableItems, *temporary);
  RunHook(hooks.upgradeDocument, *temporary, temporary->GetDocument(), upgradeArgument);
  RunHook(hooks.runUpgrade, *temporary);
  RunHook(hooks.userGroupsAfterLoad, *temporary);
  RunHook(hooks.runFinalUpgradeSteps, *temporary);
  // Read back by the merger only: the compact form costs no indentation.
  temporary->PrepareForSerialisation(2, false);
  text = PrintCompactText(temporary->GetDocument());
  return true;
}

std::shared_ptr<Workspace> Workspace::RebuildFromBusinessTemplate(const std::shared_ptr<IDatabaseInfo>& database,
                                                                  Workspace& current,
                                                                  const BusinessTemplateEntry& entry,
                                                                  INotifyLoadStatus* sink) {
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  std::string text;
  if (!platform::ReadWholeFile(entry.GetTemplateFolder() + RelativePath(entry.GetTemplateFileName()), text)) {
    return nullptr;
  }
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  {
    pugi::xml_document document;
    if (document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
      RemoveConnectionDetails(document);
      RunHook(hooks.fixOriginalTableNames, document, true);
      RunHook(hooks.runTemplateUpgrade, document);
      text = PrintCompactText(document);
    }
  }
  if (database) SubstitutePlaceholders(*database, current.GetProjectFolder(), text);
  // Read from memory: the project file on disk stays the user's last save
  // until the rebuilt project is saved.
  std::shared_ptr<Workspace> rebuilt = OpenProjectBytes(current.GetProjectFilePath(), text, true, sink);
  if (!rebuilt) return nullptr;
  if (CScriptBuilder* builder = rebuilt->GetBuilder()) builder->SetSecurityBusinessTemplate(entry.GetName());
  RunHook(hooks.updateCustomFiles, *rebuilt);
  rebuilt->SetTemplateEntry(current.GetTemplateEntry());
  if (hooks.addRecentProject) {
    std::set<CString> kinds;
    if (ConnectionManager* connections = rebuilt->GetConnectionManager()) kinds = connections->GetDatabaseTypeNames();
    hooks.addRecentProject(rebuilt->GetProjectFilePath(), kinds, kProjectFormatVersion);
  }
  RunHook(hooks.applyDesignerTemplate, *rebuilt, entry.GetName());
  return rebuilt;
}

}  // namespace project
