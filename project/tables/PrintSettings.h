// What the print settings dialog shows and stores for a table, by the ids of
// the page's controls: which controls a table of its kind has, their values
// read from the table, and the page's answer stored back.
#pragma once

#include <nlohmann/json.hpp>

#include "project/tables/TableInfo.h"

class PrintSettings {
 public:
  explicit PrintSettings(TableInfo& table) : m_table(table) {}

  // A report with group fields counts groups per printed page; any other
  // report counts records; other tables count records and offer to print
  // all of them.
  bool ShowsGroups();
  bool ShowsRecords();
  bool ShowsPrintAll();

  // The values of the controls the table has: "printCheck", "recordsSpinner"
  // or "groupsSpinner" as above, and always "printOrientation" (the
  // option's position), "scalePage" (the opposite of fitting to the page)
  // and "scaleSpinner".
  nlohmann::json Load();
  // Stores the members of the answer that belong to the table's controls.
  // A member that is missing or of the wrong type (a flag for the check
  // boxes, a whole number for the others) leaves its setting as it was;
  // numbers beyond an int are not taken either.
  void Store(const nlohmann::json& values);

 private:
  TableInfo& m_table;
};
