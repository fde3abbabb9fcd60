// Lists of texts in the project document.
#include "project/properties/TextList.h"

#include <algorithm>

namespace project {

const CString& CSerializer<CString>::Get() const {
  if (!m_bRead) {
    m_text = FromUtf8String(m_node.child_value());
    m_bRead = true;
  }
  return m_text;
}

void CSerializer<CString>::Set(const CString& text) {
  m_node.text().set(ToUtf8String(text).c_str());
  m_text = text;
  m_bRead = true;
}

PropertyVector<CSerializer<CString>>::PropertyVector(pugi::xml_node owner, const PropertyName& name,
                                                     IWorkspace* workspace)
    : m_pWorkspace(workspace), m_list(FindOrAppendChild(owner, name)) {
  for (pugi::xml_node child = m_list.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) m_items.push_back(std::make_unique<Item>(child));
  }
}

PropertyVector<CSerializer<CString>>::iterator PropertyVector<CSerializer<CString>>::push_back(const CString& text) {
  pugi::xml_node element = AppendChildElement(m_list, keys::v);
  if (!element) return end();
  auto item = std::make_unique<Item>(element);
  item->Set(text);
  m_items.push_back(std::move(item));
  return std::prev(m_items.end());
}

PropertyVector<CSerializer<CString>>::iterator PropertyVector<CSerializer<CString>>::erase(iterator position) {
  if (position == m_items.end()) return position;
  RemoveChildElement(m_list, (*position)->GetNode());
  return m_items.erase(position);
}

void PropertyVector<CSerializer<CString>>::clear() {
  for (iterator it = begin(); it != end();) it = erase(it);
}

std::vector<CString> PropertyVector<CSerializer<CString>>::GetTexts() const {
  std::vector<CString> texts;
  texts.reserve(m_items.size());
  for (const auto& item : m_items) texts.push_back(item->Get());
  return texts;
}

bool AddIfMissing(std::vector<CString>& texts, const CString& text) {
  if (std::find(texts.begin(), texts.end(), text) != texts.end()) return false;
  texts.push_back(text);
  return true;
}

bool ReplaceFirstEqual(std::vector<CString>& texts, const CString& from, const CString& to) {
  auto it = std::find(texts.begin(), texts.end(), from);
  if (it == texts.end()) return false;
  *it = to;
  return true;
}

}  // namespace project
