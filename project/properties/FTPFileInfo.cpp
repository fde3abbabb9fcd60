// Declarations of the published-file record.
#include "project/properties/FTPFileInfo.h"

#include "project/properties/PropertyDeclarations.h"

namespace project {

const ClassTag CFTPFileInfo::kClassTag("CFTPFileInfo");
const PropertyName CFTPFileInfo::Key::name("name", true);
const PropertyName CFTPFileInfo::Key::crc("crc", true);

CFTPFileInfo::CFTPFileInfo(pugi::xml_node element, IWorkspace* workspace) : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
}

void CFTPFileInfo::DeclareProperties() {
  DeclareKeyNoCase(Key::name);
  DeclareValue(Key::crc, u"0");
}

}  // namespace project
