// The record of one published file of the generated application: its name and
// the CRC-32 of its content when it was last uploaded, so that a later upload
// skips files that have not changed.
#pragma once

#include "project/properties/PropertyContainer.h"

namespace project {

class CFTPFileInfo : public PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName name;
    static const PropertyName crc;
  };

  // A record fills no defaults: the upload writes both values.
  CFTPFileInfo(pugi::xml_node element, IWorkspace* workspace);

  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetName() const { return GetString(Key::name); }
  void SetName(const CString& name) { SetKeyStringNoCase(Key::name, name); }
  UINT GetCrc() const { return GetUInt(Key::crc); }
  void SetCrc(UINT crc) { SetUInt(Key::crc, crc); }

  static void DeclareProperties();
};

}  // namespace project
