// printf-style formatting with the meaning the program's format texts were
// written for: Windows wide-format conversions (%s is a text, %d a 32-bit
// integer unless sized with ll or I64, %c a character, ...).
//
// Arguments are captured with their real types, so a format that names the
// wrong kind of argument cannot read garbage or crash: the value is printed in
// the nearest sensible form, a missing argument prints nothing and extra
// arguments are ignored. %n writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

template <typename T>
class CStringT;

namespace platform {

struct FormatArg {
  enum class Kind : std::uint8_t { Signed, Unsigned, Double, WideText, NarrowText, WideChar, NarrowChar, Pointer };
  Kind kind = Kind::Signed;
  std::int64_t i = 0;   // Signed, WideChar, NarrowChar
  std::uint64_t u = 0;  // Unsigned, Pointer
  double d = 0;         // Double
  const char16_t* w = nullptr;  // WideText (null prints "(null)")
  const char* a = nullptr;      // NarrowText (null prints "(null)")
  std::size_t len = 0;          // length of the text
};

inline FormatArg MakeFormatArg(bool v) { return {FormatArg::Kind::Signed, v ? 1 : 0}; }
inline FormatArg MakeFormatArg(char v) { return {FormatArg::Kind::NarrowChar, static_cast<unsigned char>(v)}; }
inline FormatArg MakeFormatArg(signed char v) { return {FormatArg::Kind::Signed, v}; }
inline FormatArg MakeFormatArg(unsigned char v) { return {FormatArg::Kind::Unsigned, 0, v}; }
inline FormatArg MakeFormatArg(char16_t v) { return {FormatArg::Kind::WideChar, v}; }
inline FormatArg MakeFormatArg(wchar_t v) { return {FormatArg::Kind::WideChar, static_cast<std::int64_t>(v)}; }
inline FormatArg MakeFormatArg(short v) { return {FormatArg::Kind::Signed, v}; }
inline FormatArg MakeFormatArg(unsigned short v) { return {FormatArg::Kind::Unsigned, 0, v}; }
inline FormatArg MakeFormatArg(int v) { return {FormatArg::Kind::Signed, v}; }
inline FormatArg MakeFormatArg(unsigned int v) { return {FormatArg::Kind::Unsigned, 0, v}; }
inline FormatArg MakeFormatArg(long v) { return {FormatArg::Kind::Signed, v}; }
inline FormatArg MakeFormatArg(unsigned long v) { return {FormatArg::Kind::Unsigned, 0, v}; }
inline FormatArg MakeFormatArg(long long v) { return {FormatArg::Kind::Signed, v}; }
inline FormatArg MakeFormatArg(unsigned long long v) { return {FormatArg::Kind::Unsigned, 0, v}; }
inline FormatArg MakeFormatArg(float v) {
  FormatArg a{FormatArg::Kind::Double};
  a.d = v;
  return a;
}
inline FormatArg MakeFormatArg(double v) {
  FormatArg a{FormatArg::Kind::Double};
  a.d = v;
  return a;
}
inline FormatArg MakeFormatArg(long double v) { return MakeFormatArg(static_cast<double>(v)); }
FormatArg MakeFormatArg(const char16_t* v);
FormatArg MakeFormatArg(const char* v);
inline FormatArg MakeFormatArg(std::u16string_view v) {
  FormatArg a{FormatArg::Kind::WideText};
  a.w = v.data() ? v.data() : u"";
  a.len = v.size();
  return a;
}
inline FormatArg MakeFormatArg(std::string_view v) {
  FormatArg a{FormatArg::Kind::NarrowText};
  a.a = v.data() ? v.data() : "";
  a.len = v.size();
  return a;
}
inline FormatArg MakeFormatArg(const std::u16string& v) { return MakeFormatArg(std::u16string_view(v)); }
inline FormatArg MakeFormatArg(const std::string& v) { return MakeFormatArg(std::string_view(v)); }
inline FormatArg MakeFormatArg(std::nullptr_t) { return {FormatArg::Kind::Pointer}; }
inline FormatArg MakeFormatArg(const void* p) {
  return {FormatArg::Kind::Pointer, 0, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))};
}
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
inline FormatArg MakeFormatArg(E e) {
  using U = std::underlying_type_t<E>;
  if constexpr (std::is_signed_v<U>) {
    return {FormatArg::Kind::Signed, static_cast<std::int64_t>(e)};
  } else {
    return {FormatArg::Kind::Unsigned, 0, static_cast<std::uint64_t>(e)};
  }
}
template <typename T>
FormatArg MakeFormatArg(const CStringT<T>& s);

// Formats into a new string of the format's own character type.
template <typename T>
std::basic_string<T> FormatToString(std::basic_string_view<T> fmt, std::initializer_list<FormatArg> args);

extern template std::u16string FormatToString<char16_t>(std::u16string_view, std::initializer_list<FormatArg>);
extern template std::string FormatToString<char>(std::string_view, std::initializer_list<FormatArg>);

}  // namespace platform
