// The process-wide registries of property names and the lookup by spelling.
#include "project/properties/PropertyName.h"

#include <cstring>
#include <mutex>
#include <string_view>

namespace {

struct NameRegistries {
  std::mutex mutex;
  // Each exact spelling to the one text that every object of it uses.
  std::unordered_map<std::string_view, const char*> texts;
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

// Spellings apart only in letter case meet under one upper-cased entry; the
// first of them in byte order keeps it, so that the order in which start-up
// objects run never decides what a lookup finds.
void Enter(PropertyNameRegistry& registry, std::string upper, const char* text) {
  auto [it, inserted] = registry.emplace(std::move(upper), text);
  if (!inserted && std::strcmp(text, it->second) < 0) it->second = text;
}

}  // namespace

PropertyName::PropertyName(const char* text, bool registerName)
    : m_text(text), m_hash(text ? HashPropertyName(text) : 0) {
  if (!registerName || !text) return;
  NameRegistries& r = Registries();
  std::lock_guard lock(r.mutex);
  // Names compare by the address of their text, and several objects may
  // declare one spelling (a key table, a test's own items): whichever starts
  // first gives the text, and every later one takes it, so that all of them
  // and the lookup are one name.
  auto [known, inserted] = r.texts.emplace(std::string_view(text), text);
  m_text = known->second;
  if (!inserted) return;
  std::string upper = UpperAscii(text);
  if (upper.size() > 2 && upper[0] == 'M' && upper[1] == '_') Enter(r.shortNames, upper.substr(2), m_text);
  Enter(r.names, std::move(upper), m_text);
}

PropertyName PropertyName::Find(const CString& text) {
  // Property names are ASCII; any other character cannot match.
  std::string spelling = ToUtf8String(text);
  NameRegistries& r = Registries();
  std::lock_guard lock(r.mutex);
  if (auto it = r.texts.find(spelling); it != r.texts.end()) return PropertyName(it->second);
  std::string upper = UpperAscii(spelling);
  if (auto it = r.names.find(upper); it != r.names.end()) return PropertyName(it->second);
  if (auto it = r.shortNames.find(upper); it != r.shortNames.end()) return PropertyName(it->second);
  return PropertyName();
}

const PropertyNameRegistry& GetPropertyNameRegistry() { return Registries().names; }
const PropertyNameRegistry& GetShortPropertyNameRegistry() { return Registries().shortNames; }
