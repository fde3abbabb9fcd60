// A project for the free-form tests: tables with their free-form settings in
// memory, the free-form folders in a real folder and a real SQLite page store.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "pages/FreeformProject.h"
#include "pages/SqliteSubVersionStore.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace freeform_test {

struct Info : IFreeformInfo {
  explicit Info(CString key) : page(std::move(key)) {}
  CString GetPage() const override { return page; }
  bool GetFreeformUsed() const override { return used; }
  void SetFreeformUsed(bool value) override { used = value; }
  int GetWidth() const override { return width; }
  void SetWidth(int value) override { width = value; }
  int GetHeight() const override { return height; }
  void SetHeight(int value) override { height = value; }
  unsigned GetOrigCrc() const override { return crc; }
  void SetOrigCrc(unsigned value) override { crc = value; }

  CString page;
  bool used = false;
  int width = 0;
  int height = 0;
  unsigned crc = 0;
};

struct Table : IFreeformTable {
  explicit Table(CString name) : name(std::move(name)) {}
  CString GetDataSourceTable() const override { return name; }
  IFreeformInfo* FindFreeformInfo(const CString& key) override {
    auto it = items.find(key);
    return it == items.end() ? nullptr : it->second.get();
  }
  IFreeformInfo* AddFreeformInfo(const CString& key) override {
    auto& item = items[key];
    item = std::make_unique<Info>(key);
    return item.get();
  }
  void EraseFreeformInfo(const CString& key) override { items.erase(key); }
  void ClearFreeformInfos() override { items.clear(); }
  Info* Item(const CString& key) { return static_cast<Info*>(FindFreeformInfo(key)); }

  CString name;
  std::map<CString, std::unique_ptr<Info>> items;
};

class Project : public IFreeformProject {
 public:
  Project() {
    std::filesystem::create_directories(m_dir.path() / "subversion");
    m_store.Open(Program(m_dir.path() / "subversion" / "PAGES.sqlite"));
    m_tables.push_back(std::make_unique<Table>(u"customers"));
    m_tables.push_back(std::make_unique<Table>(u"users"));
  }

  static CString Program(const std::filesystem::path& p) { return platform::NativeToProgramPath(p.string()); }

  IFreeformTable* FindTable(const CString& name) override {
    for (auto& t : m_tables) {
      if (t->name == name) return t.get();
    }
    return nullptr;
  }
  IFreeformTable* GetLoginTable() override { return FindTable(u"users"); }
  std::vector<IFreeformTable*> GetTables() override {
    std::vector<IFreeformTable*> out;
    for (auto& t : m_tables) out.push_back(t.get());
    return out;
  }
  AbsolutePath GetFreeformFolder(bool mobile) override { return AbsolutePath(Program(FreeformFolder(mobile))); }
  FreeformPage DescribePage(int pageType, const CString& tableName) override {
    static const std::map<int, const char16_t*> keys = {{3, u"register"}, {9, u"add"},   {10, u"edit"},
                                                        {11, u"list"},    {12, u"view"}, {17, u"print"}};
    FreeformPage page;
    page.type = pageType;
    page.tableName = tableName;
    auto it = keys.find(pageType);
    page.pageName = it == keys.end() ? CString(u"page") : CString(it->second);
    page.templateFileName = tableName + u"_" + page.pageName + u".htm";
    return page;
  }
  ISubVersionStore* GetSubVersionStore() override { return &m_store; }

  std::filesystem::path FreeformFolder(bool mobile) const {
    auto folder = m_dir.path() / "visual" / "ff";
    return mobile ? folder / "mobile" : folder;
  }
  Table* GetTable(const CString& name) { return static_cast<Table*>(FindTable(name)); }
  SqliteSubVersionStore& Store() { return m_store; }
  const std::filesystem::path& Folder() const { return m_dir.path(); }

 private:
  testing_support::TempDir m_dir;
  SqliteSubVersionStore m_store;
  std::vector<std::unique_ptr<Table>> m_tables;
};

}  // namespace freeform_test
