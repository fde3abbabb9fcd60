// Reading and writing a label file of about 10,000 rows.
#include <benchmark/benchmark.h>

#include "foundation/text/Csv.h"

namespace {

CString SampleCsv() {
  CCsvDocument doc(u",", u'"');
  for (int i = 0; i < 10000; ++i) {
    doc.AddRow({FormatString(u"table%d", i), u"field", u"Plain caption", u"Caption, with \"quotes\"\nand a line", u""});
  }
  return doc.ToText();
}

void BM_CsvParse(benchmark::State& state) {
  const CString text = SampleCsv();
  CCsvDocument doc(u",", u'"');
  for (auto _ : state) {
    doc.ParseText(text);
    benchmark::DoNotOptimize(doc.GetRowCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.GetLength() * 2);
}
BENCHMARK(BM_CsvParse);

void BM_CsvWrite(benchmark::State& state) {
  CCsvDocument doc(u",", u'"');
  doc.ParseText(SampleCsv());
  for (auto _ : state) {
    CString text = doc.ToText();
    benchmark::DoNotOptimize(text.GetLength());
  }
}
BENCHMARK(BM_CsvWrite);

}  // namespace
