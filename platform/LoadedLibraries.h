// Questions about the shared libraries already loaded into the program, in
// plain C++ types so that code which must not see the Windows type names
// (the ODBC headers declare their own) can ask them.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Whether the loaded library whose file name ends with `fileName` exports
// `symbol`; nothing when no loaded library has that name.
std::optional<bool> LoadedLibraryExports(const std::string& fileName, const char* symbol);

}  // namespace platform
