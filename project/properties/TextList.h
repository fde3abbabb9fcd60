// A list of texts kept in the project document: the property's element holds
// one "v" element per text, in list order. The list is a view: every change
// goes straight into the document.
#pragma once

#include <memory>
#include <vector>

#include "project/properties/PropertyVector.h"

namespace project {

template <class T>
class CSerializer;

// One stored text of a list: its "v" element and the text, read on first use.
template <>
class CSerializer<CString> {
 public:
  explicit CSerializer(pugi::xml_node element) : m_node(element) {}

  const CString& Get() const;
  // Replaces the element's text.
  void Set(const CString& text);
  pugi::xml_node GetNode() const { return m_node; }

 private:
  pugi::xml_node m_node;
  mutable bool m_bRead = false;
  mutable CString m_text;
};

template <>
class PropertyVector<CSerializer<CString>> {
 public:
  using Item = CSerializer<CString>;
  using Items = std::vector<std::unique_ptr<Item>>;
  using iterator = Items::iterator;
  using const_iterator = Items::const_iterator;

  // Opens the owner's list of that name; a missing list element is appended,
  // so the element exists once the list does.
  PropertyVector(pugi::xml_node owner, const PropertyName& name, IWorkspace* workspace);
  PropertyVector(const PropertyVector&) = delete;
  PropertyVector& operator=(const PropertyVector&) = delete;

  iterator begin() { return m_items.begin(); }
  iterator end() { return m_items.end(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  const CString& operator[](size_t index) const { return m_items[index]->Get(); }

  // Appends a text; the position of the new item.
  iterator push_back(const CString& text);
  // Removes the item's element; the position after it.
  iterator erase(iterator position);
  void clear();
  std::vector<CString> GetTexts() const;

  pugi::xml_node GetNode() const { return m_list; }
  IWorkspace* GetWorkspace() const { return m_pWorkspace; }

 private:
  IWorkspace* m_pWorkspace;
  pugi::xml_node m_list;
  Items m_items;
};

using TextList = PropertyVector<CSerializer<CString>>;

// Appends the text unless the list holds it already; true when appended.
bool AddIfMissing(std::vector<CString>& texts, const CString& text);
// Replaces the first entry equal to `from`; true when there was one.
bool ReplaceFirstEqual(std::vector<CString>& texts, const CString& from, const CString& to);

}  // namespace project
