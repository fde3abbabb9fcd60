// Run-time libraries over dlopen.
#include "platform/Library.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/NativePath.h"
#include "platform/SystemError.h"

namespace platform {

HMODULE LoadLibrary(const CString& nameOrPath) {
  std::string target;
  if (nameOrPath.Find(u'\\') >= 0 || nameOrPath.Find(u'/') >= 0 ||
      (nameOrPath.GetLength() >= 2 && nameOrPath[1] == u':')) {
    auto native = ResolveNativePath(nameOrPath);
    if (!native) return nullptr;
    target = *native;
    // dlopen searches for a name without a slash; a relative path must not be searched.
    if (target.find('/') == std::string::npos) target = "./" + target;
  } else {
    target = ToUtf8String(nameOrPath);
  }
  if (target.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return static_cast<HMODULE>(handle);
}

bool FreeLibrary(HMODULE module) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return dlclose(module) == 0;
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (!module || !name) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(module, name);
  if (!symbol) SetLastError(ERROR_PROC_NOT_FOUND);
  return symbol;
}

CString GetModuleFileName(HMODULE module) {
  if (!module) return CString();
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !map->l_name[0]) return CString();
  return NativeToProgramPath(map->l_name);
}

}  // namespace platform
