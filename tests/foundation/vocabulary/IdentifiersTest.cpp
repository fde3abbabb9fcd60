// Admin table names and identifier texts.
#include <gtest/gtest.h>


#include "foundation/vocabulary/Identifiers.h"

namespace {

TEST(IdentifiersTest, AdminTablesAreRecognisedByTheirExactNames) {
  EXPECT_TRUE(IsAdminTable(u"admin_rights"));
  EXPECT_TRUE(IsAdminTable(u"admin_admembers"));
  EXPECT_FALSE(IsAdminTable(u"admin_users"));
  EXPECT_TRUE(IsUsersAdminTable(u"admin_users"));
  EXPECT_TRUE(IsUsersAdminTable(u"admin_members"));
  EXPECT_FALSE(IsUsersAdminTable(u"admin_Users"));
  EXPECT_FALSE(IsUsersAdminTable(u"admin_users "));
  EXPECT_EQ(GetAdminTableNames(), (std::vector<CString>{u"admin_admembers", u"admin_members", u"admin_rights",
                                                        u"admin_usergroups", u"admin_users"}));
}

TEST(IdentifiersTest, IdentifiersKeepTheirLengthAndReplaceEveryOtherCharacter) {
  struct Case {
    CString text;
    bool isIdentifier;
    CString identifier;
  } cases[] = {
      {u"", true, u""},
      {u"9lives", true, u"9lives"},
      {u"order-id", false, u"order_id"},
      {u"First Name", false, u"First_Name"},
      {u"Price ($)", false, u"Price____"},
      {u"café", false, u"caf_"},
      {u"Ünïcödé", false, u"_n_c_d_"},
      {u"a\U0001F600b", false, u"a__b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsIdentifier(c.text), c.isIdentifier) << ToUtf8String(c.text);
    EXPECT_EQ(ToIdentifier(c.text), c.identifier) << ToUtf8String(c.text);
    EXPECT_EQ(ToIdentifier(c.text.str()), c.identifier.str());
    CString inPlace = c.text;
    EXPECT_EQ(MakeIdentifierInPlace(inPlace), c.identifier);
    EXPECT_EQ(inPlace, c.identifier);
  }
}

TEST(IdentifiersTest, NameSeparatorsBecomeUnderscores) {
  EXPECT_EQ(ReplaceNameSeparators(u"Order #1's $ total-x"), CString(u"Order__1_s___total-x"));
  EXPECT_TRUE(IsAsciiAlnum(u'Z'));
  EXPECT_FALSE(IsAsciiAlnum(u'_'));
  EXPECT_FALSE(IsAsciiLetter(u'\u00e9'));
  EXPECT_TRUE(IsAsciiDigit(u'0'));
  EXPECT_FALSE(IsAsciiDigit(u'\u0661'));
}

}  // namespace
