// Every persistent class of the key tables: how many keys it declares, and
// what a new element of the class receives from those declarations.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "project/keys/KeyCatalog.h"
#include "tests/project/TestItems.h"

namespace {


// The number of keys each class declares, as the key tables count them.
const std::map<std::string, int> kExpectedCounts = {
    {"CScriptBuilder", 121}, {"BuildInfo", 6}, {"NonProcessFile", 2}, {"BuiltFile", 2},
    {"NetProjectFile", 2}, {"COverridenFile", 2}, {"CCreateAppSettings", 6}, {"EncryptInfo", 6},
    {"CDashboard", 5}, {"CDashboardCell", 5}, {"CDashboardElement", 42}, {"CDetailGridOptions", 6},
    {"CDashboardField", 3}, {"CDashboardFieldRef", 2}, {"CEventHandler", 9}, {"CHandlerArray", 1},
    {"FieldHandlerDescriptor", 2}, {"ControlHandlerDescriptor", 8}, {"CFieldZone", 2}, {"CField", 52},
    {"CFieldLabel", 4}, {"CEditFormatObj", 47}, {"CListFormatObj", 50}, {"CFilterFormatObj", 17},
    {"CIntervalDataObj", 10}, {"CLookupObj", 23}, {"LookupAutocompletionPair", 2}, {"CProjectLabels", 1},
    {"CLanguageLabels", 2}, {"CTableLabels", 4}, {"CPageTitleLabel", 2}, {"CustomLabels", 1},
    {"CustomLabel", 3}, {"ProjectLogo", 1}, {"LangLogo", 2}, {"CookieBanner", 1},
    {"LangBanner", 2}, {"CFreeformInfo", 5}, {"CGeocodingSettings", 4}, {"SubVersionManager", 3},
    {"CCustomFile", 5}, {"EmailTemplates", 1}, {"CLanguageTemplates", 2}, {"CEmailTemplateInfo", 3},
    {"StyleManager", 8}, {"StyleAndColorsOverride", 3}, {"BootstrapThemeOverride", 4}, {"LayoutManager", 4},
    {"LayoutOverride", 2}, {"CUserGroupStorage", 1}, {"CUserGroups", 4}, {"CTablePermission", 3},
    {"MenuContainer", 2}, {"MenuOverride", 6}, {"MenuStyleOverride", 5}, {"PropertyStringPair", 2},
    {"CFTPFileInfo", 2}, {"LanguageInfo", 7}, {"CCaptchaSettings", 9}, {"CRegistration", 28},
    {"AuditTrailSettings", 9}, {"CBuilderStorage", 1}, {"CDeletedStorage", 1}, {"ConnectionManager", 2},
    {"ConnectionInfo", 22}, {"CustomDBSettings", 3}, {"TableInfo", 147}, {"OrderByColumn", 4},
    {"FormFieldsTab", 7}, {"TabField", 2}, {"TabsContainer", 4}, {"TabbedPageLayoutItem", 5},
    {"DiagramCoordinates", 4}, {"ReportGroupField", 7}, {"CChartDataSeries", 9}, {"GaugeColorZone", 3},
    {"CWhereTabInfo", 5}, {"MasterTable", 3},
};

// Children a new element holds that its class does not declare: elements it
// hands to the classes that own them.
const std::map<std::string, std::set<std::string>> kOwnedChildren = {
    {"CScriptBuilder",
     {"EmailTemplates", "m_layoutManager", "m_styleManager", "AuditTrailSettings", "m_controlHandlers",
      "m_arrEventHandlers", "CookieBanner", "ProjectLogo", "m_ProjectLabels", "CustomLabels", "UserGroups",
      "Registration", "BuildInfo"}},
    // A table builds its events and its diagram box over children of its own.
    {"TableInfo", {"m_arrEventHandlers", "DiagramCoordinates"}},
};

// Classes whose new elements get no defaults at all.
const std::set<std::string> kNoDefaults = {"CFTPFileInfo"};

// The keys of the language settings, which the builder settings build over
// their own element.
std::set<std::string> LanguageKeys() {
  std::set<std::string> names;
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    if (std::string(c.tag->GetName()) != "LanguageInfo") continue;
    for (const PropertyDescriptor& d : GetRegisteredProperties(*c.tag)) names.insert(d.name.GetText());
  }
  EXPECT_EQ(names.size(), 7u);
  return names;
}

TEST(KeyCatalogTest, EveryClassDeclaresTheKeysOfItsTableOnce) {
  const auto& classes = project::keys::GetDeclaredClasses();
  ASSERT_EQ(classes.size(), kExpectedCounts.size());
  std::set<std::string> seen;
  for (const auto& c : classes) {
    std::string tag = c.tag->GetName();
    SCOPED_TRACE(tag);
    EXPECT_TRUE(seen.insert(tag).second) << "listed twice";
    auto expected = kExpectedCounts.find(tag);
    ASSERT_NE(expected, kExpectedCounts.end());
    EXPECT_EQ(c.declaredCount, expected->second);

    auto document = testitems::LoadDocument("<project><v/></project>");
    // Two objects over one element: the second declares nothing more.
    auto first = c.make(testitems::At(*document, "project/v"), nullptr);
    auto second = c.make(testitems::At(*document, "project/v"), nullptr);
    ASSERT_EQ(&first->GetClassTag(), c.tag);
    const auto& declared = GetRegisteredProperties(*c.tag);
    EXPECT_EQ(static_cast<int>(declared.size()), expected->second);
    std::set<std::string> names;
    for (const PropertyDescriptor& d : declared) EXPECT_TRUE(names.insert(d.name.GetText()).second);
  }
}

TEST(KeyCatalogTest, ANewElementHoldsEveryDeclaredKeyWithItsDefault) {
  int virtualKeys = 0;
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    std::string tag = c.tag->GetName();
    SCOPED_TRACE(tag);
    auto document = testitems::LoadDocument("<project><v/></project>");
    pugi::xml_node element = testitems::At(*document, "project/v");
    auto item = c.make(element, nullptr);

    std::set<std::string> expected;
    if (!kNoDefaults.count(tag)) {
      for (const PropertyDescriptor& d : GetRegisteredProperties(*c.tag)) {
        std::string name = d.name.GetText();
        SCOPED_TRACE(name);
        pugi::xml_node child = element.child(name.c_str());
        if (d.IsVirtual()) {
          ++virtualKeys;
          EXPECT_FALSE(child) << "a virtual key gets no default";
          continue;
        }
        if (d.noElement) {
          EXPECT_FALSE(child) << "a list held in its owner's element has no element of its own";
          EXPECT_EQ(name, "vector");
          continue;
        }
        expected.insert(name);
        ASSERT_TRUE(child);
        switch (d.kind) {
          case PropertyKind::Value:
          case PropertyKind::Key:
          case PropertyKind::KeyNoCase:
            EXPECT_FALSE(child.first_child().type() == pugi::node_element);
            if (!d.makeDefault) {
              EXPECT_EQ(std::string(child.child_value()), d.defaultValue);
            }
            break;
          case PropertyKind::Multilanguage:
            if (!d.makeDefault) {
              EXPECT_EQ(std::string(child.child_value("text")), d.defaultValue);
            }
            EXPECT_EQ(std::string(child.child_value("nameType")), "Text");
            break;
          case PropertyKind::SubContainer:
            ASSERT_NE(d.itemClass, nullptr);
            EXPECT_EQ(child.first_child().empty(), GetRegisteredProperties(*d.itemClass).empty())
                << "a sub-item is built with its own defaults";
            break;
          default:
            EXPECT_TRUE(child.first_child().empty()) << "a list starts empty";
            break;
        }
      }
    }
    if (tag == "CScriptBuilder") {
      std::set<std::string> languages = LanguageKeys();
      expected.insert(languages.begin(), languages.end());
    }
    auto owned = kOwnedChildren.find(tag);
    if (owned != kOwnedChildren.end()) expected.insert(owned->second.begin(), owned->second.end());
    std::set<std::string> present;
    for (pugi::xml_node child : element.children()) {
      EXPECT_EQ(child.type(), pugi::node_element);
      EXPECT_TRUE(present.insert(child.name()).second) << child.name() << " twice";
    }
    for (const std::string& name : expected) EXPECT_TRUE(present.count(name)) << name << " is missing";
    for (const std::string& name : present) EXPECT_TRUE(expected.count(name)) << name << " was not expected";
  }
  EXPECT_EQ(virtualKeys, 12) << "the page switches of tables";
}

TEST(KeyCatalogTest, AKeyLookedUpByItsSpellingIsTheOneEveryClassComparesWith) {
  // Classes that share a spelling share its name object, so a change named by
  // text meets each class's own key.
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    auto document = testitems::LoadDocument("<project><v/></project>");
    c.make(testitems::At(*document, "project/v"), nullptr);
    for (const PropertyDescriptor& d : GetRegisteredProperties(*c.tag)) {
      std::string name = d.name.GetText();
      if (name == "vector") continue;  // the shared list name is never looked up
      PropertyName found = PropertyName::Find(FromUtf8String(name));
      SCOPED_TRACE(std::string(c.tag->GetName()) + " " + name);
      // Lookups ignore letter case: "Id" and "id" find one of the two.
      if (name == found.GetText()) {
        EXPECT_TRUE(IsChangeOf(found, d.name));
      } else {
        EXPECT_EQ(CString(FromUtf8String(found.GetText())).CompareNoCase(FromUtf8String(name)), 0);
      }
    }
  }
}

TEST(KeyCatalogTest, AnElementReadFromAFileKeepsExactlyItsChildren) {
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    SCOPED_TRACE(c.tag->GetName());
    const std::string text = "<project><v><unknown>1</unknown></v></project>";
    auto document = testitems::LoadDocument(text);
    auto item = c.make(testitems::At(*document, "project/v"), nullptr);
    if (std::string(c.tag->GetName()) == "CScriptBuilder" || std::string(c.tag->GetName()) == "LanguageInfo" ||
        std::string(c.tag->GetName()) == "TableInfo") {
      continue;  // these complete or extend every element they are built over
    }
    EXPECT_EQ(testitems::Print(testitems::At(*document, "project/v")), "<v><unknown>1</unknown></v>");
  }
}

}  // namespace
