// The per-document index beside the project document: child lookup by name,
// the key maps of keyed lists and the modified state of elements.
//
// Build workers read the document at the same time through their items, so
// every structure here is safe for concurrent readers: lookups take a shared
// lock, and the lazy fills and the writers take the exclusive one. Entries
// point at nodes of the document; pugixml reuses the memory of removed nodes,
// so removal through RemoveElement drops every entry of the removed subtree,
// and a hit is still checked against its parent and name before it is used.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/properties/PropertyName.h"

namespace project {

// The modified state of an element: whether the item it holds changed since
// the build engine or the wizard last marked it clean. A table carries its
// state across openings as a number (m_nPartialBuildState), so a state read
// back may be any number; these are the ones the program writes.
enum class ModifiedState : int {
  // Stored for a table whose element kept no state when the project was saved.
  NotKept = -1,
  Clean = 0,
  Modified = 1,
};

class ElementIndex {
 public:
  ElementIndex();
  ~ElementIndex();
  ElementIndex(const ElementIndex&) = delete;
  ElementIndex& operator=(const ElementIndex&) = delete;

  // The index record of one element, opaque to callers.
  struct Record;
  // Where an item remembers its element's record between lookups; the record
  // lives as long as the element stays in the document.
  using RecordHint = std::atomic<Record*>;

  // The first child element of that name, or null. A read: it may fill the
  // index, never the document. With a hint, the element's record is found
  // without searching once it is known.
  pugi::xml_node FindChild(pugi::xml_node element, const PropertyName& name, RecordHint* hint = nullptr) const;
  // Records a child just appended (lists' "v" items are never entered).
  void NoteAppendedChild(pugi::xml_node element, pugi::xml_node child);
  // Called before a node leaves the document: forgets its subtree's entries and
  // the parent's entries that point into it.
  void ForgetSubtree(pugi::xml_node parent, pugi::xml_node removed);
  // Called before all children of an element leave the document.
  void ForgetChildren(pugi::xml_node element);
  // Forgets everything: the document is about to be replaced.
  void Clear();

  // Keyed lists. The key property name is fixed by the first keyed view.
  void SetIndexKey(pugi::xml_node list, const PropertyName& keyName, bool caseSensitive);
  PropertyName GetKeyName(pugi::xml_node list) const;
  pugi::xml_node FindKey(pugi::xml_node list, const CString& key, bool caseSensitive) const;
  // Moves the item's entry: removes its current key (when removeOldKey) and,
  // unless newKey is given and empty, enters it under the new key (read from
  // the item when newKey is null). Nothing when the list has no key name.
  void IndexItem(pugi::xml_node list, pugi::xml_node item, const CString* newKey, bool removeOldKey,
                 bool caseSensitive);
  void ClearKeys(pugi::xml_node list);
  // Empties both key maps and enters every item again under its key, in the
  // maps in use (the exact one at least).
  void RebuildKeys(pugi::xml_node list);
  // The number of entries of a key map; for tests and checks.
  size_t KeyCount(pugi::xml_node list, bool caseSensitive) const;

  // Modified states; an element without entry reads Modified.
  ModifiedState GetState(pugi::xml_node element) const;
  bool HasState(pugi::xml_node element) const;
  void SetState(pugi::xml_node element, ModifiedState state);

  // The key text of an item: the text of its key property element.
  CString ReadKey(pugi::xml_node item, const PropertyName& keyName) const;

 private:
  struct Shard {
    mutable std::shared_mutex mutex;
    std::unordered_map<const pugi::xml_node_struct*, std::unique_ptr<Record>> records;
  };
  static constexpr size_t kShards = 32;

  Shard& ShardOf(const pugi::xml_node_struct* node) const;
  Record& RecordOf(Shard& shard, const pugi::xml_node_struct* node) const;

  mutable std::array<Shard, kShards> m_shards;
  mutable std::mutex m_stateMutex;
  std::unordered_map<const pugi::xml_node_struct*, ModifiedState> m_states;
};

}  // namespace project
