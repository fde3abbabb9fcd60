// A table's field with its edit and view formats and its lookup: the keys the
// property system and its accessors rely on. The tables-and-fields and field
// format subsystems add the other keys and the behaviour.
#pragma once

#include "project/items/EventHandlers.h"
#include "project/properties/PropertyVector.h"

class CEditFormatObj : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strEditFormat;
    static const PropertyName m_page;
    static const PropertyName m_arrFieldEventLinks;
  };

  CEditFormatObj(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  int GetTrackedNodeLevel() const override { return 4; }

  CString GetEditFormat() const { return GetString(Key::m_strEditFormat); }
  project::PropertyContainerVector<events::FieldHandlerDescriptor> GetFieldEventLinks() {
    return {GetNodeAddress(), Key::m_arrFieldEventLinks, GetIWorkspace()};
  }

  static void DeclareProperties();
};

class CListFormatObj : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_page;
    static const PropertyName m_arrFieldEventLinks;
  };

  CListFormatObj(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  int GetTrackedNodeLevel() const override { return 4; }

  project::PropertyContainerVector<events::FieldHandlerDescriptor> GetFieldEventLinks() {
    return {GetNodeAddress(), Key::m_arrFieldEventLinks, GetIWorkspace()};
  }

  static void DeclareProperties();
};

class CLookupObj : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_nLookupType;
    static const PropertyName m_strTable;
    static const PropertyName m_strConnectionID;
  };

  CLookupObj(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  int GetLookupType() const { return GetInt(Key::m_nLookupType); }
  void SetLookupType(int type) { SetInt(Key::m_nLookupType, type); }
  CString GetTable() const { return GetString(Key::m_strTable); }
  void SetConnectionID(const CString& id) { SetString(Key::m_strConnectionID, id); }

  static void DeclareProperties();
};

class CField : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strName;
    static const PropertyName m_strField;
    static const PropertyName m_nDataType;
    static const PropertyName m_bAutoInc;
    static const PropertyName m_editFormats;
    static const PropertyName m_viewFormats;
  };

  CField(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  // A field's changes count for its table: field, the table's field list, the table.
  int GetTrackedNodeLevel() const override { return 2; }

  CString GetName() const { return GetString(Key::m_strName); }
  CString GetField() const { return GetString(Key::m_strField); }
  int GetDataType() const { return GetInt(Key::m_nDataType); }
  bool Get_m_bAutoInc() const { return GetBool(Key::m_bAutoInc); }
  project::IndexedPropertyVector<CEditFormatObj, true> GetEditFormats() {
    return {GetNodeAddress(), Key::m_editFormats, CEditFormatObj::Key::m_page, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CListFormatObj, true> GetViewFormats() {
    return {GetNodeAddress(), Key::m_viewFormats, CListFormatObj::Key::m_page, GetIWorkspace()};
  }

  static void DeclareProperties();
};
