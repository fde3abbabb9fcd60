// The records of the files the developer customised (pages, headers and
// footers, page templates). The versions themselves live in the page store
// subversion\PAGES.sqlite, which the revisions subsystem reads.
#pragma once

#include "project/properties/PropertyVector.h"

class CCustomFile : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_name;
    static const PropertyName m_strTable;
    static const PropertyName m_strPageID;
    static const PropertyName m_bCustom10;
    static const PropertyName m_origCrc;
  };

  CCustomFile(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetName() const { return GetString(Key::m_name); }
  void SetName(const CString& name) { SetKeyStringNoCase(Key::m_name, name); }

  static void DeclareProperties();
};

class SubVersionManager : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_customFiles;
    static const PropertyName m_mobileFiles;
    static const PropertyName m_templateFiles;
  };
  using Files = project::IndexedPropertyVector<CCustomFile, false>;

  SubVersionManager(pugi::xml_node projectElement, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  // The customised desktop pages, mobile pages and page templates.
  Files GetCustomFiles() { return {GetNodeAddress(), Key::m_customFiles, CCustomFile::Key::m_name, GetIWorkspace()}; }
  Files GetMobileCustomFiles() {
    return {GetNodeAddress(), Key::m_mobileFiles, CCustomFile::Key::m_name, GetIWorkspace()};
  }
  Files GetTemplateFiles() {
    return {GetNodeAddress(), Key::m_templateFiles, CCustomFile::Key::m_name, GetIWorkspace()};
  }

  static void DeclareProperties();
};
