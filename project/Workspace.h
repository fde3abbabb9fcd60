// The open project: its one XML document and the parts built from it. Items
// reach it through project::IWorkspace.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "project/IWorkspace.h"
#include "project/ProjectDocument.h"
#include "project/WIStorage.h"

class CScriptBuilder;
class CBuilderStorage;

namespace project {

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

  // Null until the object tree is built.
  virtual CScriptBuilder* GetBuilder();
  virtual CBuilderStorage* GetTables();

  std::shared_ptr<ProjectDocument> GetDocumentHolder() const { return m_pDocument; }
  // The document; only while the workspace holds one.
  pugi::xml_document& GetDocument() { return m_pDocument->GetDocument(); }
  WIStorage& GetDesignerStorage() { return m_designerStorage; }
  bool IsBusinessTemplate() const { return m_bBusinessTemplate; }

  // Takes the document and builds the project's parts from it: the
  // project-wide settings over "project" and the tables over "tables" (both
  // created when missing). With olderFormat every item built meanwhile
  // completes the properties the older format lacked.
  void BuildObjectTree(std::shared_ptr<ProjectDocument> document, bool olderFormat, bool newProject);

 private:
  bool m_bBusinessTemplate = false;
  std::shared_ptr<ProjectDocument> m_pDocument;
  std::shared_ptr<CScriptBuilder> m_pBuilder;
  std::shared_ptr<CBuilderStorage> m_pTables;
  WIStorage m_designerStorage;
};

}  // namespace project
