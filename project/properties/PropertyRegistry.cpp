// The process-wide registry of property descriptors and its registration lock.
#include "project/properties/PropertyRegistry.h"

#include <map>
#include <memory>

class PropertyRegistryAccess {
 public:
  static std::once_flag& Once(const ClassTag& tag) { return tag.m_once; }
  static void Publish(const ClassTag& tag, const PropertyDescriptorList* list) {
    tag.m_list.store(list, std::memory_order_release);
  }
  static const PropertyDescriptorList* Published(const ClassTag& tag) {
    return tag.m_list.load(std::memory_order_acquire);
  }
};

namespace {

struct Registry {
  std::recursive_mutex mutex;
  std::map<const ClassTag*, std::unique_ptr<PropertyDescriptorList>> lists;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// One frame per registration run on this thread; runs nest when a class's
// declarations construct another class for the first time.
struct RegistrationFrame {
  const ClassTag* tag;
  PropertyDescriptorList* list;
  bool registering;
};
thread_local std::vector<RegistrationFrame> t_frames;

}  // namespace

const PropertyDescriptor* PropertyDescriptorList::Find(const PropertyName& name) const {
  for (const PropertyDescriptor& d : m_items) {
    if (d.name.Identity() == name.Identity()) return &d;
  }
  return nullptr;
}

void PropertyDescriptorList::Store(PropertyDescriptor descriptor) {
  for (PropertyDescriptor& d : m_items) {
    if (d.name.Identity() == descriptor.name.Identity()) {
      d = std::move(descriptor);
      return;
    }
  }
  m_items.push_back(std::move(descriptor));
}

void BeginPropertyRegistration(const ClassTag& tag) {
  Registry& r = TheRegistry();
  r.mutex.lock();
  auto& slot = r.lists[&tag];
  if (!slot) slot = std::make_unique<PropertyDescriptorList>();
  // A published list is complete and read without the lock: it must not grow.
  bool registering = slot->empty() && PropertyRegistryAccess::Published(tag) == nullptr;
  t_frames.push_back({&tag, slot.get(), registering});
}

bool IsRegisteringProperties() { return !t_frames.empty() && t_frames.back().registering; }

std::string PropertyDescriptor::GetDefaultText() const {
  return makeDefault ? ToUtf8String(makeDefault()) : defaultValue;
}

void RegisterProperty(PropertyDescriptor descriptor) {
  if (!IsRegisteringProperties() || descriptor.name.IsNull()) return;
  t_frames.back().list->Store(std::move(descriptor));
}

void RegisterProperty(const PropertyName& name, const CString& defaultValue, PropertyKind kind, bool noElement,
                      PropertyInitializer initialize, PropertyCopier copyFrom, const ClassTag* itemClass,
                      bool exported) {
  if (!IsRegisteringProperties() || name.IsNull()) return;
  PropertyDescriptor d;
  d.name = name;
  d.defaultValue = ToUtf8String(defaultValue);
  d.kind = kind;
  d.noElement = noElement;
  d.exported = exported;
  d.initialize = initialize;
  d.copyFrom = copyFrom;
  d.itemClass = itemClass;
  t_frames.back().list->Store(std::move(d));
}

void EndPropertyRegistration() {
  if (t_frames.empty()) return;
  RegistrationFrame frame = t_frames.back();
  t_frames.pop_back();
  PropertyRegistryAccess::Publish(*frame.tag, frame.list);
  TheRegistry().mutex.unlock();
}

const PropertyDescriptorList& GetRegisteredProperties(const ClassTag& tag) {
  if (const PropertyDescriptorList* list = PropertyRegistryAccess::Published(tag)) return *list;
  static const PropertyDescriptorList empty;
  return empty;
}

void EnsurePropertiesRegistered(const ClassTag& tag, void (*declare)()) {
  if (tag.IsRegistered()) return;
  std::call_once(PropertyRegistryAccess::Once(tag), [&] {
    BeginPropertyRegistration(tag);
    // The lock is left on every way out, also when a declaration throws.
    struct EndOnExit {
      ~EndOnExit() { EndPropertyRegistration(); }
    } end;
    if (declare) declare();
  });
}
