// Whole numbers read from text: the one reading of decimal integers that
// property values, settings, version texts and dialog fields all share.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number a text starts with, read as _wtoi and atoi read it: white space
// (blank, tab, line feed, vertical tab, form feed, carriage return) skipped, an
// optional "+" or "-", then the digits up to the first other character. 0 when
// no digit follows; a value beyond int is held at the nearest bound.
int ReadLeadingInt(std::u16string_view text);
int ReadLeadingInt(std::string_view text);
// The digits at the very start of a text, for numbers that take no sign and no
// leading white space (a port, a step, a calculator operand): 0 unless the
// first unit is a digit; held at the largest 64-bit value, so that callers
// with wider ranges than int can apply their own limit.
std::int64_t ReadLeadingDigits(std::u16string_view text);

// What a whole-text reading does with a number beyond int.
enum class OutOfRange {
  Hold,    // held at the nearest bound, as ReadLeadingInt does
  Refuse,  // not a number
};

// The text as one integer: the reading above, but nothing may follow the
// digits (not even white space) and at least one digit is needed; nothing
// otherwise.
std::optional<int> ReadWholeInt(std::u16string_view text, OutOfRange outOfRange);
std::optional<int> ReadWholeInt(std::string_view text, OutOfRange outOfRange);
