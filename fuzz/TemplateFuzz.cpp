// libFuzzer target over the template language: the input is a template text
// expanded by the processor, with the repository's template library installed
// in a temporary folder and a small project open, as a build expands a page.
// Besides crashes, hangs and leaks it checks that an expansion depends on its
// text alone: the same text expanded again gives the same page or the same
// error, whatever ran before it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInstallation.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "templating/ScriptProc.h"

namespace {

namespace fs = std::filesystem;

using fuzz::Check;
using fuzz::Fail;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Installation {
  fs::path folder;
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
  std::unique_ptr<CScriptProc> proc;
};

Installation* g_installation = nullptr;

struct Outcome {
  bool failed = false;
  CString text;  // the page, or the error's message
  bool operator==(const Outcome&) const = default;
};

Outcome Expand(const CString& text) {
  ScriptContext request(PageLayoutHandle(), u"fuzz.htm", 2,
                        filesTxt::Context::Parse(u"orders", &g_installation->workspace), PageDescriptor(), false);
  request.SetText(text);
  try {
    g_installation->proc->Run(request);
  } catch (const CScriptProcException& e) {
    return {true, e.GetMessage()};
  }
  return {false, request.GetResult()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Installation installation;
  g_installation = &installation;
  installation.folder = fuzzing::InstallInScratchFolder("template", true);
  installation.document = std::make_shared<project::ProjectDocument>();
  const fs::path fixture = fs::path(QUARNELLE_SOURCE_DIR) / "tests/templating/fixtures/project.zavk";
  if (!installation.document->LoadText(ReadBytes(fixture))) {
    std::fprintf(stderr, "the fixture project did not load\n");
    std::abort();
  }
  installation.workspace.BuildObjectTree(installation.document, false, false);
  installation.proc = std::make_unique<CScriptProc>(installation.workspace.GetBuilder()->GetNodeAddress(),
                                                    &installation.workspace, nullptr);
  installation.proc->LoadMacros();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const CString text = FromUtf8String(std::string_view(reinterpret_cast<const char*>(data), size));
  const Outcome first = Expand(text);
  const Outcome second = Expand(text);
  Check(first == second, "the same text expands the same way twice");
  return 0;
}
