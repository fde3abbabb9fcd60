// Recognisers of the providers' "Extended Properties" values.
#include "db/readers/ExtendedProperties.h"

bool IsExcelExtendedProperties(const CString& value) {
  for (const char16_t* excel : {u"Excel 8.0;HDR=Yes;IMEX=1", u"Excel 12.0 Xml;HDR=YES", u"Excel 12.0 Macro;HDR=YES",
                                u"Excel 12.0;HDR=YES"}) {
    if (value.CompareNoCase(excel) == 0) return true;
  }
  return false;
}

bool IsParadoxExtendedProperties(const CString& value) {
  return value.CompareNoCase(kParadoxExtendedProperties) == 0;
}

bool IsDbfExtendedProperties(const CString& value) { return value.CompareNoCase(kDbfExtendedProperties) == 0; }

bool IsTextExtendedProperties(const CString& value) { return value.CompareNoCase(kTextExtendedProperties) == 0; }
