// The edit, view and filter formats of a field.
#include "project/tables/FieldFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text/IntegerText.h"
#include "platform/Locale.h"

CEditFormatObj::CEditFormatObj(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CListFormatObj::CListFormatObj(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CIntervalDataObj::CIntervalDataObj(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void CIntervalDataObj::SetLowerLimitType(int type) {
  int previous = GetLowerLimitType();
  SetInt(Key::m_nLowerLimitType, type);
  if (type == kRemainder) {
    SetUpperLimitType(kRemainder);
  } else if (previous == kRemainder && GetUpperLimitType() == kRemainder) {
    SetUpperLimitType(kInclusive);
  }
}

CFilterFormatObj::CFilterFormatObj(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

namespace {

// The value of a decimal text written with either separator; 0 for a text
// that is no number.
double ReadDecimal(const CString& text, const CString& separator) {
  CString normal = text;
  normal.Trim();
  if (!separator.IsEmpty() && separator != u".") normal.Replace(separator, u".");
  std::string utf8 = ToUtf8String(normal);
  const char* begin = utf8.c_str();
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  return (end == begin || !std::isfinite(value)) ? 0 : value;
}

}  // namespace

void CFilterFormatObj::SetSliderStep(const CString& text, bool decimalField) {
  CString separator;
  if (!platform::GetLocaleItem(GetUserDefaultLCID(), LOCALE_SDECIMAL, separator) || separator.IsEmpty()) {
    separator = u".";
  }
  SetSliderStep(text, decimalField, separator);
}

void CFilterFormatObj::SetSliderStep(const CString& text, bool decimalField, const CString& decimalSeparator) {
  if (decimalField) {
    SetString(Key::m_mixSliderStepValue,
              ReadDecimal(text, decimalSeparator) == 0 ? FormatString(u"0%s01", decimalSeparator.GetString()) : text);
    return;
  }
  // A whole number of 32 bits: leading digits, held at the largest value; a
  // sign or any other text gives 0.
  CString digits = text;
  digits.Trim();
  const auto step = static_cast<unsigned long>(std::min<std::int64_t>(ReadLeadingDigits(digits), 0xFFFFFFFF));
  SetString(Key::m_mixSliderStepValue, FormatString(u"%lu", step));
}
