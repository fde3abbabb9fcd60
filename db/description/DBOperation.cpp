// The schema changes of the journal: apply, revert and the XML form.
#include "db/description/DBOperation.h"

#include "db/description/DBException.h"
#include "db/readers/DBInfoFetcher.h"
#include "project/connections/XmlChildText.h"

namespace {

// Every scalar is a child element holding one text node.
void WriteChildText(pugi::xml_node element, const char* name, const CString& text) {
  XmlAppendChildText(element, name, text);
}

void WriteChildBool(pugi::xml_node element, const char* name, bool value) {
  WriteChildText(element, name, value ? u"true" : u"false");
}

// The text of the named child, when the element has that child.
void ReadChildText(pugi::xml_node element, const char* name, CString& text) {
  pugi::xml_node child = element.child(name);
  if (child) text = XmlNodeText(child);
}

void ReadChildBool(pugi::xml_node element, const char* name, bool& value) {
  pugi::xml_node child = element.child(name);
  if (child) value = XmlNodeText(child) == u"true";
}

// The reader's qualified name of a table; the schema is resolved in a copy,
// so that the recorded operation stays as it was written.
CString QualifiedName(DBInfoFetcher& reader, const CString& schema, const CString& table) {
  CString resolved(schema);
  return reader.BuildQualifiedName(resolved, table);
}

// The column as the table holds it now, for a revert to put back.
void BackUpColumn(DBInfoFetcher& reader, const CString& table, const CString& column,
                  std::unique_ptr<DBFieldInfo>& backup) {
  DBTableInfo structure;
  reader.ReadTableStructure(table, structure);
  if (const DBFieldInfo* field = structure.FindField(column)) {
    if (!backup) backup = std::make_unique<DBFieldInfo>();
    *backup = *field;
  }
}

template <typename T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& p) {
  return p ? std::make_unique<T>(*p) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Base.

void DBOperation::Revert(DBInfoFetcher&) {}
void DBOperation::WriteXml(pugi::xml_node) const {}
bool DBOperation::ReadXml(pugi::xml_node) { return false; }
int DBOperation::GetType() const { return DBOperationType::Base; }

void DBOperation::ThrowRevertUnsupported() {
  throw DBException(u"Revert method is not supported for this operation.", -1);
}

pugi::xml_node DBOperation::AppendOperationElement(pugi::xml_node parent, const char16_t* type) {
  pugi::xml_node element = parent.append_child("operation");
  element.append_attribute("type").set_value(ToUtf8String(type).c_str());
  return element;
}

// ---------------------------------------------------------------------------
// CREATE_TABLE

void OpCreateTable::Apply(DBInfoFetcher& reader) {
  reader.SchemaExists(table.schema);
  reader.CreateTable(table);
}

void OpCreateTable::Revert(DBInfoFetcher& reader) {
  reader.SchemaExists(table.schema);
  reader.DropTable(table.GetQualifiedName());
}

void OpCreateTable::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"CREATE_TABLE");
  // Writing settles the defaults of boolean columns; the operation keeps its own.
  DBTableInfo written(table);
  written.WriteXml(element.append_child("table"));
}

bool OpCreateTable::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  if (pugi::xml_node child = element.child("table")) table.ReadXml(child);
  return true;
}

// ---------------------------------------------------------------------------
// CREATE_FK

void OpCreateFK::Apply(DBInfoFetcher& reader) { reader.AddForeignKey(CString(), tablename, fk); }
void OpCreateFK::Revert(DBInfoFetcher& reader) { reader.DropConstraint(CString(), tablename, fk); }

void OpCreateFK::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"CREATE_FK");
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  fk.WriteXml(element.append_child("fk"));
}

bool OpCreateFK::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  if (pugi::xml_node child = element.child("fk")) fk.ReadXml(child);
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  return true;
}

// ---------------------------------------------------------------------------
// DROP_TABLE

OpDropTable::OpDropTable(const OpDropTable& other)
    : DBOperation(other),
      revertmode(other.revertmode),
      schema(other.schema),
      tablename(other.tablename),
      backuptable(CopyOf(other.backuptable)) {}

OpDropTable& OpDropTable::operator=(const OpDropTable& other) {
  if (this != &other) {
    revertmode = other.revertmode;
    schema = other.schema;
    tablename = other.tablename;
    backuptable = CopyOf(other.backuptable);
  }
  return *this;
}

void OpDropTable::Apply(DBInfoFetcher& reader) {
  CString table = QualifiedName(reader, schema, tablename);
  if (revertmode) {
    if (!backuptable) backuptable = std::make_unique<DBTableInfo>();
    reader.ReadTableStructure(table, *backuptable);
  }
  reader.DropTable(table);
}

void OpDropTable::Revert(DBInfoFetcher& reader) {
  if (!revertmode || !backuptable) ThrowRevertUnsupported();
  reader.SchemaExists(backuptable->schema);
  reader.CreateTable(*backuptable);
}

void OpDropTable::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"DROP_TABLE");
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  WriteChildBool(element, "revertmode", revertmode);
  if (backuptable) DBTableInfo(*backuptable).WriteXml(element.append_child("backuptable"));
}

bool OpDropTable::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  ReadChildBool(element, "revertmode", revertmode);
  if (!backuptable) backuptable = std::make_unique<DBTableInfo>();
  if (pugi::xml_node child = element.child("backuptable")) backuptable->ReadXml(child);
  return true;
}

// ---------------------------------------------------------------------------
// RENAME_TABLE

void OpRenameTable::Apply(DBInfoFetcher& reader) {
  reader.RenameTable(QualifiedName(reader, schema, tablename), newtablename);
}

void OpRenameTable::Revert(DBInfoFetcher& reader) {
  reader.RenameTable(QualifiedName(reader, schema, newtablename), tablename);
}

void OpRenameTable::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"RENAME_TABLE");
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  WriteChildText(element, "newtablename", newtablename);
}

bool OpRenameTable::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  ReadChildText(element, "newtablename", newtablename);
  return true;
}

// ---------------------------------------------------------------------------
// ADD_COLUMN

void OpAddColumn::Apply(DBInfoFetcher& reader) { reader.AddColumn(QualifiedName(reader, schema, tablename), column); }

void OpAddColumn::Revert(DBInfoFetcher& reader) {
  reader.DropColumn(QualifiedName(reader, schema, tablename), column.name);
}

void OpAddColumn::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"ADD_COLUMN");
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  DBFieldInfo(column).WriteXml(element.append_child("column"));
}

bool OpAddColumn::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  if (pugi::xml_node child = element.child("column")) column.ReadXml(child);
  return true;
}

// ---------------------------------------------------------------------------
// REMOVE_COLUMN

OpRemoveColumn::OpRemoveColumn(const OpRemoveColumn& other)
    : DBOperation(other),
      revertmode(other.revertmode),
      schema(other.schema),
      tablename(other.tablename),
      colname(other.colname),
      backupcolumn(CopyOf(other.backupcolumn)) {}

OpRemoveColumn& OpRemoveColumn::operator=(const OpRemoveColumn& other) {
  if (this != &other) {
    revertmode = other.revertmode;
    schema = other.schema;
    tablename = other.tablename;
    colname = other.colname;
    backupcolumn = CopyOf(other.backupcolumn);
  }
  return *this;
}

void OpRemoveColumn::Apply(DBInfoFetcher& reader) {
  CString table = QualifiedName(reader, schema, tablename);
  if (revertmode) BackUpColumn(reader, table, colname, backupcolumn);
  reader.DropColumn(table, colname);
}

void OpRemoveColumn::Revert(DBInfoFetcher& reader) {
  if (!revertmode || !backupcolumn) ThrowRevertUnsupported();
  reader.AddColumn(QualifiedName(reader, schema, tablename), *backupcolumn);
}

void OpRemoveColumn::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"REMOVE_COLUMN");
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  WriteChildText(element, "colname", colname);
  WriteChildBool(element, "revertmode", revertmode);
  if (backupcolumn) DBFieldInfo(*backupcolumn).WriteXml(element.append_child("backupcolumn"));
}

bool OpRemoveColumn::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  ReadChildText(element, "colname", colname);
  ReadChildBool(element, "revertmode", revertmode);
  if (revertmode) {
    if (!backupcolumn) backupcolumn = std::make_unique<DBFieldInfo>();
    if (pugi::xml_node child = element.child("backupcolumn")) backupcolumn->ReadXml(child);
  }
  return true;
}

// ---------------------------------------------------------------------------
// RENAME_COLUMN

void OpRenameColumn::Apply(DBInfoFetcher& reader) {
  reader.RenameColumn(QualifiedName(reader, schema, tablename), colname, newcolname);
}

void OpRenameColumn::Revert(DBInfoFetcher& reader) {
  reader.RenameColumn(QualifiedName(reader, schema, tablename), newcolname, colname);
}

void OpRenameColumn::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"RENAME_COLUMN");
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  WriteChildText(element, "colname", colname);
  WriteChildText(element, "newcolname", newcolname);
}

bool OpRenameColumn::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  ReadChildText(element, "colname", colname);
  ReadChildText(element, "newcolname", newcolname);
  return true;
}

// ---------------------------------------------------------------------------
// CHANGE_COLUMN

OpChangeColumn::OpChangeColumn(const OpChangeColumn& other)
    : DBOperation(other),
      revertmode(other.revertmode),
      schema(other.schema),
      tablename(other.tablename),
      colname(other.colname),
      column(other.column),
      backupcolumn(CopyOf(other.backupcolumn)),
      changeMask(other.changeMask) {}

OpChangeColumn& OpChangeColumn::operator=(const OpChangeColumn& other) {
  if (this != &other) {
    revertmode = other.revertmode;
    schema = other.schema;
    tablename = other.tablename;
    colname = other.colname;
    column = other.column;
    backupcolumn = CopyOf(other.backupcolumn);
    changeMask = other.changeMask;
  }
  return *this;
}

void OpChangeColumn::Apply(DBInfoFetcher& reader) {
  CString table = QualifiedName(reader, schema, tablename);
  if (revertmode) BackUpColumn(reader, table, colname, backupcolumn);
  reader.ChangeColumn(table, colname, column, changeMask);
}

void OpChangeColumn::Revert(DBInfoFetcher& reader) {
  if (!revertmode || !backupcolumn) ThrowRevertUnsupported();
  reader.ChangeColumn(QualifiedName(reader, schema, tablename), column.name, *backupcolumn, changeMask);
}

void OpChangeColumn::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node element = AppendOperationElement(parent, u"CHANGE_COLUMN");
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  WriteChildText(element, "colname", colname);
  WriteChildBool(element, "revertmode", revertmode);
  DBFieldInfo(column).WriteXml(element.append_child("column"));
  if (backupcolumn) DBFieldInfo(*backupcolumn).WriteXml(element.append_child("backupcolumn"));
}

bool OpChangeColumn::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  ReadChildText(element, "colname", colname);
  ReadChildBool(element, "revertmode", revertmode);
  if (pugi::xml_node child = element.child("column")) column.ReadXml(child);
  if (revertmode) {
    if (!backupcolumn) backupcolumn = std::make_unique<DBFieldInfo>();
    if (pugi::xml_node child = element.child("backupcolumn")) backupcolumn->ReadXml(child);
  }
  changeMask = kAllChanges;
  return true;
}

// ---------------------------------------------------------------------------
// INSERT_RECORD and UPDATE_RECORD

void OpRecordsOperation::Revert(DBInfoFetcher&) { ThrowRevertUnsupported(); }

void OpRecordsOperation::WriteMembers(pugi::xml_node element) const {
  WriteChildText(element, "schema", schema);
  WriteChildText(element, "tablename", tablename);
  WriteChildText(element, "prefix", prefix);
  WriteChildText(element, "suffix", suffix);
  records.WriteXml(element.append_child("records"));
}

void OpRecordsOperation::ReadMembers(pugi::xml_node element) {
  ReadChildText(element, "schema", schema);
  ReadChildText(element, "tablename", tablename);
  ReadChildText(element, "prefix", prefix);
  ReadChildText(element, "suffix", suffix);
  if (pugi::xml_node child = element.child("records")) records.ReadXml(child);
}

void OpInsertRecord::Apply(DBInfoFetcher& reader) {
  reader.InsertRecord(QualifiedName(reader, schema, tablename), records, prefix, suffix, true);
}

void OpInsertRecord::WriteXml(pugi::xml_node parent) const {
  WriteMembers(AppendOperationElement(parent, u"INSERT_RECORD"));
}

bool OpInsertRecord::ReadXml(pugi::xml_node element) {
  ReadMembers(element);
  // A column without a name cannot be written into: it goes, with its type
  // and its cell in every row.
  for (int c = static_cast<int>(records.names.size()) - 1; c >= 0; --c) {
    if (!records.names[c].IsEmpty()) continue;
    records.names.erase(records.names.begin() + c);
    if (c < static_cast<int>(records.types.size())) records.types.erase(records.types.begin() + c);
    for (DBRecord& row : records.rows) {
      if (c < row.GetFieldCount()) row.fields.erase(row.fields.begin() + c);
    }
  }
  return true;
}

void OpUpdateRecord::Apply(DBInfoFetcher& reader) {
  reader.UpdateRecord(QualifiedName(reader, schema, tablename), records, prefix, CString(), false);
}

void OpUpdateRecord::WriteXml(pugi::xml_node parent) const {
  WriteMembers(AppendOperationElement(parent, u"UPDATE_RECORD"));
}

bool OpUpdateRecord::ReadXml(pugi::xml_node element) {
  ReadMembers(element);
  return true;
}

// ---------------------------------------------------------------------------

std::unique_ptr<DBOperation> CreateOperationFromType(pugi::xml_node element) {
  if (!element) return nullptr;
  std::string_view type = element.attribute("type").value();
  if (type.empty()) return nullptr;
  std::unique_ptr<DBOperation> operation;
  if (type == "CREATE_TABLE") {
    operation = std::make_unique<OpCreateTable>();
  } else if (type == "DROP_TABLE") {
    operation = std::make_unique<OpDropTable>();
  } else if (type == "RENAME_TABLE") {
    operation = std::make_unique<OpRenameTable>();
  } else if (type == "ADD_COLUMN") {
    operation = std::make_unique<OpAddColumn>();
  } else if (type == "RENAME_COLUMN") {
    operation = std::make_unique<OpRenameColumn>();
  } else if (type == "CHANGE_COLUMN") {
    operation = std::make_unique<OpChangeColumn>();
  } else if (type == "REMOVE_COLUMN") {
    operation = std::make_unique<OpRemoveColumn>();
  } else if (type == "INSERT_RECORD") {
    operation = std::make_unique<OpInsertRecord>();
  } else if (type == "UPDATE_RECORD") {
    operation = std::make_unique<OpUpdateRecord>();
  } else if (type == "CREATE_FK") {
    operation = std::make_unique<OpCreateFK>();
  } else {
    return nullptr;
  }
  if (!operation->ReadXml(element)) return nullptr;
  return operation;
}
