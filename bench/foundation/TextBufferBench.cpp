// Assembling, replacing in and expanding large template-like texts: the time
// must grow in proportion to the text (16M characters within 20 times 1M).
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <string>

#include "foundation/text/StringBuffer.h"
#include "foundation/text/TemplatePlaceholders.h"

namespace {

// glibc hands allocations above 32 MB straight to mmap and gives them back on
// free, so every 16M-character run would write into freshly mapped pages
// while the 1M runs reuse warm heap memory. On a virtual machine a first touch
// costs several nanoseconds per byte (copying a 16M-character string took 220
// ms on fresh pages and 2.6 ms on reused ones), which would swamp the
// algorithms being measured. Keeping freed memory in the heap measures both
// sizes alike.
[[maybe_unused]] const bool kHeapKeepsMemory = [] {
#if defined(__GLIBC__)
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  return true;
}();

constexpr int kKeys = 500;

// An HTML page template of about the given length: rows of cells with
// placeholders, blocks shown, hidden and unknown, some nested.
std::u16string MakeTemplate(size_t length) {
  std::u16string text;
  text.reserve(length + 256);
  unsigned state = 1;
  auto next = [&state](unsigned n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  static const char16_t* kBlocks[] = {u"SHOW", u"HIDE", u"UNKNOWN", u"EMPTY"};
  while (text.size() < length) {
    text += u"<tr class=\"row\"><td>##key";
    text += FormatString(u"%u", next(kKeys)).str();
    text += u"##</td><td>##key";
    text += FormatString(u"%u", next(kKeys)).str();
    text += u"##</td>";
    if (next(4) == 0) {
      const char16_t* outer = kBlocks[next(4)];
      const char16_t* inner = kBlocks[next(4)];
      text += FormatString(u"##begin %s##<td>##key%u##", outer, next(kKeys)).str();
      if (next(2) == 0) text += FormatString(u"##begin %s##<b>inner</b>##end %s##", inner, inner).str();
      text += FormatString(u"</td>##end %s##", outer).str();
    }
    text += u"</tr>\r\n";
  }
  return text;
}

PlaceholderMap MakeValues() {
  PlaceholderMap values;
  for (int k = 0; k < kKeys; ++k) values.emplace(FormatString(u"key%d", k), FormatString(u"<span>value %d</span>", k));
  values.emplace(CString(u"SHOW"), CString(u"1"));
  values.emplace(CString(u"HIDE"), CString(u"0"));
  values.emplace(CString(u"EMPTY"), CString());
  return values;
}

void BM_StringBufferAppend(benchmark::State& state) {
  const std::u16string text = MakeTemplate(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    CStringBuffer buffer(CString(u""));
    // Lines as the template processor writes them, and single characters.
    size_t from = 0;
    while (from < text.size()) {
      size_t end = text.find(u'\n', from);
      end = end == std::u16string::npos ? text.size() : end + 1;
      buffer.Append(text.data() + from, static_cast<int>(end - 1 - from));
      buffer.AppendChar(text[end - 1]);
      from = end;
    }
    benchmark::DoNotOptimize(buffer.GetAt(0));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_StringBufferReplaceAll(benchmark::State& state) {
  const CString text(MakeTemplate(static_cast<size_t>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    CStringBuffer buffer(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(buffer.ReplaceAll(u"</td>", u"</td>\r\n"));  // growing
    benchmark::DoNotOptimize(buffer.ReplaceAll(u"<tr class=\"row\">", u"<tr>"));  // shrinking
  }
  state.SetItemsProcessed(state.iterations() * text.GetLength());
}

void BM_ExpandTemplatePlaceholders(benchmark::State& state) {
  const CString text(MakeTemplate(static_cast<size_t>(state.range(0))));
  const PlaceholderMap values = MakeValues();
  for (auto _ : state) {
    state.PauseTiming();
    CString expanded(text);
    state.ResumeTiming();
    ExpandTemplatePlaceholders(expanded, values);
    benchmark::DoNotOptimize(expanded.GetString());
  }
  state.SetItemsProcessed(state.iterations() * text.GetLength());
}

constexpr int64_t kOneMi = 1 << 20;

BENCHMARK(BM_StringBufferAppend)->Arg(kOneMi)->Arg(16 * kOneMi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringBufferReplaceAll)->Arg(kOneMi)->Arg(16 * kOneMi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandTemplatePlaceholders)->Arg(kOneMi)->Arg(16 * kOneMi)->Unit(benchmark::kMillisecond);

}  // namespace
