// Where the user's things live on this system (home, settings, documents, the
// running executable) and the process environment, in the program's path form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace platform {

// The program sees the POSIX root as the drive Z: ("/home/x" is "Z:\home\x").
// Only that rule is applied here: a leading '/' becomes "Z:\" and every other
// '/' becomes '\'.
CString NativePathToProgramPath(std::string_view native);

// The value of an environment variable; nothing when it is not set. Names and
// values are UTF-16 on the program's side and UTF-8 in the environment.
std::optional<CString> GetEnvironmentVariable(const CString& name);

// The user's home folder: $HOME when it is an absolute path, else the account's
// home from the password database; empty when neither is known.
CString GetHomeFolder();

// The user's settings folder: $XDG_CONFIG_HOME when it is an absolute path,
// else the home folder's ".config". Empty when there is no home folder.
CString GetConfigFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR of the settings folder's
// "user-dirs.dirs" ("$HOME" replaced by the home folder), else the home
// folder's "Documents". The folder is named, never created.
CString GetDocumentsFolder();

// The full path of the running executable; empty when the system does not say.
CString GetExecutablePath();

// The same places in the system's own form, for the rest of the platform layer.
std::string NativeHomeFolder();
std::string NativeConfigFolder();
std::string NativeDocumentsFolder();
std::string NativeExecutablePath();

}  // namespace platform
