// The proxy's change notifications and business-template calls: what each
// sends to the designer, and what it makes of the reply.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/designer/WI.h"

namespace {

using json = nlohmann::json;

// Answers every awaited call with a set reply and keeps what was sent.
class ScriptedProvider : public WizardInterfaceProvider {
 public:
  void SetWorkspace(project::IWorkspace*) override {}
  json Call(const std::string& name, const json& args) override { return CallAndWait(name, args); }
  json CallAsync(const std::string& name, const json& args, Callback) override { return CallAndWait(name, args); }
  json CallAndWait(const std::string& name, const json& args) override {
    sent.push_back({name, args});
    return reply;
  }
  json CloseProject(const json&) override { return true; }
  json OpenProject(const json&) override { return true; }
  json ReloadDesigner(const json&) override { return true; }
  json CopyPagesDb(const json&) override { return false; }

  struct Sent {
    std::string method;
    json args;
  };
  std::vector<Sent> sent;
  json reply = true;
};

TEST(WINotificationTest, EachCallSendsItsMembersAndTheProxysTable) {
  struct Case {
    const char* what;
    std::function<void(WI&)> call;
    const char* method;
    json args;  // besides "table"
  } cases[] = {
      {"free", [](WI& wi) { wi.free(); }, "free", json::object()},
      {"freeAll", [](WI& wi) { wi.freeAll(); }, "freeAll", json::object()},
      {"flush", [](WI& wi) { wi.flush(); }, "flush", json::object()},
      {"flushAll", [](WI& wi) { wi.flushAll(); }, "flushAll", json::object()},
      {"refreshAllLabels", [](WI& wi) { wi.refreshAllLabels(); }, "refreshAllLabels", json::object()},
      {"refreshTableLabels", [](WI& wi) { wi.refreshTableLabels(); }, "refreshTableLabels", json::object()},
      {"refreshCommonData", [](WI& wi) { wi.refreshCommonData(); }, "refreshCommonData", json::object()},
      {"refreshTableInfo", [](WI& wi) { wi.refresh(true, false); }, "refreshTableInfo",
       {{"refreshLabels", true}, {"refreshFields", false}}},
      {"removeTables", [](WI& wi) { wi.removeTables({u"b", u"a"}); }, "removeTables", {{"tables", {"b", "a"}}}},
      {"deleteTables with none", [](WI& wi) { wi.deleteTables({}, true); }, "deleteTables",
       {{"tables", json::array()}, {"deleteUnremoved", true}}},
      {"restoreTables", [](WI& wi) { wi.restoreTables({u"a"}); }, "restoreTables", {{"tables", {"a"}}}},
      {"copyTable", [](WI& wi) { wi.copyTable(u"Zeilen 2"); }, "copyTable", {{"newtable", "Zeilen 2"}}},
      {"renameTable", [](WI& wi) { wi.renameTable(u"Bestellungen", true); }, "renameTable",
       {{"newtable", "Bestellungen"}, {"deleted", true}}},
      {"renameChartItemTable", [](WI& wi) { wi.renameChartItemTable(u"sales", u"sales chart"); },
       "renameChartItemTable", {{"oldname", "sales"}, {"newname", "sales chart"}}},
      {"addDetailsTable", [](WI& wi) { wi.addDetailsTable(u"lines"); }, "addDetailsTable", {{"detailsTable", "lines"}}},
      {"addMasterTable", [](WI& wi) { wi.addMasterTable(u"customers"); }, "addMasterTable",
       {{"masterTable", "customers"}}},
      {"removeDetailsTable", [](WI& wi) { wi.removeDetailsTable(u"lines"); }, "removeDetailsTable",
       {{"detailsTable", "lines"}}},
      {"removeMasterTable", [](WI& wi) { wi.removeMasterTable(u"customers"); }, "removeMasterTable",
       {{"masterTable", "customers"}}},
      {"renameDetailsTable", [](WI& wi) { wi.renameDetailsTable(u"lines", u"order lines"); }, "renameDetailsTable",
       {{"oldDetailsTable", "lines"}, {"newDetailsTable", "order lines"}}},
      {"renameMasterTable", [](WI& wi) { wi.renameMasterTable(u"customers", u"clients"); }, "renameMasterTable",
       {{"oldMasterTable", "customers"}, {"newMasterTable", "clients"}}},
      {"addMenuTable", [](WI& wi) { wi.addMenuTable(u"Straße"); }, "addMenuTable", {{"menutable", "Straße"}}},
      {"removeMenuTable", [](WI& wi) { wi.removeMenuTable(u"lines"); }, "removeMenuTable", {{"menutable", "lines"}}},
      {"renameMenuTable", [](WI& wi) { wi.renameMenuTable(u"lines", u"order lines"); }, "renameMenuTable",
       {{"oldname", "lines"}, {"newname", "order lines"}}},
      {"renameMenus", [](WI& wi) { wi.renameMenus({{"main", "top"}, {"side", "side"}, {"foot", "bottom"}}); },
       "renameMenus", {{"main", "top"}, {"foot", "bottom"}}},
      {"addTemplateMenu", [](WI& wi) { wi.addTemplateMenu(u"crm"); }, "addTemplateMenu", {{"bt", "crm"}}},
      {"disableTemplateMenu", [](WI& wi) { wi.disableTemplateMenu(u"crm"); }, "disableTemplateMenu", {{"bt", "crm"}}},
  };
  for (const Case& c : cases) {
    for (const char16_t* table : {u"orders", u"<global>"}) {
      ScriptedProvider provider;
      WI wi(table, &provider, nullptr);
      c.call(wi);
      ASSERT_EQ(provider.sent.size(), 1u) << c.what;
      EXPECT_EQ(provider.sent[0].method, c.method) << c.what;
      json expected = c.args;
      expected["table"] = ToJsonText(table);
      EXPECT_EQ(provider.sent[0].args, expected) << c.what;
    }
  }
}

TEST(WINotificationTest, RenamingMenusSendsNothingWhenNoNameChanged) {
  const json unchanged[] = {json::object(), json{{"main", "main"}}, json{{"main", "main"}, {"side", "side"}},
                            json::array({"main"}), json(nullptr)};
  for (const json& renamed : unchanged) {
    ScriptedProvider provider;
    WI wi(u"<global>", &provider, nullptr);
    wi.renameMenus(renamed);
    EXPECT_TRUE(provider.sent.empty()) << renamed.dump();
  }
}

// The pages of a project made from a business template must come back as an
// object; any other reply is an error the caller sees, never an empty result.
TEST(WINotificationTest, PreparingPagesForABusinessTemplateNeedsAnObject) {
  ScriptedProvider provider;
  WI wi(u"<global>", &provider, nullptr);
  provider.reply = {{"pages", {{"list", {"list"}}}}};
  EXPECT_EQ(wi.preparePagesForBT({{"btname", "crm"}}), provider.reply);
  EXPECT_EQ(provider.sent.back().method, "preparePagesForBT");
  EXPECT_EQ(provider.sent.back().args, (json{{"btname", "crm"}, {"table", "<global>"}}));

  for (const json& reply : {json(false), json(nullptr), json::array(), json("{}")}) {
    provider.reply = reply;
    EXPECT_THROW(wi.preparePagesForBT({{"btname", "crm"}}), json::type_error) << reply.dump();
  }
  // A detached proxy reaches no designer: there are no pages to go on with.
  wi.Detach();
  EXPECT_THROW(wi.preparePagesForBT({{"btname", "crm"}}), json::type_error);
}

// Building a page carries the exporters' objects as they are; what they give
// for a project without menus, formats or page templates is sent as such.
TEST(WIBuildTest, APageBuildCarriesTheCallersDataUnchanged) {
  ScriptedProvider provider;
  WI wi(u"<global>", &provider, nullptr);
  WI::PageBuildData defaults;
  wi.buildPage(project::PageDescriptor(u"", 2, u"", u"login"), false, defaults);
  ASSERT_EQ(provider.sent.size(), 1u);
  EXPECT_EQ(provider.sent[0].args, (json{{"table", "<global>"},
                                         {"preview", false},
                                         {"page", "login"},
                                         {"id", "login"},
                                         {"style", {{"theme", ""}, {"size", ""}}},
                                         {"fieldsFormat", json::object()},
                                         {"menus", json::object()},
                                         {"pageTemplates", json::object()},
                                         {"captchaType", 0}}));
}

}  // namespace
