// The published-file record.
#include "project/properties/FTPFileInfo.h"

namespace project {

CFTPFileInfo::CFTPFileInfo(pugi::xml_node element, IWorkspace* workspace) : DeclaredContainer(element, workspace) {}

}  // namespace project
