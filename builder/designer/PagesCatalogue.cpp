// The designed pages of the project and their catalogue.
#include "builder/designer/PagesCatalogue.h"

#include "foundation/files/TextFiles.h"
#include "foundation/system/ErrorReports.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/designer/DesignerDataStore.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/PageDescriptor.h"
#include "project/tables/TableInfo.h"

using json = nlohmann::json;

namespace designerServer {
namespace {

const char* const kGlobalFolder = ".global";

std::string ChildText(pugi::xml_node node, const PropertyName& name) {
  return project::FindChildElement(node, name).child_value();
}

// The table's element in the project, read without making any item: the
// build's workers read the project at the same time.
pugi::xml_node FindTableNode(project::Workspace& workspace, const std::string& table) {
  CBuilderStorage* tables = workspace.GetTables();
  if (!tables) return pugi::xml_node();
  for (TableHandle it = tables->FirstTable(); it.IsValid(); it.Next()) {
    if (ChildText(it.GetNode(), TableInfo::Key::m_strDataSourceTable) == table) return it.GetNode();
  }
  return pugi::xml_node();
}

// The template file of a default page that the build takes from a customised
// copy in the project instead of asking the designer; empty for every other page.
std::string CustomisedTemplateFile(project::Workspace& workspace, const std::string& table, const DesignedPage& page) {
  if (page.id != page.key) return std::string();
  SubVersionManager* versions = workspace.GetSubVersionManager();
  if (!versions) return std::string();
  const project::PageType type = project::PageKeyToPageType(FromUtf8String(page.key));
  const CString tableName = table == kGlobalTable ? CString() : FromUtf8String(table);
  const project::PageDescriptor descriptor(tableName, type, FromUtf8String(page.id));
  const RelativePath file = descriptor.GetTemplateFile(&workspace);
  if (file.IsEmpty()) return std::string();
  const CString name = file.GetFileName().GetText();
  // The record is read from its element: making its item would write it back
  // while other workers read the project.
  SubVersionManager::Files::Iterator custom = versions->FindCustomFile(name, false);
  if (!custom.IsValid()) return std::string();
  const std::string flag = ChildText(custom.GetNode(), CCustomFile::Key::m_bCustom10);
  if (flag.empty() || flag[0] == '0' || flag[0] == 'f') return std::string();
  const CString stored = FromUtf8String(ChildText(custom.GetNode(), CCustomFile::Key::m_name));
  if (!PathExists(versions->GetCustomPagePath(stored, false, false))) return std::string();
  CString path = file.GetText();
  if (!project::IsValidPageType(type)) path = file.GetFolder().IsEmpty() ? u".global_" + name
                                                                        : file.GetFolder().GetText() + u"\\.global_" + name;
  path.Replace(u"\\", u"/");
  return ToUtf8String(path);
}

}  // namespace

bool IsSafeName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::string> ListDesignedTables(project::Workspace& workspace) {
  std::vector<std::string> names;
  if (CBuilderStorage* tables = workspace.GetTables()) {
    for (TableHandle it = tables->FirstTable(); it.IsValid(); it.Next()) {
      names.push_back(ChildText(it.GetNode(), TableInfo::Key::m_strDataSourceTable));
    }
  }
  names.push_back(kGlobalTable);
  return names;
}

bool CollectDesignedTable(DesignerDataStore& store, project::Workspace& workspace, const std::string& table,
                          DesignedTable& out, std::string& error) {
  out = DesignedTable{table, kGlobalFolder, {}};
  if (table != kGlobalTable) {
    pugi::xml_node node = FindTableNode(workspace, table);
    if (!node) {
      error = "The table \"" + table + "\" is not in the project.";
      return false;
    }
    out.folder = ChildText(node, TableInfo::Key::m_strShortTableName);
    if (!IsSafeName(out.folder)) {
      error = "The pages of the table \"" + table + "\" cannot be built: its short name \"" + out.folder +
              "\" may hold only letters, digits, \"_\" and \"-\".";
      return false;
    }
  }
  const json pages = store.Handle("getPagesList", json{{"table", table}});
  if (HasBrenikError(pages)) {
    error = "The pages of the table \"" + table + "\" cannot be read: " + pages.value("message", std::string());
    return false;
  }
  if (!pages.is_object()) return true;
  for (const auto& [key, ids] : pages.items()) {
    if (project::PageKeyToPageType(FromUtf8String(key)) == 0 || !ids.is_array()) continue;
    for (const json& id : ids) {
      if (!id.is_string()) continue;
      const std::string& text = id.get_ref<const std::string&>();
      if (!IsSafeName(text)) {
        error = "The pages of the table \"" + table + "\" cannot be built: the page id \"" + text +
                "\" may hold only letters, digits, \"_\" and \"-\".";
        return false;
      }
      out.pages.push_back({key, text});
    }
  }
  return true;
}

std::vector<std::string> PageFieldsOf(DesignerDataStore& store, const std::string& table, const DesignedPage& page) {
  const json all = store.Handle("getAllPageFields", json{{"table", table}});
  std::vector<std::string> fields;
  if (!all.is_object()) return fields;
  auto list = all.find(page.id);
  if (list == all.end() || !list->is_array()) list = all.find(page.key);
  if (list == all.end() || !list->is_array()) return fields;
  for (const json& field : *list) {
    if (field.is_string()) fields.push_back(field.get<std::string>());
  }
  return fields;
}

std::string DesignedPagePath(const DesignedTable& table, const DesignedPage& page) {
  return "templates/" + table.folder + "/" + page.id + ".htm";
}

json MakePagesCatalogue(DesignerDataStore& store, project::Workspace& workspace) {
  json catalogue = {{"version", kCatalogueVersion}, {"tables", json::array()}};
  json errors = json::array();
  for (const std::string& name : ListDesignedTables(workspace)) {
    DesignedTable table;
    std::string error;
    if (!CollectDesignedTable(store, workspace, name, table, error)) {
      errors.push_back({{"table", name}, {"message", error}});
      continue;
    }
    json pages = json::array();
    for (const DesignedPage& page : table.pages) {
      const std::string customised = CustomisedTemplateFile(workspace, name, page);
      pages.push_back({{"type", page.key},
                       {"id", page.id},
                       {"default", page.id == page.key},
                       {"file", customised.empty() ? DesignedPagePath(table, page) : customised},
                       {"builtBy", customised.empty() ? "designer" : "template"}});
    }
    catalogue["tables"].push_back({{"table", name}, {"folder", table.folder}, {"pages", std::move(pages)}});
  }
  if (!errors.empty()) catalogue["errors"] = std::move(errors);
  return catalogue;
}

}  // namespace designerServer
