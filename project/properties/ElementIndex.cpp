// Name index, key maps and modified states of one project document.
#include "project/properties/ElementIndex.h"

#include <cstring>
#include <map>
#include <vector>

namespace project {

namespace {

// Elements with at most this many children are scanned directly: cheaper than
// taking a lock and probing a table.
constexpr int kLinearProbe = 4;

struct NameSlot {
  std::uint64_t hash = 0;
  pugi::xml_node_struct* node = nullptr;
};

struct NoCaseLess {
  bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

using ExactMap = std::map<CString, pugi::xml_node_struct*>;
using NoCaseMap = std::map<CString, pugi::xml_node_struct*, NoCaseLess>;

bool IsListItemName(const char* name) { return name[0] == 'v' && name[1] == 0; }

// Open addressing with linear probing; the first child of a name wins.
class NameTable {
 public:
  pugi::xml_node_struct* Find(std::uint64_t hash) const {
    if (m_slots.empty()) return nullptr;
    size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const NameSlot& s = m_slots[i];
      if (!s.node) return nullptr;
      if (s.hash == hash) return s.node;
    }
  }
  // False when the name was present already.
  bool Insert(std::uint64_t hash, pugi::xml_node_struct* node) {
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      NameSlot& s = m_slots[i];
      if (!s.node) {
        s = {hash, node};
        ++m_count;
        return true;
      }
      if (s.hash == hash) return false;
    }
  }
  size_t Count() const { return m_count; }
  void Clear() {
    m_slots.clear();
    m_count = 0;
  }

 private:
  void Grow() {
    std::vector<NameSlot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 16 : old.size() * 2, NameSlot{});
    m_count = 0;
    for (const NameSlot& s : old) {
      if (s.node) Insert(s.hash, s.node);
    }
  }

  std::vector<NameSlot> m_slots;
  size_t m_count = 0;
};

NameTable BuildNameTable(pugi::xml_node element) {
  NameTable table;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const char* name = child.name();
    if (IsListItemName(name)) continue;
    table.Insert(HashPropertyName(name), child.internal_object());
  }
  return table;
}

bool IsChildNamed(pugi::xml_node_struct* candidate, pugi::xml_node element, const char* name) {
  pugi::xml_node node(candidate);
  return node.parent() == element && node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Every element of a subtree, the root included.
std::vector<const pugi::xml_node_struct*> CollectElements(pugi::xml_node root) {
  std::vector<const pugi::xml_node_struct*> nodes;
  if (root.type() != pugi::node_element) return nodes;
  pugi::xml_node node = root;
  for (;;) {
    nodes.push_back(node.internal_object());
    pugi::xml_node next = node.first_child();
    while (next && next.type() != pugi::node_element) next = next.next_sibling();
    if (next) {
      node = next;
      continue;
    }
    // Climb until a following element sibling, stopping at the root.
    for (;;) {
      if (node == root) return nodes;
      pugi::xml_node sibling = node.next_sibling();
      while (sibling && sibling.type() != pugi::node_element) sibling = sibling.next_sibling();
      if (sibling) {
        node = sibling;
        break;
      }
      node = node.parent();
    }
  }
}

template <typename Map>
void EraseValue(Map& map, const pugi::xml_node_struct* node) {
  for (auto it = map.begin(); it != map.end();) {
    if (it->second == node) {
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

struct ElementIndex::Record {
  NameTable names;
  struct Keys {
    PropertyName keyName;
    bool exactBuilt = false;
    bool noCaseBuilt = false;
    ExactMap exact;
    NoCaseMap noCase;
  };
  std::unique_ptr<Keys> keys;
};

ElementIndex::ElementIndex() = default;
ElementIndex::~ElementIndex() = default;

ElementIndex::Shard& ElementIndex::ShardOf(const pugi::xml_node_struct* node) const {
  auto bits = reinterpret_cast<std::uintptr_t>(node);
  // Nodes are at least 8-byte aligned and allocated close together.
  return m_shards[((bits >> 4) ^ (bits >> 10)) % kShards];
}

ElementIndex::Record& ElementIndex::RecordOf(Shard& shard, const pugi::xml_node_struct* node) const {
  auto& slot = shard.records[node];
  if (!slot) slot = std::make_unique<Record>();
  return *slot;
}

pugi::xml_node ElementIndex::FindChild(pugi::xml_node element, const PropertyName& name, RecordHint* hint) const {
  if (!element || name.IsNull()) return {};
  const char* text = name.GetText();
  const pugi::xml_node_struct* key = element.internal_object();
  Shard& shard = ShardOf(key);

  // An element whose record is known is large: go straight to its table.
  Record* known = hint ? hint->load(std::memory_order_acquire) : nullptr;
  if (known) {
    std::shared_lock lock(shard.mutex);
    if (pugi::xml_node_struct* hit = known->names.Find(name.GetHash())) {
      if (IsChildNamed(hit, element, text)) return pugi::xml_node(hit);
    }
  } else {
    pugi::xml_node child = element.first_child();
    for (int i = 0; child && i < kLinearProbe; ++i, child = child.next_sibling()) {
      if (child.type() == pugi::node_element && std::strcmp(child.name(), text) == 0) return child;
    }
    if (!child) return {};
  }

  bool haveRecord = false;
  bool stale = false;
  size_t count = 0;
  {
    std::shared_lock lock(shard.mutex);
    auto it = shard.records.find(key);
    if (it != shard.records.end()) {
      haveRecord = true;
      const NameTable& table = it->second->names;
      count = table.Count();
      if (hint) hint->store(it->second.get(), std::memory_order_release);
      if (pugi::xml_node_struct* hit = table.Find(name.GetHash())) {
        if (IsChildNamed(hit, element, text)) return pugi::xml_node(hit);
        stale = true;
      }
    }
  }

  // Not indexed: scan once, reading only, and index every name on the way.
  NameTable table = BuildNameTable(element);
  pugi::xml_node found;
  if (pugi::xml_node_struct* hit = table.Find(name.GetHash())) {
    if (IsChildNamed(hit, element, text)) found = pugi::xml_node(hit);
  }
  if (!haveRecord || stale || found || table.Count() != count) {
    std::unique_lock lock(shard.mutex);
    Record& record = RecordOf(shard, key);
    record.names = std::move(table);
    if (hint) hint->store(&record, std::memory_order_release);
  }
  return found;
}

void ElementIndex::NoteAppendedChild(pugi::xml_node element, pugi::xml_node child) {
  if (!element || child.type() != pugi::node_element || IsListItemName(child.name())) return;
  const pugi::xml_node_struct* key = element.internal_object();
  Shard& shard = ShardOf(key);
  std::unique_lock lock(shard.mutex);
  auto it = shard.records.find(key);
  // Without a table the next lookup builds one that includes the child.
  if (it == shard.records.end() || it->second->names.Count() == 0) return;
  it->second->names.Insert(HashPropertyName(child.name()), child.internal_object());
}

void ElementIndex::ForgetSubtree(pugi::xml_node parent, pugi::xml_node removed) {
  std::vector<const pugi::xml_node_struct*> nodes = CollectElements(removed);
  for (Shard& shard : m_shards) shard.mutex.lock();
  for (const pugi::xml_node_struct* node : nodes) ShardOf(node).records.erase(node);
  if (parent) {
    Shard& shard = ShardOf(parent.internal_object());
    auto it = shard.records.find(parent.internal_object());
    if (it != shard.records.end()) {
      Record& r = *it->second;
      r.names.Clear();
      if (r.keys) {
        EraseValue(r.keys->exact, removed.internal_object());
        EraseValue(r.keys->noCase, removed.internal_object());
      }
    }
  }
  for (Shard& shard : m_shards) shard.mutex.unlock();
  std::lock_guard stateLock(m_stateMutex);
  if (!m_states.empty()) {
    for (const pugi::xml_node_struct* node : nodes) m_states.erase(node);
  }
}

void ElementIndex::ForgetChildren(pugi::xml_node element) {
  if (!element) return;
  std::vector<const pugi::xml_node_struct*> nodes;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    std::vector<const pugi::xml_node_struct*> sub = CollectElements(child);
    nodes.insert(nodes.end(), sub.begin(), sub.end());
  }
  for (Shard& shard : m_shards) shard.mutex.lock();
  for (const pugi::xml_node_struct* node : nodes) ShardOf(node).records.erase(node);
  Shard& shard = ShardOf(element.internal_object());
  auto it = shard.records.find(element.internal_object());
  if (it != shard.records.end()) {
    Record& r = *it->second;
    r.names.Clear();
    if (r.keys) {
      r.keys->exact.clear();
      r.keys->noCase.clear();
    }
  }
  for (Shard& s : m_shards) s.mutex.unlock();
  std::lock_guard stateLock(m_stateMutex);
  if (!m_states.empty()) {
    for (const pugi::xml_node_struct* node : nodes) m_states.erase(node);
  }
}

void ElementIndex::Clear() {
  for (Shard& shard : m_shards) {
    std::unique_lock lock(shard.mutex);
    shard.records.clear();
  }
  std::lock_guard stateLock(m_stateMutex);
  m_states.clear();
}

CString ElementIndex::ReadKey(pugi::xml_node item, const PropertyName& keyName) const {
  pugi::xml_node keyElement = FindChild(item, keyName);
  return keyElement ? FromUtf8String(keyElement.child_value()) : CString();
}

void ElementIndex::SetIndexKey(pugi::xml_node list, const PropertyName& keyName, bool caseSensitive) {
  if (!list || keyName.IsNull()) return;
  const pugi::xml_node_struct* key = list.internal_object();
  Shard& shard = ShardOf(key);
  PropertyName name = keyName;
  {
    std::shared_lock lock(shard.mutex);
    auto it = shard.records.find(key);
    if (it != shard.records.end() && it->second->keys) {
      const Record::Keys& k = *it->second->keys;
      if (caseSensitive ? k.exactBuilt : k.noCaseBuilt) return;
      name = k.keyName;
    }
  }
  // Read the keys without holding the lock: reading an item's key looks its
  // children up through this index, possibly in the same shard.
  ExactMap exact;
  NoCaseMap noCase;
  for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    CString k = ReadKey(item, name);
    if (caseSensitive) {
      exact[k] = item.internal_object();
    } else {
      noCase[k] = item.internal_object();
    }
  }
  std::unique_lock lock(shard.mutex);
  Record& r = RecordOf(shard, key);
  if (!r.keys) {
    r.keys = std::make_unique<Record::Keys>();
    r.keys->keyName = name;
  }
  if (caseSensitive && !r.keys->exactBuilt) {
    r.keys->exact = std::move(exact);
    r.keys->exactBuilt = true;
  } else if (!caseSensitive && !r.keys->noCaseBuilt) {
    r.keys->noCase = std::move(noCase);
    r.keys->noCaseBuilt = true;
  }
}

PropertyName ElementIndex::GetKeyName(pugi::xml_node list) const {
  if (!list) return {};
  const pugi::xml_node_struct* key = list.internal_object();
  Shard& shard = ShardOf(key);
  std::shared_lock lock(shard.mutex);
  auto it = shard.records.find(key);
  if (it == shard.records.end() || !it->second->keys) return {};
  return it->second->keys->keyName;
}

pugi::xml_node ElementIndex::FindKey(pugi::xml_node list, const CString& keyText, bool caseSensitive) const {
  if (!list) return {};
  const pugi::xml_node_struct* key = list.internal_object();
  Shard& shard = ShardOf(key);
  pugi::xml_node_struct* hit = nullptr;
  {
    std::shared_lock lock(shard.mutex);
    auto it = shard.records.find(key);
    if (it == shard.records.end() || !it->second->keys) return {};
    const Record::Keys& k = *it->second->keys;
    if (caseSensitive) {
      auto found = k.exact.find(keyText);
      if (found != k.exact.end()) hit = found->second;
    } else {
      auto found = k.noCase.find(keyText);
      if (found != k.noCase.end()) hit = found->second;
    }
  }
  if (!hit || pugi::xml_node(hit).parent() != list) return {};
  return pugi::xml_node(hit);
}

void ElementIndex::IndexItem(pugi::xml_node list, pugi::xml_node item, const CString* newKey, bool removeOldKey,
                             bool caseSensitive) {
  PropertyName keyName = GetKeyName(list);
  if (keyName.IsNull() || !item) return;
  CString oldKey = removeOldKey ? ReadKey(item, keyName) : CString();
  if (newKey && newKey->IsEmpty() && oldKey.IsEmpty()) return;
  CString key = newKey ? *newKey : ReadKey(item, keyName);

  Shard& shard = ShardOf(list.internal_object());
  std::unique_lock lock(shard.mutex);
  Record& r = RecordOf(shard, list.internal_object());
  if (!r.keys) return;
  pugi::xml_node_struct* node = item.internal_object();
  auto update = [&](auto& map) {
    // Only this item's own entry goes: another item may carry the same key.
    if (!oldKey.IsEmpty()) {
      auto it = map.find(oldKey);
      if (it != map.end() && it->second == node) map.erase(it);
    }
    if (newKey && newKey->IsEmpty()) return;
    map[key] = node;
  };
  if (caseSensitive) {
    update(r.keys->exact);
  } else {
    update(r.keys->noCase);
  }
}

void ElementIndex::ClearKeys(pugi::xml_node list) {
  if (!list) return;
  Shard& shard = ShardOf(list.internal_object());
  std::unique_lock lock(shard.mutex);
  auto it = shard.records.find(list.internal_object());
  if (it == shard.records.end() || !it->second->keys) return;
  it->second->keys->exact.clear();
  it->second->keys->noCase.clear();
}

void ElementIndex::RebuildKeys(pugi::xml_node list) {
  if (!list) return;
  PropertyName keyName;
  bool noCaseInUse = false;
  Shard& shard = ShardOf(list.internal_object());
  {
    std::shared_lock lock(shard.mutex);
    auto it = shard.records.find(list.internal_object());
    if (it == shard.records.end() || !it->second->keys) return;
    keyName = it->second->keys->keyName;
    noCaseInUse = it->second->keys->noCaseBuilt;
  }
  ExactMap exact;
  NoCaseMap noCase;
  for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    CString k = ReadKey(item, keyName);
    exact[k] = item.internal_object();
    if (noCaseInUse) noCase[k] = item.internal_object();
  }
  std::unique_lock lock(shard.mutex);
  Record& r = RecordOf(shard, list.internal_object());
  if (!r.keys) return;
  r.keys->exact = std::move(exact);
  r.keys->exactBuilt = true;
  r.keys->noCase = std::move(noCase);
}

size_t ElementIndex::KeyCount(pugi::xml_node list, bool caseSensitive) const {
  if (!list) return 0;
  Shard& shard = ShardOf(list.internal_object());
  std::shared_lock lock(shard.mutex);
  auto it = shard.records.find(list.internal_object());
  if (it == shard.records.end() || !it->second->keys) return 0;
  return caseSensitive ? it->second->keys->exact.size() : it->second->keys->noCase.size();
}

ModifiedState ElementIndex::GetState(pugi::xml_node element) const {
  if (!element) return ModifiedState::Modified;
  std::lock_guard lock(m_stateMutex);
  auto it = m_states.find(element.internal_object());
  return it == m_states.end() ? ModifiedState::Modified : it->second;
}

bool ElementIndex::HasState(pugi::xml_node element) const {
  if (!element) return false;
  std::lock_guard lock(m_stateMutex);
  return m_states.count(element.internal_object()) != 0;
}

void ElementIndex::SetState(pugi::xml_node element, ModifiedState state) {
  if (!element) return;
  std::lock_guard lock(m_stateMutex);
  m_states[element.internal_object()] = state;
}

}  // namespace project
