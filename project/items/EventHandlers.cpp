// Declarations of the stored event handlers and handler links.
#include "project/items/EventHandlers.h"

namespace events {

const ClassTag CEventHandler::kClassTag("CEventHandler");
const PropertyName CEventHandler::Key::m_strName("m_strName", true);
const PropertyName CEventHandler::Key::m_strPage("m_strPage", true);
const PropertyName CEventHandler::Key::m_strEventCode("m_strEventCode", true);
const PropertyName CEventHandler::Key::m_strEventID("m_strEventID", true);
const PropertyName CEventHandler::Key::sub("sub", true);

CEventHandler::CEventHandler(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CEventHandler::DeclareProperties() {
  project::DeclareKey(Key::m_strName);
  project::DeclareValue(Key::m_strPage);
  project::DeclareValue(Key::m_strEventCode);
  project::DeclareValue(Key::m_strEventID);
  project::DeclareKeyedList<CEventHandler>(Key::sub);
}

const ClassTag ControlHandlerDescriptor::kClassTag("ControlHandlerDescriptor");
const PropertyName ControlHandlerDescriptor::Key::pageId("pageId", true);
const PropertyName ControlHandlerDescriptor::Key::id("id", true);
const PropertyName ControlHandlerDescriptor::Key::tabId("tabId", true);

ControlHandlerDescriptor::ControlHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void ControlHandlerDescriptor::DeclareProperties() {
  project::DeclareValue(Key::pageId);
  project::DeclareValue(Key::id);
  project::DeclareValue(Key::tabId);
}

const ClassTag FieldHandlerDescriptor::kClassTag("FieldHandlerDescriptor");
const PropertyName FieldHandlerDescriptor::Key::m_strHandlerID("m_strHandlerID", true);

FieldHandlerDescriptor::FieldHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void FieldHandlerDescriptor::DeclareProperties() { project::DeclareValue(Key::m_strHandlerID); }

}  // namespace events
