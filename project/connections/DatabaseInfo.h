// What the project model asks of the database behind one of the project's
// connections. The database access layer implements it for every engine;
// until it installs its maker, the connection manager answers from what the
// project stores about the connection.
#pragma once

#include <map>
#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/builder/EncryptionParams.h"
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

  // Whether the database has the table: 1 it has, 0 it has not, -1 it cannot
  // tell (not connected, the listing failed).
  virtual int CheckTableExists(const CString& /*table*/) { return -1; }
  // The table name cut into its schema part (empty when it has none) and its
  // table part, each quoted as one identifier of this database.
  virtual void WrapTableNameParts(const CString& name, CString& schema, CString& table) {
    const int dot = name.Find(u'.');
    schema = dot < 0 ? CString() : QuoteSqlIdentifier(name.Left(dot));
    table = QuoteSqlIdentifier(dot < 0 ? name : name.Mid(dot + 1));
  }
  // One identifier in this database's quotes; a closing quote inside the
  // name is doubled, so that no name can end the identifier early.
  CString QuoteSqlIdentifier(const CString& name) const {
    CString inner(name);
    const CString right = GetRightQuote();
    if (!right.IsEmpty()) inner.Replace(right, right + right);
    return GetLeftQuote() + inner + right;
  }
  // A text as a string literal of this database that holds exactly the text,
  // whatever characters it has. Standard SQL by default: quotes doubled.
  virtual CString GetSqlTextLiteral(const CString& value) {
    CString inner(value);
    inner.Replace(u"'", u"''");
    return u"'" + inner + u"'";
  }
  // The statements that open and close the key of database-side encryption
  // around the statements that use it; empty when the database needs none.
  virtual CString GetOpenKeySql(const EncryptionParams& /*params*/) { return CString(); }
  virtual CString GetCloseKeySql(const EncryptionParams& /*params*/) { return CString(); }
  // The SQL expression that stores the value encrypted by the connection's
  // settings: the database's own encrypting call (mode 1), or the literal of
  // the value the generated application's cipher made (mode 2); the plain
  // literal with mode 0. A failure sets the last error and answers empty.
  virtual CString GetEncryptedValueSql(const CString& value, const EncryptionParams& params) {
    return params.mode == 0 ? GetSqlTextLiteral(value) : CString();
  }
  // The last error of the connection, never holding a password.
  virtual bool HasError() const { return false; }
  virtual CString GetLastError() const { return CString(); }
  // The statements of the installation's SQL script of that name for this
  // database, with the parameters put in as given: each value must already
  // be SQL of this database (a literal, an expression or quoted names).
  // Empty, with the last error set, when the script cannot be read.
  virtual CString GetSqlScript(const CString& /*name*/, const std::map<CString, CString>& /*parameters*/) {
    return CString();
  }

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

};

}  // namespace project
