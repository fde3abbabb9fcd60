// The page designer's per-table objects of a project, created on first use
// and kept for the project's lifetime.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "project/WorkSpaceItem.h"

// The page designer's view of one table. The designer derives its own kinds;
// the project keeps them and asks them for what the designer stores about the
// table and its fields. A kind that stores nothing answers null and empty
// objects and drops what it is told.
class WI {
 public:
  virtual ~WI() = default;

  // Every stored property of one field, as an object from name to value.
  virtual nlohmann::json getFieldPropsBulk(const CString& field);
  // Stores each member of the object as a property of the field.
  virtual void setFieldPropsBulk(const CString& field, const nlohmann::json& props);
  // One property of a field; null when it has none.
  virtual nlohmann::json getFieldProp(const CString& field, const CString& prop);
  virtual void setFieldProp(const CString& field, const CString& prop, const nlohmann::json& value);
  // One property of the table itself; null when it has none.
  virtual nlohmann::json getTableProp(const CString& prop);
  virtual void setTableProp(const CString& prop, const nlohmann::json& value);
};

// A designer object that does nothing: what an empty name gets.
class DummyWI : public WI {};

class WIStorage : public project::CWorkSpaceItem {
 public:
  using Factory = std::function<std::shared_ptr<WI>(const CString& name, project::IWorkspace* workspace)>;

  explicit WIStorage(project::IWorkspace* workspace) : CWorkSpaceItem(workspace) {}

  // The object of that table, created on first use; never null. An empty
  // name gets a new object that does nothing.
  std::shared_ptr<WI> GetWI(const CString& name);

  // The page designer installs its maker of objects; until then every table
  // gets an object that does nothing.
  static void SetFactory(Factory factory);

 private:
  std::mutex m_mutex;
  std::map<CString, std::shared_ptr<WI>> m_items;
};
