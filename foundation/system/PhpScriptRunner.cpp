// PHP runs over the platform's child processes.
#include "foundation/system/PhpScriptRunner.h"

#include <optional>
#include <vector>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/system/ProgramArguments.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "platform/Process.h"

namespace {

// The script in a temporary file that only this user can read, removed when
// the object goes.
class ScriptFile {
 public:
  explicit ScriptFile(const CString& script) {
    CString path;
    if (!platform::CreateUniqueTempFile(platform::GetTempFolder(), u"qphp", path)) return;
    m_path = path;
    if (!platform::WriteWholeFile(path, ToUtf8String(script))) return;
    m_native = platform::ResolveNativePath(path);
  }
  ~ScriptFile() {
    if (!m_path.IsEmpty()) platform::DeleteFile(m_path);
  }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;
  const std::optional<std::string>& Native() const { return m_native; }

 private:
  CString m_path;
  std::optional<std::string> m_native;
};

CString FromUtf8Bytes(const std::string& bytes) { return FromUtf8String(bytes); }

}  // namespace

PhpScriptRunner::PhpScriptRunner() {
  CString own = GetInstallationPath() + u"\\Validation\\php";
  m_strInterpreter = !GetInstallationPath().IsEmpty() && FileExists(own) && !IsFolder(own) ? own : CString(u"php");
}

bool PhpScriptRunner::Run(const CString& strScript, const std::string& input, CString& strOutput) {
  strOutput.Empty();
  ScriptFile file(strScript);
  if (!file.Native()) return false;
  platform::SpawnOptions options;
  // Errors go to standard error, once, in plain text.
  options.argv = ToNativeArguments({m_strInterpreter, u"-d", u"display_errors=stderr", u"-d", u"log_errors=0",
                                    u"-d", u"html_errors=0", u"-f"});
  options.argv.push_back(*file.Native());
  options.input = platform::StreamMode::Pipe;
  platform::ProcessResult result = platform::RunProcess(options, input, m_nTimeLimit);
  strOutput = FromUtf8Bytes(result.output + result.error);
  return result.started && !result.timedOut && result.exitCode == 0 && result.error.empty();
}

CString PhpScriptRunner::Check(const CString& strScript) {
  ScriptFile file(strScript);
  if (!file.Native()) return CString();
  platform::SpawnOptions options;
  options.argv = ToNativeArguments({m_strInterpreter, u"-d", u"display_errors=stderr", u"-d", u"log_errors=0", u"-l"});
  options.argv.push_back(*file.Native());
  platform::ProcessResult result = platform::RunProcess(options, std::string(), m_nTimeLimit);
  if (!result.started) return FromUtf8Bytes("PHP could not be started.");
  if (result.exitCode == 0) return CString();
  CString diagnostic = FromUtf8Bytes(result.error + result.output);
  diagnostic.Trim();
  return diagnostic;
}
