// Rules beside the keys of the smaller project records: table rights by
// table kind, free-form page sizes kept in step with their markup, the
// layout set in use, and e-mail templates per language.
#include <gtest/gtest.h>

#include <string>

#include "project/builder/SubVersions.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/PageSettings.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;

TEST(TablePermissionTest, AllRightsDependOnTheKindOfTable) {
  struct Case {
    const char* mask;
    int tableType;
    bool all;
  } cases[] = {
      {"ADESPI", 0, true}, {"IPSEDA", 1, true}, {"ADESP", 0, false}, {"SP", 2, true}, {"S", 2, false},
      {"S", 3, true},      {"S", 4, true},      {"", 3, false},      {"ADEPI", 4, false},
  };
  for (const Case& c : cases) {
    auto document = LoadDocument("<r><v/></r>");
    CTablePermission permission(At(*document, "r/v"), nullptr);
    permission.SetString(CTablePermission::Key::m_strPermissionMask, FromUtf8String(c.mask));
    EXPECT_EQ(permission.HasAllRights(c.tableType), c.all) << c.mask << " on kind " << c.tableType;
  }
  EXPECT_EQ(CTablePermission::ApplicableRights(0), CString(u"ADESPI"));
  EXPECT_EQ(CTablePermission::ApplicableRights(2), CString(u"SP"));
  EXPECT_EQ(CTablePermission::ApplicableRights(3), CString(u"S"));
}

TEST(UserGroupsTest, GroupsAndTheirRightsIgnoreLetterCase) {
  auto document = LoadDocument(
      "<project><UserGroups><v><m_strUserName>Admins</m_strUserName><m_TablePermissions>"
      "<v><m_strTableName>Orders</m_strTableName><m_strPermissionMask>S</m_strPermissionMask></v>"
      "</m_TablePermissions></v></UserGroups></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  auto group = builder.GetUserGroups()->GetGroups().Find(u"admins");
  ASSERT_TRUE(group.IsValid());
  EXPECT_TRUE(group.Get()->GetTablePermissions().Find(u"ORDERS").IsValid());
  EXPECT_FALSE(At(*document, "project/UserGroups/vector"));
}

TEST(FreeformInfoTest, TheSizeIsReadAgainOnlyWhenTheMarkupChanged) {
  // The common CRC-32 of "123456789"; the high byte of each unit is left out.
  EXPECT_EQ(CFreeformInfo::MarkupChecksum(u"123456789"), 0xCBF43926u);
  EXPECT_EQ(CFreeformInfo::MarkupChecksum(u"\u0131\u0132\u0133456789"), 0xCBF43926u);

  auto document = LoadDocument("<r><v/></r>");
  CFreeformInfo info(At(*document, "r/v"), nullptr);
  int reads = 0;
  auto readSize = [&reads] {
    ++reads;
    return SIZE{640, 480};
  };
  EXPECT_TRUE(info.SyncWithMarkup(u"123456789", readSize));
  EXPECT_STREQ(At(*document, "r/v/m_origCrc").child_value(), "3421780262") << "written unsigned";
  EXPECT_EQ(info.GetSize().cx, 640);
  EXPECT_EQ(info.GetSize().cy, 480);
  EXPECT_FALSE(info.SyncWithMarkup(u"123456789", readSize));
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(info.SyncWithMarkup(u"<div>", readSize));
  EXPECT_EQ(reads, 2);
}

TEST(LayoutSettingsTest, AnEmptyOrUnknownLayoutSetIsUsedAsBootstrap) {
  struct Case {
    const char16_t* stored;
    const char16_t* used;
  } cases[] = {{u"Bootstrap", u"Bootstrap"}, {u"Mobile", u"Mobile"}, {u"", u"Bootstrap"}, {u"Gone", u"Bootstrap"}};
  auto known = [](const CString& set) { return set == u"Bootstrap" || set == u"Mobile"; };
  for (const Case& c : cases) {
    auto document = LoadDocument("<project/>");
    CScriptBuilder builder(At(*document, "project"), nullptr);
    layoutManager::LayoutSettings* layouts = builder.GetLayoutSettings();
    layouts->SetString(layoutManager::LayoutSettings::Key::projectLayout, c.stored);
    EXPECT_EQ(layouts->GetProjectLayout(known), CString(c.used));
  }
  EXPECT_EQ(layoutManager::LayoutSettings::PageKey(u"Orders", u"list"), CString(u"Orders_list"));
}

TEST(EmailTemplatesTest, WritingATemplateCreatesItsLanguageAndItsItem) {
  auto document = LoadDocument("<project><m_strDefaultLanguage>English</m_strDefaultLanguage></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  EmailTemplates* templates = builder.GetEmailTemplates();
  EXPECT_FALSE(templates->FindTemplate(u"remind", CString()).IsValid());
  templates->SetTemplate(u"Your password", u"remind", CString());
  templates->SetTemplate(u"Votre mot de passe", u"remind", u"French");
  EXPECT_EQ(testitems::Print(At(*document, "project/EmailTemplates")),
            "<EmailTemplates><v><m_strLanguage>English</m_strLanguage><m_arrEmailTemplateInfo><v>"
            "<m_strName>remind</m_strName><m_strTemplate>Your password</m_strTemplate>"
            "<m_bUseDefault>1</m_bUseDefault></v></m_arrEmailTemplateInfo></v>"
            "<v><m_strLanguage>French</m_strLanguage><m_arrEmailTemplateInfo><v>"
            "<m_strName>remind</m_strName><m_strTemplate>Votre mot de passe</m_strTemplate>"
            "<m_bUseDefault>1</m_bUseDefault></v></m_arrEmailTemplateInfo></v></EmailTemplates>");
  auto english = templates->FindTemplate(u"remind", u"English");
  ASSERT_TRUE(english.IsValid());
  EXPECT_TRUE(english.Get()->UsesBuiltInText()) << "until the built-in text is switched off";
  english.Get()->SetBool(CEmailTemplateInfo::Key::m_bUseDefault, false);
  EXPECT_FALSE(english.Get()->UsesBuiltInText());
  EXPECT_FALSE(templates->FindTemplate(u"Remind", u"English").IsValid()) << "names compare exactly";
  EXPECT_FALSE(templates->FindTemplate(u"remind", u"english").IsValid()) << "languages compare exactly";
}

TEST(ConnectionsTest, AnEmptyOrUnknownIdentifierMeansTheDefaultConnection) {
  auto document = LoadDocument(
      "<project><m_strDefaultConnID>c2</m_strDefaultConnID><m_arrConnections>"
      "<v><m_strID>c1</m_strID><m_lastDbSyncTime>133500000000000000</m_lastDbSyncTime></v>"
      "<v><m_strID>c2</m_strID><m_lastDbSyncTime>soon</m_lastDbSyncTime></v></m_arrConnections></project>");
  ConnectionManager manager(At(*document, "project"), nullptr);
  struct Case {
    const char16_t* id;
    const char16_t* found;
  } cases[] = {{u"c1", u"c1"}, {u"", u"c2"}, {u"c9", u"c2"}, {u"C1", u"c2"}};
  for (const Case& c : cases) {
    auto found = manager.FindConnection(c.id);
    ASSERT_TRUE(found.IsValid());
    EXPECT_EQ(found.Get()->GetID(), CString(c.found));
  }
  auto first = manager.FindConnection(u"c1");
  EXPECT_EQ(first.Get()->GetLastDbSyncTime(), 133500000000000000ull);
  EXPECT_EQ(first.Get()->GetDatabaseType(), 0) << "a missing type reads 0";
  EXPECT_EQ(manager.FindConnection(u"c2").Get()->GetLastDbSyncTime(), 0ull);
  EXPECT_FALSE(At(*document, "project/m_arrConnections/v/m_strDBPath")) << "stored items stay as stored";
}

TEST(SubVersionsTest, CustomisedFilesAreFoundWhateverTheLetterCase) {
  auto document = LoadDocument(
      "<r><v><m_customFiles><v><m_name>Orders_Edit.htm</m_name><m_origCrc>4294967295</m_origCrc></v>"
      "</m_customFiles></v></r>");
  SubVersionManager versions(At(*document, "r/v"), nullptr);
  auto file = versions.GetCustomFiles().Find(u"orders_edit.HTM");
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(file.Get()->GetOrigCrc(), 4294967295u);
  EXPECT_FALSE(versions.GetMobileFiles().Find(u"orders_edit.htm").IsValid());
}

}  // namespace
