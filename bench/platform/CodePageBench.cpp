// Throughput of the code-page conversions on a mixed text of about 1 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/CodePage.h"

namespace {

std::u16string SampleText(UINT codePage) {
  const std::u16string line = codePage == 932   ? u"日本語のテキストとASCII text, ｶﾀｶﾅ 123\n"
                              : codePage == 1252 ? u"Grüße aus Köln, naïve café — 123\n"
                                                 : u"Plain text with é and 日本 in it 123\n";
  std::u16string text;
  while (text.size() < 512 * 1024) text += line;
  return text;
}

void BM_Decode(benchmark::State& state) {
  const UINT cp = static_cast<UINT>(state.range(0));
  std::string bytes;
  platform::Utf16ToMultiByte(cp, SampleText(cp), bytes);
  std::u16string out;
  for (auto _ : state) {
    platform::MultiByteToUtf16(cp, bytes, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Decode)->Arg(65001)->Arg(1252)->Arg(932)->Arg(50221);

void BM_Encode(benchmark::State& state) {
  const UINT cp = static_cast<UINT>(state.range(0));
  const std::u16string text = SampleText(cp);
  std::string out;
  for (auto _ : state) {
    platform::Utf16ToMultiByte(cp, text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}
BENCHMARK(BM_Encode)->Arg(65001)->Arg(1252)->Arg(932)->Arg(50221);

}  // namespace

namespace {

// Unmappable characters and malformed bytes take the converters' error paths.
void BM_EncodeUnmappable(benchmark::State& state) {
  std::u16string text;
  while (text.size() < 512 * 1024) text += u"日本é😀";
  std::string out;
  for (auto _ : state) {
    platform::Utf16ToMultiByte(932, text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}
BENCHMARK(BM_EncodeUnmappable);

void BM_DecodeMalformed(benchmark::State& state) {
  std::string bytes;
  while (bytes.size() < 1024 * 1024) bytes += "\x93\xFA\xFF\x85\x40" "abc\x80";
  std::u16string out;
  for (auto _ : state) {
    platform::MultiByteToUtf16(932, bytes, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeMalformed);

}  // namespace
