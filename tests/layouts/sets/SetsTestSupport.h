// Small helpers the layout-set tests share: writing files below a temporary
// folder and naming them as the program does.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "foundation/paths/PathValues.h"
#include "tests/support/TestSupport.h"

namespace sets_test {

namespace fs = std::filesystem;

inline AbsolutePath Program(const fs::path& path) { return AbsolutePath(testing_support::ProgramPath(path)); }

inline fs::path Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  testing_support::WriteBytes(file, text);
  return file;
}

// Moves the file's last-write time on, as an editor saving it would.
inline void Touch(const fs::path& file, int seconds) {
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
}

inline const char* const kLayoutText = "@version=2\nbeginblock center\nbegincontainer vertical main\nbrick grid\nendcontainer\nendblock\n";

}  // namespace sets_test
