// Reading the JSON of page descriptions, layouts and models: every value must
// be of the kind the reader asks for, required keys must be there, and a
// description that breaks either is refused with a DescriptionError that says
// where in the description the fault lies.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"

namespace pageBuilder {

using Json = nlohmann::json;

// A page description, layout list or model list that cannot be read: a value
// of the wrong JSON kind, a required key that is missing, an integer outside
// 32 bits or a value nested too deeply to keep as text.
class DescriptionError : public std::runtime_error {
 public:
  DescriptionError(std::string place, std::string problem);

  // The JSON pointer of the faulty value below the object handed in ("" for
  // that object itself) and what is wrong with it.
  const std::string& GetPlace() const { return m_place; }
  const std::string& GetProblem() const { return m_problem; }
  const char* what() const noexcept override { return m_message.c_str(); }

  // Readers of nested values raise errors relative to the value they were
  // given; the reader one level up puts the key or index in front.
  void Prepend(std::string_view segment);
  void Prepend(std::size_t index);

 private:
  void Compose();

  std::string m_place;
  std::string m_problem;
  std::string m_message;
};

// The value itself, checked for its kind.
const Json& ReadObject(const Json& value);
const Json& ReadArray(const Json& value);
CString ReadString(const Json& value);
std::int32_t ReadInt32(const Json& value);

// The member of an object (which the caller has read with ReadObject);
// Require raises the missing-key error, Find answers null.
const Json& Require(const Json& object, std::string_view key);
const Json* Find(const Json& object, std::string_view key);

// The member read as a string, an object, an array: errors name the key.
CString RequireString(const Json& object, std::string_view key);
const Json& RequireObject(const Json& object, std::string_view key);
const Json& RequireArray(const Json& object, std::string_view key);

// An array of strings, each element checked.
std::vector<CString> ReadStringArray(const Json& value);

// Any value as JSON text ("3", "true", "[1,2]"); a string gives its text
// without quotes. Values nested deeper than kMaxTextDepth are refused rather
// than written, since writing them takes a stack frame per level.
constexpr int kMaxTextDepth = 100;
CString ValueText(const Json& value);

// A JSON key as the program's text.
inline CString KeyText(const std::string& key) { return FromUtf8String(key); }

// Runs a reader over a nested value; an error it raises names the key.
template <typename Reader>
auto WithinMember(std::string_view key, Reader reader) -> decltype(reader()) {
  try {
    return reader();
  } catch (DescriptionError& error) {
    error.Prepend(key);
    throw;
  }
}

// Calls the reader with every member of the object, in key order.
template <typename Reader>
void ForEachMember(const Json& object, Reader reader) {
  ReadObject(object);
  for (auto member = object.begin(); member != object.end(); ++member) {
    const std::string& key = member.key();
    const Json& value = member.value();
    WithinMember(key, [&] { reader(key, value); });
  }
}

// Calls the reader with every element of the array, in order.
template <typename Reader>
void ForEachElement(const Json& array, Reader reader) {
  ReadArray(array);
  for (std::size_t i = 0; i < array.size(); ++i) {
    try {
      reader(array[i]);
    } catch (DescriptionError& error) {
      error.Prepend(i);
      throw;
    }
  }
}

}  // namespace pageBuilder
