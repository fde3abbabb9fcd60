// The formatter behind CString::Format, FormatString and the string table.
#include "platform/Format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/CString.h"

namespace platform {

FormatArg MakeFormatArg(const char16_t* v) {
  FormatArg a{FormatArg::Kind::WideText};
  a.w = v;
  a.len = v ? std::char_traits<char16_t>::length(v) : 0;
  return a;
}

FormatArg MakeFormatArg(const char* v) {
  FormatArg a{FormatArg::Kind::NarrowText};
  a.a = v;
  a.len = v ? std::strlen(v) : 0;
  return a;
}

namespace {

enum class Size { Default, Char, Short, Long64 };

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
  Size size = Size::Default;
  char conv = 0;
};

template <typename T>
void AppendAscii(std::basic_string<T>& out, std::string_view s) {
  for (char c : s) out.push_back(static_cast<T>(static_cast<unsigned char>(c)));
}

template <typename T>
void AppendText(std::basic_string<T>& out, const FormatArg& a, int precision) {
  std::basic_string<T> text;
  if (a.kind == FormatArg::Kind::WideText) {
    if (!a.w) {
      AppendAscii(text, "(null)");
    } else if constexpr (std::is_same_v<T, char16_t>) {
      text.assign(a.w, a.len);
    } else {
      text = Utf16ToUtf8(std::u16string_view(a.w, a.len));
    }
  } else {
    if (!a.a) {
      AppendAscii(text, "(null)");
    } else if constexpr (std::is_same_v<T, char>) {
      text.assign(a.a, a.len);
    } else {
      text = Utf8ToUtf16(std::string_view(a.a, a.len));
    }
  }
  if (precision >= 0 && static_cast<size_t>(precision) < text.size()) text.resize(static_cast<size_t>(precision));
  out += text;
}

template <typename T>
void Pad(std::basic_string<T>& out, const std::basic_string<T>& body, const Spec& spec, bool zeroPadAllowed,
         size_t signPrefix) {
  size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
  if (body.size() >= width) {
    out += body;
    return;
  }
  size_t fill = width - body.size();
  if (spec.left) {
    out += body;
    out.append(fill, T(' '));
  } else if (spec.zero && zeroPadAllowed) {
    out.append(body, 0, signPrefix);
    out.append(fill, T('0'));
    out.append(body, signPrefix, std::basic_string<T>::npos);
  } else {
    out.append(fill, T(' '));
    out += body;
  }
}

std::uint64_t ArgBits(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Pointer:
      return a.u;
    case FormatArg::Kind::Double:
      return static_cast<std::uint64_t>(static_cast<std::int64_t>(a.d));
    default:
      return static_cast<std::uint64_t>(a.i);
  }
}

// The argument's bits read at the width the format names: sign and magnitude.
template <typename S, typename U>
void SplitSign(std::uint64_t bits, bool isSigned, bool& negative, std::uint64_t& magnitude) {
  if (isSigned) {
    auto v = static_cast<S>(bits);
    negative = v < 0;
    // The magnitude of the most negative value fits only in the unsigned type.
    magnitude = negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                         : static_cast<std::uint64_t>(v);
  } else {
    magnitude = static_cast<U>(bits);
  }
}

// Integer conversions with the argument size the format names: 32 bits unless
// ll, I64, z, j, t or I; 16 with h; 8 with hh.
template <typename T>
void FormatInteger(std::basic_string<T>& out, const Spec& spec, const FormatArg& a) {
  std::uint64_t bits = ArgBits(a);
  bool isSigned = spec.conv == 'd' || spec.conv == 'i';
  bool negative = false;
  std::uint64_t magnitude = 0;
  switch (spec.size) {
    case Size::Char:
      SplitSign<std::int8_t, std::uint8_t>(bits, isSigned, negative, magnitude);
      break;
    case Size::Short:
      SplitSign<std::int16_t, std::uint16_t>(bits, isSigned, negative, magnitude);
      break;
    case Size::Default:
      SplitSign<std::int32_t, std::uint32_t>(bits, isSigned, negative, magnitude);
      break;
    case Size::Long64:
      SplitSign<std::int64_t, std::uint64_t>(bits, isSigned, negative, magnitude);
      break;
  }

  unsigned base = 10;
  const char* digitsSet = "0123456789abcdef";
  if (spec.conv == 'x') base = 16;
  if (spec.conv == 'X') {
    base = 16;
    digitsSet = "0123456789ABCDEF";
  }
  if (spec.conv == 'o') base = 8;

  std::string digits;
  for (std::uint64_t m = magnitude; m != 0; m /= base) digits.insert(digits.begin(), digitsSet[m % base]);
  if (spec.precision >= 0) {
    if (spec.precision == 0 && magnitude == 0) digits.clear();
    while (digits.size() < static_cast<size_t>(spec.precision)) digits.insert(digits.begin(), '0');
  } else if (digits.empty()) {
    digits = "0";
  }
  std::string prefix;
  if (isSigned) {
    if (negative) {
      prefix = "-";
    } else if (spec.plus) {
      prefix = "+";
    } else if (spec.space) {
      prefix = " ";
    }
  }
  if (spec.alt && magnitude != 0) {
    if (spec.conv == 'x') prefix += "0x";
    if (spec.conv == 'X') prefix += "0X";
    if (spec.conv == 'o' && (digits.empty() || digits[0] != '0')) digits.insert(digits.begin(), '0');
  }
  std::basic_string<T> body;
  AppendAscii(body, prefix);
  AppendAscii(body, digits);
  Pad(out, body, spec, spec.precision < 0, prefix.size());
}

template <typename T>
void FormatFloat(std::basic_string<T>& out, const Spec& spec, const FormatArg& a) {
  double v = a.kind == FormatArg::Kind::Double     ? a.d
             : a.kind == FormatArg::Kind::Unsigned ? static_cast<double>(a.u)
             : a.kind == FormatArg::Kind::Pointer  ? static_cast<double>(a.u)
                                                   : static_cast<double>(a.i);
  char fmt[32];
  char* f = fmt;
  *f++ = '%';
  if (spec.left) *f++ = '-';
  if (spec.plus) *f++ = '+';
  if (spec.space) *f++ = ' ';
  if (spec.alt) *f++ = '#';
  if (spec.zero) *f++ = '0';
  *f++ = '*';
  *f++ = '.';
  *f++ = '*';
  *f++ = spec.conv;
  *f = 0;
  int precision = spec.precision < 0 ? 6 : std::min(spec.precision, 350);
  int width = std::min(spec.width, 4096);
  char small[512];
  int n = std::snprintf(small, sizeof small, fmt, width, precision, v);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    AppendAscii(out, std::string_view(small, static_cast<size_t>(n)));
  } else {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt, width, precision, v);
    big.resize(static_cast<size_t>(n));
    AppendAscii(out, big);
  }
}

template <typename T>
void FormatPointer(std::basic_string<T>& out, const Spec& spec, const FormatArg& a) {
  std::uint64_t bits = ArgBits(a);
  std::string digits(16, '0');
  for (int i = 15; i >= 0; --i, bits >>= 4) digits[static_cast<size_t>(i)] = "0123456789ABCDEF"[bits & 15];
  std::basic_string<T> body;
  AppendAscii(body, digits);
  Pad(out, body, spec, false, 0);
}

bool IsTextArg(const FormatArg& a) {
  return a.kind == FormatArg::Kind::WideText || a.kind == FormatArg::Kind::NarrowText;
}

template <typename T>
void FormatCharacter(std::basic_string<T>& out, const Spec& spec, const FormatArg& a) {
  std::basic_string<T> body;
  if (IsTextArg(a)) {
    AppendText(body, a, 1);
  } else {
    std::uint64_t code = ArgBits(a);
    if constexpr (std::is_same_v<T, char16_t>) {
      if (a.kind == FormatArg::Kind::NarrowChar) {
        body = Utf8ToUtf16(std::string(1, static_cast<char>(code)));
      } else {
        body.push_back(static_cast<char16_t>(code));
      }
    } else {
      if (a.kind == FormatArg::Kind::WideChar) {
        char16_t c = static_cast<char16_t>(code);
        body = Utf16ToUtf8(std::u16string_view(&c, 1));
      } else {
        body.push_back(static_cast<char>(code));
      }
    }
  }
  Pad(out, body, spec, false, 0);
}

}  // namespace

template <typename T>
std::basic_string<T> FormatToString(std::basic_string_view<T> fmt, std::initializer_list<FormatArg> args) {
  std::basic_string<T> out;
  out.reserve(fmt.size() + 16 * args.size());
  const FormatArg* next = args.begin();
  const FormatArg* end = args.end();
  auto take = [&]() -> const FormatArg* { return next < end ? next++ : nullptr; };
  auto takeInt = [&]() -> int {
    const FormatArg* a = take();
    if (!a || IsTextArg(*a)) return 0;
    auto v = static_cast<std::int64_t>(ArgBits(*a));
    if (v > 100000) v = 100000;
    if (v < -100000) v = -100000;
    return static_cast<int>(v);
  };

  size_t i = 0;
  const size_t n = fmt.size();
  while (i < n) {
    T c = fmt[i];
    if (c != T('%')) {
      size_t j = fmt.find(T('%'), i);
      if (j == std::basic_string_view<T>::npos) j = n;
      out.append(fmt.substr(i, j - i));
      i = j;
      continue;
    }
    size_t start = i++;
    if (i < n && fmt[i] == T('%')) {
      out.push_back(T('%'));
      ++i;
      continue;
    }
    Spec spec;
    for (; i < n; ++i) {
      T f = fmt[i];
      if (f == T('-')) spec.left = true;
      else if (f == T('+')) spec.plus = true;
      else if (f == T(' ')) spec.space = true;
      else if (f == T('#')) spec.alt = true;
      else if (f == T('0')) spec.zero = true;
      else break;
    }
    if (i < n && fmt[i] == T('*')) {
      int w = takeInt();
      if (w < 0) {
        spec.left = true;
        w = -w;
      }
      spec.width = w;
      ++i;
    } else {
      while (i < n && fmt[i] >= T('0') && fmt[i] <= T('9')) {
        if (spec.width < 100000) spec.width = spec.width * 10 + static_cast<int>(fmt[i] - T('0'));
        ++i;
      }
    }
    if (i < n && fmt[i] == T('.')) {
      ++i;
      spec.precision = 0;
      if (i < n && fmt[i] == T('*')) {
        int p = takeInt();
        spec.precision = p < 0 ? -1 : p;
        ++i;
      } else {
        while (i < n && fmt[i] >= T('0') && fmt[i] <= T('9')) {
          if (spec.precision < 100000) spec.precision = spec.precision * 10 + static_cast<int>(fmt[i] - T('0'));
          ++i;
        }
      }
    }
    // Size modifiers. Text and character width modifiers (h, l, w) need no
    // attention: the argument's own type says whether it is wide or narrow.
    while (i < n) {
      T m = fmt[i];
      if (m == T('h')) {
        spec.size = spec.size == Size::Short ? Size::Char : Size::Short;
        ++i;
      } else if (m == T('l')) {
        if (i + 1 < n && fmt[i + 1] == T('l')) {
          spec.size = Size::Long64;
          i += 2;
        } else {
          ++i;
        }
      } else if (m == T('w') || m == T('L')) {
        ++i;
      } else if (m == T('j') || m == T('z') || m == T('t')) {
        spec.size = Size::Long64;
        ++i;
      } else if (m == T('I')) {
        if (i + 2 < n && fmt[i + 1] == T('6') && fmt[i + 2] == T('4')) {
          spec.size = Size::Long64;
          i += 3;
        } else if (i + 2 < n && fmt[i + 1] == T('3') && fmt[i + 2] == T('2')) {
          i += 3;
        } else {
          spec.size = Size::Long64;
          ++i;
        }
      } else {
        break;
      }
    }
    if (i >= n) {
      out.append(fmt.substr(start));
      break;
    }
    T conv = fmt[i++];
    spec.conv = (conv < 128) ? static_cast<char>(conv) : 0;
    switch (spec.conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        const FormatArg* a = take();
        if (!a) break;
        if (IsTextArg(*a)) {
          std::basic_string<T> body;
          AppendText(body, *a, -1);
          Pad(out, body, spec, false, 0);
        } else {
          FormatInteger(out, spec, *a);
        }
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        const FormatArg* a = take();
        if (!a) break;
        if (IsTextArg(*a)) {
          std::basic_string<T> body;
          AppendText(body, *a, -1);
          Pad(out, body, spec, false, 0);
        } else {
          FormatFloat(out, spec, *a);
        }
        break;
      }
      case 's':
      case 'S':
      case 'Z': {
        const FormatArg* a = take();
        if (!a) break;
        std::basic_string<T> body;
        if (IsTextArg(*a)) {
          AppendText(body, *a, spec.precision);
        } else if (a->kind == FormatArg::Kind::Pointer && a->u == 0) {
          AppendAscii(body, "(null)");
        } else {
          Spec plain;
          plain.conv = a->kind == FormatArg::Kind::Double ? 'g' : (a->kind == FormatArg::Kind::Unsigned ? 'u' : 'd');
          plain.size = Size::Long64;
          if (a->kind == FormatArg::Kind::Double) {
            FormatFloat(body, plain, *a);
          } else if (a->kind == FormatArg::Kind::WideChar || a->kind == FormatArg::Kind::NarrowChar) {
            FormatCharacter(body, plain, *a);
          } else {
            FormatInteger(body, plain, *a);
          }
        }
        Pad(out, body, spec, false, 0);
        break;
      }
      case 'c':
      case 'C': {
        const FormatArg* a = take();
        if (!a) break;
        FormatCharacter(out, spec, *a);
        break;
      }
      case 'p': {
        const FormatArg* a = take();
        if (!a) break;
        FormatPointer(out, spec, *a);
        break;
      }
      case 'n':
        take();
        break;
      default:
        // Not a conversion: keep the text as written.
        out.append(fmt.substr(start, i - start));
        break;
    }
  }
  return out;
}

template std::u16string FormatToString<char16_t>(std::u16string_view, std::initializer_list<FormatArg>);
template std::string FormatToString<char>(std::string_view, std::initializer_list<FormatArg>);

}  // namespace platform
