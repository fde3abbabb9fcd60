// The rules beside the keys of the project-wide settings and their records:
// build times in two halves, the user-group table names, the login form the
// settings report, encryption, captcha and the upgrade of the editor name.
#include <gtest/gtest.h>

#include <string>

#include "project/items/ScriptBuilder.h"
#include "project/keys/KeyCatalog.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;

TEST(BuildTimeTest, AFileTimeIsStoredAsTwoSignedHalves) {
  struct Case {
    unsigned long long time;
    const char* high;
    const char* low;
  } cases[] = {
      {(1ull << 32) + 5, "1", "5"},
      {0, "0", "0"},
      {0x80000000ull, "0", "-2147483648"},
      {0xFFFFFFFFull, "0", "-1"},
      {0x01D9ABCDFFFFFFFEull, "31042509", "-2"},
      {0xFFFFFFFFFFFFFFFFull, "-1", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    auto document = LoadDocument("<project><BuildInfo/></project>");
    BuildInfo info(At(*document, "project/BuildInfo"), nullptr);
    FILETIME time{static_cast<DWORD>(c.time & 0xFFFFFFFFu), static_cast<DWORD>(c.time >> 32)};
    info.SetBuildTime(time);
    EXPECT_STREQ(At(*document, "project/BuildInfo/m_nBuildTimeHigh").child_value(), c.high);
    EXPECT_STREQ(At(*document, "project/BuildInfo/m_nBuildTimeLow").child_value(), c.low);
    FILETIME back = info.GetBuildTime();
    EXPECT_EQ(back.dwHighDateTime, time.dwHighDateTime);
    EXPECT_EQ(back.dwLowDateTime, time.dwLowDateTime);
  }
}

TEST(BuildRecordsTest, FileRecordsAreFoundAsTheirKeysCompare) {
  auto document = LoadDocument(
      "<project><BuildInfo><nonProcessFiles><v><filename>Img/Logo.PNG</filename><includes/></v>"
      "</nonProcessFiles></BuildInfo><m_overridenFiles><v><m_name>Menu.php</m_name></v></m_overridenFiles>"
      "</project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  EXPECT_TRUE(builder.GetBuildInfo()->GetNonProcessFiles().Find(u"img/logo.png").IsValid());
  EXPECT_TRUE(builder.GetOverridenFiles().Find(u"Menu.php").IsValid());
  EXPECT_FALSE(builder.GetOverridenFiles().Find(u"menu.php").IsValid());
  auto added = builder.GetBuildInfo()->GetNonProcessFiles().Add();
  ASSERT_NE(added.Get(), nullptr);
  EXPECT_EQ(testitems::Print(added.GetNode()), "<v><filename/><includes/></v>");
}

TEST(UserGroupTablesTest, ThePrefixNamesTheThreeTables) {
  struct Case {
    const char16_t* prefix;
    const char* rights;
    const char* members;
    const char* groups;
  } cases[] = {
      {u"app_", "app_ugrights", "app_ugmembers", "app_uggroups"},
      {u"", "ugrights", "ugmembers", "uggroups"},
  };
  for (const Case& c : cases) {
    auto document = LoadDocument("<project/>");
    CScriptBuilder builder(At(*document, "project"), nullptr);
    builder.SetUserGroupPrefix(c.prefix);
    EXPECT_STREQ(At(*document, "project/m_strUGRights").child_value(), c.rights);
    EXPECT_STREQ(At(*document, "project/m_strUGMembers").child_value(), c.members);
    EXPECT_STREQ(At(*document, "project/m_strUGGroups").child_value(), c.groups);
  }
}

TEST(LoginFormTest, WithoutALoginPageTheSettingsReportTheThirdForm) {
  struct Case {
    const char* createLoginPage;
    const char* loginForm;
    int reported;
  } cases[] = {{"0", "1", 3}, {"1", "1", 1}, {"1", "0", 0}, {"0", "0", 3}};
  for (const Case& c : cases) {
    std::string text = std::string("<project><m_nLoginMethod>1</m_nLoginMethod><m_bCreateLoginPage>") +
                       c.createLoginPage + "</m_bCreateLoginPage><m_nLoginForm>" + c.loginForm +
                       "</m_nLoginForm></project>";
    auto document = LoadDocument(text);
    CScriptBuilder builder(At(*document, "project"), nullptr);
    EXPECT_EQ(builder.GetPropertyValues()["LoginForm"], c.reported) << text;
    EXPECT_STREQ(At(*document, "project/m_nLoginMethod").child_value(), "1");
    EXPECT_STREQ(At(*document, "project/m_bCreateLoginPage").child_value(), c.createLoginPage);
  }
}

TEST(LoginFormTest, TheBuiltInUsersPasswordIsKeptAndNeverListed) {
  auto document = LoadDocument("<project/>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  builder.SetLoginMethod(0);
  builder.SetUserName(u"admin");
  builder.SetPassword(u"pa55-w0rd");
  EXPECT_EQ(builder.GetPassword(), CString(u"pa55-w0rd"));
  EXPECT_EQ(builder.GetPropertyValues().dump().find("pa55-w0rd"), std::string::npos);
  pugi::xml_document copy;
  copy.append_copy(At(*document, "project"));
  project::keys::MaskSecretValues(copy.document_element(), "***");
  EXPECT_STREQ(copy.document_element().child_value("m_strPassword"), "***");
  EXPECT_STREQ(copy.document_element().child_value("m_strUserName"), "admin");
}

TEST(EncryptionTest, TheModeAndAlgorithmDecideWhetherAConnectionEncrypts) {
  struct Case {
    int mode;
    int algorithm;
    bool allowed;
  } cases[] = {
      {2, 1, true},   {2, 128, true},  {2, 256, true}, {2, 192, false}, {1, 192, true},
      {1, 128, false}, {0, 128, false}, {0, 1, false},  {7, 1, false},
  };
  const std::vector<int> databaseAlgorithms = {192, 3};
  for (const Case& c : cases) {
    auto document = LoadDocument("<r><v/></r>");
    EncryptInfo info(At(*document, "r/v"), nullptr);
    info.SetInt(EncryptInfo::Key::m_nEncryptMode, c.mode);
    info.SetInt(EncryptInfo::Key::m_nEncryptAlgorithm, c.algorithm);
    EXPECT_EQ(info.AllowsEncryption(databaseAlgorithms), c.allowed) << c.mode << " " << c.algorithm;
  }
  auto document = LoadDocument("<project><m_arrEncryptInfo><v><m_strConnID>Conn1</m_strConnID></v>"
                               "</m_arrEncryptInfo></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  EXPECT_TRUE(builder.GetEncryptInfo().Find(u"Conn1").IsValid());
  EXPECT_FALSE(builder.GetEncryptInfo().Find(u"conn1").IsValid());
}

TEST(CaptchaTest, PageSwitchesSetTheMatchingFlagAndPassesAreHeld) {
  auto document = LoadDocument("<project/>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  struct Case {
    int pageType;
    const char* flag;  // of the captcha settings; null when the page has none
  } cases[] = {{2, "m_bEnabledOnLogin"}, {3, "m_bEnabledOnRegister"}, {5, "m_bEnabledOnRemind"}, {4, nullptr}};
  for (const Case& c : cases) {
    builder.SetCaptchaEnabledOnPage(c.pageType, true);
    EXPECT_EQ(builder.IsCaptchaEnabledOnPage(c.pageType), c.flag != nullptr);
    if (c.flag) {
      EXPECT_STREQ(At(*document, (std::string("project/m_pCaptchaSettings/") + c.flag).c_str()).child_value(), "1");
    }
  }
  CCaptchaSettings captcha = builder.GetCaptchaSettings();
  captcha.SetPassesCount(5000);
  EXPECT_EQ(captcha.GetPassesCount(), 1000);
  captcha.SetPassesCount(12);
  EXPECT_EQ(captcha.GetPassesCount(), 12);

  // A project without captcha settings reads kind 0, five passes and no page flags once built.
  auto bare = LoadDocument("<project><m_strAppUser/></project>");
  CScriptBuilder other(At(*bare, "project"), nullptr);
  EXPECT_EQ(other.GetCaptchaSettings().GetPassesCount(), 5);
  EXPECT_FALSE(other.GetCaptchaSettings().IsEnabledOnPage(2));
}

TEST(EditorUpgradeTest, OlderEditorNamesBecomeCK) {
  struct Case {
    const char16_t* stored;
    const char16_t* after;
    bool changed;
  } cases[] = {{u"FCK", u"CK", true},     {u"fckeditor", u"CK", true}, {u"BASIC", u"BASIC", false},
               {u"CK", u"CK", false},     {u"FC", u"FC", false},       {u"", u"", false}};
  for (const Case& c : cases) {
    auto document = LoadDocument("<project/>");
    CScriptBuilder builder(At(*document, "project"), nullptr);
    builder.SetString(CScriptBuilder::Key::m_strRTEType, c.stored);
    EXPECT_EQ(builder.UpgradeRTEType(), c.changed);
    EXPECT_EQ(builder.GetString(CScriptBuilder::Key::m_strRTEType), CString(c.after));
  }
}

TEST(LanguageSettingsTest, MissingCodePageAndCharsetAreAddedAndPresentKeysKept) {
  auto document = LoadDocument("<project><m_strDefaultLanguage>French</m_strDefaultLanguage></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  EXPECT_STREQ(At(*document, "project/m_nCodepage").child_value(), "65001");
  EXPECT_STREQ(At(*document, "project/m_strCharset").child_value(), "utf-8");
  EXPECT_STREQ(At(*document, "project/m_strDefaultLanguage").child_value(), "French");
  builder.GetLanguageSettings()->SetCodepage(1252);
  EXPECT_STREQ(At(*document, "project/m_strCharset").child_value(), "windows-1252");
}

TEST(PublishedFilesTest, LargeChecksumsStayUnsigned) {
  auto document = LoadDocument("<project/>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  auto file = builder.GetFTPFiles().Add();
  file.Get()->SetName(u"a.php");
  file.Get()->SetCrc(2147483648u);
  EXPECT_EQ(testitems::Print(file.GetNode()), "<v><name>a.php</name><crc>2147483648</crc></v>");
  EXPECT_EQ(builder.GetFTPFiles().Find(u"A.PHP").Get()->GetCrc(), 2147483648u);
}

}  // namespace
