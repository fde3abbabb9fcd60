// Detached editable copies of project items: the copy lives in a private
// document with its own page-designer values, so a dialog can throw every
// change away by dropping it, or commit it into the real item.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "project/tables/Field.h"

namespace project {

// The private document of a copy; a base of its own so that it exists
// before the item is built over it.
class TemporaryDocumentHolder {
 protected:
  TemporaryDocumentHolder() : m_pDocument(std::make_unique<pugi::xml_document>()) {}
  pugi::xml_node CopyIntoDocument(pugi::xml_node source) {
    return source ? m_pDocument->append_copy(source) : pugi::xml_node();
  }
  std::unique_ptr<pugi::xml_document> m_pDocument;
};

template <class T>
class WSTemporaryContainer : private TemporaryDocumentHolder, public T {
 public:
  // A deep copy of the source's element, with the source's designer values.
  explicit WSTemporaryContainer(T& source)
      : TemporaryDocumentHolder(), T(CopyIntoDocument(source.GetNodeAddress()), source.GetIWorkspace()) {
    nlohmann::json values = source.GetExtraValues();
    if (values.is_object()) m_designerValues = std::move(values);
  }
  WSTemporaryContainer(const WSTemporaryContainer&) = delete;
  WSTemporaryContainer& operator=(const WSTemporaryContainer&) = delete;

  // The designer values stay in the copy until it is committed.
  nlohmann::json GetExtraValues() override { return m_designerValues; }
  void SetExtraValues(const nlohmann::json& values) override {
    if (!values.is_object()) return;
    for (auto it = values.begin(); it != values.end(); ++it) m_designerValues[it.key()] = it.value();
  }
  nlohmann::json GetPropertyValue(const CString& name) override {
    auto it = m_designerValues.find(ToUtf8String(name));
    return it == m_designerValues.end() ? nlohmann::json("") : *it;
  }
  void SetPropertyValue(const CString& name, const nlohmann::json& value) override {
    m_designerValues[ToUtf8String(name)] = value;
  }

  // Writes every declared setting and the designer values into the real item.
  void CommitTo(T& target) {
    target.CopyPropertiesFrom(this->GetNodeAddress(), false);
    target.SetExtraValues(GetExtraValues());
  }

 private:
  nlohmann::json m_designerValues = nlohmann::json::object();
};

}  // namespace project

// The detached copy of a field. It records the name of the source field's
// table in m_strTmpFieldTable, so that it reaches the same table; that
// element is never declared, copied back or committed.
class WSFieldTemporaryContainer : public project::WSTemporaryContainer<CField> {
 public:
  explicit WSFieldTemporaryContainer(CField& source);
  // A copy of a copy is another detached copy, of the same table.
  explicit WSFieldTemporaryContainer(WSFieldTemporaryContainer& source)
      : WSFieldTemporaryContainer(static_cast<CField&>(source)) {}

  void SetTmpFieldTable(const CString& table);
  CString GetTmpFieldTable() const;
};
