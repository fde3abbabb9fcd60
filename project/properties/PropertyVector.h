// Lists of items in the project document. A list is one element whose child
// elements ("v") are the items; a view knows that element and the workspace,
// and an iterator builds the item object of its current element on request.
#pragma once

#include <memory>
#include <utility>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/ProjectDocument.h"
#include "project/properties/PropertyContainer.h"
#include "project/properties/PropertyDeclarations.h"
#include "project/properties/SharedKeys.h"

namespace project {

// Empties the key maps of a list element and enters every item again under
// the text of the list's key property.
void RebuildKeyIndex(pugi::xml_node listElement);

template <class T>
class PropertyIterator {
 public:
  PropertyIterator() = default;
  PropertyIterator(pugi::xml_node element, IWorkspace* workspace)
      : m_pWorkspace(workspace), m_node(element.type() == pugi::node_element ? element : pugi::xml_node()) {}
  // A copy is at the same place but owns no item object.
  PropertyIterator(const PropertyIterator& other) : m_pWorkspace(other.m_pWorkspace), m_node(other.m_node) {}
  PropertyIterator(PropertyIterator&& other) noexcept
      : m_pWorkspace(other.m_pWorkspace),
        m_bCreated(std::exchange(other.m_bCreated, false)),
        m_pItem(std::move(other.m_pItem)),
        m_node(std::exchange(other.m_node, pugi::xml_node())) {}
  PropertyIterator& operator=(const PropertyIterator& other) {
    if (this != &other) {
      Leave();
      m_pWorkspace = other.m_pWorkspace;
      m_node = other.m_node;
    }
    return *this;
  }
  PropertyIterator& operator=(PropertyIterator&& other) noexcept {
    if (this != &other) {
      Leave();
      m_pWorkspace = other.m_pWorkspace;
      m_bCreated = std::exchange(other.m_bCreated, false);
      m_pItem = std::move(other.m_pItem);
      m_node = std::exchange(other.m_node, pugi::xml_node());
    }
    return *this;
  }
  ~PropertyIterator() { Leave(); }

  bool IsValid() const { return static_cast<bool>(m_node); }
  pugi::xml_node GetNode() const { return m_node; }
  IWorkspace* GetWorkspace() const { return m_pWorkspace; }

  // The item of the current element, built on the first request; valid until
  // this iterator builds its next item or ends. At the end it is an item over
  // no element, which reads empty and ignores writes.
  T* Get() {
    if (!m_bCreated) {
      m_pItem.reset();
      m_pItem = std::make_unique<T>(m_node, m_pWorkspace);
      m_pItem->LoadFromNode(m_node);
      m_bCreated = true;
    }
    return m_pItem.get();
  }
  T* GetIfValid() { return IsValid() ? Get() : nullptr; }
  // The names the table walkers use: the current item, null at the end.
  T* GetOrNull() { return GetIfValid(); }
  T* Deref() { return GetIfValid(); }
  // For items that hold a keyed field list (tables): the iterator at the
  // current item's field of exactly that key, at the end when there is none
  // or the iterator is at the end itself.
  template <class U = T>
  auto FromChild(const CString& key) -> decltype(std::declval<U&>().GetFields().Find(key)) {
    if (!IsValid()) return {};
    return Get()->GetFields().Find(key);
  }

  // Moves to the following item; a sibling that is not an element ends the
  // list, as it ends a list of texts.
  void Next() {
    Leave();
    if (!m_node) return;
    pugi::xml_node next = m_node.next_sibling();
    m_node = next.type() == pugi::node_element ? next : pugi::xml_node();
  }
  PropertyIterator PostIncrement() {
    PropertyIterator copy(*this);
    Next();
    return copy;
  }
  // Puts the iterator at the end without touching its item (the element is
  // about to go).
  void Invalidate() {
    m_bCreated = false;
    m_node = pugi::xml_node();
  }

  friend bool operator==(const PropertyIterator& a, const PropertyIterator& b) { return a.m_node == b.m_node; }

 private:
  void Leave() {
    if (m_node && m_bCreated) m_pItem->StoreToNode(m_node);
    m_bCreated = false;
  }

  IWorkspace* m_pWorkspace = nullptr;
  bool m_bCreated = false;
  std::unique_ptr<T> m_pItem;
  pugi::xml_node m_node;
};

template <class T>
class PropertyVector {
 public:
  using Iterator = PropertyIterator<T>;

  PropertyVector() = default;
  PropertyVector(pugi::xml_node listElement, IWorkspace* workspace) : m_pWorkspace(workspace), m_list(listElement) {}
  // Opens the owner's list of that name, creating its element when missing
  // (except while other threads read the document: then the list is empty).
  PropertyVector(pugi::xml_node owner, const PropertyName& listName, IWorkspace* workspace)
      : m_pWorkspace(workspace), m_list(FindChildElement(owner, listName)) {
    if (!m_list && owner) {
      ProjectDocument* document = ProjectDocument::Of(owner);
      if (!document || !document->IsSharedReading()) m_list = AppendChildElement(owner, listName);
    }
  }
  PropertyVector(const PropertyVector&) = default;
  PropertyVector& operator=(const PropertyVector&) = default;
  virtual ~PropertyVector() = default;

  pugi::xml_node GetNode() const { return m_list; }
  IWorkspace* GetWorkspace() const { return m_pWorkspace; }

  Iterator Begin() const { return Iterator(m_list.first_child(), m_pWorkspace); }
  static Iterator End() { return Iterator(); }
  int Count() const {
    int count = 0;
    for (Iterator it = Begin(); it.IsValid(); it.Next()) ++count;
    return count;
  }
  bool IsEmpty() const { return !Begin().IsValid(); }

  // Appends a new item element; an initialiser item stores itself into it.
  Iterator Add(PropertyContainer* initialiser = nullptr) {
    if (!m_list) return Iterator();
    pugi::xml_node element = m_list.append_child(keys::v.GetText());
    if (initialiser) initialiser->StoreToNode(element);
    return Iterator(element, m_pWorkspace);
  }

  // Removes the item and returns an iterator at the one after it.
  virtual Iterator Erase(Iterator& it) {
    Iterator next(it);
    next.Next();
    RemoveNode(it);
    return next;
  }
  virtual void RemoveNode(Iterator& it) {
    pugi::xml_node element = it.GetNode();
    it.Invalidate();
    if (element) RemoveChildElement(m_list, element);
  }
  virtual void Clear() {
    for (Iterator it = Begin(); it.IsValid();) it = Erase(it);
  }

  // Makes this list a copy of the list that the source iterator walks: the
  // existing item elements are reused in order, missing ones appended, extra
  // ones erased.
  void AssignFrom(Iterator source) {
    Iterator target = Begin();
    while (source.IsValid()) {
      if (!target.IsValid()) target = Add();
      target.Get()->CopyPropertiesFrom(source.GetNode(), false);
      target.Next();
      source.Next();
    }
    while (target.IsValid()) target = Erase(target);
    // Keys copied one by one can leave a key entry at the wrong item when the
    // same keys come in another order.
    RebuildKeyIndex(m_list);
  }

 protected:
  IWorkspace* m_pWorkspace = nullptr;
  pugi::xml_node m_list;
};

template <class T>
class PropertyContainerVector : public PropertyVector<T> {
 public:
  using PropertyVector<T>::PropertyVector;
  using typename PropertyVector<T>::Iterator;

  // A removed item is first marked modified, so that the change reaches the
  // build's change detection.
  void RemoveNode(Iterator& it) override {
    if (it.IsValid()) it.Get()->SetModified(ModifiedState::Modified);
    PropertyVector<T>::RemoveNode(it);
  }
};

template <class T, bool CaseSensitive>
class IndexedPropertyVector : public PropertyContainerVector<T> {
 public:
  using typename PropertyVector<T>::Iterator;

  IndexedPropertyVector() = default;
  IndexedPropertyVector(pugi::xml_node owner, const PropertyName& listName, const PropertyName& keyName,
                        IWorkspace* workspace)
      : PropertyContainerVector<T>(owner, listName, workspace) {
    SetIndexKey(keyName);
  }
  IndexedPropertyVector(pugi::xml_node listElement, const PropertyName& keyName, IWorkspace* workspace)
      : PropertyContainerVector<T>(listElement, workspace) {
    SetIndexKey(keyName);
  }

  // The item whose key equals the text under the list's comparison, or the end.
  Iterator Find(const CString& key) const {
    if (ProjectDocument* document = Document()) {
      return Iterator(document->GetIndex().FindKey(this->m_list, key, CaseSensitive), this->m_pWorkspace);
    }
    // A list outside a project document has no index: walk it.
    pugi::xml_node found;
    for (pugi::xml_node item = this->m_list.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element) continue;
      CString itemKey = FromUtf8String(FindChildElement(item, m_keyName).child_value());
      if (CaseSensitive ? itemKey == key : itemKey.CompareNoCase(key) == 0) found = item;
    }
    return Iterator(found, this->m_pWorkspace);
  }

  // Appends a deep copy of the source item under a new key.
  Iterator AddCopy(const Iterator& source, const CString& newKey) {
    if (!this->m_list || !source.IsValid()) return Iterator();
    pugi::xml_node copy = this->m_list.append_copy(source.GetNode());
    IndexItem(copy, &newKey, false);
    pugi::xml_node keyElement = FindOrAppendChild(copy, m_keyName);
    SetTextOf(keyElement, newKey);
    return Iterator(copy, this->m_pWorkspace);
  }

  Iterator Erase(Iterator& it) override {
    static const CString none;
    if (it.IsValid()) IndexItem(it.GetNode(), &none, true);
    return PropertyContainerVector<T>::Erase(it);
  }

  void Clear() override {
    if (ProjectDocument* document = Document()) document->GetIndex().ClearKeys(this->m_list);
    PropertyContainerVector<T>::Clear();
  }

  void SetIndexKey(const PropertyName& keyName) {
    ProjectDocument* document = Document();
    if (document) {
      document->GetIndex().SetIndexKey(this->m_list, keyName, CaseSensitive);
      PropertyName recorded = document->GetIndex().GetKeyName(this->m_list);
      m_keyName = recorded.IsNull() ? keyName : recorded;
    } else {
      m_keyName = keyName;
    }
  }
  void IndexItem(pugi::xml_node item, const CString* newKey, bool removeOldKey) {
    if (ProjectDocument* document = Document()) {
      document->GetIndex().IndexItem(this->m_list, item, newKey, removeOldKey, CaseSensitive);
    }
  }
  const PropertyName& GetKeyName() const { return m_keyName; }

  // Replaces this list's items by copies of the other list's items, key by
  // key; items whose keys the other list lacks stay in place.
  template <bool OtherCaseSensitive>
  void MergeByKeyFrom(const IndexedPropertyVector<T, OtherCaseSensitive>& other) {
    // Merging a list into itself would erase the items it walks.
    if (!this->m_list || other.GetNode() == this->m_list) return;
    for (Iterator it(other.GetNode().first_child(), other.GetWorkspace()); it.IsValid(); it.Next()) {
      CString key = FromUtf8String(FindChildElement(it.GetNode(), other.GetKeyName()).child_value());
      for (Iterator found = Find(key); found.IsValid(); found = Find(key)) Erase(found);
      AddCopy(it, key);
    }
  }

 private:
  ProjectDocument* Document() const { return ProjectDocument::Of(this->m_list); }
  static void SetTextOf(pugi::xml_node element, const CString& text) {
    pugi::xml_node first = element.first_child();
    std::string utf8 = ToUtf8String(text);
    if (first && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
      first.set_value(utf8.c_str());
    } else if (!utf8.empty()) {
      element.prepend_child(pugi::node_pcdata).set_value(utf8.c_str());
    }
  }

  PropertyName m_keyName;
};

// Builds every item of a list in turn, so that each completes itself.
template <class T>
void VisitListItems(const PropertyVector<T>& list) {
  for (PropertyIterator<T> it = list.Begin(); it.IsValid(); it.Next()) it.Get();
}

// The hooks behind the list and sub-item declarations.
template <class T>
PropertyContainerVector<T> OpenDeclaredList(PropertyContainer& owner, const PropertyDescriptor& d) {
  pugi::xml_node element = owner.GetNodeAddress();
  if (d.noElement) return PropertyContainerVector<T>(element, owner.GetIWorkspace());
  return PropertyContainerVector<T>(element, d.name, owner.GetIWorkspace());
}

template <class T>
void InitializeDeclaredList(PropertyContainer& self, const PropertyDescriptor& d) {
  VisitListItems<T>(OpenDeclaredList<T>(self, d));
}

template <class T>
void CopyDeclaredList(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source,
                      IWorkspace* workspace) {
  pugi::xml_node sourceList = d.noElement ? source : FindChildElement(source, d.name);
  OpenDeclaredList<T>(target, d).AssignFrom(
      PropertyIterator<T>(sourceList ? sourceList.first_child() : pugi::xml_node(), workspace));
}

template <class T>
void InitializeDeclaredSubItem(PropertyContainer& self, const PropertyDescriptor& d) {
  T item(FindOrAppendChild(self.GetNodeAddress(), d.name), self.GetIWorkspace());
}

template <class T>
void CopyDeclaredSubItem(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source,
                         IWorkspace*) {
  T item(FindOrAppendChild(target.GetNodeAddress(), d.name), target.GetIWorkspace());
  item.CopyPropertiesFrom(FindChildElement(source, d.name), false);
}

// Kind 4: the class's own content ("vector", items are the element's own "v"
// children) or, with an element of its own, a list under the name.
template <class T>
void DeclareOwnList(const PropertyName& name = keys::vector, bool noElement = true) {
  RegisterProperty(name, CString(), PropertyKind::Vector, noElement, &InitializeDeclaredList<T>,
                   &CopyDeclaredList<T>, &T::kClassTag, false);
}

// Kind 5: a list of items.
template <class T>
void DeclareList(const PropertyName& name) {
  RegisterProperty(name, CString(), PropertyKind::ContainerVector, false, &InitializeDeclaredList<T>,
                   &CopyDeclaredList<T>, &T::kClassTag, false);
}

// Kind 6: a list of items found by their key property.
template <class T>
void DeclareKeyedList(const PropertyName& name) {
  RegisterProperty(name, CString(), PropertyKind::IndexedVector, false, &InitializeDeclaredList<T>,
                   &CopyDeclaredList<T>, &T::kClassTag, false);
}

// Kind 9: one embedded item in the child element of that name.
template <class T>
void DeclareSubItem(const PropertyName& name) {
  RegisterProperty(name, CString(), PropertyKind::SubContainer, false, &InitializeDeclaredSubItem<T>,
                   &CopyDeclaredSubItem<T>, &T::kClassTag, false);
}

}  // namespace project
