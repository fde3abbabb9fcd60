// The captured-output launcher over the platform's child processes.
#include "foundation/system/ProcessLauncher.h"

#include "foundation/system/ProgramArguments.h"
#include "foundation/text/Encoding.h"
#include "platform/Process.h"

namespace {

CString Decode(const std::string& bytes) {
  return MultiByteToCString(CStringA(bytes.data(), static_cast<int>(bytes.size())), CP_ACP);
}

}  // namespace

bool RunProcessCaptureOutput(std::vector<CString> arguments, bool bCapture, CString& strOutput, CString& strError) {
  strOutput.Empty();
  strError.Empty();
  if (arguments.empty()) return false;
  platform::SpawnOptions options;
  options.argv = ToNativeArguments(arguments);
  options.input = platform::StreamMode::Null;
  if (!bCapture) {
    options.output = platform::StreamMode::Inherit;
    options.error = platform::StreamMode::Inherit;
    platform::Process child;
    if (!child.Start(options)) return false;
    child.Detach();
    return true;
  }
  platform::ProcessResult result = platform::RunProcess(options);
  strOutput = Decode(result.output);
  strError = Decode(result.error);
  return result.started && strError.IsEmpty();
}
