// The table, column and foreign-key records and their XML forms.
#include "project/connections/DatabaseRecords.h"

#include <cstring>

#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/XmlChildText.h"

namespace {

CString Signed(int value) { return FormatString(CString(u"%d"), value); }
CString Unsigned(int value) { return FormatString(CString(u"%u"), static_cast<unsigned>(value)); }

}  // namespace

CString DBTableKindText(int kind) {
  switch (kind) {
    case kDBTableKindTable: return u"TABLE";
    case kDBTableKindView: return u"VIEW";
    case kDBTableKindSystemTable: return u"SYSTEM TABLE";
    case kDBTableKindSystemView: return u"SYSTEM VIEW";
    default: return CString();
  }
}

CString FKRuleName(int code) {
  switch (code) {
    case 1: return u"CASCADE";
    case 2: return u"SET NULL";
    case 3: return u"SET DEFAULT";
    case 4: return u"RESTRICT";
    default: return u"NO ACTION";
  }
}

bool IsTrueText(const CString& text) {
  switch (text[0]) {
    case u'1':
    case u'T':
    case u't':
    case u'Y':
    case u'y':
      return true;
    case u'O':
    case u'o':
      return text[1] == u'n' || text[1] == u'N';
    default:
      return false;
  }
}

bool DBFieldInfo::IsCompatibleWith(const DBFieldInfo& other) const {
  return name == other.name && AdoTypesCompatible(type, other.type) && enumValues == other.enumValues;
}

void DBFieldInfo::WriteXml(pugi::xml_node element) {
  XmlSetChildText(element, "name", name);
  XmlSetChildText(element, "type", Unsigned(type));
  XmlSetChildText(element, "typeName", typeName);
  XmlSetChildText(element, "size", Unsigned(size));
  XmlSetChildText(element, "scale", Unsigned(scale));
  if (IsBooleanAdoType(type)) defaultValue = IsTrueText(defaultValue) ? u"1" : u"0";
  XmlSetChildText(element, "defaultValue", defaultValue);
  XmlSetChildText(element, "nullable", Signed(nullable));
  XmlSetChildText(element, "autoInc", Signed(autoInc));
  XmlSetChildText(element, "charset", charset);
  XmlSetChildText(element, "oraSequence", oraSequence);
  pugi::xml_node values = element.append_child("enumValues");
  for (const CString& value : enumValues) XmlAppendChildText(values, "v", value);
}

void DBFieldInfo::ReadXml(pugi::xml_node element) {
  Reset();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element || !child.first_child()) continue;
    const char* tag = child.name();
    if (std::strcmp(tag, "enumValues") == 0) {
      enumValues.clear();
      for (pugi::xml_node v : child.children()) {
        if (v.type() != pugi::node_element) continue;
        CString value;
        for (pugi::xml_node node : v.children()) {
          if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            value = FromUtf8String(node.value());
            break;
          }
        }
        enumValues.push_back(value);
      }
      continue;
    }
    const CString text = XmlNodeText(child);
    if (std::strcmp(tag, "name") == 0) name = text;
    else if (std::strcmp(tag, "typeName") == 0) typeName = text;
    else if (std::strcmp(tag, "defaultValue") == 0) defaultValue = text;
    else if (std::strcmp(tag, "charset") == 0) charset = text;
    else if (std::strcmp(tag, "oraSequence") == 0) oraSequence = text;
    else if (std::strcmp(tag, "type") == 0) type = XmlTextToInt(text);
    else if (std::strcmp(tag, "size") == 0) size = XmlTextToInt(text);
    else if (std::strcmp(tag, "scale") == 0) scale = XmlTextToInt(text);
    else if (std::strcmp(tag, "nullable") == 0) nullable = XmlTextToInt(text);
    else if (std::strcmp(tag, "autoInc") == 0) autoInc = XmlTextToInt(text);
  }
}

void DBFKInfo::WriteXml(pugi::xml_node element) const {
  XmlSetChildText(element, "name", name);
  XmlSetChildText(element, "refTable", refTable);
  XmlSetChildText(element, "refSchema", refSchema);
  XmlSetChildText(element, "del_rule", Signed(del_rule));
  XmlSetChildText(element, "upd_rule", Signed(upd_rule));
  pugi::xml_node columns = element.child("dbfkcolumns");
  if (!columns) columns = element.append_child("dbfkcolumns");
  for (const DBFKColumn& pair : dbfkcolumns) {
    pugi::xml_node column = columns.append_child("dbfkcolumn");
    XmlSetChildText(column, "column", pair.column);
    XmlSetChildText(column, "ref_column", pair.ref_column);
  }
}

void DBFKInfo::ReadXml(pugi::xml_node element) {
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const char* tag = child.name();
    if (std::strcmp(tag, "dbfkcolumns") == 0) {
      for (pugi::xml_node pair : child.children()) {
        if (pair.type() != pugi::node_element) continue;
        dbfkcolumns.emplace_back(XmlNodeText(pair.child("column")), XmlNodeText(pair.child("ref_column")));
      }
      continue;
    }
    const CString text = XmlNodeText(child);
    if (std::strcmp(tag, "name") == 0) name = text;
    else if (std::strcmp(tag, "refTable") == 0) refTable = text;
    else if (std::strcmp(tag, "refSchema") == 0) refSchema = text;
    else if (std::strcmp(tag, "upd_rule") == 0) upd_rule = XmlTextToInt(text);
    else if (std::strcmp(tag, "del_rule") == 0) del_rule = XmlTextToInt(text);
    else if (std::strcmp(tag, "reftable") == 0) {
      // Older documents kept the referenced table as "schema.table".
      int dot = text.Find(u'.');
      if (dot < 0) {
        refTable = text;
      } else {
        refSchema = text.Left(dot);
        refTable = text.Mid(dot + 1);
      }
    }
  }
}

void DBTableInfo::Clear() {
  name.Empty();
  type = kDBTableKindTable;
  pbclean = 0;
  dbfkeys.clear();
  dbfields.clear();
  dbkeys.clear();
}

CString DBTableInfo::GetQualifiedName() const { return schema.IsEmpty() ? name : schema + u"." + name; }

const DBFieldInfo* DBTableInfo::FindField(const CString& fieldName) const {
  int i = FindFieldIndex(fieldName, true);
  return i < 0 ? nullptr : &dbfields[static_cast<size_t>(i)];
}

DBFieldInfo* DBTableInfo::FindField(const CString& fieldName) {
  int i = FindFieldIndex(fieldName, true);
  return i < 0 ? nullptr : &dbfields[static_cast<size_t>(i)];
}

const DBFieldInfo* DBTableInfo::FindFieldNoCase(const CString& fieldName) const {
  int i = FindFieldIndex(fieldName, false);
  return i < 0 ? nullptr : &dbfields[static_cast<size_t>(i)];
}

DBFieldInfo* DBTableInfo::FindFieldNoCase(const CString& fieldName) {
  int i = FindFieldIndex(fieldName, false);
  return i < 0 ? nullptr : &dbfields[static_cast<size_t>(i)];
}

int DBTableInfo::FindFieldIndex(const CString& fieldName, bool exact) const {
  for (size_t i = 0; i < dbfields.size(); ++i) {
    const CString& candidate = dbfields[i].name;
    if (exact ? candidate == fieldName : candidate.CompareNoCase(fieldName) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool DBTableInfo::HasAllFields(std::initializer_list<CString> names) const {
  for (const CString& fieldName : names) {
    if (!FindField(fieldName)) return false;
  }
  return true;
}

std::vector<DBFieldInfo*> DBTableInfo::GetFieldsOfEditClass(int mask) {
  std::vector<DBFieldInfo*> found;
  for (DBFieldInfo& field : dbfields) {
    if (AdoTypeEditClass(field.type, false) & mask) found.push_back(&field);
  }
  return found;
}

std::vector<const DBFieldInfo*> DBTableInfo::GetFieldsOfEditClass(int mask) const {
  std::vector<const DBFieldInfo*> found;
  for (const DBFieldInfo& field : dbfields) {
    if (AdoTypeEditClass(field.type, false) & mask) found.push_back(&field);
  }
  return found;
}

bool DBTableInfo::IsCompatibleWith(const DBTableInfo& other) const {
  for (const DBFieldInfo& theirs : other.dbfields) {
    const DBFieldInfo* ours = FindField(theirs.name);
    if (!ours || !ours->IsCompatibleWith(theirs)) return false;
  }
  return true;
}

void DBTableInfo::WriteXml(pugi::xml_node element) {
  while (pugi::xml_node child = element.first_child()) element.remove_child(child);
  XmlSetChildText(element, "schema", schema);
  XmlSetChildText(element, "name", name);
  XmlSetChildText(element, "type", Signed(type));
  pugi::xml_node fields = element.append_child("dbfields");
  for (DBFieldInfo& field : dbfields) field.WriteXml(fields.append_child("dbfield"));
  pugi::xml_node keys = element.append_child("dbkeys");
  for (const CString& key : dbkeys) XmlAppendChildText(keys, "dbkey", key);
  pugi::xml_node foreignKeys = element.append_child("dbfkeys");
  for (const DBFKInfo& key : dbfkeys) key.WriteXml(foreignKeys.append_child("dbfkey"));
  XmlSetChildText(element, "pbclean", Signed(pbclean));
}

bool DBTableInfo::ReadXml(pugi::xml_node element) {
  if (!element) return false;
  Clear();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const char* tag = child.name();
    if (std::strcmp(tag, "schema") == 0) {
      schema = XmlNodeText(child);
    } else if (std::strcmp(tag, "name") == 0) {
      name = XmlNodeText(child);
    } else if (std::strcmp(tag, "type") == 0) {
      type = XmlTextToInt(XmlNodeText(child));
    } else if (std::strcmp(tag, "pbclean") == 0) {
      pbclean = XmlTextToInt(XmlNodeText(child));
    } else if (std::strcmp(tag, "dbfields") == 0) {
      for (pugi::xml_node item : child.children()) {
        if (item.type() != pugi::node_element) continue;
        DBFieldInfo field;
        field.ReadXml(item);
        dbfields.push_back(std::move(field));
      }
    } else if (std::strcmp(tag, "dbkeys") == 0) {
      for (pugi::xml_node item : child.children()) {
        if (item.type() == pugi::node_element && item.first_child()) dbkeys.push_back(XmlNodeText(item));
      }
    } else if (std::strcmp(tag, "dbfkeys") == 0) {
      for (pugi::xml_node item : child.children()) {
        if (item.type() != pugi::node_element) continue;
        DBFKInfo key;
        key.ReadXml(item);
        dbfkeys.push_back(std::move(key));
      }
    }
  }
  return true;
}
