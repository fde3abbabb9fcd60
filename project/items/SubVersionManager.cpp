// Declarations of the customised-file records.
#include "project/items/SubVersionManager.h"

const ClassTag CCustomFile::kClassTag("CCustomFile");
const PropertyName CCustomFile::Key::m_name("m_name", true);
const PropertyName CCustomFile::Key::m_strTable("m_strTable", true);
const PropertyName CCustomFile::Key::m_strPageID("m_strPageID", true);
const PropertyName CCustomFile::Key::m_bCustom10("m_bCustom10", true);
const PropertyName CCustomFile::Key::m_origCrc("m_origCrc", true);

CCustomFile::CCustomFile(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CCustomFile::DeclareProperties() {
  project::DeclareKeyNoCase(Key::m_name);
  project::DeclareValue(Key::m_strTable);
  project::DeclareValue(Key::m_strPageID);
  project::DeclareValue(Key::m_bCustom10, u"0");
  project::DeclareValue(Key::m_origCrc, u"0");
}

const ClassTag SubVersionManager::kClassTag("SubVersionManager");
const PropertyName SubVersionManager::Key::m_customFiles("m_customFiles", true);
const PropertyName SubVersionManager::Key::m_mobileFiles("m_mobileFiles", true);
const PropertyName SubVersionManager::Key::m_templateFiles("m_templateFiles", true);

SubVersionManager::SubVersionManager(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : PropertyContainer(projectElement, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void SubVersionManager::DeclareProperties() {
  project::DeclareKeyedList<CCustomFile>(Key::m_customFiles);
  project::DeclareKeyedList<CCustomFile>(Key::m_mobileFiles);
  project::DeclareKeyedList<CCustomFile>(Key::m_templateFiles);
}
