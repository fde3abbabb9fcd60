// Labels of the generated application as the project stores them: a table's
// labels per language, a field's label, tooltip and placeholder, and the
// project's custom labels. The labels subsystem adds the editing behaviour.
#pragma once

#include <mutex>

#include "project/properties/PropertyVector.h"

class CFieldLabel : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strField;
    static const PropertyName m_strLabel;
    static const PropertyName m_strTooltip;
    static const PropertyName m_strPlaceholder;
  };

  CFieldLabel(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetField() const { return GetString(Key::m_strField); }
  CString GetLabel() const { return GetString(Key::m_strLabel); }
  CString GetTooltip() const { return GetString(Key::m_strTooltip); }
  CString GetPlaceholder() const { return GetString(Key::m_strPlaceholder); }

  static void DeclareProperties();
};

class CTableLabels : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strTableName;
  };

  CTableLabels(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetTableName() const { return GetString(Key::m_strTableName); }

  static void DeclareProperties();
};

class CLanguageLabels : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_arrTableLabels;
  };

  CLanguageLabels(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  project::IndexedPropertyVector<CTableLabels, false> GetTableLabels() {
    return {GetNodeAddress(), Key::m_arrTableLabels, CTableLabels::Key::m_strTableName, GetIWorkspace()};
  }

  static void DeclareProperties();
};

class CustomLabel : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName Lang;
    static const PropertyName Id;
    static const PropertyName Text;
  };

  CustomLabel(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetLang() const { return GetString(Key::Lang); }
  CString GetId() const { return GetString(Key::Id); }
  CString GetText() const { return GetString(Key::Text); }

  static void DeclareProperties();
};

// The project's custom labels, every language in one list held directly in
// its own element.
class CustomLabels : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;

  // Fills no defaults: the list has no element of its own.
  CustomLabels(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  project::PropertyContainerVector<CustomLabel> GetLabels() { return {GetNodeAddress(), GetIWorkspace()}; }

  // The label's text in the language; empty when the label or the language
  // is missing. Ids and languages compare exactly.
  CString GetLabelText(const CString& id, const CString& language);
  // Sets the label's text in the language, creating the label when missing.
  void SetLabelText(const CString& id, const CString& language, const CString& text);

  static void DeclareProperties();

 private:
  // Lookups walk the list; the lock keeps a walk from meeting a half-added label.
  static std::recursive_mutex& LabelsMutex();
};
