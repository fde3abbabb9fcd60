// The format choices and grouping intervals of fields.
#include "foundation/vocabulary/FieldFormats.h"

#include "foundation/resources/StringIds.h"
#include "foundation/text/TextFunctions.h"

namespace {

constexpr int kAdoBoolean = 11;

std::map<int, CString> LoadIntervals(std::initializer_list<std::pair<int, UINT>> entries) {
  std::map<int, CString> intervals;
  for (const auto& [key, id] : entries) intervals[key] = LoadResourceString(id);
  return intervals;
}

}  // namespace

int AdoTypeEditClass(int adoType, bool autoIncrement) {
  if (autoIncrement) return kTypeClassAutoIncrement;
  switch (adoType) {
    case 7:    // adDate
    case 64:   // adFileTime
    case 133:  // adDBDate
    case 134:  // adDBTime
    case 135:  // adDBTimeStamp
    case 137:  // adDBFileTime
      return kTypeClassDate;
    case 8:    // adBSTR
    case 72:   // adGUID
    case 129:  // adChar
    case 130:  // adWChar
    case 200:  // adVarChar
    case 201:  // adLongVarChar
    case 202:  // adVarWChar
    case 203:  // adLongVarWChar
      return kTypeClassText;
    case 2:    // adSmallInt
    case 3:    // adInteger
    case 4:    // adSingle
    case 5:    // adDouble
    case 6:    // adCurrency
    case 11:   // adBoolean
    case 14:   // adDecimal
    case 16:   // adTinyInt
    case 17:   // adUnsignedTinyInt
    case 18:   // adUnsignedSmallInt
    case 19:   // adUnsignedInt
    case 20:   // adBigInt
    case 21:   // adUnsignedBigInt
    case 131:  // adNumeric
    case 139:  // adVarNumeric
      return kTypeClassNumber;
    case 128:  // adBinary
    case 204:  // adVarBinary
    case 205:  // adLongVarBinary
      return kTypeClassBinary;
    default:
      return kTypeClassOther;
  }
}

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
      if (adoType == kAdoBoolean) return {u"Values list", u"Options list", u"Interval list"};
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
