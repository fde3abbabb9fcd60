// Parsing and printing page templates: about 5 MB of pages made from the
// parser's test pages with variations, and the real pages of an installed
// HTML manual, parsed by the document map and, on the same pages in the same
// run, by gumbo-parser. Throughputs count UTF-8 bytes of input for both, so the
// two figures compare directly; on the real pages each case also gives its
// speed as a multiple of gumbo's parse timed alongside it ("x_gumbo").
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/Encoding.h"
#include "html/Map.h"
#include "platform/CString.h"

namespace {

namespace fs = std::filesystem;

struct Corpus {
  std::vector<std::string> utf8;   // each page as gumbo reads it
  std::vector<CString> utf16;      // the same pages as the program holds them
  int64_t bytes = 0;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}

// The test pages, each repeated with its ids, names and texts varied, until
// the corpus holds about 5 MB.
const Corpus& GetCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    fs::path fixtures = fs::path(QUARNELLE_SOURCE_DIR) / "tests/html/fixtures";
    std::vector<std::string> templates;
    for (const char* name : {"pages/conditional.htm", "pages/script.htm", "pages/lists.htm", "pages/table.htm",
                             "pages/template.htm", "pages/selection-tags.htm", "pages/selection-comments.htm",
                             "pages/unicode.htm", "pages/unnormalized.htm", "freeform/customers_add.htm",
                             "freeform/visual/ff/customers_add.htm"}) {
      std::string page = ReadFile(fixtures / name);
      if (!page.empty()) templates.push_back(page);
    }
    for (int round = 0; c.bytes < 5 * 1024 * 1024 && !templates.empty(); ++round) {
      for (const std::string& base : templates) {
        std::string page = base;
        std::string n = std::to_string(round);
        ReplaceAll(page, "id=\"", "id=\"r" + n + "_");
        ReplaceAll(page, "{$", "{$f" + n + "_");
        ReplaceAll(page, "customers", "table" + n);
        if (round % 3 == 1) page += "\n<p>Extra paragraph " + n + " with <b>bold</b> and &amp; text.</p>\n";
        if (round % 5 == 2) page = "<div class=\"wrap" + n + "\">\n" + page + "\n</div>\n";
        c.bytes += static_cast<int64_t>(page.size());
        c.utf16.push_back(FromUtf8String(page));
        c.utf8.push_back(std::move(page));
      }
    }
    return c;
  }();
  return corpus;
}

void BM_DocumentMapParse(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  for (auto _ : state) {
    for (const CString& page : corpus.utf16) {
      HTMLParser::Map map(page);
      benchmark::DoNotOptimize(map.Begin().Get());
    }
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_DocumentMapParse)->Unit(benchmark::kMillisecond);

void BM_DocumentMapParseAndPrint(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  for (auto _ : state) {
    for (const CString& page : corpus.utf16) {
      HTMLParser::Map map(page);
      CString printed = map.GetText();
      benchmark::DoNotOptimize(printed.GetString());
    }
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_DocumentMapParseAndPrint)->Unit(benchmark::kMillisecond);

// From the UTF-8 bytes, as gumbo starts: decoding is part of the work.
void BM_DocumentMapFromUtf8ParseAndPrint(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  for (auto _ : state) {
    for (const std::string& bytes : corpus.utf8) {
      HTMLParser::Map map(FromUtf8String(bytes));
      CString printed = map.GetText();
      benchmark::DoNotOptimize(printed.GetString());
    }
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_DocumentMapFromUtf8ParseAndPrint)->Unit(benchmark::kMillisecond);

void BM_GumboParse(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  for (auto _ : state) {
    for (const std::string& bytes : corpus.utf8) {
      GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), bytes.size());
      benchmark::DoNotOptimize(output->root);
      gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
  }
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}
BENCHMARK(BM_GumboParse)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------- real pages

// The HTML manual that scripts/install-deps.sh installs for this benchmark:
// over a thousand pages, about 18 MB, of generated documentation.
constexpr const char* kRealPagesFolder = "/usr/share/doc/postgresql-doc-15/html";

struct RealPages {
  std::vector<std::string> bytes;  // each file as stored
  std::vector<CString> text;       // read as a page template is: UTF-8, a BOM skipped
  int64_t size = 0;
};

const RealPages& GetRealPages() {
  static const RealPages pages = [] {
    RealPages r;
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kRealPagesFolder, error)) {
      if (entry.path().extension() == ".html") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::string page = ReadFile(file);
      r.size += static_cast<int64_t>(page.size());
      r.text.push_back(MultiByteBufferToCString(page.data(), static_cast<int>(page.size()), CP_UTF8));
      r.bytes.push_back(std::move(page));
    }
    return r;
  }();
  return pages;
}

bool HaveRealPages(benchmark::State& state) {
  if (!GetRealPages().bytes.empty()) return true;
  state.SkipWithError("no real pages: install postgresql-doc-15 (scripts/install-deps.sh)");
  return false;
}

void GumboParseAll(const RealPages& pages) {
  for (const std::string& bytes : pages.bytes) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
}

double SecondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs one pass per iteration and reports bytes and the multiple of gumbo's
// parse. Each iteration also times one gumbo pass, outside the measured time,
// so that both see the same load on a shared machine.
template <typename Pass>
void RunRealPages(benchmark::State& state, Pass pass) {
  if (!HaveRealPages(state)) return;
  const RealPages& pages = GetRealPages();
  double gumbo = 0;
  double ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gumbo += SecondsOf([&] { GumboParseAll(pages); });
    state.ResumeTiming();
    ours += SecondsOf([&] { pass(pages); });
  }
  state.SetBytesProcessed(state.iterations() * pages.size);
  state.counters["x_gumbo"] = ours > 0 ? gumbo / ours : 0;
}

void BM_RealPagesGumboParse(benchmark::State& state) { RunRealPages(state, GumboParseAll); }
BENCHMARK(BM_RealPagesGumboParse)->Unit(benchmark::kMillisecond);

void BM_RealPagesParse(benchmark::State& state) {
  RunRealPages(state, [](const RealPages& pages) {
    for (const CString& page : pages.text) {
      HTMLParser::Map map(page);
      benchmark::DoNotOptimize(map.Begin().Get());
    }
  });
}
BENCHMARK(BM_RealPagesParse)->Unit(benchmark::kMillisecond);

void BM_RealPagesParseAndPrint(benchmark::State& state) {
  RunRealPages(state, [](const RealPages& pages) {
    for (const CString& page : pages.text) {
      HTMLParser::Map map(page);
      CString printed = map.GetText();
      benchmark::DoNotOptimize(printed.GetString());
    }
  });
}
BENCHMARK(BM_RealPagesParseAndPrint)->Unit(benchmark::kMillisecond);

// A page template read, parsed, printed and written: UTF-8 in, UTF-8 out.
void BM_RealPagesBytesToBytes(benchmark::State& state) {
  RunRealPages(state, [](const RealPages& pages) {
    for (const std::string& bytes : pages.bytes) {
      HTMLParser::Map map(MultiByteBufferToCString(bytes.data(), static_cast<int>(bytes.size()), CP_UTF8));
      CStringA written = CStringToMultiByte(map.GetText(), CP_UTF8);
      benchmark::DoNotOptimize(written.GetString());
    }
  });
}
BENCHMARK(BM_RealPagesBytesToBytes)->Unit(benchmark::kMillisecond);

// Every page parsed and held at once, for the peak memory of the whole corpus:
// run each alone (--benchmark_filter=HoldAll...) under /usr/bin/time -v.
void BM_RealPagesHoldAllOurs(benchmark::State& state) {
  if (!HaveRealPages(state)) return;
  for (auto _ : state) {
    std::vector<std::unique_ptr<HTMLParser::Map>> maps;
    for (const CString& page : GetRealPages().text) maps.push_back(std::make_unique<HTMLParser::Map>(page));
    benchmark::DoNotOptimize(maps.data());
  }
}
BENCHMARK(BM_RealPagesHoldAllOurs)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RealPagesHoldAllGumbo(benchmark::State& state) {
  if (!HaveRealPages(state)) return;
  for (auto _ : state) {
    std::vector<GumboOutput*> outputs;
    for (const std::string& bytes : GetRealPages().bytes) {
      outputs.push_back(gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), bytes.size()));
    }
    benchmark::DoNotOptimize(outputs.data());
    for (GumboOutput* output : outputs) gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
}
BENCHMARK(BM_RealPagesHoldAllGumbo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
