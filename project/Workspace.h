// The open project: its one XML document, where its file and folder are, and
// the parts built from the document (settings, tables, deleted tables, page
// sub-versions, connections). Items reach it through project::IWorkspace.
// Reading, writing, folders, new projects and business templates are each in
// a file of their own beside this one.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "project/BusinessTemplateEntry.h"
#include "foundation/paths/PathValues.h"
#include "project/IWorkspace.h"
#include "project/LoadStatus.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFolderHold.h"
#include "project/ProjectVersion.h"
#include "project/WIStorage.h"
#include "project/designer/ServerProvider.h"

class CScriptBuilder;
class CBuilderStorage;
class CDeletedStorage;
class SubVersionManager;
class ConnectionManager;

namespace project {

class IDatabaseInfo;

// One node of the tree of the working copy of "files": a path below
// tmp\files and the nodes below it.
struct FilesTreeNode {
  RelativePath path;
  bool isFolder = false;
  std::vector<FilesTreeNode> children;
};

class Workspace : public IWorkspace {
 public:
  Workspace();
  // A business template's project, opened by the template merger: its
  // designer calls go to the business-template stub.
  explicit Workspace(bool businessTemplate);
  ~Workspace() override;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Workspace* GetWorkspace() override { return this; }

  // Folders. Everything items work on lies in the working copy under "tmp";
  // a save commits it into the project folders. Nothing is created here.
  virtual AbsolutePath GetProjectFolder() const;
  virtual AbsolutePath GetProjectFilePath() const;
  virtual AbsolutePath GetStylesFolder() const;
  virtual AbsolutePath GetColorsFolder() const;
  virtual AbsolutePath GetFilesFolder() const;
  virtual AbsolutePath GetPageTemplatesFolder() const;
  virtual AbsolutePath GetVisualFolder(bool mobile) const;
  virtual AbsolutePath GetFreeformFolder(bool mobile) const;
  virtual AbsolutePath GetVisualOriginalFolder(bool mobile) const;
  virtual AbsolutePath GetSubversionFolder() const;
  // The working copy of the page store, in the sub-version folder: the page
  // designer's data and the pages' sub-versions.
  AbsolutePath GetPageStoreFile() const;
  // The project file's name without its extension.
  virtual CString GetProjectName() const;
  AbsolutePath GetTmpFolder() const;
  AbsolutePath GetTmpFolder(const RelativePath& below) const;
  // The committed page folder, not the working copy.
  AbsolutePath GetVisualFolderFor(bool mobile) const;

  // The parts built from the document; null until the object tree is built.
  virtual CScriptBuilder* GetBuilder();
  virtual const CScriptBuilder* GetBuilder() const;
  virtual CBuilderStorage* GetTables();
  virtual CDeletedStorage* GetDeletedTables();
  SubVersionManager* GetSubVersionManager() { return m_pSubVersionManager.get(); }
  ConnectionManager* GetConnectionManager() { return m_pConnectionManager.get(); }
  const ConnectionManager* GetConnectionManager() const { return m_pConnectionManager.get(); }
  // The database of the connection (the default one for an empty id); null
  // when the project has no such connection.
  IDatabaseInfo* FindConnection(const CString& id);

  std::shared_ptr<ProjectDocument> GetDocumentHolder() const { return m_pDocument; }
  // The document; only while the workspace holds one.
  pugi::xml_document& GetDocument() { return m_pDocument->GetDocument(); }
  WIStorage& GetDesignerStorage() { return m_designerStorage; }
  // The client of the page designer's server.
  ServerProvider& GetServerProvider() { return m_serverProvider; }
  bool IsBusinessTemplate() const { return m_bBusinessTemplate; }

  const BusinessTemplateEntry& GetTemplateEntry() const { return m_templateEntry; }
  void SetTemplateEntry(const BusinessTemplateEntry& entry) { m_templateEntry = entry; }
  void ClearTemplateEntry() { m_templateEntry.Clear(); }

  unsigned GetSavedChecksum() const { return m_nSavedChecksum; }
  int GetVersionState() const { return m_nVersionState; }
  // Read from an older format and not saved since.
  bool IsSaveState() const { return m_nVersionState == kVersionStateOlder; }
  CString GetAppText() const { return m_strApp; }
  CString GetVersionText() const { return m_strVersion; }
  int GetBuild() const { return m_nBuild; }
  ProjectVersion GetVersion() const { return ParseVersionText(m_strVersion, m_nBuild); }

  // Runs a build of the project; true on success (false when no build
  // engine is installed).
  bool Build();
  // Connects every connection not yet connected; true when one failed.
  bool ConnectForBuild();
  // Lets go of the project: the sub-versions' close step, the backup's lock
  // and the hold on the project folder; the path becomes empty.
  void Close();
  // Holds the project folder against other running instances; false (after
  // the message) when another one works in it.
  bool HoldProjectFolder() { return m_folderHold.Acquire(GetProjectFolder()); }
  bool IsProjectFolderHeld() const { return m_folderHold.IsHeld(); }

  // ---- Reading ----
  // The version and build from the first 1024 bytes of the file, without
  // parsing; zeros for an unreadable or foreign file.
  static ProjectVersion ReadVersionHeader(const AbsolutePath& path);
  // Reads a project file into a new workspace; empty after the failure was
  // shown. The sink may be null.
  static std::shared_ptr<Workspace> OpenProjectFile(const AbsolutePath& path, bool makeWorkingCopies,
                                                    INotifyLoadStatus* sink);
  // The same from bytes in memory, for a project whose file is `path`.
  static std::shared_ptr<Workspace> OpenProjectBytes(const AbsolutePath& path, const std::string& bytes,
                                                     bool makeWorkingCopies, INotifyLoadStatus* sink);
  // The first half of reading: the file (or the bytes given) read, decoded,
  // parsed and checked to be a project in a known language, before anything
  // is made beside it. Null after the reason was shown: the file is missing,
  // a folder, no ordinary file, unreadable, corrupt, no project, or nested
  // deeper than any project.
  static std::shared_ptr<ProjectDocument> LoadProjectDocument(const AbsolutePath& path, const std::string* bytes,
                                                              INotifyLoadStatus* sink);
  // The second half: the project folder prepared and the workspace built
  // over a document LoadProjectDocument accepted.
  static std::shared_ptr<Workspace> OpenProjectDocument(const AbsolutePath& path,
                                                        std::shared_ptr<ProjectDocument> document,
                                                        bool makeWorkingCopies, INotifyLoadStatus* sink);
  // Removes what saves cut off by a crash or a kill left in the project
  // folder: the project file's and the page store's temporary copies and
  // their journals, by the names this program gives them, when they are
  // older than this run of the program. Nothing else is touched.
  static void RemoveStaleTemporaries(const AbsolutePath& projectFolder);
  // A path as the user writes it on this system, for the messages that
  // name a project file.
  static CString GetUserPathText(const AbsolutePath& path);
  // The root element's app, version and build; false without a root element.
  bool ReadVersionAttributes(const pugi::xml_document& document, int& build);
  // Takes the document and builds the project's parts over it, creating
  // "project", "tables" and "DeletedTablesInfo" when missing. With
  // olderFormat every item built for this document meanwhile, on any thread,
  // completes the properties the older format lacked.
  void BuildObjectTree(std::shared_ptr<ProjectDocument> document, bool olderFormat, bool newProject,
                       INotifyLoadStatus* sink = nullptr);
  // Empties the working copies below tmp that opening fills again.
  static void ClearWorkingCopies(const AbsolutePath& tmpFolder);
  void RunFinalUpgradeSteps();

  // ---- Writing ----
  // Lets the parts write their cached state into the document and stamps
  // the root element; with createBackup a backup archive is made first.
  pugi::xml_document& PrepareForSerialisation(int mode, bool createBackup);
  // The project text: UTF-8, as the file holds it byte for byte.
  std::string GetXmlText(bool createBackup);
  // Keeps the CRC-32 of the text (of the current text when empty).
  unsigned UpdateSavedChecksum(const std::string& text);
  // The CRC-32 of the current project text, GetXmlText(false), computed
  // without printing the text into memory.
  unsigned ComputeTextChecksum();
  // Writes the project file and commits the working copies. False when the
  // file could not be written: the error was shown, the saved checksum (and
  // so the unsaved-changes test) stays as it was.
  bool Save(bool createBackup, INotifyLoadStatus* sink);
  // Writes the project into another folder and goes on there. Asks before
  // replacing another project's file; false when declined or when the new
  // project file could not be written.
  bool SaveAs(const AbsolutePath& newFilePath, INotifyLoadStatus* sink);

  // ---- Folders and working copies ----
  static const std::vector<RelativePath>& GetProjectFolderNames();
  static bool AreProjectFoldersComplete(const AbsolutePath& projectFolder);
  static void EnsureProjectFolders(const AbsolutePath& projectFolder);
  void OpenVisualCopy();
  void OpenStylesCopy();
  void PrepareStyleCache();
  void OpenFilesCopy();
  void OpenLayoutsCopy();
  void OpenPageTemplatesCopy();
  void OpenSubversionCopy();
  void CommitVisual(const AbsolutePath& projectFolder);
  void CommitStyles(const AbsolutePath& projectFolder);
  void CommitFiles(const AbsolutePath& projectFolder);
  void CommitLayouts(const AbsolutePath& projectFolder);
  void CommitPageTemplates(const AbsolutePath& projectFolder);
  // False when the page store could not be written (the old one stays).
  bool CommitSubversion(const AbsolutePath& projectFolder);
  // A file database in the old project folder moves along to the new one
  // (under a free name) and the connection string follows it.
  void CopyDatabaseFileIntoProject(const CString& connectionId, const AbsolutePath& oldFolder,
                                   const AbsolutePath& newFolder);
  static const std::set<CString>& GetSpecialLayoutFiles();
  // The layout file of that name: the installation's for the special files,
  // else the template's copy in the project, else the installation's.
  AbsolutePath ResolveLayoutFile(const CString& name, const BusinessTemplateEntry* entry) const;
  // Copies a file or folder into the working copy of "files".
  bool AddToProjectFiles(const AbsolutePath& source, const RelativePath& target);
  void RebuildFilesTree();
  const FilesTreeNode& GetFilesTree() const { return m_filesTree; }

  // ---- New projects ----
  static bool PrepareNewProjectFolder(const AbsolutePath& folder, INotifyLoadStatus* sink);
  static std::shared_ptr<Workspace> CreateNewProject(const CString& name, const AbsolutePath& folder,
                                                     INotifyLoadStatus* sink);
  static std::shared_ptr<Workspace> CreateFromTemplateEntry(const CString& name, const AbsolutePath& folder,
                                                            INotifyLoadStatus* sink,
                                                            const BusinessTemplateEntry& entry);

  // ---- Business templates ----
  // Writes the project as the user's business template of that name; false
  // when the template's project file could not be rewritten.
  bool SaveAsBusinessTemplate(const CString& name, bool allTables, INotifyLoadStatus* sink);
  static AbsolutePath GetTemplateDatabaseFile(const BusinessTemplateEntry& entry);
  void AnalyzeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink);
  void MergeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink);
  // A template's project text read, made concrete for the database and
  // brought to the current format; false (text unchanged) when the file
  // cannot be read or its text does not parse.
  bool LoadAndUpgradeText(const std::shared_ptr<IDatabaseInfo>& database, const CString& upgradeArgument,
                          const AbsolutePath& path, std::string& text);
  // The open project rebuilt from a template for the database: a new
  // workspace for the same project file, in memory until it is saved.
  static std::shared_ptr<Workspace> RebuildFromBusinessTemplate(const std::shared_ptr<IDatabaseInfo>& database,
                                                                Workspace& current,
                                                                const BusinessTemplateEntry& entry,
                                                                INotifyLoadStatus* sink);

 private:
  void SetProjectFilePath(const AbsolutePath& path) { m_pathProjectFile = path; }
  AbsolutePath InProject(const char16_t* relative) const;
  static std::shared_ptr<Workspace> ReadProject(const AbsolutePath& path, const std::string* bytes,
                                                bool makeWorkingCopies, INotifyLoadStatus* sink);
  void CommitSubfolderMirror(const AbsolutePath& source, const AbsolutePath& target);

  FilesTreeNode m_filesTree;
  std::shared_ptr<ProjectDocument> m_pDocument;
  std::shared_ptr<CScriptBuilder> m_pBuilder;
  std::shared_ptr<CBuilderStorage> m_pTables;
  std::shared_ptr<CDeletedStorage> m_pDeletedTables;
  std::shared_ptr<SubVersionManager> m_pSubVersionManager;
  std::shared_ptr<ConnectionManager> m_pConnectionManager;
  BusinessTemplateEntry m_templateEntry;
  unsigned m_nSavedChecksum = 0;
  int m_nVersionState = kVersionStateUnset;
  AbsolutePath m_pathProjectFile;
  bool m_bBusinessTemplate = false;
  WIStorage m_designerStorage;
  ServerProvider m_serverProvider;
  CString m_strApp;
  CString m_strVersion;
  int m_nBuild = 0;
  // The project folder, held against other running instances while open.
  ProjectFolderHold m_folderHold;
};

}  // namespace project
