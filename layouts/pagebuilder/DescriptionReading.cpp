// Kind checks and error places for the page builder's JSON.
#include "layouts/pagebuilder/DescriptionReading.h"

#include <limits>
#include <utility>

namespace pageBuilder {

namespace {

const char* KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_float: return "a fraction";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a number";
    default: return "a value of another kind";
  }
}

[[noreturn]] void Refuse(const char* expected, const Json& value) {
  throw DescriptionError("", std::string(expected) + " is expected, not " + KindName(value));
}

// A JSON pointer escapes "~" and "/" inside a key.
std::string PointerSegment(std::string_view key) {
  std::string segment;
  segment.reserve(key.size() + 1);
  segment.push_back('/');
  for (char c : key) {
    if (c == '~') {
      segment += "~0";
    } else if (c == '/') {
      segment += "~1";
    } else {
      segment.push_back(c);
    }
  }
  return segment;
}

}  // namespace

DescriptionError::DescriptionError(std::string place, std::string problem)
    : std::runtime_error(problem), m_place(std::move(place)), m_problem(std::move(problem)) {
  Compose();
}

void DescriptionError::Prepend(std::string_view segment) {
  m_place = PointerSegment(segment) + m_place;
  Compose();
}

void DescriptionError::Prepend(std::size_t index) {
  m_place = "/" + std::to_string(index) + m_place;
  Compose();
}

void DescriptionError::Compose() {
  m_message = m_place.empty() ? m_problem : m_place + ": " + m_problem;
}

const Json& ReadObject(const Json& value) {
  if (!value.is_object()) Refuse("an object", value);
  return value;
}

const Json& ReadArray(const Json& value) {
  if (!value.is_array()) Refuse("an array", value);
  return value;
}

CString ReadString(const Json& value) {
  if (!value.is_string()) Refuse("a string", value);
  return FromUtf8String(value.get_ref<const std::string&>());
}

std::int32_t ReadInt32(const Json& value) {
  if (!value.is_number_integer()) Refuse("an integer", value);
  // A span that does not fit must not wrap round into a small one.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      throw DescriptionError("", "the integer " + std::to_string(number) + " is out of range");
    }
    return static_cast<std::int32_t>(number);
  }
  const auto number = value.get<std::int64_t>();
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    throw DescriptionError("", "the integer " + std::to_string(number) + " is out of range");
  }
  return static_cast<std::int32_t>(number);
}

const Json* Find(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Json& Require(const Json& object, std::string_view key) {
  const Json* member = Find(object, key);
  if (!member) throw DescriptionError(PointerSegment(key), "the required key is missing");
  return *member;
}

namespace {

// Runs a reader over a member, naming the member in its error.
template <typename Reader>
auto ReadMember(const Json& object, std::string_view key, Reader reader) -> decltype(reader(object)) {
  const Json& member = Require(object, key);
  try {
    return reader(member);
  } catch (DescriptionError& error) {
    error.Prepend(key);
    throw;
  }
}

}  // namespace

CString RequireString(const Json& object, std::string_view key) { return ReadMember(object, key, ReadString); }

const Json& RequireObject(const Json& object, std::string_view key) {
  return ReadMember(object, key, [](const Json& v) -> const Json& { return ReadObject(v); });
}

const Json& RequireArray(const Json& object, std::string_view key) {
  return ReadMember(object, key, [](const Json& v) -> const Json& { return ReadArray(v); });
}

std::vector<CString> ReadStringArray(const Json& value) {
  ReadArray(value);
  std::vector<CString> texts;
  texts.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      texts.push_back(ReadString(value[i]));
    } catch (DescriptionError& error) {
      error.Prepend(i);
      throw;
    }
  }
  return texts;
}

CString ValueText(const Json& value) {
  if (value.is_string()) return FromUtf8String(value.get_ref<const std::string&>());
  if (value.is_structured()) {
    // Measured without recursion, so that the check itself cannot run out of
    // stack on the input it guards against.
    std::vector<std::pair<const Json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
      const auto [current, depth] = pending.back();
      pending.pop_back();
      if (depth > kMaxTextDepth) {
        throw DescriptionError("", "the value is nested deeper than " + std::to_string(kMaxTextDepth) + " levels");
      }
      for (const Json& child : *current) {
        if (child.is_structured()) pending.emplace_back(&child, depth + 1);
      }
    }
  }
  return FromUtf8String(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace pageBuilder
