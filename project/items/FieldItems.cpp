// Declarations of fields, their formats and lookups.
#include "project/items/FieldItems.h"

using project::DeclareIntValue;
using project::DeclareKey;
using project::DeclareValue;

const ClassTag CEditFormatObj::kClassTag("CEditFormatObj");
const PropertyName CEditFormatObj::Key::m_strEditFormat("m_strEditFormat", true);
const PropertyName CEditFormatObj::Key::m_page("m_page", true);
const PropertyName CEditFormatObj::Key::m_arrFieldEventLinks("m_arrFieldEventLinks", true);

CEditFormatObj::CEditFormatObj(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CEditFormatObj::DeclareProperties() {
  DeclareValue(Key::m_strEditFormat, u"Text field");
  DeclareKey(Key::m_page);
  project::DeclareList<events::FieldHandlerDescriptor>(Key::m_arrFieldEventLinks);
}

const ClassTag CListFormatObj::kClassTag("CListFormatObj");
const PropertyName CListFormatObj::Key::m_page("m_page", true);
const PropertyName CListFormatObj::Key::m_arrFieldEventLinks("m_arrFieldEventLinks", true);

CListFormatObj::CListFormatObj(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CListFormatObj::DeclareProperties() {
  DeclareKey(Key::m_page);
  project::DeclareList<events::FieldHandlerDescriptor>(Key::m_arrFieldEventLinks);
}

const ClassTag CLookupObj::kClassTag("CLookupObj");
const PropertyName CLookupObj::Key::m_nLookupType("m_nLookupType", true);
const PropertyName CLookupObj::Key::m_strTable("m_strTable", true);
const PropertyName CLookupObj::Key::m_strConnectionID("m_strConnectionID", true);

CLookupObj::CLookupObj(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CLookupObj::DeclareProperties() {
  DeclareIntValue(Key::m_nLookupType, 1);
  DeclareValue(Key::m_strTable);
  DeclareValue(Key::m_strConnectionID);
}

const ClassTag CField::kClassTag("CField");
const PropertyName CField::Key::m_strName("m_strName", true);
const PropertyName CField::Key::m_strField("m_strField", true);
const PropertyName CField::Key::m_nDataType("m_nDataType", true);
const PropertyName CField::Key::m_bAutoInc("m_bAutoInc", true);
const PropertyName CField::Key::m_editFormats("m_editFormats", true);
const PropertyName CField::Key::m_viewFormats("m_viewFormats", true);

CField::CField(pugi::xml_node element, project::IWorkspace* workspace) : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CField::DeclareProperties() {
  DeclareKey(Key::m_strName);
  DeclareValue(Key::m_strField);
  DeclareIntValue(Key::m_nDataType, 0);
  DeclareValue(Key::m_bAutoInc, u"0");
  project::DeclareKeyedList<CEditFormatObj>(Key::m_editFormats);
  project::DeclareKeyedList<CListFormatObj>(Key::m_viewFormats);
}
