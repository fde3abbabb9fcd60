// The parameters of a query table's SQL: stored values, the input dialog the
// shell installs, the wizard's current table, and what the pattern takes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"

namespace {

constexpr char kProject[] = R"(<?xml version="1.0"?>
<project app="Quarnelle" version="10.3" build="33793">
	<tables>
		<v>
			<m_strDataSourceTable>orders</m_strDataSourceTable>
			<m_nType>1</m_nType>
			<m_queryContext>
				<v>
					<m_strKey>:session.OwnerID</m_strKey>
					<m_strValue>7</m_strValue>
				</v>
			</m_queryContext>
		</v>
		<v>
			<m_strDataSourceTable>customers</m_strDataSourceTable>
			<m_nType>1</m_nType>
		</v>
	</tables>
</project>
)";

// One question the dialog was asked.
struct Asked {
  CString title;
  CString label;
  CString text;
};

class SqlParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = testitems::LoadDocument(kProject);
    workspace.BuildObjectTree(document, false, false);
    orders = std::make_unique<TableInfo>(Table(u"orders"));
    customers = std::make_unique<TableInfo>(Table(u"customers"));
  }
  void TearDown() override { SetSqlParameterHooks(nullptr, nullptr); }

  TableInfo Table(const char16_t* name) {
    auto it = workspace.GetTables()->GetTables().Find(name);
    EXPECT_TRUE(it.IsValid());
    return TableInfo(it.GetNode(), &workspace);
  }
  // A dialog that confirms with the next answer while answers are left, and
  // is cancelled after them.
  void InstallDialog(std::vector<CString> answers, TableInfo* current = nullptr) {
    auto remaining = std::make_shared<std::vector<CString>>(std::move(answers));
    SetSqlParameterHooks([current] { return current; },
                         [this, remaining](const CString& title, const CString& label, CString& text) {
                           asked.push_back({title, label, text});
                           if (remaining->empty()) return false;
                           text = remaining->front();
                           remaining->erase(remaining->begin());
                           return true;
                         });
  }

  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
  std::unique_ptr<TableInfo> orders;
  std::unique_ptr<TableInfo> customers;
  std::vector<Asked> asked;
};

TEST_F(SqlParametersTest, AWordAndABracedNameAreBothAskedAndReplaced) {
  InstallDialog({u"12", u"Main Street"});
  EXPECT_EQ(ReplaceSqlParameters(u"select * from t where id = :id and street = ':{street name}'", customers.get(), true),
            CString(u"select * from t where id = 12 and street = 'Main Street'"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, CString(u"Enter expression value"));
  EXPECT_EQ(asked[0].label, CString(u":id"));
  EXPECT_EQ(asked[0].text, CString(u"0")) << "the dialog starts with 0";
  EXPECT_EQ(asked[1].label, CString(u":{street name}"));
  // The confirmed answers are the table's from now on.
  EXPECT_EQ(customers->GetParameterValue(u":id"), CString(u"12"));
  EXPECT_EQ(customers->GetParameterValue(u":{street name}"), CString(u"Main Street"));
  EXPECT_FALSE(orders->HasParameterValue(u":id")) << "stored with the table asked for only";
}

TEST_F(SqlParametersTest, WithoutAskingAnUnstoredParameterIsZeroAndNothingIsStored) {
  InstallDialog({u"12"});
  EXPECT_EQ(ReplaceSqlParameters(u"where a = :a and b = :{b c}", customers.get(), false),
            CString(u"where a = 0 and b = 0"));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(customers->HasParameterValue(u":a"));
}

TEST_F(SqlParametersTest, AStoredValueIsUsedWithoutAsking) {
  InstallDialog({u"99"});
  EXPECT_EQ(ReplaceSqlParameters(u"where owner = ':session.OwnerID'", orders.get(), true),
            CString(u"where owner = '7'"));
  EXPECT_TRUE(asked.empty());
}

TEST_F(SqlParametersTest, ACancelledDialogGivesZeroAndStoresNothing) {
  InstallDialog({});
  EXPECT_EQ(GetSqlParameterValue(u":x", customers.get(), true), CString(u"0"));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(customers->HasParameterValue(u":x"));
  // Headless, with nothing installed, nobody confirms.
  SetSqlParameterHooks(nullptr, nullptr);
  EXPECT_EQ(GetSqlParameterValue(u":x", customers.get(), true), CString(u"0"));
}

TEST_F(SqlParametersTest, AParameterFoundTwiceIsAskedOnceWhenTheFirstAnswerIsStored) {
  InstallDialog({u"5", u"6"});
  EXPECT_EQ(ReplaceSqlParameters(u":n + :n", customers.get(), true), CString(u"5 + 5"));
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SqlParametersTest, WithoutATableEachFindingIsAskedAndTheLastAnswerServesAll) {
  // Without a table nothing is stored: each finding asks, the last answer wins.
  InstallDialog({u"5", u"6"});
  EXPECT_EQ(ReplaceSqlParameters(u":n + :n", nullptr, true), CString(u"6 + 6"));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SqlParametersTest, ANullTableIsTheWizardsCurrentTable) {
  InstallDialog({u"41"}, orders.get());
  EXPECT_EQ(GetSqlParameterValue(u":session.OwnerID", nullptr, true), CString(u"7"));
  EXPECT_EQ(GetSqlParameterValue(u":fresh", nullptr, true), CString(u"41"));
  EXPECT_EQ(orders->GetParameterValue(u":fresh"), CString(u"41")) << "stored in the current table";
}

TEST_F(SqlParametersTest, WhatThePatternTakes) {
  // Every parameter stored as "[" + its text + "]" shows where it was found.
  struct Case {
    const char16_t* sql;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"a = :p", u"a = [:p]"},
      {u"a = :P_1.x", u"a = [:P_1.x]"},                           // letters, digits, "_" and "."
      {u"a = :p, b = :q)", u"a = [:p], b = [:q])"},                // stops at what is not a word
      {u"a = :{two words}", u"a = [:{two words}]"},
      {u"a = :{unclosed", u"a = :{unclosed"},                      // no closing brace: no parameter
      {u"a = :{bad-name}", u"a = :{bad-name}"},                    // "-" is not in a braced name
      {u"a = :{}", u"a = :{}"},
      {u"x::int + :p", u"x::int + [:p]"},                          // a cast is not a parameter
      {u"x::{t} + :p", u"x::{t} + [:p]"},
      {u"a = : p", u"a = : p"},                                    // a lone colon
      {u"a = :caf\u00e9", u"a = [:caf\u00e9]"},                    // letters beyond ASCII
      {u"t = '12:30'", u"t = '12[:30]'"},                          // inside quotes too
      {u"a = :id and b = :idx", u"a = [:id] and b = [:idx]"},      // one beginning another
      {u"", u""},
  };
  for (const Case& c : cases) {
    CString sql(c.sql);
    for (CString p : {u":p", u":P_1.x", u":q", u":{two words}", u":caf\u00e9", u":30", u":id", u":idx"}) {
      customers->SetParameterValue(p, u"[" + p + u"]");
    }
    EXPECT_EQ(ReplaceSqlParameters(sql, customers.get(), false), CString(c.expected)) << ToUtf8String(sql);
  }
}

TEST_F(SqlParametersTest, AValueThatLooksLikeAParameterIsNotReplacedAgain) {
  customers->SetParameterValue(u":a", u":b");
  customers->SetParameterValue(u":b", u"2");
  EXPECT_EQ(ReplaceSqlParameters(u":a, :b", customers.get(), false), CString(u":b, 2"));
}

}  // namespace
