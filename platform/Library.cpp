// Run-time libraries over dlopen.
#include "platform/Library.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/LoadedLibraries.h"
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

std::optional<bool> LoadedLibraryExports(const std::string& fileName, const char* symbol) {
  if (fileName.empty()) return std::nullopt;
  struct Search {
    const std::string& name;
    std::string path;
  } search{fileName, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        if (path.size() >= s->name.size() &&
            path.compare(path.size() - s->name.size(), s->name.size(), s->name) == 0) {
          s->path = path;
          return 1;
        }
        return 0;
      },
      &search);
  if (search.path.empty()) return std::nullopt;
  // Already loaded: this only takes another reference, and gives it back.
  void* library = dlopen(search.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return std::nullopt;
  const bool found = dlsym(library, symbol) != nullptr;
  dlclose(library);
  return found;
}

}  // namespace platform
