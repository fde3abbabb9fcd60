// What each persistent class stores: one descriptor per property, registered
// once per class on the first construction of the class, and the registry
// that holds the descriptors of every class.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/properties/PropertyName.h"

namespace project {
class IWorkspace;
class PropertyContainer;
}  // namespace project

// How a property is stored and treated by default filling and copying.
enum class PropertyKind : int {
  Value = 0,           // one text: text, number, flag, path
  Key = 1,             // the item's key in a list that compares keys exactly
  KeyNoCase = 2,       // the item's key in a list that ignores letter case
  Multilanguage = 3,   // children "text" and "nameType"
  Vector = 4,          // a list that is a class's own content (or a list of texts)
  ContainerVector = 5, // a list of items
  IndexedVector = 6,   // a list of items found by their key
  StringArray = 7,     // "v" children in order
  StringSet = 8,       // "v" children, sorted, each text once
  SubContainer = 9,    // one embedded item in the child element
};

inline bool IsKeyKind(PropertyKind kind) { return kind == PropertyKind::Key || kind == PropertyKind::KeyNoCase; }
inline bool IsListKind(PropertyKind kind) {
  return kind == PropertyKind::Vector || kind == PropertyKind::ContainerVector || kind == PropertyKind::IndexedVector;
}

struct PropertyDescriptor;
class PropertyDescriptorList;

// Builds or visits what a list or sub-item property holds.
using PropertyInitializer = void (*)(project::PropertyContainer& self, const PropertyDescriptor& property);
// Copies one property from the same-named child of a source element.
using PropertyCopier = void (*)(project::PropertyContainer& target, const PropertyDescriptor& property,
                                pugi::xml_node source, project::IWorkspace* workspace);
// Computes a default each time it is written, for defaults that depend on the
// system or must differ between projects.
using PropertyDefaultMaker = CString (*)();

// Flags of a declaration beyond its kind.
enum : unsigned {
  // A password or key: shown nowhere, masked where values are listed.
  kSecretProperty = 1u,
};

// Identifies a persistent class in the registry, by identity. It also carries
// the class's once-only registration state, so that constructing an object of
// an already registered class costs one atomic load and no lock.
class ClassTag {
 public:
  constexpr explicit ClassTag(const char* name) : m_name(name) {}
  ClassTag(const ClassTag&) = delete;
  ClassTag& operator=(const ClassTag&) = delete;

  const char* GetName() const { return m_name; }
  bool IsRegistered() const { return m_list.load(std::memory_order_acquire) != nullptr; }

 private:
  friend class PropertyRegistryAccess;
  const char* m_name;
  mutable std::once_flag m_once;
  mutable std::atomic<const PropertyDescriptorList*> m_list{nullptr};
};

struct PropertyDescriptor {
  PropertyName name;
  std::string defaultValue;  // UTF-8, as it is written into the document
  PropertyKind kind = PropertyKind::Value;
  bool noElement = false;  // lists only: no element of their own in a new item
  bool exported = false;   // virtual: no default; listed by the class's property values
  PropertyInitializer initialize = nullptr;
  PropertyCopier copyFrom = nullptr;
  const ClassTag* itemClass = nullptr;
  PropertyDefaultMaker makeDefault = nullptr;  // overrides defaultValue when set
  bool secret = false;

  bool IsVirtual() const { return exported; }
  // The text a new element gets: computed afresh when the default is computed.
  std::string GetDefaultText() const;
};

// A class's descriptors in the order of declaration; a name declared again
// replaces the earlier descriptor in its place.
class PropertyDescriptorList {
 public:
  using const_iterator = std::vector<PropertyDescriptor>::const_iterator;
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  // By the identity of the name's text.
  const PropertyDescriptor* Find(const PropertyName& name) const;
  void Store(PropertyDescriptor descriptor);

 private:
  std::vector<PropertyDescriptor> m_items;
};

// The registration run of one class: begin, one RegisterProperty per property,
// end. Begin enters the process-wide registration lock (recursive for its
// holder) and End leaves it.
void BeginPropertyRegistration(const ClassTag& tag);
bool IsRegisteringProperties();
void RegisterProperty(const PropertyName& name, const CString& defaultValue, PropertyKind kind, bool noElement,
                      PropertyInitializer initialize, PropertyCopier copyFrom, const ClassTag* itemClass,
                      bool exported);
// The same with the whole record, as the declarations build it.
void RegisterProperty(PropertyDescriptor descriptor);
void EndPropertyRegistration();

// The descriptors of a class; an empty list for a class not registered yet.
// Safe on any thread: a class's list is published once complete and never
// changes afterwards.
const PropertyDescriptorList& GetRegisteredProperties(const ClassTag& tag);

// Runs the class's declaration function once per process. After the first
// run a call is one atomic load; concurrent first constructions wait for the
// one that registers.
void EnsurePropertiesRegistered(const ClassTag& tag, void (*declare)());
