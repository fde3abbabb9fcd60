// The page designer's view of a table's fields: each field's description with
// its formats, lookups and flags. Made for one request; only reads the project.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/CString.h"

namespace project {
class IWorkspace;
}
class TableInfo;
class CField;

class FieldsFetcher {
 public:
  explicit FieldsFetcher(project::IWorkspace* workspace) : m_pWorkspace(workspace) {}

  // "fieldinfo" ("table", "field") or "fields" ("table"), in any case; an
  // empty object for any other name. A missing or wrong-typed member throws
  // the JSON library's error, as for the table requests.
  nlohmann::json Get(const nlohmann::json& request);
  // Always false: the designer changes no field through this fetcher.
  nlohmann::json Post(const nlohmann::json& request);

  nlohmann::json ExportFields(const CString& tableName);
  // False when the table or the field does not exist.
  nlohmann::json ExportFieldInfo(const CString& fieldName, TableInfo* table);
  nlohmann::json ExportDashboardFieldInfo(const CString& fieldName, TableInfo* dashboard);
  nlohmann::json ExportFilterSettings(CField& field);

 private:
  project::IWorkspace* m_pWorkspace;
};
