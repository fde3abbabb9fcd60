// The LESS compile, run from an argument vector with both output streams
// read together and no time limit of its own: a slow machine is given the
// time it needs.
#include "foundation/system/LessCompiler.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathText.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "platform/Process.h"

namespace {

CString NodeAppsFile(const char16_t* relative) {
  return CombinePath(GetInstallationPath(), CString(u"wizard\\nodeapps\\") + relative);
}

}  // namespace

CString FindNodeProgram() {
  const CString installed = NodeAppsFile(u"node");
  if (FileExists(installed) && !IsFolder(installed)) return installed;
  return CString();
}

CString FindLessCompilerScript() {
  for (const char16_t* relative : {u"lessc", u"node_modules\\less\\bin\\lessc"}) {
    const CString installed = NodeAppsFile(relative);
    if (FileExists(installed) && !IsFolder(installed)) return installed;
  }
  for (const char* root : {"/usr/lib/node_modules", "/usr/local/lib/node_modules"}) {
    CString global = platform::NativeToProgramPath(std::string(root) + "/less/bin/lessc");
    if (FileExists(global)) return global;
  }
  return CString();
}

bool CompileLess(const CString& lessFile, const CString& cssFile, const std::map<CString, CString>& variables,
                 CString& error) {
  error.Empty();
  const CString script = FindLessCompilerScript();
  if (script.IsEmpty()) {
    error = u"The LESS compiler is not installed (npm package \"less\").";
    return false;
  }
  const CString temporary = cssFile + u".compiling";
  const CString node = FindNodeProgram();
  std::optional<std::string> nativeNode = node.IsEmpty() ? std::optional<std::string>("node")
                                                         : platform::ResolveNativePath(node);
  std::optional<std::string> nativeScript = platform::ResolveNativePath(script);
  std::optional<std::string> nativeLess = platform::ResolveNativePath(lessFile);
  std::optional<std::string> nativeCss = platform::ResolveNativePath(temporary);
  if (!nativeNode || !nativeScript || !nativeLess || !nativeCss) {
    error = u"The path of the LESS file or of the style sheet is not valid: " + lessFile;
    return false;
  }
  platform::SpawnOptions options;
  options.argv = {*nativeNode, *nativeScript, *nativeLess, *nativeCss, "--no-color"};
  // One argument each, never through a shell: a value holding quotes stays
  // one value.
  for (const auto& [name, value] : variables) {
    options.argv.push_back("--global-var=" + ToUtf8String(name) + "=" + ToUtf8String(value));
  }
  platform::ProcessResult result = platform::RunProcess(options);
  if (!result.started) {
    error = u"Node.js could not be started to compile " + lessFile;
    return false;
  }
  // What the compiler says on standard error is what the build reports: a
  // warning there means the sheet is not the one the author meant, even
  // when the compiler wrote it.
  if (result.exitCode != 0 || !result.error.empty()) {
    platform::DeleteFile(temporary);
    error = FromUtf8String(result.error.empty() ? result.output : result.error);
    if (error.IsEmpty()) error = u"The LESS compiler failed on " + lessFile;
    return false;
  }
  if (!platform::MoveFile(temporary, cssFile, true)) {
    platform::DeleteFile(temporary);
    error = u"The style sheet could not be written: " + cssFile;
    return false;
  }
  return true;
}
