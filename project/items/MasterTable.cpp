// The master relation of a details table.
#include "project/items/MasterTable.h"

namespace project {

MasterTable::MasterTable(pugi::xml_node element, IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

}  // namespace project
