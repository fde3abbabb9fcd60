// The page designer's view of the project's tables: each table with its
// settings, fields, links and pages as the designer reads them, and the
// page data a designed page is built from. Made for one request on the
// open project and discarded after it; it only reads the project.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"

namespace project {
class IWorkspace;
class MasterTable;
}  // namespace project
class TableInfo;
class CField;

class TableInfoFetcher {
 public:
  explicit TableInfoFetcher(project::IWorkspace* workspace) : m_pWorkspace(workspace) {}

  // A request ("name": "tableinfo", "master" or "details" in any case,
  // "table": ...); an empty object for any other name. A missing or
  // wrong-typed member throws the JSON library's error, which whoever routes
  // the request answers with false.
  nlohmann::json Get(const nlohmann::json& request);

  // The table's description; false when the project has no such table.
  nlohmann::json ExportTableInfo(const CString& tableName);
  // The project-wide pseudo table ("<global>"); never false.
  nlohmann::json ExportGlobalTableInfo();
  nlohmann::json ExportMasters(const CString& tableName);
  nlohmann::json ExportDetails(const CString& tableName);
  // "masterKeys" and "detailsKeys" of a link, each only when not empty; an
  // empty object for no link.
  nlohmann::json ExportLinkKeys(project::MasterTable* link);
  nlohmann::json ExportReportSettings(TableInfo& table);
  nlohmann::json ExportDashboard(TableInfo& table);

  // The page data of designed pages.
  nlohmann::json ExportCustomPages(const CString& tableName);
  nlohmann::json ExportCustomCss(const CString& tableName);
  nlohmann::json ExportPageStyles(const CString& tableName);
  nlohmann::json ExportFieldFormats(const project::PageDescriptor& page);
  // The four formats of one field (or the defaults for none) on the page.
  void ExportFieldFormat(CField* field, const project::PageDescriptor& page, nlohmann::json& out);

 private:
  project::IWorkspace* m_pWorkspace;
};
