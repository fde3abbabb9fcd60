// Test helpers shared by every test program.
#include "tests/support/TestSupport.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/NativePath.h"

namespace testing_support {

std::filesystem::path TestDir() { return std::filesystem::path(QUARNELLE_TEST_DIR); }

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto candidate = base / ("quarnelle-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      m_path = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Make everything writable first so that read-only fixtures go too.
  for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(m_path, ec);
}

CString ProgramPath(const std::filesystem::path& path) { return platform::NativeToProgramPath(path.string()); }

std::vector<BYTE> RegistryTextBytes(const CString& text) {
  std::vector<BYTE> bytes;
  for (char16_t c : text.view()) {
    bytes.push_back(static_cast<BYTE>(c & 0xFF));
    bytes.push_back(static_cast<BYTE>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderContents(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

WriteLimit::WriteLimit(std::uint64_t bytes) {
  struct rlimit limit;
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  m_savedLimit = limit.rlim_cur;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  // Past the limit a write fails with EFBIG instead of ending the process.
  m_savedHandler = signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

WriteLimit::~WriteLimit() {
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(m_savedLimit);
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, m_savedHandler);
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& goldenRelativePath) {
  auto golden = TestDir() / goldenRelativePath;
  const char* update = std::getenv("QUARNELLE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteBytes(golden, actual);
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(golden)) {
    return ::testing::AssertionFailure() << "golden file missing: " << golden;
  }
  std::string expected = ReadBytes(golden);
  if (expected == actual) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return ::testing::AssertionFailure() << "differs from " << golden << " at byte " << at << " (expected "
                                       << expected.size() << " bytes, got " << actual.size() << ")";
}

ScopedEnv::~ScopedEnv() {
  for (auto& [name, value] : m_saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

void ScopedEnv::Set(const std::string& name, const std::string& value) {
  if (!m_saved.count(name)) {
    const char* old = std::getenv(name.c_str());
    m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::Unset(const std::string& name) {
  if (!m_saved.count(name)) {
    const char* old = std::getenv(name.c_str());
    m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  unsetenv(name.c_str());
}

}  // namespace testing_support
