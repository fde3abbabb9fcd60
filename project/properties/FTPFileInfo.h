// The record of one published file of the generated application: its name and
// the CRC-32 of its content when it was last uploaded, so that a later upload
// skips files that have not changed.
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"

namespace project {

class CFTPFileInfo : public DeclaredContainer<keys::CFTPFileInfoKeys> {
 public:
  // A record fills no defaults: the upload writes both values.
  CFTPFileInfo(pugi::xml_node element, IWorkspace* workspace);

  CString GetName() const { return GetString(Key::name); }
  void SetName(const CString& name) { SetKeyStringNoCase(Key::name, name); }
  UINT GetCrc() const { return GetUInt(Key::crc); }
  void SetCrc(UINT crc) { SetUInt(Key::crc, crc); }
};

}  // namespace project
