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

CHandlerArray::Handlers::Iterator CHandlerArray::FindByName(const CString& name) {
  Handlers handlers = GetHandlers();
  for (Handlers::Iterator it = handlers.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->GetName() == name) return Handlers::Iterator(it.GetNode(), GetIWorkspace());
  }
  return {};
}

CHandlerArray::Handlers::Iterator CHandlerArray::Find(const CString& eventId, const CString& name) {
  Handlers handlers = GetHandlers();
  for (Handlers::Iterator it = handlers.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->GetName() == name && it.Get()->GetEventID() == eventId) {
      return Handlers::Iterator(it.GetNode(), GetIWorkspace());
    }
  }
  return {};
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
