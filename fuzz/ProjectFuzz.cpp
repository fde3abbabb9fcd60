// libFuzzer target over the project file: the input is read as a project
// file is opened (decoding, parsing, the object tree over the document), and
// every item of the tree is built and read. Besides crashes it checks that a
// project that opened is written as a text that opens again and is written
// back byte for byte. Everything the road touches lies in a temporary folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInstallation.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TableInfo.h"

namespace {

namespace fs = std::filesystem;

using fuzz::Check;
using fuzz::Fail;

fs::path g_folder;
AbsolutePath g_projectFile;

// Builds every item of the tree and reads all its properties.
void Walk(project::Workspace& workspace) {
  CScriptBuilder* builder = workspace.GetBuilder();
  Check(builder != nullptr, "an open project has its settings");
  (void)builder->GetPropertyValues();
  for (auto table = workspace.GetTables()->GetTables().Begin(); table.IsValid(); table.Next()) {
    TableInfo* info = table.Get();
    (void)info->GetPropertyValues();
    for (auto field = info->GetFields().Begin(); field.IsValid(); field.Next()) (void)field.Get()->GetPropertyValues();
  }
  for (auto table = workspace.GetDeletedTables()->GetDeletedTables().Begin(); table.IsValid(); table.Next()) {
    (void)table.Get()->GetPropertyValues();
  }
}

std::shared_ptr<project::Workspace> Open(const std::string& bytes) {
  return project::Workspace::OpenProjectBytes(g_projectFile, bytes, false, nullptr);
}

void Run(const std::string& bytes) {
  std::shared_ptr<project::Workspace> workspace = Open(bytes);
  if (!workspace) return;
  Walk(*workspace);
  const std::string written = workspace->GetXmlText(false);
  workspace->Close();
  workspace.reset();

  std::shared_ptr<project::Workspace> again = Open(written);
  Check(again != nullptr, "a project as written opens again");
  Walk(*again);
  Check(again->GetXmlText(false) == written, "a project opened from its written text writes the same text");
  again->Close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The road checks the project's languages against the installation's list.
  g_folder = fuzzing::InstallInScratchFolder("project", false);
  fs::create_directories(g_folder / "project");
  g_projectFile = AbsolutePath(platform::NativeToProgramPath((g_folder / "project/fuzz.zavk").string()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
