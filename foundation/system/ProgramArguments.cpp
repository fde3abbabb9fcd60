// Program paths of child processes turned into native paths.
#include "foundation/system/ProgramArguments.h"

#include "platform/NativePath.h"

std::vector<std::string> ToNativeArguments(const std::vector<CString>& arguments) {
  std::vector<std::string> argv;
  argv.reserve(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    const CString& a = arguments[i];
    if (i == 0 && (a.Find(u'\\') >= 0 || a.Find(u':') >= 0)) {
      if (auto native = platform::ResolveNativePath(a)) {
        argv.push_back(*native);
        continue;
      }
    }
    argv.push_back(ToUtf8String(a));
  }
  return argv;
}

std::string ToNativeFolder(const CString& folder) {
  if (folder.IsEmpty()) return std::string();
  auto native = platform::ResolveNativePath(folder);
  return native ? *native : std::string();
}
