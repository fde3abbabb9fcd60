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

CString FindLessCompilerScript() {
  const CString installed = CombinePath(GetInstallationPath(), u"wizard\\nodeapps\\node_modules\\less\\bin\\lessc");
  if (FileExists(installed)) return installed;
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
  std::optional<std::string> nativeScript = platform::ResolveNativePath(script);
  std::optional<std::string> nativeLess = platform::ResolveNativePath(lessFile);
  std::optional<std::string> nativeCss = platform::ResolveNativePath(temporary);
  if (!nativeScript || !nativeLess || !nativeCss) {
    error = u"The path of the LESS file or of the style sheet is not valid: " + lessFile;
    return false;
  }
  platform::SpawnOptions options;
  options.argv = {"node", *nativeScript, *nativeLess, *nativeCss, "--no-color"};
  for (const auto& [name, value] : variables) {
    options.argv.push_back("--global-var=" + ToUtf8String(name) + "=" + ToUtf8String(value));
  }
  platform::ProcessResult result = platform::RunProcess(options);
  if (!result.started) {
    error = u"Node.js could not be started to compile " + lessFile;
    return false;
  }
  if (result.exitCode != 0) {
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
