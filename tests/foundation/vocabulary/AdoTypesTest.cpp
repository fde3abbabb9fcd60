// The families of ADO type codes, the edit class and the compatible pairs.
#include "foundation/vocabulary/AdoTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Every family with the exact codes it holds, checked over every code from
// 0 to 1100 so that a stray member anywhere shows.
TEST(AdoTypesTest, EachFamilyHoldsExactlyItsCodes) {
  struct Family {
    const char* name;
    bool (*test)(int);
    std::set<int> codes;
  } families[] = {
      {"integer", IsIntegerAdoType, {2, 3, 10, 11, 16, 17, 18, 19, 20, 21, 1001}},
      {"float", IsFloatAdoType, {4, 5, 6, 14, 131, 139}},
      {"numeric", IsNumericAdoType, {2, 3, 10, 11, 16, 17, 18, 19, 20, 21, 1001, 4, 5, 6, 14, 131, 139}},
      {"string", IsStringAdoType, {8, 129, 130, 200, 201, 202, 203}},
      {"unicode", IsUnicodeStringAdoType, {130, 202, 203}},
      {"long text", IsLongTextAdoType, {201, 203}},
      {"binary", IsBinaryAdoType, {128, 204, 205}},
      {"date", IsDateAdoType, {7, 133, 135}},
      {"time", IsTimeAdoType, {134}},
      {"timestamp", IsTimestampAdoType, {135}},
      {"boolean", IsBooleanAdoType, {11}},
      {"guid", IsGuidAdoType, {72}},
  };
  for (const Family& family : families) {
    for (int code = -1; code <= 1100; ++code) {
      EXPECT_EQ(family.test(code), family.codes.count(code) == 1) << family.name << " " << code;
    }
  }
  EXPECT_EQ(DefaultStringAdoType(), adVarChar);
  EXPECT_EQ(DefaultDateTimeAdoType(), adDBTimeStamp);
}

TEST(AdoTypesTest, EditClassTakesTheFirstFamilyThatHolds) {
  struct Case {
    int code;
    int cls;
  } cases[] = {
      {adBoolean, kTypeClassNumber}, {adGUID, kTypeClassNumber}, {adBSTR, kTypeClassText},
      {adDBTime, kTypeClassDate},    {adDBTimeStamp, kTypeClassDate}, {adVarBinary, kTypeClassBinary},
      {12, kTypeClassOther},         {0, kTypeClassOther},         {kAdoIntegerExtra, kTypeClassNumber},
      {adVarWChar, kTypeClassText},  {adNumeric, kTypeClassNumber}, {kOleDbTime2, kTypeClassOther},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdoTypeEditClass(c.code, false), c.cls) << c.code;
    EXPECT_EQ(AdoTypeEditClass(c.code, true), kTypeClassAutoIncrement) << c.code;
  }
}

TEST(AdoTypesTest, CompatiblePairsAreTheListedOnesInEitherOrder) {
  const std::set<std::pair<int, int>> listed = {
      {2, 3}, {2, 16}, {3, 16}, {6, 131}, {7, 133}, {7, 135}, {133, 135}, {14, 131}, {200, 202}, {200, 203},
      {201, 203}, {128, 205},
  };
  const int codes[] = {2, 3, 4, 5, 6, 7, 8, 11, 14, 16, 20, 72, 128, 129, 130, 131, 133, 134, 135,
                       200, 201, 202, 203, 204, 205};
  for (int a : codes) {
    for (int b : codes) {
      bool expected = a == b || listed.count({std::min(a, b), std::max(a, b)}) == 1;
      EXPECT_EQ(AdoTypesCompatible(a, b), expected) << a << " " << b;
    }
  }
  EXPECT_TRUE(AdoTypesCompatible(131, 6));
  EXPECT_FALSE(AdoTypesCompatible(200, 201));
  EXPECT_FALSE(AdoTypesCompatible(20, 3));
}

}  // namespace
