// The families of ADO type codes.
#include "foundation/vocabulary/AdoTypes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

bool OneOf(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

}  // namespace

bool IsIntegerAdoType(int type) {
  return OneOf(type, {adSmallInt, adInteger, adError, adBoolean, adTinyInt, adUnsignedTinyInt, adUnsignedSmallInt,
                      adUnsignedInt, adBigInt, adUnsignedBigInt, kAdoIntegerExtra});
}
bool IsFloatAdoType(int type) { return OneOf(type, {adSingle, adDouble, adCurrency, adDecimal, adNumeric, adVarNumeric}); }
bool IsNumericAdoType(int type) { return IsFloatAdoType(type) || IsIntegerAdoType(type); }
bool IsStringAdoType(int type) {
  return OneOf(type, {adBSTR, adChar, adWChar, adVarChar, adLongVarChar, adVarWChar, adLongVarWChar});
}
bool IsUnicodeStringAdoType(int type) { return OneOf(type, {adWChar, adVarWChar, adLongVarWChar}); }
bool IsLongTextAdoType(int type) { return type == adLongVarChar || type == adLongVarWChar; }
bool IsBinaryAdoType(int type) { return OneOf(type, {adBinary, adVarBinary, adLongVarBinary}); }
bool IsDateAdoType(int type) { return OneOf(type, {adDate, adDBDate, adDBTimeStamp}); }
bool IsTimeAdoType(int type) { return type == adDBTime; }
bool IsTimestampAdoType(int type) { return type == adDBTimeStamp; }
bool IsBooleanAdoType(int type) { return type == adBoolean; }
bool IsGuidAdoType(int type) { return type == adGUID; }

int DefaultStringAdoType() { return adVarChar; }
int DefaultDateTimeAdoType() { return adDBTimeStamp; }

int AdoTypeEditClass(int type, bool forced) {
  if (forced) return kTypeClassAutoIncrement;
  if (IsDateAdoType(type) || IsTimeAdoType(type) || IsTimestampAdoType(type)) return kTypeClassDate;
  if (IsStringAdoType(type)) return kTypeClassText;
  if (IsIntegerAdoType(type) || IsFloatAdoType(type) || IsBooleanAdoType(type) || IsGuidAdoType(type)) {
    return kTypeClassNumber;
  }
  if (IsBinaryAdoType(type)) return kTypeClassBinary;
  return kTypeClassOther;
}

bool AdoTypesCompatible(int a, int b) {
  if (a == b) return true;
  if (a > b) std::swap(a, b);
  static constexpr std::pair<int, int> kPairs[] = {
      {adSmallInt, adInteger},   {adSmallInt, adTinyInt},      {adInteger, adTinyInt},
      {adCurrency, adNumeric},   {adDate, adDBDate},           {adDate, adDBTimeStamp},
      {adDBDate, adDBTimeStamp}, {adDecimal, adNumeric},       {adVarChar, adVarWChar},
      {adVarChar, adLongVarWChar}, {adLongVarChar, adLongVarWChar}, {adBinary, adLongVarBinary},
  };
  return std::find(std::begin(kPairs), std::end(kPairs), std::make_pair(a, b)) != std::end(kPairs);
}
