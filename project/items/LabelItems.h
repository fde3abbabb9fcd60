// Labels of the generated application as the project stores them: the labels
// of every language, a table's labels and page titles per language, a field's
// label, tooltip and placeholder, and the project's custom labels. The labels
// subsystem adds the editing behaviour.
#pragma once

#include <mutex>

#include "project/keys/FieldKeys.h"
#include "project/keys/LabelKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class CFieldLabel : public project::DeclaredContainer<project::keys::CFieldLabelKeys> {
 public:
  CFieldLabel(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetField() const { return GetString(Key::m_strField); }
  CString GetLabel() const { return GetString(Key::m_strLabel); }
  CString GetTooltip() const { return GetString(Key::m_strTooltip); }
  CString GetPlaceholder() const { return GetString(Key::m_strPlaceholder); }
};

class CPageTitleLabel : public project::DeclaredContainer<project::keys::CPageTitleLabelKeys> {
 public:
  CPageTitleLabel(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetPage() const { return GetString(Key::m_strPage); }
  CString GetTitle() const { return GetString(Key::m_strTitle); }
};

class CTableLabels : public project::DeclaredContainer<project::keys::CTableLabelsKeys> {
 public:
  CTableLabels(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetTableName() const { return GetString(Key::m_strTableName); }
  // The key of the language's table labels, which ignore letter case.
  void SetTableName(const CString& name) { SetKeyStringNoCase(Key::m_strTableName, name); }
  CString GetTableLabel() const { return GetString(Key::m_strTableLabel); }
  void SetTableLabel(const CString& label) { SetString(Key::m_strTableLabel, label); }
  project::IndexedPropertyVector<CPageTitleLabel, true> GetPageTitleLabels() { return GetPageTitles(); }
  project::IndexedPropertyVector<CFieldLabel, true> GetFieldLabels() {
    return {GetNodeAddress(), Key::m_arrFieldLabels, CFieldLabel::Key::m_strField, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CPageTitleLabel, true> GetPageTitles() {
    return {GetNodeAddress(), Key::m_arrPageTitleLabels, CPageTitleLabel::Key::m_strPage, GetIWorkspace()};
  }
};

class CLanguageLabels : public project::DeclaredContainer<project::keys::CLanguageLabelsKeys> {
 public:
  CLanguageLabels(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetLanguage() const { return GetString(Key::m_strLanguage); }
  project::IndexedPropertyVector<CTableLabels, false> GetTableLabels() {
    return {GetNodeAddress(), Key::m_arrTableLabels, CTableLabels::Key::m_strTableName, GetIWorkspace()};
  }
};

// The labels of the project, one item per language, in m_ProjectLabels.
class CProjectLabels : public project::DeclaredContainer<project::keys::CProjectLabelsKeys> {
 public:
  CProjectLabels(pugi::xml_node element, project::IWorkspace* workspace);
  project::PropertyContainerVector<CLanguageLabels> GetLanguageLabels() {
    return {GetNodeAddress(), Key::m_arrLanguageLabels, GetIWorkspace()};
  }

  // A table's labels in every language (table names in any letter case):
  // copied into another labels object in place of what it held for the
  // table, removed, or moved to a new table name.
  void CopyTableLabels(const CString& table, CProjectLabels& target);
  void RemoveTableLabels(const CString& table);
  void RenameTableLabels(const CString& oldName, const CString& newName);
  // In every language, the table's page title filed under the old page name
  // is filed under the new one (a title already there gives way); languages
  // without the table or the title are left alone.
  void RenamePageTitle(const CString& table, const CString& oldName, const CString& newName);
};

class CustomLabel : public project::DeclaredContainer<project::keys::CustomLabelKeys> {
 public:
  CustomLabel(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetLang() const { return GetString(Key::Lang); }
  CString GetId() const { return GetString(Key::Id); }
  CString GetText() const { return GetString(Key::Text); }
};

// The project's custom labels, every language in one list held directly in
// its own element.
class CustomLabels : public project::DeclaredContainer<project::keys::CustomLabelsKeys> {
 public:
  CustomLabels(pugi::xml_node element, project::IWorkspace* workspace);

  project::PropertyContainerVector<CustomLabel> GetLabels() { return {GetNodeAddress(), GetIWorkspace()}; }

  // The label's text in the language; empty when the label or the language
  // is missing. Ids and languages compare exactly.
  CString GetLabelText(const CString& id, const CString& language);
  // Sets the label's text in the language, creating the label when missing.
  void SetLabelText(const CString& id, const CString& language, const CString& text);

 private:
  // Lookups walk the list; the lock keeps a walk from meeting a half-added label.
  static std::recursive_mutex& LabelsMutex();
};
