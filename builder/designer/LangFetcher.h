// The page designer's view of the project's labels and languages: per
// language the table labels, custom labels, logo and messages, the table
// captions and the language names. Made for one request; only reads the
// project (labels missing from the project are answered, never added).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/properties/PropertyName.h"

class CScriptBuilder;

namespace project {
class IWorkspace;
}

// The designer's answers read the project document's elements themselves:
// building items over them could add elements, and the build's workers read
// the same document side by side.
namespace designerReading {

// The items of a list element, in order; a sibling that is no element ends
// the list, as it does for the project's own lists.
template <class Visit>
void ForEachItem(pugi::xml_node list, Visit&& visit) {
  for (pugi::xml_node item = list.first_child(); item && item.type() == pugi::node_element;
       item = item.next_sibling()) {
    visit(item);
  }
}

// The text of a property of an item; empty when it is missing.
CString Text(pugi::xml_node element, const PropertyName& key);
// The open project's settings; null without a project.
CScriptBuilder* BuilderOf(project::IWorkspace* workspace);

}  // namespace designerReading

class LangFetcher {
 public:
  // `currentTable` is the table the wizard shows, read where a request names
  // none; without one such requests read the project-wide labels.
  explicit LangFetcher(project::IWorkspace* workspace, const CString& currentTable = CString())
      : m_pWorkspace(workspace), m_strCurrentTable(currentTable) {}

  // A request by its "name" ("lang-all", "lang-table", "tablecaptions", ...);
  // false when the name is missing or no text.
  nlohmann::json Get(const nlohmann::json& request);

  // An empty language means the project's default language.
  nlohmann::json ExportTableLabels(const CString& table, const CString& language);
  nlohmann::json ExportCustomLabels(const CString& language);
  nlohmann::json ExportLogo(const CString& language);
  nlohmann::json ExportMessages(const CString& language);
  // Reads "lang" and "table" from the object.
  nlohmann::json ExportLanguageBundle(const nlohmann::json& request);
  nlohmann::json ExportTableCaptions(const CString& language);
  nlohmann::json ExportLanguageNames();
  // The texts per language of a label reference; false when none.
  nlohmann::json ExportTexts(const nlohmann::json& params);

  // The project's default language: the stored one when the installation
  // knows it, else the first project language, else English, else the first
  // language the installation knows.
  CString GetMainLanguage();
  // The project's languages the installation knows, in the project's order.
  std::vector<CString> GetProjectLanguages();

 private:
  CString ResolveLanguage(const CString& language);

  project::IWorkspace* m_pWorkspace;
  CString m_strCurrentTable;
};
