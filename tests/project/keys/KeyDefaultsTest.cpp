// The defaults that new elements receive, as the key tables give them; the
// defaults computed afresh for each project; and the masking of secrets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "project/items/ScriptBuilder.h"
#include "project/keys/KeyCatalog.h"
#include "project/keys/KeyDefaults.h"
#include "tests/project/TestItems.h"

namespace {

// A new element of the class with that tag, built in its own document.
struct Fresh {
  explicit Fresh(const std::string& tag) : document(testitems::LoadDocument("<project><v/></project>")) {
    for (const auto& c : project::keys::GetDeclaredClasses()) {
      if (tag == c.tag->GetName()) item = c.make(testitems::At(*document, "project/v"), nullptr);
    }
    EXPECT_NE(item, nullptr) << tag;
  }
  std::string At(const std::string& path) {
    pugi::xml_node node = document->GetDocument().first_element_by_path(("project/v/" + path).c_str(), '/');
    return node ? node.child_value() : "(missing)";
  }
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<project::PropertyContainer> item;
};

TEST(KeyDefaultsTest, NewElementsGetTheDefaultsOfTheirTables) {
  struct Case {
    const char* tag;
    const char* path;  // below the new element
    const char* value;
  } cases[] = {
      {"CEditFormatObj", "m_strEditFormat", "Text field"},
      {"CEditFormatObj", "m_nSize", "200"},
      {"CEditFormatObj", "m_nCols", "200"},
      {"CEditFormatObj", "m_nRows", "100"},
      {"CEditFormatObj", "m_nNewSize", "600"},
      {"CEditFormatObj", "m_nThumbnailSize", "600"},
      {"CEditFormatObj", "m_strThumbnail", "th"},
      {"CEditFormatObj", "m_minutes", "1"},
      {"CEditFormatObj", "m_timeConvention", "1"},
      {"CEditFormatObj", "m_nInitialYearFactor", "100"},
      {"CEditFormatObj", "m_nLastYearFactor", "10"},
      {"CEditFormatObj", "m_MaxNumberOfFiles", "1"},
      {"CEditFormatObj", "m_strDotNetLanguage", "cs"},
      {"CEditFormatObj", "m_strAutoUpdateDotNetLanguage", "cs"},
      {"CEditFormatObj", "m_allowedDays", "[]"},
      {"CEditFormatObj", "m_bRequired", "0"},
      {"CEditFormatObj", "m_strRegexMessage/text", ""},
      {"CEditFormatObj", "m_strRegexMessage/nameType", "Text"},
      // The lookup sub-item is built with its own defaults.
      {"CEditFormatObj", "m_pLookupObj/m_nLookupType", "1"},
      {"CEditFormatObj", "m_pLookupObj/m_strWhereDotNetLanguage", "cs"},
      {"CLookupObj", "m_nControlType", "0"},
      {"CLookupObj", "m_bAllowToAdd", "0"},
      {"CListFormatObj", "m_nImageWidth", "600"},
      {"CListFormatObj", "m_nImageHeight", "400"},
      {"CListFormatObj", "m_nThumbWidth", "200"},
      {"CListFormatObj", "m_nThumbHeight", "150"},
      {"CListFormatObj", "m_nMapWidth", "300"},
      {"CListFormatObj", "m_nMapHeight", "225"},
      {"CListFormatObj", "m_sMapZoom", "15"},
      {"CListFormatObj", "m_nVideoWidth", "300"},
      {"CListFormatObj", "m_nVideoHeight", "200"},
      {"CListFormatObj", "m_nNumberOfChars", "80"},
      {"CListFormatObj", "m_linkWord/text", "Link"},
      {"CListFormatObj", "m_linkWord/nameType", "Text"},
      {"CFilterFormatObj", "m_strFilterFormat", "Values list"},
      {"CFilterFormatObj", "m_strMultilangCheckedMessage/text", "Checked"},
      {"CFilterFormatObj", "m_strMultilangCheckedMessage/nameType", "Text"},
      {"CFilterFormatObj", "m_arrFilterIntervals", ""},
      {"CField", "m_bGoogleLikeSearch", "1"},
      {"CField", "m_strUploadFolder", "files"},
      {"CField", "m_strCodeUploadFolderLanguage", "cs"},
      {"CField", "m_pFilterFormatObj/m_strFilterFormat", "Values list"},
      {"TableInfo", "m_nCaptchaOrderOnAdd", "2147483647"},
      {"TableInfo", "m_nMasterOrderOnAdd", "-1"},
      {"TableInfo", "m_bEdit", "(missing)"},
      {"TableInfo", "m_bList", "(missing)"},
      {"TableInfo", "DiagramCoordinates/x1", "0"},
      {"TableInfo", "DiagramCoordinates/y2", "0"},
      {"FormFieldsTab", "m_arrFields", ""},
      {"CDashboardElement", "m_nWidth", "800"},
      {"CDashboardElement", "m_nHeight", "600"},
      {"CDashboardElement", "m_nReloadInterval", "60"},
      {"CDashboardElement", "m_sMapZoom", "15"},
      {"CDashboardElement", "m_bAutoZoom", "1"},
      {"CDashboardElement", "m_bUpdateGridWhenMoved", "1"},
      {"CDashboardElement", "m_strDotNetLanguage", "cs"},
      {"CDashboardElement", "m_nType", "0"},
      {"CDashboardCell", "m_nRowspan", "0"},
      {"CDashboardCell", "m_nColspan", "0"},
      {"CEventHandler", "m_isRunTime", "0"},
      {"CEventHandler", "m_strDotNetLanguage", "cs"},
      {"CEventHandler", "m_caption/nameType", "Text"},
      {"ConnectionInfo", "m_strDBPath", "db"},
      {"ConnectionInfo", "m_bUseServerMapPath", "1"},
      {"ConnectionInfo", "m_nDatabaseType", "0"},
      {"CCaptchaSettings", "m_nCaptchaPassesCount", "5"},
      {"CCaptchaSettings", "m_nCaptchaOrderOnRegister", "2147483647"},
      {"CCaptchaSettings", "m_nAltCaptchaOrderOnRegister", "2147483647"},
      {"CRegistration", "m_strSMTPServer", "localhost"},
      {"CRegistration", "m_strSMTPPort", "25"},
      {"CRegistration", "m_nPwdLen", "8"},
      {"CRegistration", "m_nPwdUnique", "4"},
      {"CRegistration", "m_nPwdDigits", "2"},
      {"AuditTrailSettings", "sLogFile", "audit.log"},
      {"AuditTrailSettings", "LoggingMode", "0"},
      {"StyleManager", "projectStyle", "Office"},
      {"StyleManager", "projectColors", "Office"},
      {"StyleManager", "projectBootstrapSize", "normal"},
      {"LayoutManager", "projectLayout", "Bootstrap"},
      {"CEmailTemplateInfo", "m_bUseDefault", "1"},
      {"CProjectLabels", "m_arrLanguageLabels", ""},
      {"ProjectLogo", "vector", "(missing)"},
      {"CScriptBuilder", "m_strTempDir", "tmp"},
      {"CScriptBuilder", "m_bFullBuild", "1"},
      {"CScriptBuilder", "m_strCustomErrorMessage/text", "Error occured."},
      {"CScriptBuilder", "m_nCodepage", "65001"},
      {"CScriptBuilder", "m_strCharset", "utf-8"},
      {"CScriptBuilder", "m_pCaptchaSettings/m_nCaptchaPassesCount", "5"},
      {"CScriptBuilder", "Registration/m_strSMTPServer", "localhost"},
      {"CFTPFileInfo", "name", "(missing)"},
  };
  for (const Case& c : cases) {
    Fresh fresh(c.tag);
    EXPECT_EQ(fresh.At(c.path), c.value) << c.tag << " " << c.path;
  }
}

bool IsSessionKey(const std::string& value) {
  return value.size() == 32 &&
         value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
}

TEST(KeyDefaultsTest, EveryProjectGetsItsOwnSessionNameAndTokenSecret) {
  std::set<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    auto document = testitems::LoadDocument("<project/>");
    CScriptBuilder builder(testitems::At(*document, "project"), nullptr);
    for (const char* key : {"project/m_strSessionName", "project/m_strJWTSecret"}) {
      std::string value = testitems::At(*document, key).child_value();
      EXPECT_TRUE(IsSessionKey(value)) << key << " " << value;
      EXPECT_TRUE(seen.insert(value).second) << "drawn twice: " << value;
    }
  }
  // A project that has them keeps them.
  auto document = testitems::LoadDocument(
      "<project><m_strSessionName>mine</m_strSessionName><m_strJWTSecret>s3cret</m_strJWTSecret></project>");
  CScriptBuilder builder(testitems::At(*document, "project"), nullptr);
  EXPECT_STREQ(testitems::At(*document, "project/m_strSessionName").child_value(), "mine");
  EXPECT_STREQ(testitems::At(*document, "project/m_strJWTSecret").child_value(), "s3cret");
}

TEST(KeyDefaultsTest, TheRandomKeyUsesTheWholeAlphabet) {
  // 200 keys draw 6400 characters: every one of the 62 appears.
  std::set<char16_t> used;
  for (int i = 0; i < 200; ++i) {
    CString key = project::keydefaults::RandomSessionKey();
    ASSERT_EQ(key.GetLength(), project::keydefaults::kSessionKeyLength);
    for (int j = 0; j < key.GetLength(); ++j) used.insert(key[j]);
  }
  EXPECT_EQ(used.size(), 62u);
}

TEST(KeyDefaultsTest, SecretsAreMaskedWhereValuesAreShown) {
  auto document = testitems::LoadDocument(
      "<project><m_strPassword>pw</m_strPassword><m_strUserName>admin</m_strUserName>"
      "<m_strJWTSecret>jwt</m_strJWTSecret><m_strPwd/>"
      "<m_pCaptchaSettings><m_strSecretKey>cap</m_strSecretKey><m_strSiteKey>site</m_strSiteKey>"
      "</m_pCaptchaSettings></project>");
  EXPECT_TRUE(project::keys::IsSecretKeyName("m_strPassword"));
  EXPECT_TRUE(project::keys::IsSecretKeyName("m_strSecretKey"));
  EXPECT_FALSE(project::keys::IsSecretKeyName("m_strUserName"));
  EXPECT_FALSE(project::keys::IsSecretKeyName("m_strPasswordField")) << "a column name is no secret";
  pugi::xml_node root = testitems::At(*document, "project");
  EXPECT_EQ(project::keys::MaskSecretValues(root, "***"), 3);
  EXPECT_EQ(testitems::Print(root),
            "<project><m_strPassword>***</m_strPassword><m_strUserName>admin</m_strUserName>"
            "<m_strJWTSecret>***</m_strJWTSecret><m_strPwd/>"
            "<m_pCaptchaSettings><m_strSecretKey>***</m_strSecretKey><m_strSiteKey>site</m_strSiteKey>"
            "</m_pCaptchaSettings></project>");
}

}  // namespace
