// What the table tests install: the program's page designer store for the
// tables' and fields' values, and database connections that describe tables
// from a fixed list; both for one test's lifetime. And a walk that builds
// every item of every declared list below an element.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "project/WIStorage.h"
#include "project/items/BuilderStorage.h"
#include "project/Workspace.h"
#include "project/tables/DatabaseStructure.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace tabletest {

// The page designer's data of every table, kept by the program's own
// designer store (installed as the provider of every project for the test's
// lifetime): "table" holds the table's own properties, "fields" one object
// per field name.
class MemoryDesignerStore {
 public:
  DesignerDataStore store;

  // Everything the designer holds, one member per table.
  nlohmann::json Data() const {
    nlohmann::json all = nlohmann::json::object();
    for (const std::string& name : store.GetTableNames()) all[name] = store.GetTableData(name);
    return all;
  }
  void SetFieldProp(const CString& table, const CString& field, const char* prop, const nlohmann::json& value) {
    store.Handle("setFieldProp",
                 {{"table", ToUtf8String(table)}, {"field", ToUtf8String(field)}, {"prop", prop}, {"value", value}});
  }
  // Reads add nothing: a missing table or field reads as an empty object.
  nlohmann::json Peek(const CString& table, const char* part, const CString& name = CString()) const {
    nlohmann::json t = store.GetTableData(ToUtf8String(table));
    if (!t.is_object()) return nlohmann::json::object();
    auto p = t.find(part);
    if (p == t.end()) return nlohmann::json::object();
    if (name.IsEmpty()) return *p;
    auto f = p->find(ToUtf8String(name));
    return f == p->end() ? nlohmann::json::object() : *f;
  }
};

// Installs the designer store for the test's lifetime.
class ScopedMemoryDesigner {
 public:
  ScopedMemoryDesigner() : store(std::make_shared<MemoryDesignerStore>()) {
    WIStorage::SetWizardProvider(&store->store);
  }
  ~ScopedMemoryDesigner() { WIStorage::SetWizardProvider(nullptr); }
  ScopedMemoryDesigner(const ScopedMemoryDesigner&) = delete;
  ScopedMemoryDesigner& operator=(const ScopedMemoryDesigner&) = delete;
  std::shared_ptr<MemoryDesignerStore> store;
};

// A connection that knows a few tables and its database kind.
class MemoryDatabase : public project::IDatabaseInfo {
 public:
  std::map<CString, DBTableInfo> tables;
  int databaseType = 0;
  int reads = 0;

  // The tables model asks only for structures and the kind.
  CString GetConnectionString() const override { return CString(); }
  CString GetLeftQuote() const override { return u"`"; }
  CString GetRightQuote() const override { return u"`"; }
  CString ResolveTableName(const CString& name) override { return name; }
  CString TranslateSqlFunction(const CString& name, const std::vector<CString>&) override { return name; }
  CString GetDatabaseFilePath() const override { return CString(); }
  void ExportSchema(pugi::xml_node, const std::vector<CString>*) override {}

  bool ReadTableStructure(const CString& table, DBTableInfo& out) override {
    ++reads;
    auto it = tables.find(table);
    if (it == tables.end()) return false;
    out = it->second;
    return true;
  }
  int GetDatabaseType() override { return databaseType; }
};

// Installs connections by id for the test's lifetime.
class ScopedConnections {
 public:
  ScopedConnections() {
    auto kept = connections;
    project::SetConnectionFinder([kept](project::IWorkspace*, const CString& id) -> std::shared_ptr<project::IDatabaseInfo> {
      auto it = kept->find(id);
      return it == kept->end() ? nullptr : it->second;
    });
  }
  ~ScopedConnections() { project::SetConnectionFinder(nullptr); }
  std::shared_ptr<MemoryDatabase> Add(const CString& id) {
    auto database = std::make_shared<MemoryDatabase>();
    (*connections)[id] = database;
    return database;
  }

 private:
  std::shared_ptr<std::map<CString, std::shared_ptr<MemoryDatabase>>> connections =
      std::make_shared<std::map<CString, std::shared_ptr<MemoryDatabase>>>();
};


// A new field at the end of the table's list, filled with its declared
// defaults, then named and typed.
inline CField AddField(TableInfo& table, const CString& name, int type, const CString& column = u"",
                       bool autoInc = false) {
  CField field(table.GetFields().Add().GetNode(), table.GetIWorkspace());
  field.SetKeyString(CField::Key::m_strName, name);
  field.SetDataType(type);
  field.SetString(CField::Key::m_strTable, column);
  field.SetBool(CField::Key::m_bAutoInc, autoInc);
  return field;
}

inline std::string FixtureText(const char* name) {
  return testing_support::ReadBytes(testing_support::TestDir() / "project/tables/fixtures" / name);
}

// A test over one fixture project loaded into a workspace, with its tables
// found by name.
class FixtureProjectTest : public ::testing::Test {
 protected:
  void LoadFixture(const char* name) {
    document = testitems::LoadDocument(FixtureText(name));
    workspace.BuildObjectTree(document, false, false);
  }
  TableInfo Table(const char16_t* name) {
    auto it = workspace.GetTables()->GetTables().Find(name);
    EXPECT_TRUE(it.IsValid()) << ToUtf8String(CString(name));
    return TableInfo(it.GetNode(), &workspace);
  }

  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
};

}  // namespace tabletest
