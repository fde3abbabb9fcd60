// Whole numbers read from text.
#include "foundation/text/IntegerText.h"

#include <limits>

namespace {

template <typename Char>
bool IsSpace(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

struct Reading {
  std::int64_t value = 0;  // held at the bounds of 64 bits
  bool digits = false;
  size_t end = 0;  // just after the last digit
};

template <typename Char>
Reading Scan(std::basic_string_view<Char> text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The magnitude stops growing at 2^63, which is exactly the most negative
  // value and one past the most positive: enough to hold either sign.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  std::uint64_t magnitude = 0;
  Reading reading;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    magnitude = magnitude <= (kLimit - digit) / 10 ? magnitude * 10 + digit : kLimit;
    reading.digits = true;
  }
  reading.end = i;
  if (negative) {
    reading.value = magnitude == kLimit ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(magnitude);
  } else {
    reading.value = magnitude == kLimit ? std::numeric_limits<std::int64_t>::max()
                                        : static_cast<std::int64_t>(magnitude);
  }
  return reading;
}

bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

int HoldInInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

template <typename Char>
std::optional<int> Whole(std::basic_string_view<Char> text, OutOfRange outOfRange) {
  const Reading reading = Scan(text);
  if (!reading.digits || reading.end != text.size()) return std::nullopt;
  if (outOfRange == OutOfRange::Refuse && !FitsInt(reading.value)) return std::nullopt;
  return HoldInInt(reading.value);
}

}  // namespace

int ReadLeadingInt(std::u16string_view text) { return HoldInInt(Scan(text).value); }
int ReadLeadingInt(std::string_view text) { return HoldInInt(Scan(text).value); }
std::int64_t ReadLeadingDigits(std::u16string_view text) {
  return !text.empty() && text[0] >= u'0' && text[0] <= u'9' ? Scan(text).value : 0;
}

std::optional<int> ReadWholeInt(std::u16string_view text, OutOfRange outOfRange) { return Whole(text, outOfRange); }
std::optional<int> ReadWholeInt(std::string_view text, OutOfRange outOfRange) { return Whole(text, outOfRange); }
