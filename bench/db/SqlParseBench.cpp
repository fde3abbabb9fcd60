// Tokenizing and parsing the statements of the query corpus (tests/db/sql),
// repeated to 10 MB of SQL text, over the corpus's shop database: statements
// and megabytes per second (the "statements/s" and "MB/s" counters).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "db/sql/SqlTokenizer.h"
#include "project/connections/ConnectionStrings.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSqlTests = fs::path(QUARNELLE_SOURCE_DIR) / "tests/db/sql";
constexpr size_t kTextBytes = 10u * 1000u * 1000u;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The database of the corpus in a file of its own, and a connection to it.
class ShopDatabase {
 public:
  ShopDatabase() : m_path(fs::temp_directory_path() / "quarnelle-bench-sqlparse.sqlite"), m_info(u"shop") {
    fs::remove(m_path);
    sqlite3* db = nullptr;
    const std::string script = ReadFile(kSqlTests / "fixtures/shop.sql");
    if (sqlite3_open(m_path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      throw std::runtime_error("cannot make the shop database");
    }
    sqlite3_close(db);
    if (!m_info.Connect(JoinConnectionString({u"sqlite", FromUtf8String(m_path.string())}))) {
      throw std::runtime_error("cannot connect: " + ToUtf8String(m_info.GetLastError()));
    }
  }
  ~ShopDatabase() {
    m_info.Disconnect();
    fs::remove(m_path);
  }
  ShopDatabase(const ShopDatabase&) = delete;
  ShopDatabase& operator=(const ShopDatabase&) = delete;

  DatabaseInfo* info() { return &m_info; }

 private:
  fs::path m_path;
  DatabaseInfo m_info;
};

// The statements the parser accepts (the refused ones lie in a folder of
// their own), repeated in order until they make up the text size.
struct Workload {
  std::vector<CString> statements;
  size_t bytes = 0;
};

Workload MakeWorkload(DatabaseInfo* info) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSqlTests / "corpus")) {
    if (entry.is_regular_file() && entry.path().extension() == ".sql") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> corpus;
  for (const fs::path& file : files) {
    std::string text = ReadFile(file);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    SQL::MainQuery query(info);
    if (query.Parse(FromUtf8String(text))) corpus.push_back(text);
  }
  if (corpus.empty()) throw std::runtime_error("no statement of the corpus parses");
  Workload work;
  for (size_t i = 0; work.bytes < kTextBytes; ++i) {
    const std::string& text = corpus[i % corpus.size()];
    work.statements.push_back(FromUtf8String(text));
    work.bytes += text.size();
  }
  return work;
}

void SetRates(benchmark::State& state, const Workload& work) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["statements/s"] =
      benchmark::Counter(runs * static_cast<double>(work.statements.size()), benchmark::Counter::kIsRate);
  state.counters["MB/s"] = benchmark::Counter(runs * static_cast<double>(work.bytes) / 1e6, benchmark::Counter::kIsRate);
}

void BM_TokenizeSql(benchmark::State& state) {
  ShopDatabase db;
  const Workload work = MakeWorkload(db.info());
  const CString left = db.info()->GetLeftQuote();
  const CString right = db.info()->GetRightQuote();
  std::vector<CString> tokens;
  std::vector<int> offsets;
  for (auto _ : state) {
    for (const CString& text : work.statements) {
      tokens.clear();
      offsets.clear();
      benchmark::DoNotOptimize(TokenizeSql(text, tokens, offsets, left, right));
    }
  }
  SetRates(state, work);
}
BENCHMARK(BM_TokenizeSql)->Unit(benchmark::kMillisecond);

void BM_ParseSql(benchmark::State& state) {
  ShopDatabase db;
  const Workload work = MakeWorkload(db.info());
  for (auto _ : state) {
    for (const CString& text : work.statements) {
      SQL::MainQuery query(db.info());
      benchmark::DoNotOptimize(query.Parse(text));
    }
  }
  SetRates(state, work);
}
BENCHMARK(BM_ParseSql)->Unit(benchmark::kMillisecond);

}  // namespace
