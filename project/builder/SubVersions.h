// The records of the files the developer customised (page templates, headers
// and footers), kept in the project element; the versions themselves live in
// the page sub-version store.
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class CCustomFile : public project::DeclaredContainer<project::keys::CCustomFileKeys> {
 public:
  CCustomFile(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetName() const { return GetString(Key::m_name); }
  UINT GetOrigCrc() const { return GetUInt(Key::m_origCrc); }
  UINT Get_m_origCrc() const { return GetOrigCrc(); }
};

class SubVersionManager : public project::DeclaredContainer<project::keys::SubVersionManagerKeys> {
 public:
  using Files = project::IndexedPropertyVector<CCustomFile, false>;

  // Over the project element.
  SubVersionManager(pugi::xml_node projectElement, project::IWorkspace* workspace);
  Files GetCustomFiles() { return {GetNodeAddress(), Key::m_customFiles, CCustomFile::Key::m_name, GetIWorkspace()}; }
  Files GetMobileFiles() { return {GetNodeAddress(), Key::m_mobileFiles, CCustomFile::Key::m_name, GetIWorkspace()}; }
  Files GetTemplateFiles() {
    return {GetNodeAddress(), Key::m_templateFiles, CCustomFile::Key::m_name, GetIWorkspace()};
  }
  // The record of a customised page file of the mobile or the desktop
  // edition, by its file name in any case; invalid when there is none.
  Files::Iterator FindCustomFile(const CString& name, bool mobile) {
    return (mobile ? GetMobileFiles() : GetCustomFiles()).Find(name);
  }
};
