// The stored event handlers and handler links.
#include "project/items/EventHandlers.h"

namespace events {

CEventHandler::CEventHandler(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CHandlerArray::CHandlerArray(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

ControlHandlerDescriptor::ControlHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

FieldHandlerDescriptor::FieldHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

}  // namespace events
