// The one place that holds the open project, and every road by which a
// project enters or leaves the program: open, save, save as, the question
// whether to save changes, new project, project from a business template,
// project saved as a business template. Items built by interface code
// receive the holder as their project::IWorkspace and so follow whatever
// project it holds at the time of each call.
#pragma once

#include <memory>
#include <mutex>

#include "project/BusinessTemplateEntry.h"
#include "foundation/paths/PathValues.h"
#include "project/IWorkspace.h"
#include "project/LoadStatus.h"

namespace project {

class IDatabaseInfo;

class WorkspaceHolder : public IWorkspace {
 public:
  // The process's holder. Tests make holders of their own.
  static WorkspaceHolder& Instance();
  WorkspaceHolder() = default;
  ~WorkspaceHolder() override = default;
  WorkspaceHolder(const WorkspaceHolder&) = delete;
  WorkspaceHolder& operator=(const WorkspaceHolder&) = delete;

  // The held project; null when none is open.
  Workspace* GetWorkspace() override;
  std::shared_ptr<Workspace> GetWorkspacePtr() const;
  bool IsProjectOpen() const;
  // Holds the project (an empty pointer leaves none open).
  void Hold(std::shared_ptr<Workspace> workspace);

  // Whether the project may go: false only when the user cancelled, or when
  // the save the user asked for failed. The project stays held either way.
  bool CloseProject(bool ask, INotifyLoadStatus* sink);
  // False when no project is open, the user cancelled or the save failed. A
  // project read from an older format is first offered a copy (offerCopy).
  bool SaveProject(bool offerCopy, bool createBackup, INotifyLoadStatus* sink);
  // True when the project was written to the place the user chose.
  bool SaveProjectAs(INotifyLoadStatus* sink);
  // The project file the user chose to open; empty when cancelled.
  AbsolutePath AskProjectFilePath();
  // True when the project of that file (asked for when empty) is held.
  bool OpenProject(const AbsolutePath& path, bool askSave, bool makeWorkingCopies, INotifyLoadStatus* sink);
  bool NewProject(const CString& name, const AbsolutePath& folder, INotifyLoadStatus* sink);
  bool NewProjectFromBusinessTemplate(const CString& name, const AbsolutePath& folder,
                                      const BusinessTemplateEntry& entry, INotifyLoadStatus* sink);
  // Rebuilds the open project from a template for the database.
  bool ApplyBusinessTemplate(const std::shared_ptr<IDatabaseInfo>& database, const BusinessTemplateEntry& entry,
                             INotifyLoadStatus* sink);
  void MergeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink);
  void AnalyzeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink);
  bool SaveProjectAsTemplate(INotifyLoadStatus* sink);

 private:
  mutable std::mutex m_mutex;
  std::shared_ptr<Workspace> m_pWorkspace;
};

}  // namespace project
