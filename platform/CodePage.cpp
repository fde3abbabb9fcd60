// Code-page conversions: UTF-8 and UTF-16 natively, single-byte code pages through
// tables built once from iconv, multi-byte ones through per-thread iconv
// descriptors, ISO-2022-JP over the Shift_JIS (932) mappings.
#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/CString.h"

namespace platform {

namespace {

enum class Kind { Utf8, Utf16LE, Utf16BE, SingleByte, MultiByte, Iso2022Jp };

struct CodePageEntry {
  UINT number;
  Kind kind;
  const char* iconvName;
  // Windows' own ANSI tables give every byte a character: one the code page
  // leaves undefined in 0x80-0x9F reads as the C1 control of the same value
  // (1252's 0x81 is U+0081), so such bytes survive a round trip.
  bool c1ForUndefined;
};

constexpr CodePageEntry kCodePages[] = {
    {65001, Kind::Utf8, nullptr, false},
    {1200, Kind::Utf16LE, nullptr, false},
    {1201, Kind::Utf16BE, nullptr, false},
    {874, Kind::SingleByte, "WINDOWS-874", true},
    {1250, Kind::SingleByte, "CP1250", true},
    {1251, Kind::SingleByte, "CP1251", true},
    {1252, Kind::SingleByte, "CP1252", true},
    {1253, Kind::SingleByte, "CP1253", true},
    {1254, Kind::SingleByte, "CP1254", true},
    {1255, Kind::SingleByte, "CP1255", true},
    {1256, Kind::SingleByte, "CP1256", true},
    {1257, Kind::SingleByte, "CP1257", true},
    {1258, Kind::SingleByte, "CP1258", true},
    {20127, Kind::SingleByte, "ASCII", false},
    {28591, Kind::SingleByte, "ISO-8859-1", false},
    {28592, Kind::SingleByte, "ISO-8859-2", false},
    {28593, Kind::SingleByte, "ISO-8859-3", false},
    {28594, Kind::SingleByte, "ISO-8859-4", false},
    {28595, Kind::SingleByte, "ISO-8859-5", false},
    {28596, Kind::SingleByte, "ISO-8859-6", false},
    {28597, Kind::SingleByte, "ISO-8859-7", false},
    {28598, Kind::SingleByte, "ISO-8859-8", false},
    {28599, Kind::SingleByte, "ISO-8859-9", false},
    {28603, Kind::SingleByte, "ISO-8859-13", false},
    {28605, Kind::SingleByte, "ISO-8859-15", false},
    {437, Kind::SingleByte, "IBM437", false},
    {850, Kind::SingleByte, "IBM850", false},
    {866, Kind::SingleByte, "IBM866", false},
    {20866, Kind::SingleByte, "KOI8-R", false},
    {21866, Kind::SingleByte, "KOI8-U", false},
    {10000, Kind::SingleByte, "MACINTOSH", false},
    {932, Kind::MultiByte, "CP932", false},
    {936, Kind::MultiByte, "CP936", false},
    {949, Kind::MultiByte, "CP949", false},
    {950, Kind::MultiByte, "CP950", false},
    {51932, Kind::MultiByte, "EUC-JP-MS", false},
    {54936, Kind::MultiByte, "GB18030", false},
    {50220, Kind::Iso2022Jp, nullptr, false},
    {50221, Kind::Iso2022Jp, nullptr, false},
    {50222, Kind::Iso2022Jp, nullptr, false},
};
constexpr size_t kCodePageCount = std::size(kCodePages);

const CodePageEntry* FindEntry(UINT number) {
  for (const auto& e : kCodePages) {
    if (e.number == number) return &e;
  }
  return nullptr;
}

size_t IndexOf(const CodePageEntry* e) { return static_cast<size_t>(e - kCodePages); }

const CodePageEntry& ShiftJisEntry() {
  static const CodePageEntry* e = FindEntry(932);
  return *e;
}

// iconv's name for UTF-16 in this machine's byte order, so its output can be
// written straight into a char16_t buffer.
constexpr const char* kNativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);
constexpr size_t kIconvError = static_cast<size_t>(-1);

// An iconv descriptor keeps shift state and must not be shared between threads;
// build workers convert in parallel, so each thread opens its own on first use.
class IconvCache {
 public:
  IconvCache() { m_descriptors.fill(nullptr); }
  ~IconvCache() {
    for (iconv_t cd : m_descriptors) {
      if (cd != nullptr && cd != kFailed) iconv_close(cd);
    }
  }
  IconvCache(const IconvCache&) = delete;
  IconvCache& operator=(const IconvCache&) = delete;

  // Descriptor from the code page to UTF-16 (decode) or back; kFailed when iconv
  // does not know the code page.
  iconv_t Get(const CodePageEntry& e, bool decode) {
    iconv_t& slot = m_descriptors[IndexOf(&e) * 2 + (decode ? 0 : 1)];
    if (slot == nullptr) {
      slot = decode ? iconv_open(kNativeUtf16, e.iconvName) : iconv_open(e.iconvName, kNativeUtf16);
    }
    return slot;
  }

 private:
  std::array<iconv_t, kCodePageCount * 2> m_descriptors;
};

IconvCache& ThreadIconvCache() {
  thread_local IconvCache cache;
  return cache;
}

// --- Single-byte code pages ---------------------------------------------------

struct SingleByteTable {
  bool ok = false;
  std::array<char16_t, 256> decode{};
  // A unit u maps to byte encode[u] when decode[encode[u]] == u; otherwise the
  // code page cannot hold it.
  std::vector<std::uint8_t> encode;
};

std::array<SingleByteTable, kCodePageCount> g_singleByteTables;
std::array<std::once_flag, kCodePageCount> g_singleByteOnce;

void BuildSingleByteTable(const CodePageEntry& e, SingleByteTable& table) {
  iconv_t cd = iconv_open(kNativeUtf16, e.iconvName);
  if (cd == kFailed) return;
  for (unsigned b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    char* inp = &in;
    size_t inLeft = 1;
    char16_t buffer[4] = {};
    char* outp = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof(buffer);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // Some converters hold a base letter back to combine it with a following
    // mark; Windows maps byte by byte, so flush it out on its own.
    if (r != kIconvError) r = iconv(cd, nullptr, nullptr, &outp, &outLeft);
    size_t produced = (sizeof(buffer) - outLeft) / sizeof(char16_t);
    if (r != kIconvError && inLeft == 0 && produced == 1) {
      table.decode[b] = buffer[0];
    } else if (e.c1ForUndefined && b >= 0x80 && b <= 0x9F) {
      table.decode[b] = static_cast<char16_t>(b);
    } else {
      table.decode[b] = 0xFFFD;
    }
  }
  iconv_close(cd);
  table.encode.assign(0x10000, 0);
  // From the top down, so that where two bytes read as the same character the
  // lower byte is the one written.
  for (int b = 255; b >= 0; --b) {
    if (table.decode[b] != 0xFFFD) table.encode[table.decode[b]] = static_cast<std::uint8_t>(b);
  }
  table.ok = true;
}

const SingleByteTable* GetSingleByteTable(const CodePageEntry& e) {
  size_t i = IndexOf(&e);
  std::call_once(g_singleByteOnce[i], [&] { BuildSingleByteTable(e, g_singleByteTables[i]); });
  return g_singleByteTables[i].ok ? &g_singleByteTables[i] : nullptr;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void DecodeSingleByte(const SingleByteTable& t, std::string_view in, std::u16string& out) {
  out.resize(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = t.decode[static_cast<unsigned char>(in[i])];
}

void EncodeSingleByte(const SingleByteTable& t, std::u16string_view in, std::string& out, bool& usedDefault) {
  out.resize(in.size());
  size_t used = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    char16_t u = in[i];
    std::uint8_t b = t.encode[u];
    if (t.decode[b] == u) {
      out[used++] = static_cast<char>(b);
      continue;
    }
    // One '?' per character: a surrogate pair is one character.
    if (IsHighSurrogate(u) && i + 1 < in.size() && IsLowSurrogate(in[i + 1])) ++i;
    out[used++] = '?';
    usedDefault = true;
  }
  out.resize(used);
}

// --- Multi-byte code pages through iconv ----------------------------------------

// Lead and trail byte ranges of the double-byte code pages. A well-formed pair
// that the code page leaves undefined gives one U+FFFD for both bytes, rather
// than a U+FFFD followed by the trail byte read as a character of its own.
bool InRange(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

bool IsDoubleBytePair(UINT codePage, unsigned lead, unsigned trail) {
  switch (codePage) {
    case 932:
      return (InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC)) &&
             (InRange(trail, 0x40, 0x7E) || InRange(trail, 0x80, 0xFC));
    case 936:
    case 54936:
      return InRange(lead, 0x81, 0xFE) && (InRange(trail, 0x40, 0x7E) || InRange(trail, 0x80, 0xFE));
    case 949:
      return InRange(lead, 0x81, 0xFE) &&
             (InRange(trail, 0x41, 0x5A) || InRange(trail, 0x61, 0x7A) || InRange(trail, 0x81, 0xFE));
    case 950:
      return InRange(lead, 0x81, 0xFE) && (InRange(trail, 0x40, 0x7E) || InRange(trail, 0xA1, 0xFE));
    case 51932:
      return (InRange(lead, 0xA1, 0xFE) && InRange(trail, 0xA1, 0xFE)) || (lead == 0x8E && InRange(trail, 0xA1, 0xDF));
    default:
      return false;
  }
}

void DecodeWithIconv(iconv_t cd, UINT codePage, std::string_view in, std::u16string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.assign(in.size() + 8, u'\0');
  size_t used = 0;  // units written
  char* inp = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  auto reserve = [&](size_t units) {
    if (out.size() - used < units) out.resize(std::max(out.size() * 2, used + units));
  };
  while (inLeft > 0) {
    reserve(inLeft + 4);
    char* base = reinterpret_cast<char*>(out.data());
    char* outp = base + used * sizeof(char16_t);
    size_t outLeft = (out.size() - used) * sizeof(char16_t);
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    used = static_cast<size_t>(outp - base) / sizeof(char16_t);
    if (r != kIconvError) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // An ill-formed or undefined sequence (EILSEQ) or one cut off by the end of
    // the input (EINVAL): one replacement, then go on after it.
    size_t skip = 1;
    if (inLeft >= 2 && IsDoubleBytePair(codePage, static_cast<unsigned char>(inp[0]), static_cast<unsigned char>(inp[1]))) {
      skip = 2;
    }
    reserve(1);
    out[used++] = 0xFFFD;
    inp += skip;
    inLeft -= skip;
  }
  reserve(8);
  char* base = reinterpret_cast<char*>(out.data());
  char* outp = base + used * sizeof(char16_t);
  size_t outLeft = (out.size() - used) * sizeof(char16_t);
  iconv(cd, nullptr, nullptr, &outp, &outLeft);
  used = static_cast<size_t>(outp - base) / sizeof(char16_t);
  out.resize(used);
}

// The converters used here keep no shift state, so a '?' can be written into the
// output directly.
//
// iconv goes from UTF-16 to a code page in two steps; when the second step meets
// a character it cannot hold, the first redoes its whole pending input to find
// the place. So the input is fed in chunks, small after an error and growing
// while none comes, which keeps texts full of unmappable characters linear.
void EncodeWithIconv(iconv_t cd, std::u16string_view in, std::string& out, bool& usedDefault) {
  constexpr size_t kSmallChunk = 32;
  constexpr size_t kLargeChunk = 16384;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.assign(in.size() * 2 + 16, '\0');
  size_t used = 0;
  auto reserve = [&](size_t bytes) {
    if (out.size() - used < bytes) out.resize(std::max(out.size() * 2, used + bytes));
  };
  size_t chunk = kLargeChunk;
  size_t done = 0;  // units consumed
  while (done < in.size()) {
    size_t take = std::min(in.size() - done, chunk);
    // Keep a surrogate pair in one chunk.
    if (done + take < in.size() && IsHighSurrogate(in[done + take - 1])) ++take;
    char* inp = reinterpret_cast<char*>(const_cast<char16_t*>(in.data() + done));
    size_t inLeft = take * sizeof(char16_t);
    chunk = std::min(chunk * 2, kLargeChunk);
    while (inLeft > 0) {
      reserve(inLeft + 8);
      char* outp = out.data() + used;
      size_t outLeft = out.size() - used;
      size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
      used = static_cast<size_t>(outp - out.data());
      if (r != kIconvError) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // A character the code page cannot hold, or an unpaired surrogate.
      const char16_t* unit = reinterpret_cast<const char16_t*>(inp);
      size_t units = 1;
      if (inLeft >= 2 * sizeof(char16_t) && IsHighSurrogate(unit[0]) && IsLowSurrogate(unit[1])) units = 2;
      reserve(1);
      out[used++] = '?';
      usedDefault = true;
      inp += units * sizeof(char16_t);
      inLeft -= units * sizeof(char16_t);
      chunk = kSmallChunk;
    }
    done += take;
  }
  reserve(16);
  char* outp = out.data() + used;
  size_t outLeft = out.size() - used;
  iconv(cd, nullptr, nullptr, &outp, &outLeft);
  used = static_cast<size_t>(outp - out.data());
  out.resize(used);
}

bool DecodeMultiByte(const CodePageEntry& e, std::string_view in, std::u16string& out) {
  iconv_t cd = ThreadIconvCache().Get(e, true);
  if (cd == kFailed) return false;
  DecodeWithIconv(cd, e.number, in, out);
  return true;
}

bool EncodeMultiByte(const CodePageEntry& e, std::u16string_view in, std::string& out, bool& usedDefault) {
  iconv_t cd = ThreadIconvCache().Get(e, false);
  if (cd == kFailed) return false;
  EncodeWithIconv(cd, in, out, usedDefault);
  return true;
}

// --- UTF-16 as bytes ------------------------------------------------------------

void DecodeUtf16(bool bigEndian, std::string_view in, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  size_t pairs = in.size() / 2;
  out.resize(pairs + (in.size() % 2));
  for (size_t i = 0; i < pairs; ++i) {
    unsigned lo = p[2 * i + (bigEndian ? 1 : 0)];
    unsigned hi = p[2 * i + (bigEndian ? 0 : 1)];
    out[i] = static_cast<char16_t>(lo | (hi << 8));
  }
  // A lone byte at the end is half a unit.
  if (in.size() % 2) out[pairs] = 0xFFFD;
}

void EncodeUtf16(bool bigEndian, std::u16string_view in, std::string& out) {
  out.resize(in.size() * 2);
  for (size_t i = 0; i < in.size(); ++i) {
    char lo = static_cast<char>(in[i] & 0xFF);
    char hi = static_cast<char>(in[i] >> 8);
    out[2 * i] = bigEndian ? hi : lo;
    out[2 * i + 1] = bigEndian ? lo : hi;
  }
}

// --- ISO-2022-JP (50220, 50221, 50222) ------------------------------------------
//
// Windows reads and writes the double-byte set of these code pages with the same
// mappings as code page 932, so the text is carried through Shift_JIS: decoding
// rebuilds the Shift_JIS bytes from the escape sequences, encoding turns 932's
// output into escape sequences. 50220 has no half-width katakana and writes them
// as their full-width forms; 50221 writes them after ESC ( I, 50222 between SO and
// SI. All three read every one of these forms.

constexpr char kInvalidShiftJis = '\xFF';  // never valid in 932: reads as U+FFFD

void JisToShiftJis(unsigned j1, unsigned j2, std::string& out) {
  unsigned s1 = ((j1 - 0x21) >> 1) + 0x81;
  if (s1 > 0x9F) s1 += 0x40;
  unsigned s2;
  if (j1 & 1) {
    s2 = j2 + 0x1F;
    if (s2 >= 0x7F) ++s2;
  } else {
    s2 = j2 + 0x7E;
  }
  out.push_back(static_cast<char>(s1));
  out.push_back(static_cast<char>(s2));
}

// False when the pair lies outside the 94 x 94 set that ISO-2022-JP can name
// (932's user-defined and IBM extension rows).
bool ShiftJisToJis(unsigned s1, unsigned s2, unsigned& j1, unsigned& j2) {
  unsigned row = s1 <= 0x9F ? s1 - 0x81 : s1 - 0xC1;
  j1 = row * 2 + 0x21;
  if (s2 >= 0x9F) {
    ++j1;
    j2 = s2 - 0x7E;
  } else {
    j2 = s2 - (s2 >= 0x80 ? 0x20 : 0x1F);
  }
  return j1 >= 0x21 && j1 <= 0x7E && j2 >= 0x21 && j2 <= 0x7E;
}

bool DecodeIso2022Jp(std::string_view in, std::u16string& out) {
  enum class Set { Ascii, Katakana, Kanji };
  std::string sjis;
  sjis.reserve(in.size());
  Set set = Set::Ascii;
  bool shiftedOut = false;
  const size_t n = in.size();
  auto at = [&](size_t i) -> unsigned { return i < n ? static_cast<unsigned char>(in[i]) : 0u; };
  size_t i = 0;
  while (i < n) {
    unsigned b = at(i);
    if (b == 0x1B) {
      unsigned c1 = at(i + 1), c2 = at(i + 2), c3 = at(i + 3);
      if (c1 == '(' && (c2 == 'B' || c2 == 'J')) {
        set = Set::Ascii;
        i += 3;
      } else if (c1 == '(' && c2 == 'I') {
        set = Set::Katakana;
        i += 3;
      } else if (c1 == '$' && (c2 == '@' || c2 == 'B')) {
        set = Set::Kanji;
        i += 3;
      } else if (c1 == '$' && c2 == '(' && c3 == 'B') {
        set = Set::Kanji;
        i += 4;
      } else if ((c1 == ')' && c2 == 'I') || (c1 == '&' && c2 == '@')) {
        // Katakana designated for SO, and the 1990 revision announcer: no change.
        i += 3;
      } else {
        sjis.push_back(kInvalidShiftJis);
        ++i;
      }
      continue;
    }
    if (b == 0x0E || b == 0x0F) {
      shiftedOut = b == 0x0E;
      ++i;
      continue;
    }
    if (b >= 0x80) {
      sjis.push_back(kInvalidShiftJis);
      ++i;
      continue;
    }
    if (b <= 0x20 || b == 0x7F) {
      // Controls and the space read the same in every set.
      sjis.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    if (shiftedOut || set == Set::Katakana) {
      sjis.push_back(b <= 0x5F ? static_cast<char>(b + 0x80) : kInvalidShiftJis);
      ++i;
      continue;
    }
    if (set == Set::Kanji) {
      unsigned b2 = at(i + 1);
      if (i + 1 < n && b2 >= 0x21 && b2 <= 0x7E) {
        JisToShiftJis(b, b2, sjis);
        i += 2;
      } else {
        sjis.push_back(kInvalidShiftJis);
        ++i;
      }
      continue;
    }
    sjis.push_back(static_cast<char>(b));
    ++i;
  }
  return DecodeMultiByte(ShiftJisEntry(), sjis, out);
}

// Full-width forms of U+FF61 to U+FF9F, for 50220.
constexpr std::u16string_view kFullWidthKatakana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(kFullWidthKatakana.size() == 0xFF9F - 0xFF61 + 1);

bool EncodeIso2022Jp(UINT codePage, std::u16string_view in, std::string& out, bool& usedDefault) {
  std::u16string widened;
  if (codePage == 50220) {
    widened.assign(in);
    for (auto& c : widened) {
      if (c >= 0xFF61 && c <= 0xFF9F) c = kFullWidthKatakana[c - 0xFF61];
    }
    in = widened;
  }
  std::string sjis;
  if (!EncodeMultiByte(ShiftJisEntry(), in, sjis, usedDefault)) return false;

  enum class Set { Ascii, Katakana, Kanji };
  Set set = Set::Ascii;
  bool shiftedOut = false;
  bool katakanaForSo = false;
  out.clear();
  out.reserve(sjis.size() + sjis.size() / 2);
  auto shiftIn = [&] {
    if (shiftedOut) {
      out.push_back('\x0F');
      shiftedOut = false;
    }
  };
  auto select = [&](Set wanted) {
    shiftIn();
    if (set == wanted) return;
    set = wanted;
    out += wanted == Set::Ascii ? "\x1B(B" : wanted == Set::Katakana ? "\x1B(I" : "\x1B$B";
  };
  const size_t n = sjis.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      select(Set::Ascii);
      out.push_back(static_cast<char>(b));
    } else if (b >= 0xA1 && b <= 0xDF) {
      if (codePage == 50222) {
        if (!katakanaForSo) {
          out += "\x1B)I";
          katakanaForSo = true;
        }
        if (!shiftedOut) {
          out.push_back('\x0E');
          shiftedOut = true;
        }
      } else {
        select(Set::Katakana);
      }
      out.push_back(static_cast<char>(b - 0x80));
    } else {
      unsigned j1 = 0, j2 = 0;
      if (i + 1 < n && ShiftJisToJis(b, static_cast<unsigned char>(sjis[i + 1]), j1, j2)) {
        select(Set::Kanji);
        out.push_back(static_cast<char>(j1));
        out.push_back(static_cast<char>(j2));
      } else {
        select(Set::Ascii);
        out.push_back('?');
        usedDefault = true;
      }
      ++i;
    }
  }
  select(Set::Ascii);
  return true;
}

std::atomic<UINT> g_ansiCodePage{CP_UTF8};

}  // namespace

UINT GetAnsiCodePage() { return g_ansiCodePage.load(std::memory_order_relaxed); }

bool SetAnsiCodePage(UINT codePage) {
  // Byte texts in the ANSI code page are narrow strings: UTF-16 cannot be one.
  if (codePage <= CP_THREAD_ACP || codePage == 1200 || codePage == 1201 || !IsCodePageSupported(codePage)) {
    return false;
  }
  g_ansiCodePage.store(codePage, std::memory_order_relaxed);
  return true;
}

UINT ResolveCodePage(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
      return GetAnsiCodePage();
    case CP_MACCP:
      return 10000;
    default:
      return codePage;
  }
}

bool IsCodePageSupported(UINT codePage) {
  const CodePageEntry* e = FindEntry(ResolveCodePage(codePage));
  if (!e) return false;
  switch (e->kind) {
    case Kind::Utf8:
    case Kind::Utf16LE:
    case Kind::Utf16BE:
      return true;
    case Kind::SingleByte:
      return GetSingleByteTable(*e) != nullptr;
    case Kind::MultiByte:
      return ThreadIconvCache().Get(*e, true) != kFailed && ThreadIconvCache().Get(*e, false) != kFailed;
    case Kind::Iso2022Jp:
      return IsCodePageSupported(932);
  }
  return false;
}

bool MultiByteToUtf16(UINT codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  const CodePageEntry* e = FindEntry(ResolveCodePage(codePage));
  if (!e) return false;
  switch (e->kind) {
    case Kind::Utf8:
      out = Utf8ToUtf16(bytes);
      return true;
    case Kind::Utf16LE:
    case Kind::Utf16BE:
      DecodeUtf16(e->kind == Kind::Utf16BE, bytes, out);
      return true;
    case Kind::SingleByte: {
      const SingleByteTable* t = GetSingleByteTable(*e);
      if (!t) return false;
      DecodeSingleByte(*t, bytes, out);
      return true;
    }
    case Kind::MultiByte:
      return DecodeMultiByte(*e, bytes, out);
    case Kind::Iso2022Jp:
      return DecodeIso2022Jp(bytes, out);
  }
  return false;
}

bool Utf16ToMultiByte(UINT codePage, std::u16string_view text, std::string& out, bool* usedDefaultChar) {
  out.clear();
  bool usedDefault = false;
  bool ok = false;
  const CodePageEntry* e = FindEntry(ResolveCodePage(codePage));
  if (e) {
    switch (e->kind) {
      case Kind::Utf8:
        out = Utf16ToUtf8(text);
        ok = true;
        break;
      case Kind::Utf16LE:
      case Kind::Utf16BE:
        EncodeUtf16(e->kind == Kind::Utf16BE, text, out);
        ok = true;
        break;
      case Kind::SingleByte:
        if (const SingleByteTable* t = GetSingleByteTable(*e)) {
          EncodeSingleByte(*t, text, out, usedDefault);
          ok = true;
        }
        break;
      case Kind::MultiByte:
        ok = EncodeMultiByte(*e, text, out, usedDefault);
        break;
      case Kind::Iso2022Jp:
        ok = EncodeIso2022Jp(e->number, text, out, usedDefault);
        break;
    }
  }
  if (!ok) {
    out.clear();
    usedDefault = false;
  }
  if (usedDefaultChar) *usedDefaultChar = usedDefault;
  return ok;
}

}  // namespace platform
