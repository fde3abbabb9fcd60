// Loading a generated project of 200 tables with 30 fields each and reading
// every declared property of every table and field, beside pugixml's own
// parse of the same text and a plain pugixml walk that looks every property
// up by scanning.
//
// Every run frees and refills some 70 MB of document memory; where page faults
// are dear (virtual machines) they dominate the parse unless the allocator
// keeps freed memory, so compare the figures of a run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "project/ProjectDocument.h"
#include "project/properties/PropertyVector.h"

namespace {

constexpr int kTables = 200;
constexpr int kFields = 30;
// As many keys as the table and field classes of a project declare.
constexpr int kTableProperties = 147;
constexpr int kFieldProperties = 52;

struct BenchNames {
  std::vector<std::string> tableTexts;
  std::vector<std::string> fieldTexts;
  std::vector<PropertyName> table;
  std::vector<PropertyName> field;
  // Names shaped like the project file's: a type prefix and a word.
  static std::string MakeName(int i) {
    static const char* const kPrefixes[] = {"m_str", "m_b", "m_n", "m_arr"};
    static const char* const kWords[] = {"Caption", "Table", "Field", "Format", "Width", "Height", "Order", "Search",
                                         "Filter", "Lookup", "Page", "Layout", "Style", "Color", "Event", "Label",
                                         "Title", "Group", "Total", "Export", "Import", "Print", "Chart", "Detail",
                                         "Master", "Key", "Index", "Upload", "Folder", "Map"};
    std::string name = std::string(kPrefixes[i % 4]) + kWords[(i / 4) % 30];
    if (i >= 120) name += std::to_string(i / 120);
    return name;
  }
  BenchNames() {
    for (int i = 0; i < kTableProperties; ++i) tableTexts.push_back(MakeName(i));
    for (int i = 0; i < kFieldProperties; ++i) fieldTexts.push_back(MakeName(i + 7));
    for (const std::string& t : tableTexts) table.emplace_back(t.c_str());
    for (const std::string& t : fieldTexts) field.emplace_back(t.c_str());
  }
};

const BenchNames& Names() {
  static const BenchNames names;
  return names;
}

const PropertyName kFieldList("m_arrFieldObj");

class BenchField : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"BenchField"};
  BenchField(pugi::xml_node element, project::IWorkspace* workspace) : PropertyContainer(element, workspace) {
    EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  static void DeclareProperties() {
    for (const PropertyName& name : Names().field) project::DeclareValue(name);
  }
};

class BenchTable : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"BenchTable"};
  BenchTable(pugi::xml_node element, project::IWorkspace* workspace) : PropertyContainer(element, workspace) {
    EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  project::IndexedPropertyVector<BenchField, true> GetFields() {
    return {GetNodeAddress(), kFieldList, Names().field[0], GetIWorkspace()};
  }
  static void DeclareProperties() {
    for (const PropertyName& name : Names().table) project::DeclareValue(name);
    project::DeclareKeyedList<BenchField>(kFieldList);
  }
};

const std::string& ProjectText() {
  static const std::string text = [] {
    std::string xml = "<?xml version=\"1.0\"?>\n<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\">\n\t<tables>\n";
    for (int t = 0; t < kTables; ++t) {
      xml += "\t\t<v>\n";
      for (int p = 0; p < kTableProperties; ++p) {
        const std::string& name = Names().tableTexts[static_cast<size_t>(p)];
        xml += "\t\t\t<" + name + ">table" + std::to_string(t) + "_" + std::to_string(p) + "</" + name + ">\n";
      }
      xml += "\t\t\t<m_arrFieldObj>\n";
      for (int f = 0; f < kFields; ++f) {
        xml += "\t\t\t\t<v>\n";
        for (int p = 0; p < kFieldProperties; ++p) {
          const std::string& name = Names().fieldTexts[static_cast<size_t>(p)];
          xml += "\t\t\t\t\t<" + name + ">f" + std::to_string(f) + "_" + std::to_string(p) + "</" + name + ">\n";
        }
        xml += "\t\t\t\t</v>\n";
      }
      xml += "\t\t\t</m_arrFieldObj>\n\t\t</v>\n";
    }
    return xml + "\t</tables>\n</project>\n";
  }();
  return text;
}

// Reads every declared property of every table and field; returns the number
// of characters read so that nothing is optimised away.
size_t ReadEverything(project::ProjectDocument& document) {
  size_t characters = 0;
  pugi::xml_node tablesElement = document.GetDocument().first_element_by_path("project/tables");
  project::PropertyContainerVector<BenchTable> tables(tablesElement, nullptr);
  for (auto table = tables.Begin(); table.IsValid(); table.Next()) {
    BenchTable* t = table.Get();
    for (const PropertyName& name : Names().table) characters += static_cast<size_t>(t->GetString(name).GetLength());
    auto fields = t->GetFields();
    for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
      BenchField* f = field.Get();
      for (const PropertyName& name : Names().field) {
        characters += static_cast<size_t>(f->GetString(name).GetLength());
      }
    }
  }
  return characters;
}

void BM_PugixmlParse(benchmark::State& state) {
  const std::string& text = ProjectText();
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size(), project::kProjectParseOptions, pugi::encoding_utf8);
    benchmark::DoNotOptimize(document.first_child());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

void BM_LoadAndReadAllProperties(benchmark::State& state) {
  const std::string& text = ProjectText();
  size_t characters = 0;
  for (auto _ : state) {
    project::ProjectDocument document;
    document.LoadText(text);
    characters = ReadEverything(document);
    benchmark::DoNotOptimize(characters);
  }
  state.counters["properties"] = kTables * (kTableProperties + kFields * kFieldProperties);
  state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_LoadAndReadAllProperties)->Unit(benchmark::kMillisecond);

void BM_ReadAllPropertiesAgain(benchmark::State& state) {
  project::ProjectDocument document;
  document.LoadText(ProjectText());
  ReadEverything(document);
  for (auto _ : state) benchmark::DoNotOptimize(ReadEverything(document));
}
BENCHMARK(BM_ReadAllPropertiesAgain)->Unit(benchmark::kMillisecond);

// The same reads on eight threads at once, each reading the whole project, as
// build workers do.
void BM_ReadAllPropertiesFromThreads(benchmark::State& state) {
  static project::ProjectDocument* shared = [] {
    auto* document = new project::ProjectDocument;
    document->LoadText(ProjectText());
    document->BeginSharedReading();
    return document;
  }();
  for (auto _ : state) benchmark::DoNotOptimize(ReadEverything(*shared));
}
BENCHMARK(BM_ReadAllPropertiesFromThreads)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// What every read would cost without the name index: pugixml's own lookup by
// name scans the children.
void BM_ReadAllWithPlainPugixmlLookups(benchmark::State& state) {
  pugi::xml_document document;
  const std::string& text = ProjectText();
  document.load_buffer(text.data(), text.size(), project::kProjectParseOptions, pugi::encoding_utf8);
  for (auto _ : state) {
    size_t characters = 0;
    for (pugi::xml_node table : document.first_element_by_path("project/tables").children()) {
      for (const std::string& name : Names().tableTexts) {
        characters += FromUtf8String(table.child(name.c_str()).child_value()).GetLength();
      }
      for (pugi::xml_node field : table.child("m_arrFieldObj").children()) {
        for (const std::string& name : Names().fieldTexts) {
          characters += FromUtf8String(field.child(name.c_str()).child_value()).GetLength();
        }
      }
    }
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_ReadAllWithPlainPugixmlLookups)->Unit(benchmark::kMillisecond);

}  // namespace
