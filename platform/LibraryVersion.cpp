// Library file versions from the names of the files the links lead to.
#include "platform/LibraryVersion.h"

#include <climits>
#include <cstdlib>

#include "platform/NativePath.h"

namespace platform {

bool GetLibraryFileVersionText(const CString& path, CString& text) {
  auto native = ResolveNativePath(path);
  if (!native) return false;
  char real[PATH_MAX];
  if (!realpath(native->c_str(), real)) return false;
  std::string name(real);
  name = name.substr(name.rfind('/') + 1);
  size_t mark = name.find(".so.");
  if (mark == std::string::npos || mark + 4 >= name.size()) return false;
  text = FromUtf8String(name.substr(mark + 4));
  return true;
}

}  // namespace platform
