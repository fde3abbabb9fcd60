// The process-wide registries of property names and the lookup by spelling.
#include "project/properties/PropertyName.h"

#include <mutex>

namespace {

struct NameRegistries {
  std::mutex mutex;
  PropertyNameRegistry names;
  PropertyNameRegistry shortNames;
};

NameRegistries& Registries() {
  static NameRegistries registries;
  return registries;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

PropertyName::PropertyName(const char* text, bool registerName)
    : m_text(text), m_hash(text ? HashPropertyName(text) : 0) {
  if (!registerName || !text) return;
  std::string upper = UpperAscii(text);
  NameRegistries& r = Registries();
  std::lock_guard lock(r.mutex);
  if (upper.size() > 2 && upper[0] == 'M' && upper[1] == '_') r.shortNames[upper.substr(2)] = text;
  r.names[std::move(upper)] = text;
}

PropertyName PropertyName::Find(const CString& text) {
  // Property names are ASCII; any other character cannot match.
  std::string upper = UpperAscii(ToUtf8String(text));
  NameRegistries& r = Registries();
  std::lock_guard lock(r.mutex);
  if (auto it = r.names.find(upper); it != r.names.end()) return PropertyName(it->second);
  if (auto it = r.shortNames.find(upper); it != r.shortNames.end()) return PropertyName(it->second);
  return PropertyName();
}

const PropertyNameRegistry& GetPropertyNameRegistry() { return Registries().names; }
const PropertyNameRegistry& GetShortPropertyNameRegistry() { return Registries().shortNames; }
