// The records of the files the developer customised (page templates, headers
// and footers), kept in the project element; the versions themselves live in
// the page sub-version store.
#pragma once

#include "foundation/paths/PathValues.h"
#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class CCustomFile : public project::DeclaredContainer<project::keys::CCustomFileKeys> {
 public:
  CCustomFile(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetName() const { return GetString(Key::m_name); }
  UINT GetOrigCrc() const { return GetUInt(Key::m_origCrc); }
  UINT Get_m_origCrc() const { return GetOrigCrc(); }
  // Set on records this program made; records of older projects lack it.
  bool Get_m_bCustom10() const { return GetBool(Key::m_bCustom10); }
  void Set_m_bCustom10(bool custom) { SetBool(Key::m_bCustom10, custom); }
  // Where the customised copy lies in the project folder.
  AbsolutePath GetPath(bool mobile, bool pageTemplates) const;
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
  // Page templates, else the mobile or the desktop pages.
  Files GetFileList(bool mobile, bool pageTemplates);
  // The record of a customised page file of the mobile or the desktop
  // edition, by its file name in any case; invalid when there is none. The
  // record alone: whether its copy still exists is not looked at.
  Files::Iterator FindCustomFile(const CString& name, bool mobile) {
    return (mobile ? GetMobileFiles() : GetCustomFiles()).Find(name);
  }
  // The same for any of the three lists, answering only records whose copy
  // is still on disk. A record whose copy went is erased on the way, except
  // while build workers share the document: then nothing may write, and the
  // record merely counts as absent until a later lookup drops it.
  Files::Iterator FindCustomFile(const CString& name, bool mobile, bool pageTemplates);
  bool HasCustomFile(const CString& name, bool mobile, bool pageTemplates) {
    return FindCustomFile(name, mobile, pageTemplates).IsValid();
  }
  // The customised copy of the page an output file is built from: the
  // record of the output path's file name in the mobile or desktop pages.
  Files::Iterator FindCustomPage(const CString& outputPath, bool mobile);
  // The page-templates folder, or the visual folder of the edition, joined
  // with the name; empty while no project is open.
  AbsolutePath GetCustomPagePath(const CString& name, bool mobile, bool pageTemplates) const;
  // A page renamed: the records of its customised copies (desktop and
  // mobile), the copies in the visual folders and the versions in the page
  // store move from the old file name to the new one. A copy or record
  // already under the new name gives way. False when a copy or the store
  // could not be moved; the records then stay as they were.
  bool RenamePage(const CString& oldFileName, const CString& newFileName, const CString& newPageId);
};
