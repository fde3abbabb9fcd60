// The format choices and grouping intervals of fields.
#include "foundation/vocabulary/FieldFormats.h"

#include "foundation/resources/StringIds.h"
#include "foundation/text/TextFunctions.h"

namespace {

std::map<int, CString> LoadIntervals(std::initializer_list<std::pair<int, UINT>> entries) {
  std::map<int, CString> intervals;
  for (const auto& [key, id] : entries) intervals[key] = LoadResourceString(id);
  return intervals;
}

}  // namespace

std::vector<CString> GetViewFormatChoices(int adoType) {
  switch (AdoTypeEditClass(adoType, false)) {
    case kTypeClassText:
    case kTypeClassOther:
      return {u"",      u"Short Date", u"Long Date", u"Datetime", u"Time",     u"Currency", u"Percent",
              u"Hyperlink", u"Email Hyperlink", u"Image", u"File", u"Phone Number", u"Number", u"HTML",
              u"Checkbox", u"Map", u"Custom", u"Audio", u"Video"};
    case kTypeClassNumber:
      return {u"", u"Map", u"Currency", u"Percent", u"Phone Number", u"Number", u"Checkbox", u"Custom", u"Hyperlink"};
    case kTypeClassBinary:
      return {u"", u"Map", u"Image", u"File", u"Audio", u"Video"};
    case kTypeClassDate:
      return {u"", u"Map", u"Short Date", u"Long Date", u"Datetime", u"Time", u"Custom"};
    default:
      return {};
  }
}

std::vector<CString> GetEditFormatChoices(int adoType) {
  switch (AdoTypeEditClass(adoType, false)) {
    case kTypeClassText:
    case kTypeClassOther:
      return {u"Text field", u"Text area", u"Password",   u"Date",          u"Time",
              u"Radio button", u"Checkbox", u"File/Image", u"Lookup wizard", u"Readonly"};
    case kTypeClassNumber:
      return {u"Text field", u"Password", u"Radio button", u"Checkbox", u"Lookup wizard", u"Readonly"};
    case kTypeClassBinary:
      return {u"Image", u"File"};
    case kTypeClassDate:
      return {u"Text field", u"Date", u"Time", u"Radio button", u"Lookup wizard", u"Readonly"};
    default:
      return {};
  }
}

std::set<CString> GetFilterFormatChoices(int adoType) {
  switch (AdoTypeEditClass(adoType, false)) {
    case kTypeClassText:
    case kTypeClassOther:
      return {u"Values list", u"Options list", u"Interval list"};
    case kTypeClassNumber:
    case kTypeClassDate:
      if (adoType == adBoolean) return {u"Values list", u"Options list", u"Interval list"};
      return {u"Values list", u"Options list", u"Interval list", u"Interval slider"};
    default:
      return {};
  }
}

const std::map<int, CString>& GetGroupIntervalChoices(int typeClass) {
  // Each map is filled once, on first use from any thread; the interface
  // language of that moment stays.
  static const std::map<int, CString> text = LoadIntervals(
      {{0, IDS_INTERVAL_EXACT_VALUE}, {1, IDS_INTERVAL_FIRST_LETTER}, {2, IDS_INTERVAL_2_LETTERS},
       {3, IDS_INTERVAL_3_LETTERS}, {4, IDS_INTERVAL_4_LETTERS}, {5, IDS_INTERVAL_5_LETTERS}});
  static const std::map<int, CString> number =
      LoadIntervals({{0, IDS_INTERVAL_EXACT_VALUE}, {10, IDS_INTERVAL_10S}, {50, IDS_INTERVAL_50S},
                     {100, IDS_INTERVAL_100S}, {500, IDS_INTERVAL_500S}, {1000, IDS_INTERVAL_1000S}});
  static const std::map<int, CString> date = LoadIntervals(
      {{0, IDS_INTERVAL_EXACT_VALUE}, {1, IDS_INTERVAL_YEAR}, {2, IDS_INTERVAL_QUARTER}, {3, IDS_INTERVAL_MONTH},
       {4, IDS_INTERVAL_WEEK}, {5, IDS_INTERVAL_DAY}, {6, IDS_INTERVAL_HOUR}, {7, IDS_INTERVAL_MINUTE}});
  static const std::map<int, CString> none;
  switch (typeClass) {
    case kTypeClassText:
      return text;
    case kTypeClassNumber:
      return number;
    case kTypeClassDate:
      return date;
    default:
      return none;
  }
}
