// Browser launch over the platform's program launcher.
#include "foundation/system/BrowserLaunch.h"

#include <string>

#include "foundation/system/ProgramArguments.h"
#include "platform/Launcher.h"
#include "platform/NativePath.h"

namespace {

constexpr int kMaxDefaultValue = 260;
constexpr int kStarted = 33;

bool IsProgramPath(const CString& text) {
  return (text.GetLength() >= 3 && text[1] == u':' && (text[2] == u'\\' || text[2] == u'/')) ||
         text.Left(2) == u"\\\\";
}

std::string TargetForSystem(const CString& target) {
  if (IsProgramPath(target)) {
    if (auto native = platform::ResolveNativePath(target)) return *native;
  }
  return ToUtf8String(target);
}

}  // namespace

LSTATUS RegQueryDefaultValue(HKEY hRoot, const CString& strSubKey, CString& strValue) {
  strValue.Empty();
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(hRoot, strSubKey.GetString(), 0, KEY_QUERY_VALUE, &key);
  if (status != ERROR_SUCCESS) return status;
  BYTE buffer[kMaxDefaultValue * 2] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  if (RegQueryValueExW(key, u"", nullptr, &type, buffer, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    for (DWORD i = 0; i + 1 < size && i / 2 < kMaxDefaultValue - 1; i += 2) {
      char16_t unit = static_cast<char16_t>(buffer[i] | (buffer[i + 1] << 8));
      if (unit == 0) break;
      strValue.AppendChar(unit);
    }
  }
  RegCloseKey(key);
  return ERROR_SUCCESS;
}

std::vector<CString> SplitCommandLine(const CString& strCommandLine) {
  std::vector<CString> args;
  const int n = strCommandLine.GetLength();
  int i = 0;
  while (i < n) {
    while (i < n && (strCommandLine[i] == u' ' || strCommandLine[i] == u'\t')) ++i;
    if (i >= n) break;
    CString arg;
    bool quoted = false;
    while (i < n && (quoted || (strCommandLine[i] != u' ' && strCommandLine[i] != u'\t'))) {
      if (strCommandLine[i] == u'\\') {
        int slashes = 0;
        while (i < n && strCommandLine[i] == u'\\') {
          ++slashes;
          ++i;
        }
        if (i < n && strCommandLine[i] == u'"') {
          arg += CString(u'\\', slashes / 2);
          if (slashes % 2 == 1) {
            arg.AppendChar(u'"');
            ++i;
          }
        } else {
          arg += CString(u'\\', slashes);
        }
        continue;
      }
      if (strCommandLine[i] == u'"') {
        // Two quotes in a row inside quotes stand for one.
        if (quoted && i + 1 < n && strCommandLine[i + 1] == u'"') {
          arg.AppendChar(u'"');
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg.AppendChar(strCommandLine[i++]);
    }
    args.push_back(arg);
  }
  return args;
}

int OpenInBrowser(const CString& strTarget, int /*nShowCmd*/) {
  const std::string target = TargetForSystem(strTarget);
  if (platform::LaunchProgram({"xdg-open", target})) return 0;

  CString command;
  RegQueryDefaultValue(HKEY_CLASSES_ROOT, u"http\\shell\\open\\command", command);
  if (command.IsEmpty()) {
    CString htmlClass;
    RegQueryDefaultValue(HKEY_CLASSES_ROOT, u".htm", htmlClass);
    if (!htmlClass.IsEmpty()) RegQueryDefaultValue(HKEY_CLASSES_ROOT, htmlClass + u"\\shell\\open\\command", command);
  }
  if (command.IsEmpty()) return 0;

  // The target takes the place of every "%1" inside the arguments, or comes
  // last; it stays one argument either way.
  std::vector<CString> args = SplitCommandLine(command);
  if (args.empty()) return 0;
  std::vector<std::string> argv = ToNativeArguments({args[0]});
  bool placed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = i == 0 ? argv[0] : ToUtf8String(args[i]);
    size_t pos = 0;
    while ((pos = arg.find("%1", pos)) != std::string::npos) {
      arg.replace(pos, 2, target);
      pos += target.size();
      placed = true;
    }
    if (i == 0) {
      argv[0] = arg;
    } else {
      argv.push_back(arg);
    }
  }
  if (!placed) argv.push_back(target);
  return platform::LaunchProgram(argv) ? kStarted : static_cast<int>(ERROR_FILE_NOT_FOUND);
}
