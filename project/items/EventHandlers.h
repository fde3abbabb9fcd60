// Event handlers of the generated application as the project stores them, and
// the links from controls and fields to them: the keys the property system and
// its accessors rely on. The events subsystem adds its behaviour to them.
#pragma once

#include "project/properties/PropertyVector.h"

namespace events {

class CEventHandler : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strName;
    static const PropertyName m_strPage;
    static const PropertyName m_strEventCode;
    static const PropertyName m_strEventID;
    static const PropertyName sub;
  };

  CEventHandler(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetName() const { return GetString(Key::m_strName); }
  CString GetPage() const { return GetString(Key::m_strPage); }
  CString GetEventCode() const { return GetString(Key::m_strEventCode); }
  void SetEventCode(const CString& code) { SetString(Key::m_strEventCode, code); }
  CString GetEventID() const { return GetString(Key::m_strEventID); }
  project::IndexedPropertyVector<CEventHandler, true> GetSubHandlers() {
    return project::IndexedPropertyVector<CEventHandler, true>(GetNodeAddress(), Key::sub, Key::m_strName,
                                                               GetIWorkspace());
  }

  static void DeclareProperties();
};

class ControlHandlerDescriptor : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName pageId;
    static const PropertyName id;
    static const PropertyName tabId;
  };

  ControlHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetPageId() const { return GetString(Key::pageId); }
  CString GetId() const { return GetString(Key::id); }
  CString GetTabId() const { return GetString(Key::tabId); }

  static void DeclareProperties();
};

class FieldHandlerDescriptor : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strHandlerID;
  };

  FieldHandlerDescriptor(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetHandlerID() const { return GetString(Key::m_strHandlerID); }

  static void DeclareProperties();
};

}  // namespace events
