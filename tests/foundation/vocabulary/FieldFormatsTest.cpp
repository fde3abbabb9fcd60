// Format choices by column type and the grouping intervals.
#include <gtest/gtest.h>


#include "foundation/vocabulary/FieldFormats.h"

namespace {

constexpr int kAdVarWChar = 202;
constexpr int kAdInteger = 3;
constexpr int kAdBoolean = 11;
constexpr int kAdLongVarBinary = 205;
constexpr int kAdDBTimeStamp = 135;
constexpr int kAdVariant = 12;

TEST(FieldFormatsTest, TypeClassesFollowTheAdoTypes) {
  EXPECT_EQ(AdoTypeEditClass(kAdVarWChar, false), kTypeClassText);
  EXPECT_EQ(AdoTypeEditClass(kAdInteger, false), kTypeClassNumber);
  EXPECT_EQ(AdoTypeEditClass(kAdBoolean, false), kTypeClassNumber);
  EXPECT_EQ(AdoTypeEditClass(kAdLongVarBinary, false), kTypeClassBinary);
  EXPECT_EQ(AdoTypeEditClass(kAdDBTimeStamp, false), kTypeClassDate);
  EXPECT_EQ(AdoTypeEditClass(kAdVariant, false), kTypeClassOther);
  EXPECT_EQ(AdoTypeEditClass(kAdInteger, true), kTypeClassAutoIncrement);
}

TEST(FieldFormatsTest, ChoicesDependOnTheTypeClass) {
  std::vector<CString> textViews = GetViewFormatChoices(kAdVarWChar);
  ASSERT_EQ(textViews.size(), 19u);
  EXPECT_TRUE(textViews.front().IsEmpty());
  EXPECT_EQ(textViews.back(), CString(u"Video"));
  EXPECT_EQ(GetViewFormatChoices(kAdVariant), textViews);
  EXPECT_EQ(GetViewFormatChoices(kAdDBTimeStamp),
            (std::vector<CString>{u"", u"Map", u"Short Date", u"Long Date", u"Datetime", u"Time", u"Custom"}));
  EXPECT_EQ(GetEditFormatChoices(kAdLongVarBinary), (std::vector<CString>{u"Image", u"File"}));
  EXPECT_EQ(GetEditFormatChoices(kAdInteger).size(), 6u);
  EXPECT_EQ(GetEditFormatChoices(kAdVarWChar)[7], CString(u"File/Image"));
}

TEST(FieldFormatsTest, FilterFormatsComeInTextOrderAndBooleansHaveNoSlider) {
  EXPECT_EQ(GetFilterFormatChoices(kAdInteger),
            (std::set<CString>{u"Interval list", u"Interval slider", u"Options list", u"Values list"}));
  EXPECT_EQ(*GetFilterFormatChoices(kAdInteger).begin(), CString(u"Interval list"));
  EXPECT_EQ(GetFilterFormatChoices(kAdBoolean).count(u"Interval slider"), 0u);
  EXPECT_EQ(GetFilterFormatChoices(kAdBoolean).size(), 3u);
  EXPECT_EQ(GetFilterFormatChoices(kAdDBTimeStamp).count(u"Interval slider"), 1u);
  EXPECT_EQ(GetFilterFormatChoices(kAdVarWChar).count(u"Interval slider"), 0u);
  EXPECT_TRUE(GetFilterFormatChoices(kAdLongVarBinary).empty());
}

TEST(FieldFormatsTest, GroupingIntervalsByClass) {
  const auto& text = GetGroupIntervalChoices(kTypeClassText);
  EXPECT_EQ(text.size(), 6u);
  EXPECT_EQ(text.at(0), CString(u"Exact field value"));
  EXPECT_EQ(text.at(3), CString(u"3 Initial Letters"));
  EXPECT_EQ(GetGroupIntervalChoices(kTypeClassNumber).at(500), CString(u"500s"));
  EXPECT_EQ(GetGroupIntervalChoices(kTypeClassDate).at(7), CString(u"Minute"));
  EXPECT_TRUE(GetGroupIntervalChoices(kTypeClassAutoIncrement).empty());
  EXPECT_TRUE(GetGroupIntervalChoices(kTypeClassBinary).empty());
  EXPECT_EQ(&GetGroupIntervalChoices(kTypeClassText), &text);
}

}  // namespace
