// Parsing and printing page templates: about 5 MB of pages made from the
// parser's test pages with variations, parsed by the document map and, on the
// same pages in the same run, by gumbo-parser. Throughputs count UTF-8 bytes of
// input for both, so the two figures compare directly.
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
