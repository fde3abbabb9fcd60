// Helpers for the tests: temporary folders, whole-file reads and writes,
// golden-file comparison and a scoped environment for settings tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace testing_support {

// The tests' source folder (fixtures live below it).
std::filesystem::path TestDir();

// A fresh folder under the system temporary folder, removed with everything
// in it when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// A native path in the program's form (the Linux root is the drive Z:).
CString ProgramPath(const std::filesystem::path& path);

// A text as a registry string value holds it: UTF-16LE units and a terminator.
std::vector<BYTE> RegistryTextBytes(const CString& text);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// The names in a folder, sorted.
std::vector<std::string> FolderContents(const std::filesystem::path& folder);

// Fails every write past a few bytes, as a full disk would, for the life of
// the object.
class WriteLimit {
 public:
  explicit WriteLimit(std::uint64_t bytes);
  ~WriteLimit();
  WriteLimit(const WriteLimit&) = delete;
  WriteLimit& operator=(const WriteLimit&) = delete;

 private:
  std::uint64_t m_savedLimit = 0;
  void (*m_savedHandler)(int) = nullptr;
};

// Compares bytes with a golden file below tests/. With QUARNELLE_UPDATE_GOLDEN=1
// in the environment the golden file is rewritten instead.
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& goldenRelativePath);

// Sets environment variables for the life of the object and restores them after.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  std::map<std::string, std::optional<std::string>> m_saved;
};

}  // namespace testing_support
