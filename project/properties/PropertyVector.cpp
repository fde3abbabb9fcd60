// The part of the list views that needs no item class.
#include "project/properties/PropertyVector.h"

namespace project {

void RebuildKeyIndex(pugi::xml_node listElement) {
  if (ProjectDocument* document = ProjectDocument::Of(listElement)) document->GetIndex().RebuildKeys(listElement);
}

}  // namespace project
