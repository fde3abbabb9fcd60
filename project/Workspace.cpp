// The open project's document and the building of its object tree.
#include "project/Workspace.h"

#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/properties/PropertyContainer.h"

namespace project {

namespace {

constexpr PropertyName kProject("project");
constexpr PropertyName kTables("tables");
constexpr PropertyName kDeletedTablesInfo("DeletedTablesInfo");

}  // namespace

Workspace::Workspace() : m_designerStorage(this) {}

Workspace::Workspace(bool businessTemplate) : m_bBusinessTemplate(businessTemplate), m_designerStorage(this) {}

Workspace::~Workspace() {
  // The parts are views over the document: they go first.
  m_pTables.reset();
  m_pBuilder.reset();
}

CScriptBuilder* Workspace::GetBuilder() { return m_pBuilder.get(); }
CBuilderStorage* Workspace::GetTables() { return m_pTables.get(); }

void Workspace::BuildObjectTree(std::shared_ptr<ProjectDocument> document, bool olderFormat, bool newProject) {
  m_pDocument = std::move(document);
  if (!m_pDocument) return;
  pugi::xml_node project = FindOrAppendChild(m_pDocument->GetDocument(), kProject);
  pugi::xml_node tables = FindOrAppendChild(project, kTables);
  FindOrAppendChild(project, kDeletedTablesInfo);
  {
    OlderProjectLoadScope olderLoad(olderFormat);
    m_pBuilder = std::make_shared<CScriptBuilder>(project, this);
    m_pTables = std::make_shared<CBuilderStorage>(tables, this);
  }
  m_pBuilder->InitAfterLoad(newProject);
}

}  // namespace project
