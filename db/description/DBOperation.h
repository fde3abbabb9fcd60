// One recorded schema change: applies itself to a database through the
// connection's schema reader, undoes itself where it can, and is written to
// and read from an "operation" element of the journal's XML form.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "db/description/DBResultSet.h"
#include "platform/CString.h"
#include "project/connections/DatabaseRecords.h"

class DBInfoFetcher;

// The kind codes of the operations ("type" texts in the XML form beside them).
namespace DBOperationType {
constexpr int CreateTable = 0;   // "CREATE_TABLE"
constexpr int DropTable = 1;     // "DROP_TABLE"
constexpr int RenameTable = 2;   // "RENAME_TABLE"
constexpr int AddColumn = 4;     // "ADD_COLUMN"
constexpr int RenameColumn = 5;  // "RENAME_COLUMN"
constexpr int ChangeColumn = 6;  // "CHANGE_COLUMN"
constexpr int RemoveColumn = 7;  // "REMOVE_COLUMN"
constexpr int InsertRecord = 8;  // "INSERT_RECORD"
constexpr int UpdateRecord = 9;  // "UPDATE_RECORD"
constexpr int CreateFK = 11;     // "CREATE_FK"
constexpr int Base = 12;
}  // namespace DBOperationType

class DBOperation {
 public:
  DBOperation() = default;
  DBOperation(const DBOperation&) = default;
  DBOperation& operator=(const DBOperation&) = default;

  virtual void Apply(DBInfoFetcher& reader) = 0;
  // Throws DBException "Revert method is not supported for this operation."
  // where the change cannot be undone.
  virtual void Revert(DBInfoFetcher& reader);
  // Appends the operation's "operation" element to the parent.
  virtual void WriteXml(pugi::xml_node parent) const;
  virtual bool ReadXml(pugi::xml_node element);
  virtual int GetType() const;
  virtual ~DBOperation() = default;

 protected:
  [[noreturn]] static void ThrowRevertUnsupported();
  // The new "operation" element with its "type" attribute.
  static pugi::xml_node AppendOperationElement(pugi::xml_node parent, const char16_t* type);
};

class OpCreateTable : public DBOperation {
 public:
  OpCreateTable() = default;
  explicit OpCreateTable(const DBTableInfo& table) : table(table) {}
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::CreateTable; }

  DBTableInfo table;
};

class OpCreateFK : public DBOperation {
 public:
  OpCreateFK() = default;
  OpCreateFK(const CString& tablename, const CString& schema, const DBFKInfo& fk)
      : tablename(tablename), schema(schema), fk(fk) {}
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::CreateFK; }

  CString tablename;
  CString schema;
  DBFKInfo fk;
};

class OpDropTable : public DBOperation {
 public:
  OpDropTable() = default;
  OpDropTable(const OpDropTable& other);
  OpDropTable& operator=(const OpDropTable& other);
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::DropTable; }

  bool revertmode = false;
  CString schema;
  CString tablename;
  std::unique_ptr<DBTableInfo> backuptable;
};

class OpRenameTable : public DBOperation {
 public:
  OpRenameTable() = default;
  OpRenameTable(const CString& schema, const CString& tablename, const CString& newtablename)
      : schema(schema), tablename(tablename), newtablename(newtablename) {}
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::RenameTable; }

  CString schema;
  CString tablename;
  CString newtablename;
};

class OpAddColumn : public DBOperation {
 public:
  OpAddColumn() = default;
  OpAddColumn(const CString& schema, const CString& tablename, const DBFieldInfo& column)
      : schema(schema), tablename(tablename), column(column) {}
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::AddColumn; }

  CString schema;
  CString tablename;
  DBFieldInfo column;
};

class OpRemoveColumn : public DBOperation {
 public:
  OpRemoveColumn() = default;
  OpRemoveColumn(const CString& schema, const CString& tablename, const CString& colname, bool revertmode)
      : revertmode(revertmode), schema(schema), tablename(tablename), colname(colname) {}
  OpRemoveColumn(const OpRemoveColumn& other);
  OpRemoveColumn& operator=(const OpRemoveColumn& other);
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::RemoveColumn; }

  bool revertmode = false;
  CString schema;
  CString tablename;
  CString colname;
  std::unique_ptr<DBFieldInfo> backupcolumn;
};

class OpRenameColumn : public DBOperation {
 public:
  OpRenameColumn() = default;
  OpRenameColumn(const CString& schema, const CString& tablename, const CString& colname, const CString& newcolname)
      : schema(schema), tablename(tablename), colname(colname), newcolname(newcolname) {}
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::RenameColumn; }

  CString schema;
  CString tablename;
  CString colname;
  CString newcolname;
};

class OpChangeColumn : public DBOperation {
 public:
  // The XML form carries no change mask; a change read from it names every
  // attribute, so that applying it sets the whole definition.
  static constexpr int kAllChanges = 1 | 2 | 4 | 8 | 16 | 32;

  OpChangeColumn() = default;
  OpChangeColumn(const CString& schema, const CString& tablename, const CString& colname, const DBFieldInfo& column,
                 int changeMask, bool revertmode)
      : revertmode(revertmode),
        schema(schema),
        tablename(tablename),
        colname(colname),
        column(column),
        changeMask(changeMask) {}
  OpChangeColumn(const OpChangeColumn& other);
  OpChangeColumn& operator=(const OpChangeColumn& other);
  void Apply(DBInfoFetcher& reader) override;
  void Revert(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::ChangeColumn; }

  bool revertmode = false;
  CString schema;
  CString tablename;
  // The column's name before the change; `column` holds its name after it.
  CString colname;
  DBFieldInfo column;
  std::unique_ptr<DBFieldInfo> backupcolumn;
  int changeMask = kAllChanges;
};

// What an insert and an update of rows share: the rows and where they go.
class OpRecordsOperation : public DBOperation {
 public:
  // Rows once written cannot be told apart from the others: always throws.
  void Revert(DBInfoFetcher& reader) override;

  // SQL placed before and after each statement.
  CString prefix;
  CString suffix;
  CString schema;
  CString tablename;
  DBResultSet records;

 protected:
  OpRecordsOperation() = default;
  OpRecordsOperation(const CString& schema, const CString& tablename, const DBResultSet& records)
      : schema(schema), tablename(tablename), records(records) {}
  void WriteMembers(pugi::xml_node element) const;
  void ReadMembers(pugi::xml_node element);
};

class OpInsertRecord : public OpRecordsOperation {
 public:
  OpInsertRecord() = default;
  OpInsertRecord(const CString& schema, const CString& tablename, const DBResultSet& records)
      : OpRecordsOperation(schema, tablename, records) {}
  void Apply(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  // Drops every column without a name, with its type and its cells.
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::InsertRecord; }
};

class OpUpdateRecord : public OpRecordsOperation {
 public:
  OpUpdateRecord() = default;
  OpUpdateRecord(const CString& schema, const CString& tablename, const DBResultSet& records)
      : OpRecordsOperation(schema, tablename, records) {}
  void Apply(DBInfoFetcher& reader) override;
  void WriteXml(pugi::xml_node parent) const override;
  bool ReadXml(pugi::xml_node element) override;
  int GetType() const override { return DBOperationType::UpdateRecord; }
};

// The operation an "operation" element describes, filled from it; none when
// its "type" is missing, empty or unknown, or the element cannot be read.
std::unique_ptr<DBOperation> CreateOperationFromType(pugi::xml_node element);
