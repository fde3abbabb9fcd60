// The query tree in the project file: every member a child element named
// like the member, values as element text, lists as `val` children. Writing
// into an element that already holds a tree updates it in place.
#include <string_view>

#include "db/sql/SqlQuery.h"
#include "project/connections/XmlChildText.h"

namespace SQL {

namespace {

const char* const kTypeNames[] = {
    "SQL::Table",       "SQL::SQLField",     "SQL::FunctionCall", "SQL::Query",
    "SQL::LogicalExpr", "SQL::FieldListItem", "SQL::JoinOn",      "SQL::FromListItem",
    "SQL::GroupByItem", "SQL::OrderByItem",  "SQL::NonParsedEntity",
};

const char16_t* const kLinkNames[] = {
    u"SQLL_MAIN",     u"SQLL_INNERJOIN",     u"SQLL_NATURALJOIN", u"SQLL_LEFTJOIN",
    u"SQLL_RIGHTJOIN", u"SQLL_FULLOUTERJOIN", u"SQLL_CROSSJOIN",
};

const char16_t* const kUnionNames[] = {u"SQLL_UNKNOWN", u"SQLL_AND", u"SQLL_OR"};

const char16_t* const kFunctionNames[] = {u"SQLF_AVG", u"SQLF_SUM",   u"SQLF_MIN",
                                          u"SQLF_MAX", u"SQLF_COUNT", u"SQLF_CUSTOM"};

template <size_t N>
CString EnumText(const char16_t* const (&names)[N], int32_t value) {
  return value >= 0 && static_cast<size_t>(value) < N ? CString(names[value]) : CString();
}

pugi::xml_node FindOrAppend(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.append_child(name);
}

void RemoveChildren(pugi::xml_node element) {
  while (pugi::xml_node child = element.first_child()) element.remove_child(child);
}

void WriteText(pugi::xml_node element, const char* name, const CString& text) { XmlSetChildText(element, name, text); }

void WriteBool(pugi::xml_node element, const char* name, bool value) {
  XmlSetChildText(element, name, value ? u"1" : u"0");
}

void WriteInt(pugi::xml_node element, const char* name, int value) {
  CString text;
  text.Format(u"%d", value);
  XmlSetChildText(element, name, text);
}

void WriteOwned(pugi::xml_node element, const char* name, const Entity* item) {
  pugi::xml_node child = FindOrAppend(element, name);
  RemoveChildren(child);
  if (item) item->WriteXml(child);
}

template <typename T>
void WriteList(pugi::xml_node element, const char* name, const std::vector<std::unique_ptr<T>>& items) {
  pugi::xml_node child = FindOrAppend(element, name);
  RemoveChildren(child);
  for (const auto& item : items) {
    if (item) item->WriteXml(child.append_child("val"));
  }
}

CString ReadText(pugi::xml_node element, const char* name) { return XmlNodeText(element.child(name)); }

bool ReadBool(pugi::xml_node element, const char* name) {
  CString text = ReadText(element, name);
  return !text.IsEmpty() && text[0] != u'0' && text[0] != u'f';
}

int ReadInt(pugi::xml_node element, const char* name) { return XmlTextToInt(ReadText(element, name)); }

// The stored item under the child, or null; the child is appended when
// missing, as the writer would have.
EntityPtr ReadOwned(pugi::xml_node element, const char* name, DatabaseInfo* info) {
  return CreateEntityFromXml(FindOrAppend(element, name), info);
}

// Each `val` of every child `name`, in document order.
template <typename Visit>
void ForEachVal(pugi::xml_node element, const char* name, Visit visit) {
  for (pugi::xml_node list = element.child(name); list; list = list.next_sibling(name)) {
    for (pugi::xml_node val = list.child("val"); val; val = val.next_sibling("val")) visit(val);
  }
}

// Re-reads a list of one item class. A `val` of no known type, or of a type
// the list cannot hold, is skipped: a damaged file must not put an item of
// another class where the rest of the program relies on this one.
template <typename T>
void ReadList(pugi::xml_node element, const char* name, int type, DatabaseInfo* info,
              std::vector<std::unique_ptr<T>>& items) {
  items.clear();
  ForEachVal(element, name, [&](pugi::xml_node val) {
    if (GetStoredEntityType(val) != type) return;
    EntityPtr item = CreateEntityFromXml(val, info);
    if (item) items.emplace_back(static_cast<T*>(item.release()));
  });
}

void ReadExpressionList(pugi::xml_node element, const char* name, DatabaseInfo* info,
                        std::vector<EntityPtr>& items) {
  items.clear();
  ForEachVal(element, name, [&](pugi::xml_node val) {
    if (EntityPtr item = CreateEntityFromXml(val, info)) items.push_back(std::move(item));
  });
}

}  // namespace

// --- writing ---------------------------------------------------------------------

void Entity::WriteXml(pugi::xml_node element) const {
  WriteText(element, "m_sql", m_sql);
  WriteBool(element, "m_parsed", m_parsed);
  XmlSetChildText(element, "type", CString(std::string_view(kTypeNames[GetType()])));
}

void Table::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteText(element, "m_strName", m_strName);
  pugi::xml_node columns = FindOrAppend(element, "m_columns");
  RemoveChildren(columns);
  for (const CString& column : m_columns) XmlAppendChildText(columns, "val", column);
}

void SQLField::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteText(element, "m_strTable", m_strTable);
  WriteText(element, "m_strName", m_strName);
}

void FunctionCall::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteText(element, "m_functiontype", EnumText(kFunctionNames, m_functiontype));
  WriteText(element, "m_strFunctionName", m_strFunctionName);
  WriteList(element, "m_arguments", m_arguments);
}

void Query::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteText(element, "m_strHead", m_strHead);
  WriteText(element, "m_strFieldList", m_strFieldList);
  WriteText(element, "m_strFrom", m_strFrom);
  WriteText(element, "m_strWhere", m_strWhere);
  WriteText(element, "m_strOrderBy", m_strOrderBy);
  WriteText(element, "m_strTail", m_strTail);
  // Held by value: updated in place, not emptied first.
  m_where.WriteXml(FindOrAppend(element, "m_where"));
  m_having.WriteXml(FindOrAppend(element, "m_having"));
  WriteList(element, "m_fieldlist", m_fieldlist);
  WriteList(element, "m_fromlist", m_fromlist);
  WriteList(element, "m_groupby", m_groupby);
  WriteList(element, "m_orderby", m_orderby);
}

void LogicalExpr::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteText(element, "m_strCase", m_strCase);
  WriteBool(element, "m_havingmode", m_havingmode);
  WriteBool(element, "m_inBrackets", m_inBrackets);
  WriteBool(element, "m_useAlias", m_useAlias);
  WriteOwned(element, "m_column", m_column.get());
  WriteText(element, "m_uniontype", EnumText(kUnionNames, m_uniontype));
  WriteList(element, "m_contained", m_contained);
}

void FieldListItem::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteText(element, "m_alias", m_alias);
  WriteOwned(element, "m_expr", m_expr.get());
}

void JoinOn::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteList(element, "m_field1", m_field1);
  WriteList(element, "m_field2", m_field2);
}

void FromListItem::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteText(element, "m_link", EnumText(kLinkNames, m_link));
  WriteOwned(element, "m_table", m_table.get());
  WriteText(element, "m_alias", m_alias);
  m_joinon.WriteXml(FindOrAppend(element, "m_joinon"));
}

void GroupByItem::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteOwned(element, "m_column", m_column.get());
}

void OrderByItem::WriteXml(pugi::xml_node element) const {
  Entity::WriteXml(element);
  WriteOwned(element, "m_column", m_column.get());
  WriteInt(element, "m_bAsc", m_bAsc);
  WriteInt(element, "m_nColumn", m_nColumn);
}

// --- reading ---------------------------------------------------------------------

void Entity::ReadXml(pugi::xml_node element) {
  m_sql = ReadText(element, "m_sql");
  m_parsed = ReadBool(element, "m_parsed");
}

void Table::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  m_strName = ReadText(element, "m_strName");
  m_columns.clear();
  ForEachVal(element, "m_columns", [&](pugi::xml_node val) { m_columns.push_back(XmlNodeText(val)); });
}

void SQLField::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  m_strName = ReadText(element, "m_strName");
  m_strTable = ReadText(element, "m_strTable");
}

void FunctionCall::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  // Told apart by the letters after "SQLF_"; anything else leaves the type.
  CString type = ReadText(element, "m_functiontype");
  if (type.GetLength() >= 6) {
    switch (type[5]) {
      case u'A':
        m_functiontype = SQLF_AVG;
        break;
      case u'S':
        m_functiontype = SQLF_SUM;
        break;
      case u'M':
        m_functiontype = type[6] == u'I' ? SQLF_MIN : SQLF_MAX;
        break;
      case u'C':
        m_functiontype = type[6] == u'O' ? SQLF_COUNT : SQLF_CUSTOM;
        break;
      default:
        break;
    }
  }
  m_strFunctionName = ReadText(element, "m_strFunctionName");
  ReadExpressionList(element, "m_arguments", m_pDatabaseInfo, m_arguments);
}

void LogicalExpr::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  m_column = CreateEntityFromXml(element.child("m_column"), m_pDatabaseInfo);
  m_strCase = ReadText(element, "m_strCase");
  m_havingmode = ReadBool(element, "m_havingmode");
  m_inBrackets = ReadBool(element, "m_inBrackets");
  m_useAlias = ReadBool(element, "m_useAlias");
  CString type = ReadText(element, "m_uniontype");
  m_uniontype = SQLL_UNKNOWN;
  if (type.Left(5) == u"SQLL_") {
    if (type[5] == u'A') m_uniontype = SQLL_AND;
    if (type[5] == u'O') m_uniontype = SQLL_OR;
  }
  ReadList(element, "m_contained", SQLT_LOGICALEXPR, m_pDatabaseInfo, m_contained);
}

void FieldListItem::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  m_alias = ReadText(element, "m_alias");
  m_expr = CreateEntityFromXml(element.child("m_expr"), m_pDatabaseInfo);
}

void JoinOn::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  ReadList(element, "m_field1", SQLT_SQLFIELD, m_pDatabaseInfo, m_field1);
  ReadList(element, "m_field2", SQLT_SQLFIELD, m_pDatabaseInfo, m_field2);
}

void FromListItem::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  CString link = ReadText(element, "m_link");
  m_link = SQLL_OTHERLINK;
  if (link.Left(5) == u"SQLL_") {
    switch (link[5]) {
      case u'M':
        m_link = SQLL_MAIN;
        break;
      case u'I':
        m_link = SQLL_INNERJOIN;
        break;
      case u'N':
        m_link = SQLL_NATURALJOIN;
        break;
      case u'L':
        m_link = SQLL_LEFTJOIN;
        break;
      case u'R':
        m_link = SQLL_RIGHTJOIN;
        break;
      case u'F':
        m_link = SQLL_FULLOUTERJOIN;
        break;
      case u'C':
        m_link = SQLL_CROSSJOIN;
        break;
      default:
        break;
    }
  }
  // Only a table or a subquery can stand in FROM.
  m_table = ReadOwned(element, "m_table", m_pDatabaseInfo);
  if (m_table && m_table->GetType() != SQLT_TABLE && m_table->GetType() != SQLT_QUERY) m_table.reset();
  m_alias = ReadText(element, "m_alias");
  m_joinon.Clear();
  m_joinon.ReadXml(FindOrAppend(element, "m_joinon"));
  m_joinFields.Clear();
}

void GroupByItem::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  m_column = ReadOwned(element, "m_column", m_pDatabaseInfo);
}

void OrderByItem::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  m_column = ReadOwned(element, "m_column", m_pDatabaseInfo);
  m_bAsc = ReadInt(element, "m_bAsc");
  m_nColumn = ReadInt(element, "m_nColumn");
}

void Query::ReadXml(pugi::xml_node element) {
  Entity::ReadXml(element);
  m_strHead = ReadText(element, "m_strHead");
  m_strFieldList = ReadText(element, "m_strFieldList");
  m_strFrom = ReadText(element, "m_strFrom");
  m_strWhere = ReadText(element, "m_strWhere");
  m_strOrderBy = ReadText(element, "m_strOrderBy");
  m_strTail = ReadText(element, "m_strTail");
  m_where.Clear();
  m_where.ReadXml(FindOrAppend(element, "m_where"));
  m_having.Clear();
  m_having.ReadXml(FindOrAppend(element, "m_having"));
  ReadList(element, "m_fieldlist", SQLT_FIELDLISTITEM, m_pDatabaseInfo, m_fieldlist);
  ReadList(element, "m_fromlist", SQLT_FROMLISTITEM, m_pDatabaseInfo, m_fromlist);
  ReadList(element, "m_groupby", SQLT_GROUPBYITEM, m_pDatabaseInfo, m_groupby);
  ReadList(element, "m_orderby", SQLT_ORDERBYITEM, m_pDatabaseInfo, m_orderby);
}

// --- the factory -------------------------------------------------------------------

int GetStoredEntityType(pugi::xml_node element) {
  if (!element) return -1;
  std::string_view type = element.child("type").child_value();
  if (type.substr(0, 5) != "SQL::" || type.size() < 6) return -1;
  switch (type[5]) {
    case 'T':
      return SQLT_TABLE;
    case 'S':
      return SQLT_SQLFIELD;
    case 'Q':
      return SQLT_QUERY;
    case 'L':
      return SQLT_LOGICALEXPR;
    case 'J':
      return SQLT_JOINON;
    case 'G':
      return SQLT_GROUPBYITEM;
    case 'O':
      return SQLT_ORDERBYITEM;
    case 'N':
      return SQLT_NONPARSEDENTITY;
    case 'F': {
      char next = type.size() > 6 ? type[6] : '\0';
      if (next == 'i') return SQLT_FIELDLISTITEM;
      if (next == 'r') return SQLT_FROMLISTITEM;
      if (next == 'u') return SQLT_FUNCTIONCALL;
      return SQLT_QUERY;
    }
    default:
      return -1;
  }
}

EntityPtr CreateEntityFromXml(pugi::xml_node element, DatabaseInfo* info) {
  EntityPtr item;
  switch (GetStoredEntityType(element)) {
    case SQLT_TABLE:
      item = std::make_unique<Table>(info);
      break;
    case SQLT_SQLFIELD:
      item = std::make_unique<SQLField>(info);
      break;
    case SQLT_FUNCTIONCALL:
      item = std::make_unique<FunctionCall>(info);
      break;
    case SQLT_QUERY:
      item = std::make_unique<Query>(info);
      break;
    case SQLT_LOGICALEXPR:
      item = std::make_unique<LogicalExpr>(info);
      break;
    case SQLT_FIELDLISTITEM:
      item = std::make_unique<FieldListItem>(info);
      break;
    case SQLT_JOINON:
      item = std::make_unique<JoinOn>(info);
      break;
    case SQLT_FROMLISTITEM:
      item = std::make_unique<FromListItem>(info);
      break;
    case SQLT_GROUPBYITEM:
      item = std::make_unique<GroupByItem>(info);
      break;
    case SQLT_ORDERBYITEM:
      item = std::make_unique<OrderByItem>(info);
      break;
    case SQLT_NONPARSEDENTITY:
      item = std::make_unique<NonParsedEntity>(info);
      break;
    default:
      return nullptr;
  }
  item->ReadXml(element);
  return item;
}

}  // namespace SQL
