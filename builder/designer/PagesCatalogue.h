// The designed pages of the project as the in-process designer sees them, and
// the page catalogue "include/pages/pages.json" made from them: from the
// designer data and the project alone, so that it reads the same however the
// build ordered its work. The format is described in PagesCatalogue.md.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class DesignerDataStore;

namespace project {
class Workspace;
}

namespace designerServer {

inline constexpr const char* kGlobalTable = "<global>";
inline constexpr int kCatalogueVersion = 1;

struct DesignedPage {
  std::string key;  // the page type's key: "list"
  std::string id;   // the page's id: "list", "list1"
};

// A table of the project (or "<global>") with its active pages.
struct DesignedTable {
  std::string table;
  // The folder below "templates" its pages go to: the short name, ".global".
  std::string folder;
  std::vector<DesignedPage> pages;
};

// True when the text may name a file or folder: [A-Za-z0-9_-], not empty.
bool IsSafeName(const std::string& name);

// The project tables' names in storage order, "<global>" last.
std::vector<std::string> ListDesignedTables(project::Workspace& workspace);

// The table's active pages, in the order of their keys and, per key, of
// their ids. False with a message naming the table when the table is not in
// the project, or its folder or a page id could reach outside its folder.
bool CollectDesignedTable(DesignerDataStore& store, project::Workspace& workspace, const std::string& table,
                          DesignedTable& out, std::string& error);

// The fields of a page in the order stored: the page id's own list, else its
// key's. Only texts count.
std::vector<std::string> PageFieldsOf(DesignerDataStore& store, const std::string& table, const DesignedPage& page);

// Where a page's template goes, relative to the output folder, with "/".
std::string DesignedPagePath(const DesignedTable& table, const DesignedPage& page);

// The catalogue of every designed page; never null. Tables that cannot be
// catalogued are listed under "errors" with the reason.
nlohmann::json MakePagesCatalogue(DesignerDataStore& store, project::Workspace& workspace);

}  // namespace designerServer
