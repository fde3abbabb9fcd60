// Loading a generated project of 200 tables with 30 fields each (every table
// and field element holding all its declared settings, each field an edit
// and a view format) into a workspace and reading every setting of every
// table and field once, through the real table and field items.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"

namespace {

constexpr int kTables = 200;
constexpr int kFields = 30;

// Built once through the items themselves, so that every element holds what
// a new table or field gets.
const std::string& ProjectText() {
  static const std::string text = [] {
    auto document = std::make_shared<project::ProjectDocument>();
    document->LoadText("<project><m_strDefaultConnID>conn1</m_strDefaultConnID><tables /></project>");
    project::Workspace workspace;
    workspace.BuildObjectTree(document, false, true);
    auto tables = workspace.GetTables()->GetTables();
    for (int t = 0; t < kTables; ++t) {
      TableInfo table(tables.Add().GetNode(), &workspace);
      table.SetDataSourceTable(FormatString(u"table%d", t));
      table.SetSQL(FormatString(u"select * from table%d", t));
      table.SetDefaultPageSizes();
      auto fields = table.GetFields();
      for (int f = 0; f < kFields; ++f) {
        CField field(fields.Add().GetNode(), &workspace);
        field.SetKeyString(CField::Key::m_strName, FormatString(u"field%d", f));
        field.SetDataType(f % 2 ? 200 : 3);
        field.GetEditFormats().Add().Get()->SetKeyString(CEditFormatObj::Key::m_page, u"edit");
        field.GetViewFormats().Add().Get()->SetKeyString(CListFormatObj::Key::m_page, u"view");
      }
    }
    return document->GetXmlText();
  }();
  return text;
}

// Every declared setting of every table and field read once, lists and
// sub-items opened; the number of characters read.
size_t ReadEverything(project::Workspace& workspace) {
  size_t characters = 0;
  auto tables = workspace.GetTables()->GetTables();
  for (auto table = tables.Begin(); table.IsValid(); table.Next()) {
    TableInfo* t = table.Get();
    for (const PropertyDescriptor& d : GetRegisteredProperties(TableInfo::kClassTag)) {
      characters += static_cast<size_t>(t->GetString(d.name).GetLength());
    }
    auto fields = t->GetFields();
    for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
      CField* f = field.Get();
      for (const PropertyDescriptor& d : GetRegisteredProperties(CField::kClassTag)) {
        characters += static_cast<size_t>(f->GetString(d.name).GetLength());
      }
      characters += static_cast<size_t>(f->GetEditFormats().Find(u"edit").Get()->GetEditFormat().GetLength());
      characters += static_cast<size_t>(f->GetViewFormats().Find(u"view").Get()->GetViewFormat().GetLength());
    }
  }
  return characters;
}

void BM_LoadTablesAndReadEverySetting(benchmark::State& state) {
  const std::string& text = ProjectText();
  size_t characters = 0;
  for (auto _ : state) {
    auto document = std::make_shared<project::ProjectDocument>();
    document->LoadText(text);
    project::Workspace workspace;
    workspace.BuildObjectTree(document, false, false);
    characters = ReadEverything(workspace);
    benchmark::DoNotOptimize(characters);
  }
  state.counters["settings"] = kTables * (147 + kFields * 52);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_LoadTablesAndReadEverySetting)->Unit(benchmark::kMillisecond);

void BM_ReadEveryTableSettingAgain(benchmark::State& state) {
  auto document = std::make_shared<project::ProjectDocument>();
  document->LoadText(ProjectText());
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  ReadEverything(workspace);
  for (auto _ : state) benchmark::DoNotOptimize(ReadEverything(workspace));
}
BENCHMARK(BM_ReadEveryTableSettingAgain)->Unit(benchmark::kMillisecond);

}  // namespace
