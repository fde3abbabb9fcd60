// The builder's login settings and the page designer's common properties: the
// export, the setter pairs, the readers and the preparation of an interactive
// build, over an opened project whose designer data answers in process. Every
// call on its way to that data is noted, so that what was sent can be checked
// beside what the designer then holds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "project/ProjectVersion.h"
#include "project/WIStorage.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

using json = nlohmann::json;
using testing_support::ReadBytes;
using testing_support::TestDir;

constexpr const char* kFixture = "project/items/fixtures/designer_login.zavk";
const char* const kCommonCalls[] = {"getCommonPropsBulk", "setCommonPropsBulk", "getCommonProp", "setCommonProp",
                                    "getWelcomeItems"};

// Hands every call to the workspace's own designer data and notes the ones
// about common properties. A test may replace one method's answer, as a
// designer that answers out of turn would.
class NotingProvider : public WizardInterfaceProvider {
 public:
  explicit NotingProvider(DesignerDataStore& store) : m_store(store) {}

  void SetWorkspace(project::IWorkspace* workspace) override { m_store.SetWorkspace(workspace); }
  json Call(const std::string& name, const json& args) override { return Answer(name, args); }
  json CallAsync(const std::string& name, const json& args, Callback callback) override {
    json answer = Answer(name, args);
    if (callback) callback(std::move(answer));
    return true;
  }
  json CallAndWait(const std::string& name, const json& args) override { return Answer(name, args); }
  json CloseProject(const json& args) override { return m_store.CloseProject(args); }
  json OpenProject(const json& config) override { return m_store.OpenProject(config); }
  json ReloadDesigner(const json& args) override { return m_store.ReloadDesigner(args); }
  json CopyPagesDb(const json& args) override { return m_store.CopyPagesDb(args); }
  void* GetPendingReload() override { return nullptr; }

  // A mark of the test's own among the calls, to show where something ran.
  void Mark(const std::string& what) { calls.emplace_back(what, json()); }

  std::vector<std::pair<std::string, json>> calls;
  std::map<std::string, json> replaced;

 private:
  json Answer(const std::string& name, const json& args) {
    for (const char* common : kCommonCalls) {
      if (name == common) calls.emplace_back(name, args);
    }
    json answer = m_store.Call(name, args);
    auto it = replaced.find(name);
    return it == replaced.end() ? answer : it->second;
  }

  DesignerDataStore& m_store;
};

// The fixture, or a project text, opened with the noting provider in place;
// each opening gets a workspace, and so designer data, of its own.
class DesignerLoginTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Close();
    WIStorage::SetWizardProvider(nullptr);
  }

  CScriptBuilder& Open(const std::string& text = ReadBytes(TestDir() / kFixture)) {
    Close();
    workspace = std::make_unique<project::Workspace>();
    provider = std::make_unique<NotingProvider>(workspace->GetDesignerStorage().GetDataStore());
    WIStorage::SetWizardProvider(provider.get());
    document = testitems::LoadDocument(text);
    workspace->BuildObjectTree(document, false, false);
    global = workspace->GetDesignerStorage().GetWI(u"<global>");
    provider->calls.clear();
    return *workspace->GetBuilder();
  }
  void Close() {
    global.reset();
    workspace.reset();
    WIStorage::SetWizardProvider(nullptr);
    provider.reset();
  }
  // What the designer holds now, asked past the noting provider.
  json Common() {
    return workspace->GetDesignerStorage().GetDataStore().Handle("getCommonPropsBulk", {{"table", "<global>"}});
  }
  std::string Element(const char* name) {
    pugi::xml_node element = testitems::At(*document, "project").child(name);
    return element ? element.child_value() : "(missing)";
  }
  std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const auto& call : provider->calls) names.push_back(call.first);
    return names;
  }
  static json ToJson(const CommonPropertyMap& map) {
    json object = json::object();
    for (const auto& [name, value] : map) object[ToUtf8String(name)] = value;
    return object;
  }

  std::unique_ptr<project::Workspace> workspace;
  std::unique_ptr<NotingProvider> provider;
  std::shared_ptr<project::ProjectDocument> document;
  std::shared_ptr<WI> global;
};

// A builder that notes every setting its change hook sees.
class NotingBuilder : public CScriptBuilder {
 public:
  using CScriptBuilder::CScriptBuilder;
  void OnValueChanging(const PropertyName& name, const CString& newText) override {
    hooked.push_back(name.GetText());
    CScriptBuilder::OnValueChanging(name, newText);
  }
  std::vector<std::string> hooked;
};

std::string BuilderText(const std::string& inner) { return "<project>" + inner + "</project>"; }

TEST_F(DesignerLoginTest, TheExportListsTheLoginValuesTheProjectAllows) {
  struct Case {
    const char* name;
    std::string project;
    json expected;
  } cases[] = {
      {"login off",
       BuilderText("<m_bCreateLoginPage>0</m_bCreateLoginPage><m_nLoginForm>1</m_nLoginForm>"
                   "<m_bDynamicPermissions>1</m_bDynamicPermissions>"
                   "<Registration><m_bNewUserPage>1</m_bNewUserPage></Registration>"
                   "<m_arrLanguages><v>English</v></m_arrLanguages>"),
       {{"LoginForm", 3},
        {"Multilanguage", false},
        {"CaptchaEnabledOnLogin", false},
        {"CaptchaEnabledOnRegister", false},
        {"CaptchaEnabledOnRemind", false},
        {"TwoFactorAuth", false},
        {"FacebookLogin", false}}},
      {"login on in a popup, every flag the fixture holds", ReadBytes(TestDir() / kFixture),
       {{"LoginForm", 1},
        {"NewUserPage", true},
        {"ChangePwdPage", false},
        {"RemindPwdPage", true},
        {"DynamicPermissions", true},
        {"Multilanguage", true},
        {"CaptchaEnabledOnLogin", true},
        {"CaptchaEnabledOnRegister", false},
        {"CaptchaEnabledOnRemind", true},
        {"TwoFactorAuth", true},
        {"FacebookLogin", false}}},
      {"login on, embedded, texts read as the project reads flags",
       BuilderText("<m_bCreateLoginPage>true</m_bCreateLoginPage><m_nLoginForm>2</m_nLoginForm>"
                   "<m_bDynamicPermissions>false</m_bDynamicPermissions>"
                   "<m_bTwoFactorAuth></m_bTwoFactorAuth><m_bFacebookLogin>1</m_bFacebookLogin>"
                   "<m_arrLanguages><v>English</v><v>Russian</v><v>French</v></m_arrLanguages>"),
       {{"LoginForm", 2},
        {"NewUserPage", false},
        {"ChangePwdPage", false},
        {"RemindPwdPage", false},
        {"DynamicPermissions", false},
        {"Multilanguage", true},
        {"CaptchaEnabledOnLogin", false},
        {"CaptchaEnabledOnRegister", false},
        {"CaptchaEnabledOnRemind", false},
        {"TwoFactorAuth", false},
        {"FacebookLogin", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScriptBuilder& builder = Open(c.project);
    CommonPropertyMap map{{u"stale", json("gone")}};
    CommonPropertyMap& returned = builder.GetPropertyValues(map);
    EXPECT_EQ(&returned, &map);
    EXPECT_EQ(ToJson(map), c.expected);
    // The whole-item export says the same, and the push sends it in one call.
    EXPECT_EQ(builder.GetPropertyValues(), c.expected);
    EXPECT_TRUE(provider->calls.empty()) << "the export reads the project only";
    builder.PushPropertyValues();
    ASSERT_EQ(CallNames(), std::vector<std::string>{"setCommonPropsBulk"});
    EXPECT_EQ(provider->calls[0].second["props"], c.expected);
    EXPECT_EQ(Common(), c.expected);
    // The captcha settings get their element when the project had none.
    EXPECT_NE(Element("m_pCaptchaSettings"), "(missing)");
  }
}

TEST_F(DesignerLoginTest, SwitchingTheLoginRecordsWhatTheDesignerNeedsAndRaisesTheChangeOnlyOnAChange) {
  struct Case {
    const char* stored;
    bool on;
    json recorded;
  } cases[] = {
      {"0", true, {{"LoginForm", 1}, {"NewUserPage", true}, {"ChangePwdPage", false}, {"DynamicPermissions", true}}},
      {"1", false, {{"LoginForm", 3}}},
      {"1", true, json::object()},
      {"0", false, json::object()},
  };
  for (const Case& c : cases) {
    for (bool withMap : {true, false}) {
      SCOPED_TRACE(std::string(c.stored) + (c.on ? " -> on" : " -> off") + (withMap ? " with map" : " sent"));
      std::string text = ReadBytes(TestDir() / kFixture);
      text.replace(text.find("<m_bCreateLoginPage>1<"), 22, std::string("<m_bCreateLoginPage>") + c.stored + "<");
      CScriptBuilder& builder = Open(text);
      builder.ClearNotifiedChanges();
      const json before = Common();
      if (withMap) {
        CommonPropertyMap changes{{u"UserNameField", json("kept")}};
        builder.SetCreateLoginPage(c.on, changes);
        json expected = c.recorded;
        expected["UserNameField"] = "kept";
        EXPECT_EQ(ToJson(changes), expected);
        EXPECT_TRUE(provider->calls.empty());
      } else {
        builder.SetCreateLoginPage(c.on);
        if (c.recorded.empty()) {
          EXPECT_TRUE(provider->calls.empty());
        } else {
          ASSERT_EQ(CallNames(), std::vector<std::string>{"setCommonPropsBulk"});
          EXPECT_EQ(provider->calls[0].second["props"], c.recorded);
          json expected = before;
          expected.update(c.recorded);
          EXPECT_EQ(Common(), expected);
        }
      }
      EXPECT_EQ(Element("m_bCreateLoginPage"), c.recorded.empty() ? c.stored : (c.on ? "1" : "0"));
      EXPECT_EQ(builder.HasNotifiedChange(CScriptBuilder::kLoginPageChange), !c.recorded.empty());
    }
  }
}

TEST_F(DesignerLoginTest, EachSettingPairStoresAndRecordsOrSendsOnlyWhatChanged) {
  using Setter = void (*)(CScriptBuilder&, const json&, CommonPropertyMap*);
  struct Case {
    const char* name;  // the common property
    const char* element;
    Setter set;
    json value;
    bool changes;
    const char* stored;  // the element's text afterwards
  } cases[] = {
      {"DynamicPermissions", "m_bDynamicPermissions",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         m ? b.SetDynamicPermissions(v.get<bool>(), *m) : b.SetDynamicPermissions(v.get<bool>());
       },
       false, true, "0"},
      {"DynamicPermissions", "m_bDynamicPermissions",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         m ? b.SetDynamicPermissions(v.get<bool>(), *m) : b.SetDynamicPermissions(v.get<bool>());
       },
       true, false, "1"},
      {"LoginForm", "m_nLoginForm",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         m ? b.SetLoginForm(v.get<int>(), *m) : b.SetLoginForm(v.get<int>());
       },
       2, true, "2"},
      {"LoginForm", "m_nLoginForm",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         m ? b.SetLoginForm(v.get<int>(), *m) : b.SetLoginForm(v.get<int>());
       },
       1, false, "1"},
      {"UserNameField", "m_strUserNameField",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         CString text = FromUtf8String(v.get<std::string>());
         m ? b.SetUserNameField(text, *m) : b.SetUserNameField(text);
       },
       "Login", true, "Login"},  // letter case alone is a change
      {"UserNameField", "m_strUserNameField",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         CString text = FromUtf8String(v.get<std::string>());
         m ? b.SetUserNameField(text, *m) : b.SetUserNameField(text);
       },
       "login", false, "login"},
      {"PasswordField", "m_strPasswordField",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         CString text = FromUtf8String(v.get<std::string>());
         m ? b.SetPasswordField(text, *m) : b.SetPasswordField(text);
       },
       "pass wörd", true, "pass wörd"},
      {"PasswordField", "m_strPasswordField",
       [](CScriptBuilder& b, const json& v, CommonPropertyMap* m) {
         CString text = FromUtf8String(v.get<std::string>());
         m ? b.SetPasswordField(text, *m) : b.SetPasswordField(text);
       },
       "secret", false, "secret"},
  };
  for (const Case& c : cases) {
    for (bool withMap : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + " = " + c.value.dump() + (withMap ? " with map" : " sent"));
      CScriptBuilder& builder = Open();
      const std::string savedText = document->GetXmlText();
      CommonPropertyMap changes;
      c.set(builder, c.value, withMap ? &changes : nullptr);
      EXPECT_EQ(Element(c.element), c.stored);
      if (!c.changes) {
        EXPECT_EQ(document->GetXmlText(), savedText) << "an equal value leaves the project as it was";
      }
      if (withMap) {
        EXPECT_EQ(ToJson(changes), (c.changes ? json{{c.name, c.value}} : json::object()));
        EXPECT_TRUE(provider->calls.empty());
        continue;
      }
      if (!c.changes) {
        EXPECT_TRUE(provider->calls.empty());
        continue;
      }
      ASSERT_EQ(CallNames(), std::vector<std::string>{"setCommonProp"});
      EXPECT_EQ(provider->calls[0].second, (json{{"table", "<global>"}, {"prop", c.name}, {"value", c.value}}));
      EXPECT_EQ(Common().value(c.name, json()), c.value);
    }
  }
}

TEST_F(DesignerLoginTest, TheDesignersSwitchesAreWrittenAsPlainElementsWithoutTheChangeHook) {
  using Setter = void (CScriptBuilder::*)(bool, CommonPropertyMap&);
  using PlainSetter = void (CScriptBuilder::*)(bool);
  struct Case {
    const char* name;
    const char* element;
    Setter withMap;
    PlainSetter plain;
  } cases[] = {
      {"TwoFactorAuth", "m_bTwoFactorAuth", &CScriptBuilder::SetTwoFactorAuth, &CScriptBuilder::SetTwoFactorAuth},
      {"FacebookLogin", "m_bFacebookLogin", &CScriptBuilder::SetFacebookLogin, &CScriptBuilder::SetFacebookLogin},
      {"GoogleLogin", "m_bGoogleLogin", &CScriptBuilder::SetGoogleLogin, &CScriptBuilder::SetGoogleLogin},
  };
  for (const Case& c : cases) {
    for (bool missing : {false, true}) {
      for (bool on : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off") + (missing ? ", element missing" : ""));
        std::string text = ReadBytes(TestDir() / kFixture);
        if (missing) {
          const std::string open = std::string("<") + c.element + ">";
          const size_t from = text.find(open);
          const size_t to = text.find(std::string("</") + c.element + ">");
          text.erase(from, to + open.size() + 1 - from);
        }
        Open(text);
        // A second view of the opened project's element, to see the hook.
        NotingBuilder builder(testitems::At(*document, "project"), workspace.get());
        builder.hooked.clear();
        // The same value as stored is still written and recorded.
        CommonPropertyMap changes;
        (builder.*c.withMap)(on, changes);
        EXPECT_EQ(ToJson(changes), (json{{c.name, on}}));
        EXPECT_EQ(Element(c.element), on ? "1" : "0");
        (builder.*c.plain)(!on);
        EXPECT_EQ(Element(c.element), on ? "0" : "1");
        EXPECT_TRUE(provider->calls.empty()) << "the designer is told by the caller, with the map";
        EXPECT_TRUE(builder.hooked.empty());
      }
    }
  }
}

TEST_F(DesignerLoginTest, TheReadersCountOnlyABooleanAnswer) {
  struct Case {
    json value;  // null: the designer holds nothing
    bool expected;
  } cases[] = {{true, true}, {false, false}, {1, false}, {"true", false}, {nullptr, false}};
  using Reader = bool (CScriptBuilder::*)();
  const std::pair<const char*, Reader> readers[] = {{"TwoFactorAuth", &CScriptBuilder::GetTwoFactorAuth},
                                                    {"FacebookLogin", &CScriptBuilder::GetFacebookLogin},
                                                    {"GoogleLogin", &CScriptBuilder::GetGoogleLogin}};
  for (const auto& [name, read] : readers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " = " + c.value.dump());
      CScriptBuilder& builder = Open();
      if (!c.value.is_null()) global->setCommonProp(FromUtf8String(name), c.value);
      provider->calls.clear();
      EXPECT_EQ((builder.*read)(), c.expected);
      ASSERT_EQ(CallNames(), std::vector<std::string>{"getCommonProp"});
      EXPECT_EQ(provider->calls[0].second, (json{{"table", "<global>"}, {"prop", name}}));
    }
  }
}

TEST_F(DesignerLoginTest, ValuesByNameGoToTheDesignerExceptTheLanguageSwitch) {
  CScriptBuilder& builder = Open();
  builder.SetStringValue(u"PasswordField", u"pwd");
  builder.SetIntValue(u"LoginForm", 2);
  EXPECT_EQ(builder.GetStringValue(u"PasswordField", u"none"), CString(u"pwd"));
  EXPECT_EQ(builder.GetIntValue(u"LoginForm", 0), 2);
  EXPECT_EQ(builder.GetStringValue(u"UserNameField", u"none"), CString(u"none"));
  builder.SetExtraValues({{"GoogleLogin", true}});
  EXPECT_EQ(builder.GetExtraValues(), (json{{"PasswordField", "pwd"}, {"LoginForm", 2}, {"GoogleLogin", true}}));
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"setCommonProp", "setCommonProp", "getCommonProp", "getCommonProp",
                                                   "getCommonProp", "setCommonPropsBulk", "getCommonPropsBulk"}));
  EXPECT_FALSE(provider->calls.back().second.contains("props")) << "every common property is asked for";
  EXPECT_EQ(Element("m_strPasswordField"), "secret") << "the project keeps its own setting";

  // The language switch is the project's: read from its list, sent on.
  provider->calls.clear();
  EXPECT_TRUE(builder.GetBoolValue(CScriptBuilder::kMultilanguage, false));
  EXPECT_TRUE(provider->calls.empty());
  builder.SetBoolValue(CScriptBuilder::kMultilanguage, false);
  EXPECT_FALSE(builder.IsMultilanguage());
  EXPECT_EQ(Common().value("Multilanguage", json()), json(false));
  builder.SetPropertyValue(CScriptBuilder::kMultilanguage, "yes");
  EXPECT_FALSE(builder.IsMultilanguage());
  EXPECT_EQ(Common().value("Multilanguage", json()), json(false)) << "only a flag is taken";
}

TEST_F(DesignerLoginTest, TheBuildPreparationTakesTheDesignersSwitchesAndStampsTheBuild) {
  struct Case {
    json twoFactor;  // null: the designer holds nothing
    json facebook;
    json google;
    const char* expected[3];
  } cases[] = {
      {1, true, false, {"1", "1", "0"}},
      {"1", 0, 7, {"0", "0", "1"}},
      {nullptr, nullptr, nullptr, {"0", "0", "0"}},
      {false, json::array({true}), true, {"0", "0", "1"}},
  };
  const char* const names[] = {"TwoFactorAuth", "FacebookLogin", "GoogleLogin"};
  const char* const elements[] = {"m_bTwoFactorAuth", "m_bFacebookLogin", "m_bGoogleLogin"};
  for (const Case& c : cases) {
    SCOPED_TRACE(json::array({c.twoFactor, c.facebook, c.google}).dump());
    CScriptBuilder& builder = Open();
    const json values[] = {c.twoFactor, c.facebook, c.google};
    for (int i = 0; i < 3; ++i) {
      if (!values[i].is_null()) global->setCommonProp(FromUtf8String(names[i]), values[i]);
    }
    const json welcome = {{{"type", "link"}, {"page", "users_list"}}};
    global->setWelcomeItems(welcome);
    provider->calls.clear();
    builder.ClearNotifiedChanges();

    builder.PrepareDesignerSettingsForBuild([&] { provider->Mark("landing page"); });

    EXPECT_EQ(CallNames(), (std::vector<std::string>{"getWelcomeItems", "landing page", "getCommonPropsBulk"}));
    EXPECT_EQ(provider->calls.back().second,
              (json{{"table", "<global>"}, {"props", {"TwoFactorAuth", "FacebookLogin", "GoogleLogin"}}}));
    for (int i = 0; i < 3; ++i) { EXPECT_EQ(Element(elements[i]), c.expected[i]) << elements[i]; }
    EXPECT_EQ(Element("m_nBrenikBuild"), std::to_string(kProgramBuild));
    EXPECT_EQ(Element("m_nBrenikBuild"), "33793");
    for (int kind = 0; kind < 8; ++kind) { EXPECT_FALSE(builder.HasNotifiedChange(kind)) << kind; }
    EXPECT_EQ(builder.GetWelcomeItems(), welcome);
    builder.ClearWelcomeItems();
    EXPECT_EQ(builder.GetWelcomeItems(), json::array());
  }
}

TEST_F(DesignerLoginTest, WelcomeItemsThatAreNoArrayAreKeptAsAnEmptyOne) {
  CScriptBuilder& builder = Open();
  for (const json& answer : {json{{"type", "link"}}, json("items"), json()}) {
    SCOPED_TRACE(answer.dump());
    provider->replaced["getWelcomeItems"] = answer;
    builder.CacheWelcomeItems();
    EXPECT_EQ(builder.GetWelcomeItems(), json::array());
  }
  builder.SetBrenikBuild(-12);
  EXPECT_EQ(Element("m_nBrenikBuild"), "-12");
}

TEST(DesignerLoginWithoutDesignerTest, TheSettersStillStoreWhenNoDesignerAnswers) {
  auto document = testitems::LoadDocument(ReadBytes(TestDir() / kFixture));
  NotingBuilder builder(testitems::At(*document, "project"), nullptr);
  builder.SetCreateLoginPage(false);
  builder.SetLoginForm(2);
  builder.SetUserNameField(u"email");
  builder.SetDynamicPermissions(false);
  EXPECT_FALSE(builder.GetCreateLoginPage());
  EXPECT_EQ(builder.GetLoginForm(), 2);
  EXPECT_EQ(builder.Get_m_strUserNameField(), CString(u"email"));
  EXPECT_FALSE(builder.GetDynamicPermissions());
  EXPECT_FALSE(builder.GetTwoFactorAuth());
  EXPECT_EQ(builder.GetExtraValues(), json::object());
  EXPECT_EQ(builder.hooked, (std::vector<std::string>{"m_bCreateLoginPage", "m_nLoginForm", "m_strUserNameField",
                                                      "m_bDynamicPermissions"}));
  builder.hooked.clear();
  builder.PrepareDesignerSettingsForBuild({});
  EXPECT_TRUE(builder.hooked.empty()) << "the preparation's elements are written past the hook";
  EXPECT_STREQ(testitems::At(*document, "project/m_bTwoFactorAuth").child_value(), "0");
  EXPECT_STREQ(testitems::At(*document, "project/m_nBrenikBuild").child_value(), "33793");
}

}  // namespace
