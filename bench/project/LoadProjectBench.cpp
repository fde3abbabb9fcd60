// Loading the generated project of 200 tables (scripts/gen/table_project.py:
// tables of every kind with fields and master links, deleted tables with
// their structures) into a workspace with the builder and every record it
// holds, then looking every table up by name.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/keys/KeyCatalog.h"

namespace {

namespace fs = std::filesystem;

// The generated file's text, made once per run; empty when the generator
// could not be run.
const std::string& GeneratedProject(int tables) {
  static std::string text = [tables] {
    fs::path file = fs::temp_directory_path() / ("quarnelle-load-bench-" + std::to_string(getpid()) + ".zavk");
    std::string command = "python3 \"" QUARNELLE_SOURCE_DIR "/scripts/gen/table_project.py\" \"" + file.string() +
                          "\" " + std::to_string(tables);
    if (std::system(command.c_str()) != 0) return std::string();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    fs::remove(file);
    return out.str();
  }();
  return text;
}

const project::keys::DeclaredClass* ClassOf(const ClassTag& tag) {
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    if (c.tag == &tag) return &c;
  }
  return nullptr;
}

// Builds the item of the class over the element and every item below it, as
// using the project does; the number of items built.
int BuildItems(const ClassTag& tag, pugi::xml_node element, project::IWorkspace* workspace) {
  const project::keys::DeclaredClass* c = ClassOf(tag);
  if (!c || !element) return 0;
  auto item = c->make(element, workspace);
  int built = 1;
  for (const PropertyDescriptor& d : GetRegisteredProperties(tag)) {
    if (!d.itemClass) continue;
    pugi::xml_node child = d.noElement ? element : element.child(d.name.GetText());
    if (d.kind == PropertyKind::SubContainer) {
      built += BuildItems(*d.itemClass, child, workspace);
      continue;
    }
    for (pugi::xml_node v = child.child("v"); v; v = v.next_sibling("v")) built += BuildItems(*d.itemClass, v, workspace);
  }
  for (const project::keys::TableKey& key : c->table) {
    if (std::string(key.kind) == "child") built += BuildItems(*key.itemClass, element.child(key.name->GetText()), workspace);
  }
  return built;
}

void BM_LoadGeneratedProject(benchmark::State& state) {
  const std::string& text = GeneratedProject(static_cast<int>(state.range(0)));
  if (text.empty()) {
    state.SkipWithError("scripts/gen/table_project.py could not be run");
    return;
  }
  int items = 0;
  int tables = 0;
  for (auto _ : state) {
    auto document = std::make_shared<project::ProjectDocument>();
    if (!document->LoadText(text)) state.SkipWithError("the generated project did not parse");
    project::Workspace workspace;
    workspace.BuildObjectTree(document, false, false);
    pugi::xml_node root = document->GetDocument().document_element();
    items = BuildItems(CScriptBuilder::kClassTag, root, &workspace);
    items += BuildItems(CBuilderStorage::kClassTag, root.child("tables"), &workspace);
    items += BuildItems(CDeletedStorage::kClassTag, root.child("DeletedTablesInfo"), &workspace);
    CBuilderStorage* storage = workspace.GetTables();
    tables = 0;
    for (int t = 0; t < state.range(0); ++t) tables += storage->TableExists(FormatString(u"TABLE%d", t)) ? 1 : 0;
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = items;
  state.counters["tables found"] = tables;
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadGeneratedProject)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
