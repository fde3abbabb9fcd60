// How a field is edited ("Edit as"), shown ("View as") and offered in the
// filter panel ("Filter as") on the pages of the generated application.
#pragma once

#include "project/items/EventHandlers.h"
#include "project/keys/FormatKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/Lookup.h"

class CEditFormatObj : public project::DeclaredContainer<project::keys::CEditFormatObjKeys> {
 public:
  CEditFormatObj(pugi::xml_node element, project::IWorkspace* workspace);
  int GetTrackedNodeLevel() const override { return 4; }

  CString GetEditFormat() const { return GetString(Key::m_strEditFormat); }
  // Writes the "Edit as" name; the field's default search operator is then
  // checked again, so that it stays one the new kind offers.
  void SetEditFormat(const CString& name);
  CString GetPage() const { return GetString(Key::m_page); }
  // The lookup settings, built over (and so created in) m_pLookupObj.
  CLookupObj GetLookup() { return {OpenChildElement(Key::m_pLookupObj), GetIWorkspace()}; }
  project::PropertyContainerVector<events::FieldHandlerDescriptor> GetFieldEventLinks() {
    return {GetNodeAddress(), Key::m_arrFieldEventLinks, GetIWorkspace()};
  }
};

class CListFormatObj : public project::DeclaredContainer<project::keys::CListFormatObjKeys> {
 public:
  CListFormatObj(pugi::xml_node element, project::IWorkspace* workspace);
  int GetTrackedNodeLevel() const override { return 4; }

  CString GetViewFormat() const { return GetString(Key::m_strViewFormat); }
  CString GetPage() const { return GetString(Key::m_page); }
  project::PropertyContainerVector<events::FieldHandlerDescriptor> GetFieldEventLinks() {
    return {GetNodeAddress(), Key::m_arrFieldEventLinks, GetIWorkspace()};
  }
};

class CIntervalDataObj : public project::DeclaredContainer<project::keys::CIntervalDataObjKeys> {
 public:
  // The kinds of a limit; "Remainder" is always set on both limits together.
  enum LimitType { kNoLimit = 0, kExclusive = 1, kInclusive = 2, kRemainder = 3 };

  CIntervalDataObj(pugi::xml_node element, project::IWorkspace* workspace);

  int GetLowerLimitType() const { return GetInt(Key::m_nLowerLimitType); }
  int GetUpperLimitType() const { return GetInt(Key::m_nUpperLimitType); }
  // Choosing "Remainder" for the lower limit makes the upper one "Remainder"
  // too; leaving it turns an upper "Remainder" into "Less than or equal".
  void SetLowerLimitType(int type);
  void SetUpperLimitType(int type) { SetInt(Key::m_nUpperLimitType, type); }
};

class CFilterFormatObj : public project::DeclaredContainer<project::keys::CFilterFormatObjKeys> {
 public:
  CFilterFormatObj(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetFilterFormat() const { return GetString(Key::m_strFilterFormat); }
  CString GetSliderStep() const { return GetString(Key::m_mixSliderStepValue); }
  // The step of an interval slider. On a field of decimal numbers the text is
  // kept as given, except that a step reading as zero becomes "0", the
  // decimal separator and "01"; on other fields it is stored as an unsigned
  // whole number. The first form takes the user's decimal separator.
  void SetSliderStep(const CString& text, bool decimalField);
  void SetSliderStep(const CString& text, bool decimalField, const CString& decimalSeparator);
  project::PropertyContainerVector<CIntervalDataObj> GetIntervals() {
    return {GetNodeAddress(), Key::m_arrFilterIntervals, GetIWorkspace()};
  }
};
