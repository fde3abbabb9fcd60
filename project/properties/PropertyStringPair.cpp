// Pairs of texts.
#include "project/properties/PropertyStringPair.h"

namespace project {

PropertyStringPair::PropertyStringPair(pugi::xml_node element, IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

}  // namespace project
