// Event handlers of the generated application as the project stores them, and
// the links from controls and fields to them. The events subsystem adds its
// behaviour to them.
#pragma once

#include "project/keys/EventKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

namespace events {

class CEventHandler : public project::DeclaredContainer<project::keys::CEventHandlerKeys> {
 public:
  CEventHandler(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetName() const { return GetString(Key::m_strName); }
  void SetName(const CString& name) { SetKeyString(Key::m_strName, name); }
  CString GetPage() const { return GetString(Key::m_strPage); }
  CString GetEventCode() const { return GetString(Key::m_strEventCode); }
  void SetEventCode(const CString& code) { SetString(Key::m_strEventCode, code); }
  CString GetEventID() const { return GetString(Key::m_strEventID); }
  project::IndexedPropertyVector<CEventHandler, true> GetSubHandlers() {
    return {GetNodeAddress(), Key::sub, Key::m_strName, GetIWorkspace()};
  }
};

// An ordered list of handlers held directly in its own element.
class CHandlerArray : public project::DeclaredContainer<project::keys::CHandlerArrayKeys> {
 public:
  CHandlerArray(pugi::xml_node element, project::IWorkspace* workspace);
  using Handlers = project::PropertyContainerVector<CEventHandler>;
  Handlers GetHandlers() { return {GetNodeAddress(), GetIWorkspace()}; }
  // The handler of that name (names are compared exactly); the end when there
  // is none.
  Handlers::Iterator FindByName(const CString& name);
  // The handler with that event and that name; the end when there is none.
  Handlers::Iterator Find(const CString& eventId, const CString& name);
};

class ControlHandlerDescriptor : public project::DeclaredContainer<project::keys::ControlHandlerDescriptorKeys> {
 public:
  ControlHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetPage() const { return GetString(Key::page); }
  void SetPage(const CString& v) { SetString(Key::page, v); }
  // The page file the control lies on, compared exactly.
  CString Get_pageFile() const { return GetString(Key::pageFile); }
  CString GetPageId() const { return GetString(Key::pageId); }
  void SetPageId(const CString& v) { SetString(Key::pageId, v); }
  CString GetId() const { return GetString(Key::id); }
  void SetId(const CString& v) { SetString(Key::id, v); }
  CString GetField() const { return GetString(Key::field); }
  void SetField(const CString& v) { SetString(Key::field, v); }
  CString GetTabId() const { return GetString(Key::tabId); }
  // The link lies on the mobile view of its page.
  bool IsMobile() const { return GetBool(Key::mobile); }
  bool IsBrickBased() const { return GetBool(Key::brickBased); }
};

class FieldHandlerDescriptor : public project::DeclaredContainer<project::keys::FieldHandlerDescriptorKeys> {
 public:
  FieldHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetHandlerID() const { return GetString(Key::m_strHandlerID); }
};

}  // namespace events
