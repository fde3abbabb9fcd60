// A text that the generated application shows in the visitor's language:
// either a literal, the same in every language, or the identifier of a custom
// label whose text the project keeps per language.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/properties/PropertyName.h"

class CustomLabels;

namespace project {
class IWorkspace;
}

class MultilanguageString {
 public:
  static constexpr int kLiteral = 0;
  static constexpr int kCustomLabel = 1;

  MultilanguageString() = default;
  MultilanguageString(const CString& text, int type) : m_text(text), m_type(type) {}
  // A copy never carries the labels override: it belongs to the editor that
  // set it on its own value.
  MultilanguageString(const MultilanguageString& other) : m_text(other.m_text), m_type(other.m_type) {}
  MultilanguageString& operator=(const MultilanguageString& other) {
    m_text = other.m_text;
    m_type = other.m_type;
    return *this;
  }
  explicit MultilanguageString(const nlohmann::json& json) { FromJson(json); }

  void Set(const CString& text, int type) {
    m_text = text;
    m_type = type;
  }
  void SetLabelsOverride(std::shared_ptr<CustomLabels> labels) { m_labelsOverride = std::move(labels); }

  int GetType() const { return m_type; }
  bool IsCustomLabel() const { return m_type == kCustomLabel; }
  bool IsEmpty() const { return m_text.IsEmpty(); }
  const CString& GetText() const { return m_text; }
  void Clear() {
    m_text.Empty();
    m_type = kLiteral;
  }

  // Values compare by their texts alone, case-sensitively.
  friend bool operator==(const MultilanguageString& a, const MultilanguageString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const MultilanguageString& a, const CString& b) { return a.m_text == b; }

  // The text in the project's current language: a custom label's text from the
  // labels override, else from the project's custom labels.
  CString GetDisplayText(project::IWorkspace* workspace) const;
  void SetDisplayText(const CString& value, project::IWorkspace* workspace);

  // The form page templates take: "{$custom id}" for a label, else the text
  // with its markup characters and blanks written as entities.
  CString ToTemplateText() const;

  // The project-file form: children "text" (one CDATA section) and "nameType".
  void ReadXml(pugi::xml_node element);
  void WriteXml(pugi::xml_node element) const;
  void WriteXmlChild(pugi::xml_node element, const PropertyName& childName) const;

  nlohmann::json ToJson() const;
  void FromJson(const nlohmann::json& json);

 private:
  std::shared_ptr<CustomLabels> m_labelsOverride;
  CString m_text;
  int m_type = kLiteral;
};
