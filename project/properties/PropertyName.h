// Names of project-file properties: each is the element name under which an
// item keeps one of its values, held by one long-lived object per name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/CString.h"

// FNV-1a over the name's bytes; computed once per name object so that element
// lookups by name never hash the text again.
constexpr std::uint64_t HashPropertyName(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// A property name. The object never owns its text: the text must live as long
// as any element index that may have seen it, which string constants and the
// texts handed out by Find do.
class PropertyName {
 public:
  constexpr PropertyName() = default;
  // A plain wrapper of a name, for example one read from elsewhere.
  constexpr PropertyName(const char* text)
      : m_text(text), m_hash(text ? HashPropertyName(std::string_view(text)) : 0) {}
  // With registerName the name enters the process-wide registries (taking the
  // text of an earlier object of its spelling), so that Find maps any spelling.
  PropertyName(const char* text, bool registerName);

  // The name's text; "" for the null name, so that a name no lookup found
  // can be used as a text without harm. IsNull tells the two apart.
  const char* GetText() const { return m_text ? m_text : ""; }
  bool IsNull() const { return m_text == nullptr; }
  // What names are compared by: the address of their text.
  const void* Identity() const { return m_text; }
  std::uint64_t GetHash() const { return m_hash; }
  std::string_view View() const { return m_text ? std::string_view(m_text) : std::string_view(); }

  // The registered text of the exact spelling, else of any letter case, with
  // or without its "m_" prefix; the null name when no registered name matches.
  static PropertyName Find(const CString& text);

 private:
  const char* m_text = nullptr;
  std::uint64_t m_hash = 0;
};

using PropertyNameRegistry = std::unordered_map<std::string, const char*>;

// Upper-cased name to the name's text. Filled by the start-up objects and read
// afterwards; a name registered later is seen by later lookups.
const PropertyNameRegistry& GetPropertyNameRegistry();
// Upper-cased name without its "M_" prefix to the name's text.
const PropertyNameRegistry& GetShortPropertyNameRegistry();

// True when a change hook's name is the given property. Names are compared by
// the identity of their text, so a name built from a copy of the same
// characters is a different property.
inline bool IsChangeOf(const PropertyName& changed, const PropertyName& name) {
  return !changed.IsNull() && changed.Identity() == name.Identity();
}
