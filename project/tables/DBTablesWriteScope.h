// The switch that lets cached descriptions of database tables be written
// into the project document only as items of a list of them: a list writer
// holds a DBTablesWriteScope while it writes, and a description's writer
// writes only while one is held.
#pragma once

#include <functional>

#include <pugixml.hpp>

#include "project/properties/PropertyName.h"

class DBTablesWriteScope {
 public:
  DBTablesWriteScope();
  ~DBTablesWriteScope();
  DBTablesWriteScope(const DBTablesWriteScope&) = delete;
  DBTablesWriteScope& operator=(const DBTablesWriteScope&) = delete;

  // True while a list write is under way.
  static bool IsListWriteUnderway();
};

// Empties the owner's list element of that name (appended when missing) and
// lets writeItem fill one new "v" item per description, 0 to count - 1, in
// order, under a write scope that ends even when writeItem throws.
void WriteDBTablesList(pugi::xml_node owner, const PropertyName& listName, int count,
                       const std::function<void(int index, pugi::xml_node item)>& writeItem);
