// What the project model asks of the database behind one of the project's
// connections. The database access layer implements it for every engine;
// until it installs its maker, the connection manager answers from what the
// project stores about the connection.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/connections/DatabaseRecords.h"

class TableInfo;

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

  // Forgets what the connection remembers of the table's structure, or of
  // every table's when the name is empty, so that the next question reads
  // the database again.
  virtual void ForgetCachedStructures(const CString& /*table*/) {}
  // Writes the remembered structures into the project's element of the
  // connection, where they outlast the run.
  virtual void SaveTableCache() {}
  // The remembered structure of the table; false, the structure cleared,
  // when none is remembered.
  virtual bool GetCachedTableStructure(const CString& /*table*/, DBTableInfo& out) const {
    out.Clear();
    return false;
  }
  // "SELECT" with the table's columns as the database reports them, then
  // "\r\nFROM " and the table; empty when the table cannot be read.
  virtual CString GetTableSelectStatement(const CString& /*table*/) { return CString(); }
  // Points the query of a query-based table from the old database table to
  // the new one (its FROM items and the columns qualified by the name); a
  // query that was the old table's own statement becomes the new table's.
  // True when the query changed; a query the parser cannot read stays.
  virtual bool RenameTableInQuery(::TableInfo& /*table*/, const CString& /*oldName*/, const CString& /*newName*/,
                                  const CString& /*oldSelect*/, const CString& /*newSelect*/) {
    return false;
  }

  // ---- (end of the reference upkeep)
};

}  // namespace project
