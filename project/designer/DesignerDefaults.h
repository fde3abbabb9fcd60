// What the page designer holds for a table before anything was stored for it:
// its page types, page-field lists and table settings, taken from the project
// file alone. Reading only: nothing here adds to the project document.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace project {
class IWorkspace;
}

namespace designerDefaults {

// The designer's name of the project-wide pages.
inline const std::string kGlobalTable = "<global>";

// The project file's element that holds the tables; empty without a project.
pugi::xml_node TablesElement(project::IWorkspace* workspace);

// The data-source names of the project's tables, in the order they are stored.
std::vector<std::string> ProjectTableNames(pugi::xml_node tables);

// The element of the table of exactly that data-source name; empty when none.
pugi::xml_node FindTableElement(pugi::xml_node tables, const std::string& name);

// The parts of a record, to be asked for together.
enum Part : unsigned { kSettings = 1, kPageTypes = 2, kPageFields = 4, kAllParts = 7 };
// The member each part is stored under: "table", "pages", "pageFields".
const char* PartMember(Part part);

// The record of a table in the store's layout, with the parts asked for; for
// "<global>" the project-wide pages. Null when the project has no such table.
nlohmann::json DefaultRecord(pugi::xml_node tables, const std::string& name, unsigned parts = kAllParts);

// The parts of that record, for a table's element.
nlohmann::json DefaultPageTypes(pugi::xml_node table);
nlohmann::json DefaultPageFields(pugi::xml_node table);
nlohmann::json DefaultTableProps(pugi::xml_node table);

// The page-type keys of the project-wide pages.
nlohmann::json GlobalPageTypes();

// The page whose field list a field flag ("ListPage" -> "list") stands for;
// null for other names.
const char* PageOfFieldFlag(const std::string& flag);
// Every field flag with its page, for reading the flags back from the lists.
std::vector<std::pair<std::string, std::string>> FieldFlagPages();
// The page-type key a table switch ("Add" -> "add") stands for; null for
// other names.
const char* PageTypeOfSwitch(const std::string& name);
// A flag value as the designer's callers send it: a boolean, an integer
// (not 0 is on) or a text as the project file reads one; null for a value
// that is no flag.
std::optional<bool> ReadFlag(const nlohmann::json& value);

}  // namespace designerDefaults
