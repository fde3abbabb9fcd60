// What a settings read and a settings write cost: reads look at the store
// file's stamp each time, writes replace the file under its lock.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/Registry.h"

namespace {

// A settings store of its own in a temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    char pattern[] = "/tmp/quarnelle-bench-XXXXXX";
    m_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    setenv("QUARNELLE_MACHINE_REGISTRY", (m_folder + "/machine.json").c_str(), 1);
    platform::DiscardRegistryCache();
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    // A store of ordinary size: a few hundred settings.
    for (int i = 0; i < 300; ++i) {
      std::u16string name = u"Setting" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                            std::u16string(1, static_cast<char16_t>(u'0' + i / 26));
      DWORD value = static_cast<DWORD>(i);
      RegSetValueExW(m_key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
  }
  ~BenchStore() {
    RegCloseKey(m_key);
    platform::DiscardRegistryCache();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  HKEY key() const { return m_key; }

 private:
  std::string m_folder;
  HKEY m_key = nullptr;
};

void BM_RegistryQueryValue(benchmark::State& state) {
  BenchStore store;
  DWORD value = 0;
  for (auto _ : state) {
    DWORD size = 4;
    RegQueryValueExW(store.key(), u"SettingM5", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_RegistryQueryValue);

void BM_RegistrySetValue(benchmark::State& state) {
  BenchStore store;
  DWORD value = 0;
  for (auto _ : state) {
    ++value;
    RegSetValueExW(store.key(), u"Changing", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  }
}
BENCHMARK(BM_RegistrySetValue)->Unit(benchmark::kMicrosecond);

}  // namespace
