// What the project model asks of the database behind one of the project's
// connections. The database access layer implements it for every engine;
// until it installs its maker, the connection manager answers from what the
// project stores about the connection.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/connections/DatabaseRecords.h"

namespace project {

class IDatabaseInfo {
 public:
  virtual ~IDatabaseInfo() = default;

  // The connection as stored in the project (a type key and its parts).
  virtual CString GetConnectionString() const = 0;
  // The texts that quote an identifier of this database.
  virtual CString GetLeftQuote() const = 0;
  virtual CString GetRightQuote() const = 0;
  virtual CString WrapName(const CString& name) const { return GetLeftQuote() + name + GetRightQuote(); }
  // The table's name as the database spells it; the name itself when the
  // database has no such table.
  virtual CString ResolveTableName(const CString& name) = 0;
  // The database's own form of a call of a portable SQL function.
  virtual CString TranslateSqlFunction(const CString& name, const std::vector<CString>& arguments) = 0;
  // The file of a file database; empty for a server.
  virtual CString GetDatabaseFilePath() const = 0;
  // Appends the description of the tables (every table when `tables` is null)
  // to the element.
  virtual void ExportSchema(pugi::xml_node target, const std::vector<CString>* tables) = 0;
  // Fills the structure of the table and answers true; false, the structure
  // left alone, when it cannot be read (a connection known only from what the
  // project stores cannot).
  virtual bool ReadTableStructure(const CString& /*table*/, DBTableInfo& /*out*/) { return false; }
  // 0 MySQL, 1 Oracle, ... 5 Informix, ...; -1 when unknown.
  virtual int GetDatabaseType() { return -1; }
  // The algorithms the database encrypts values with by a key of its own
  // (1 DES, 128, 192 or 256 AES); none for a database that has no such
  // functions or is known only from what the project stores.
  virtual std::vector<int> GetEncryptionAlgorithms() { return {}; }

  // ---- Security upkeep and the add-user script

  // ---- (end of the security upkeep)

  // ---- Table cache and reference upkeep

  // ---- (end of the reference upkeep)
};

}  // namespace project
