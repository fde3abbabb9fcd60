// libFuzzer target over the settings store's file: the input is the machine
// store's file, read through the registry calls in a temporary folder. Besides
// crashes it checks that the store keeps what it read: the tree reads the same
// twice, and a value written into it is saved with every key and value that
// was read, which a fresh reading of the saved file finds again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

fs::path g_folder;
fs::path g_store;

using fuzz::Check;
using fuzz::Fail;

struct ValueSeen {
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const ValueSeen&) const = default;
};

struct KeySeen {
  std::u16string name;
  // A key whose name holds a NUL is listed but cannot be opened by name.
  bool opened = true;
  std::vector<ValueSeen> values;
  std::vector<KeySeen> children;
  bool operator==(const KeySeen&) const = default;
};

constexpr DWORD kNameBuffer = 1 << 15;

void Walk(HKEY key, KeySeen& into, int depth) {
  Check(depth <= 600, "keys nest no deeper than the store allows");
  // One buffer for every key: a name is copied out before the walk goes deeper.
  static std::vector<char16_t> name(kNameBuffer);
  for (DWORD i = 0;; ++i) {
    DWORD length = kNameBuffer;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegEnumValueW(key, i, name.data(), &length, nullptr, &type, nullptr, &size);
    if (status == ERROR_NO_MORE_ITEMS) break;
    Check(status == ERROR_SUCCESS, "every value can be listed");
    ValueSeen value{std::u16string(name.data(), length), type, std::vector<BYTE>(size)};
    length = kNameBuffer;
    DWORD again = size;
    status = RegEnumValueW(key, i, name.data(), &length, nullptr, &type, value.data.data(), &again);
    Check(status == ERROR_SUCCESS && again == size, "a value's data comes in the size it announced");
    into.values.push_back(std::move(value));
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = kNameBuffer;
    LSTATUS status = RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    Check(status == ERROR_SUCCESS, "every sub-key can be listed");
    KeySeen child;
    child.name.assign(name.data(), length);
    Check(!child.name.empty(), "sub-keys have names");
    HKEY sub = nullptr;
    if (child.name.find(u'\0') != std::u16string::npos) {
      child.opened = false;
    } else {
      status = RegOpenKeyExW(key, child.name.c_str(), 0, KEY_READ, &sub);
      Check(status == ERROR_SUCCESS, "a listed sub-key opens");
      Walk(sub, child, depth + 1);
      RegCloseKey(sub);
    }
    into.children.push_back(std::move(child));
  }
}

KeySeen ReadStore() {
  platform::DiscardRegistryCache();
  KeySeen root;
  Walk(HKEY_LOCAL_MACHINE, root, 0);
  return root;
}

// A name no file can spell in another case: digits fold to themselves.
const char16_t kMarkName[] = u"0451";
const BYTE kMarkData[] = {1, 2, 3, 4};

void Run(const uint8_t* data, size_t size) {
  // Whatever an earlier input left (set-aside copies, the lock, a temporary
  // file) goes first.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(g_folder, ignored)) fs::remove_all(entry.path(), ignored);
  {
    std::ofstream out(g_store, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  const KeySeen first = ReadStore();
  const KeySeen second = ReadStore();
  Check(first == second, "the store reads the same twice");

  LSTATUS status = RegSetValueExW(HKEY_LOCAL_MACHINE, kMarkName, 0, REG_DWORD, kMarkData, sizeof kMarkData);
  if (status != ERROR_SUCCESS) {
    // Only a file that could be neither read nor set aside refuses a write.
    Check(status == ERROR_REGISTRY_CORRUPT, "a write is refused only over a damaged store");
    return;
  }
  KeySeen expected = first;
  ValueSeen mark{kMarkName, REG_DWORD, std::vector<BYTE>(std::begin(kMarkData), std::end(kMarkData))};
  bool replaced = false;
  for (auto& v : expected.values) {
    if (v.name == mark.name) {
      v = mark;
      replaced = true;
    }
  }
  if (!replaced) expected.values.push_back(mark);
  const KeySeen saved = ReadStore();
  Check(saved == expected, "a saved store reads back with what it held and the new value");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libFuzzer may be told to close standard error, where the store reports a
  // damaged file once per reading; broken invariants are still reported.
  fuzz::ReportDescriptor() = dup(2);
  // Every input is written, read and saved again: in memory where there is a
  // place for it.
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path().string();
  pattern += "/quarnelle-registry-fuzz-XXXXXX";
  const char* made = mkdtemp(pattern.data());
  if (!made) {
    std::perror("mkdtemp");
    std::abort();
  }
  g_folder = made;
  g_store = g_folder / "registry.json";
  setenv("QUARNELLE_MACHINE_REGISTRY", g_store.c_str(), 1);
  // The user's store is never touched, but must not be the real one either.
  setenv("XDG_CONFIG_HOME", made, 1);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  Run(data, size);
  return 0;
}
