// Settings that hang off a table's pages: the free-form layout of one page and
// the geocoding of the table's records.
#pragma once

#include <functional>
#include <vector>

#include "project/keys/PageKeys.h"
#include "project/properties/DeclaredContainer.h"

class CFreeformInfo : public project::DeclaredContainer<project::keys::CFreeformInfoKeys> {
 public:
  CFreeformInfo(pugi::xml_node element, project::IWorkspace* workspace);

  bool IsFreeformUsed() const { return GetBool(Key::m_bFreeformUsed); }
  bool Get_m_bFreeformUsed() const { return IsFreeformUsed(); }
  void Set_m_bFreeformUsed(bool used) { SetBool(Key::m_bFreeformUsed, used); }
  SIZE GetSize() const { return SIZE{GetInt(Key::m_nWidth), GetInt(Key::m_nHeight)}; }
  UINT GetOrigCrc() const { return GetUInt(Key::m_origCrc); }

  // The checksum of a page's markup: the common CRC-32 over the low byte of
  // each UTF-16 unit.
  static UINT MarkupChecksum(const CString& markup);
  // Called whenever the page is prepared: when the markup's checksum differs
  // from the stored one, stores it and the size that readSize takes from the
  // page. True when the size was read again.
  bool SyncWithMarkup(const CString& markup, const std::function<SIZE()>& readSize);
};

class CGeocodingSettings : public project::DeclaredContainer<project::keys::CGeocodingSettingsKeys> {
 public:
  CGeocodingSettings(pugi::xml_node element, project::IWorkspace* workspace);

  bool IsEnabled() const { return GetBool(Key::m_bGeocodingEnabled); }
  CString Get_m_strLatField() const { return GetString(Key::m_strLatField); }
  CString Get_m_strLonField() const { return GetString(Key::m_strLonField); }
  std::vector<CString> GetAddressFields() const { return GetStringArrayCopy(Key::m_arrAddressFields); }
};
