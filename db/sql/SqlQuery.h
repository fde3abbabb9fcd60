// The query tree of a query-based table: the items that the parser builds
// out of one SELECT statement, that the query designer edits, that print
// themselves back as SQL and that the project file stores.
//
// Each operation says in a comment which source file defines it:
//   SqlModel.cpp        construction, clearing, cloning, comparison, tables
//   SqlOutput.cpp       the SQL text of an item
//   SqlXml.cpp          the project-file form
//   SqlParser.cpp       parsing and column lookup
//   SqlColumnIndex.cpp  the column index of the top-level query
//   SqlEditing.cpp      the designer's and the table model's editing
#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "foundation/notify/Notificator.h"
#include "platform/CString.h"

class DatabaseInfo;

namespace SQL {

// The type code of every item class (`Entity::GetType`); the project file and
// every equality test use them.
enum EntityType : int {
  SQLT_TABLE = 0,
  SQLT_SQLFIELD = 1,
  SQLT_FUNCTIONCALL = 2,
  SQLT_QUERY = 3,
  SQLT_LOGICALEXPR = 4,
  SQLT_FIELDLISTITEM = 5,
  SQLT_JOINON = 6,
  SQLT_FROMLISTITEM = 7,
  SQLT_GROUPBYITEM = 8,
  SQLT_ORDERBYITEM = 9,
  SQLT_NONPARSEDENTITY = 10,
};

// How the operands of a condition are joined (`LogicalExpr::m_uniontype`).
enum UnionType : int32_t { SQLL_UNKNOWN = 0, SQLL_AND = 1, SQLL_OR = 2 };

// How a FROM item is linked to the items before it (`FromListItem::m_link`).
// SQLL_OTHERLINK stands for a stored link text that was not recognised; it
// prints no join keyword and is stored without text.
enum LinkType : int32_t {
  SQLL_MAIN = 0,
  SQLL_INNERJOIN = 1,
  SQLL_NATURALJOIN = 2,
  SQLL_LEFTJOIN = 3,
  SQLL_RIGHTJOIN = 4,
  SQLL_FULLOUTERJOIN = 5,
  SQLL_CROSSJOIN = 6,
  SQLL_OTHERLINK = 7,
};

// The recognised aggregates; every other function is SQLF_CUSTOM.
enum FunctionType : int32_t {
  SQLF_AVG = 0,
  SQLF_SUM = 1,
  SQLF_MIN = 2,
  SQLF_MAX = 3,
  SQLF_COUNT = 4,
  SQLF_CUSTOM = 5,
};

// "AVG", "SUM", "MIN", "MAX" or "COUNT" for an aggregate; null for SQLF_CUSTOM.
const char16_t* AggregateFunctionName(int32_t type);  // SqlOutput.cpp

class Entity;
class Table;
class SQLField;
class FunctionCall;
class Query;
class MainQuery;
class LogicalExpr;
class FieldListItem;
class JoinOn;
class FromListItem;
class GroupByItem;
class OrderByItem;
class NonParsedEntity;

using EntityPtr = std::unique_ptr<Entity>;

// The base of every item. An item owns what its pointer and array members
// hold; the DatabaseInfo is borrowed (it outlives the tree) and may be null in
// a tree used without a connection: then no name is quoted and the database
// kind is -1.
class Entity {
 public:
  explicit Entity(DatabaseInfo* info);  // SqlModel.cpp
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // The virtual operations, in slot order.
  virtual ~Entity();                                                         // SqlModel.cpp
  virtual CString ToSQL(const Query* root) const;                            // SqlOutput.cpp
  virtual int GetType() const = 0;                                           // SqlModel.cpp
  virtual void CollectTables(std::vector<Table*>& tables, Query* scope);     // SqlModel.cpp
  virtual void Clear();                                                      // SqlModel.cpp
  virtual EntityPtr Clone() const = 0;                                       // SqlModel.cpp
  virtual void WriteXml(pugi::xml_node element) const;                       // SqlXml.cpp
  virtual void ReadXml(pugi::xml_node element);                              // SqlXml.cpp
  virtual bool Equals(const Entity* other) const;                            // SqlModel.cpp
  virtual bool EqualsText(const Entity* other) const;                        // SqlModel.cpp

  // `ToSQL` with the item itself as root: the text of a whole statement.
  CString GetSQL() const;  // SqlOutput.cpp
  // Copies `m_sql` and `m_parsed`; every class's copy starts with it.
  void CopyFrom(const Entity& other);  // SqlModel.cpp

  CString m_sql;
  bool m_parsed = false;
  DatabaseInfo* m_pDatabaseInfo = nullptr;
};

// A deep copy typed as the class of the source.
template <typename T>
std::unique_ptr<T> CloneAs(const T& item) {
  return std::unique_ptr<T>(static_cast<T*>(item.Clone().release()));
}

// A table or view named in FROM.
class Table : public Entity {
 public:
  explicit Table(DatabaseInfo* info);  // SqlModel.cpp
  ~Table() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_TABLE; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  CString m_strName;
  std::vector<CString> m_columns;
};

// A column reference, optionally qualified by a table name or alias.
class SQLField : public Entity {
 public:
  explicit SQLField(DatabaseInfo* info);  // SqlModel.cpp
  SQLField(const SQLField& other);        // SqlModel.cpp (the effect of Clone)
  ~SQLField() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_SQLFIELD; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  CString m_strTable;
  CString m_strName;
};

// A function call; the aggregates AVG, SUM, MIN, MAX and COUNT are told apart,
// the arguments of any other function are kept as text.
class FunctionCall : public Entity {
 public:
  explicit FunctionCall(DatabaseInfo* info);  // SqlModel.cpp
  FunctionCall(const FunctionCall& other);    // SqlModel.cpp (the effect of Clone)
  ~FunctionCall() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_FUNCTIONCALL; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  // Parses `m_sql`, the argument text, for the function `m_strFunctionName`.
  bool Parse(Query& query);  // SqlParser.cpp

  // SQLF_CUSTOM until the call is parsed or read.
  int32_t m_functiontype = SQLF_CUSTOM;
  std::vector<EntityPtr> m_arguments;
  CString m_strFunctionName;
};

// A condition: a simple condition (`m_column` with the rest in `m_strCase`),
// or an AND/OR node over operand conditions; empty when it has neither.
class LogicalExpr : public Entity {
 public:
  explicit LogicalExpr(DatabaseInfo* info);  // SqlModel.cpp
  ~LogicalExpr() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_LOGICALEXPR; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  void Clear() override;                                                   // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  // Replaces this condition by a deep copy of the other (also used on the
  // conditions that queries and FROM items hold by value).
  void CopyFrom(const LogicalExpr& other);  // SqlModel.cpp
  bool IsEmpty() const;                      // SqlModel.cpp
  // The shapes the designer's criteria grid can show.
  bool IsColumnOrGroup() const;   // SqlModel.cpp
  bool IsGridCondition() const;   // SqlModel.cpp

  bool Parse(Query& query);       // SqlParser.cpp
  bool IsIndexable() const;       // SqlColumnIndex.cpp

  std::vector<std::unique_ptr<LogicalExpr>> m_contained;
  int32_t m_uniontype = SQLL_UNKNOWN;
  EntityPtr m_column;
  CString m_strCase;
  bool m_havingmode = false;
  bool m_inBrackets = false;
  bool m_useAlias = false;
};

// One item of the select list.
class FieldListItem : public Entity {
 public:
  explicit FieldListItem(DatabaseInfo* info);  // SqlModel.cpp
  ~FieldListItem() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_FIELDLISTITEM; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  // `m_alias`, else the column name of a plain column, else empty.
  CString GetOutputName() const;  // SqlModel.cpp
  // `m_expr` when it is a column, else null.
  SQLField* GetField() const;     // SqlModel.cpp

  // Parses `m_sql` as an expression. `index` is the item's place in the
  // query's select list (-1 for a free-standing item); `aliasLookup` lets a
  // single name refer to a select-list alias.
  bool Parse(Query& query, int index, bool aliasLookup);  // SqlParser.cpp

  EntityPtr m_expr;
  CString m_alias;
};

// The equality pairs of a join condition: m_field1[i] = m_field2[i], joined
// with AND.
class JoinOn : public Entity {
 public:
  explicit JoinOn(DatabaseInfo* info);  // SqlModel.cpp
  ~JoinOn() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;       // SqlOutput.cpp
  int GetType() const override { return SQLT_JOINON; }
  void Clear() override;                                 // SqlModel.cpp
  EntityPtr Clone() const override;                      // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;  // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;         // SqlXml.cpp
  bool Equals(const Entity* other) const override;       // SqlModel.cpp

  // Replaces the pairs by copies of the other's.
  void CopyFrom(const JoinOn& other);  // SqlModel.cpp

  bool Parse(Query& query);  // SqlParser.cpp

  std::vector<std::unique_ptr<SQLField>> m_field1;
  std::vector<std::unique_ptr<SQLField>> m_field2;
};

// One item of the FROM list with the join that links it to the items before.
class FromListItem : public Entity {
 public:
  explicit FromListItem(DatabaseInfo* info);  // SqlModel.cpp
  ~FromListItem() override;                   // SqlModel.cpp

  int GetType() const override { return SQLT_FROMLISTITEM; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp
  // The item with its join keyword, alias and ON condition; `noCrossComma`
  // leaves out the comma of a cross join (the caller places it).
  virtual CString ToSQLWithLink(const Query* root, bool noCrossComma) const;  // SqlOutput.cpp

  // The name columns refer to the item by: the alias, else the table name.
  CString GetName() const;  // SqlModel.cpp
  // `m_table` when it is a table (not a subquery), else null.
  Table* GetTable() const;  // SqlModel.cpp

  bool Parse(Query& query, int index);  // SqlParser.cpp
  bool ResolveJoin(Query& query);       // SqlParser.cpp
  // Whether the item has the column; `qualifier` is read and written,
  // `foundName` receives the column as the item spells it.
  bool FindColumn(const CString& column, CString& qualifier, CString& foundName) const;  // SqlParser.cpp

  int32_t m_link = SQLL_MAIN;
  // A Table or a Query (a subquery in FROM), or null.
  EntityPtr m_table;
  CString m_alias;
  LogicalExpr m_joinon;
  // Not stored in the project file.
  JoinOn m_joinFields;
};

// One GROUP BY item.
class GroupByItem : public Entity {
 public:
  explicit GroupByItem(DatabaseInfo* info);  // SqlModel.cpp
  ~GroupByItem() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_GROUPBYITEM; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  bool Parse(Query& query);  // SqlParser.cpp

  EntityPtr m_column;
};

// One ORDER BY item.
class OrderByItem : public Entity {
 public:
  explicit OrderByItem(DatabaseInfo* info);  // SqlModel.cpp
  ~OrderByItem() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_ORDERBYITEM; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  bool Parse(Query& query);  // SqlParser.cpp

  // A 32-bit boolean; false until the parser or an editing operation sets it.
  int32_t m_bAsc = 0;
  // The 1-based select-list position of an item written as a number, else 0.
  int32_t m_nColumn = 0;
  EntityPtr m_column;
};

// A piece of SQL kept as text.
class NonParsedEntity : public Entity {
 public:
  explicit NonParsedEntity(DatabaseInfo* info);  // SqlModel.cpp
  ~NonParsedEntity() override;                   // SqlModel.cpp

  int GetType() const override { return SQLT_NONPARSEDENTITY; }
  EntityPtr Clone() const override;  // SqlModel.cpp

  // Sets `m_sql` and marks the item parsed.
  void SetText(const CString& text);  // SqlModel.cpp
};

// A SELECT statement: the top-level query, a subquery in FROM or a subquery
// used as a value. Observers can be attached; the model itself sends nothing.
class Query : public Entity, public utils::CNotificator {
 public:
  explicit Query(DatabaseInfo* info);  // SqlModel.cpp
  ~Query() override;                   // SqlModel.cpp

  CString ToSQL(const Query* root) const override;                         // SqlOutput.cpp
  int GetType() const override { return SQLT_QUERY; }
  void CollectTables(std::vector<Table*>& tables, Query* scope) override;  // SqlModel.cpp
  void Clear() override;                                                   // SqlModel.cpp
  // A plain Query, also for a MainQuery (no column index, no observers).
  EntityPtr Clone() const override;                                        // SqlModel.cpp
  void WriteXml(pugi::xml_node element) const override;                    // SqlXml.cpp
  void ReadXml(pugi::xml_node element) override;                           // SqlXml.cpp
  bool Equals(const Entity* other) const override;                         // SqlModel.cpp

  // Replaces the content by a deep copy of the other's; observers stay.
  void CopyFrom(const Query& other);  // SqlModel.cpp

  // --- parsing ---------------------------------------------------------------
  // The statement-level parse, also used for subqueries.
  bool ParseText(const CString& text);  // SqlParser.cpp
  // The table (or subquery) of the first FROM item that has the column;
  // `qualifier` is read and written, `matchedName` written. Null when none.
  Entity* FindTableOfField(const CString& column, CString& qualifier, CString& matchedName) const;  // SqlParser.cpp

  // --- accessors ---------------------------------------------------------------
  CString GetHead() const;                                  // SqlEditing.cpp
  CString GetFieldListText() const;                         // SqlEditing.cpp
  CString GetFromText() const;                              // SqlEditing.cpp
  CString GetWhereText() const;                             // SqlEditing.cpp
  CString GetOrderByText() const;                           // SqlEditing.cpp
  CString GetTailText() const;                              // SqlEditing.cpp
  int GetFieldCount() const;                                // SqlEditing.cpp
  FieldListItem* GetFieldItem(int index) const;             // SqlEditing.cpp
  CString GetFieldText(int index) const;                    // SqlEditing.cpp
  int GetFromCount() const;                                 // SqlEditing.cpp
  bool HasGroupBy() const;                                  // SqlEditing.cpp
  Entity* GetHavingColumn(int index) const;                 // SqlEditing.cpp
  CString GetFromItemName(int index) const;                 // SqlEditing.cpp
  CString GetFromItemSource(int index) const;               // SqlEditing.cpp
  CString GetNameOfTable(const CString& tableText) const;   // SqlEditing.cpp
  bool HasFromItem(const CString& name) const;              // SqlEditing.cpp
  CString GetTableNameOfItem(const CString& name) const;    // SqlEditing.cpp
  void ListAllColumns(std::vector<CString>& columns) const; // SqlEditing.cpp
  bool OrderByInFieldList(const std::vector<CString>& texts) const;  // SqlEditing.cpp

  // --- editing -----------------------------------------------------------------
  // Adds a FROM item for the table; `name` receives the name columns refer to
  // it by. Always true.
  bool AddTable(const CString& tableName, CString& name);                 // SqlEditing.cpp
  void RemoveFromItems(const CString& name);                              // SqlEditing.cpp
  void MoveFromItem(int from, int to);                                    // SqlEditing.cpp
  void ClearLists(bool clearWhere, bool clearHaving);                     // SqlEditing.cpp
  void MakeUniqueAlias(CString& alias) const;                             // SqlEditing.cpp
  void AddField(const Entity& expression, const CString& alias, const CString& functionName);  // SqlEditing.cpp
  void AddColumn(const CString& columnName, const CString& tableName);    // SqlEditing.cpp
  int AddExpressionField(const CString& text, const CString& alias);      // SqlEditing.cpp
  // `group` is read and written: null starts a new OR group.
  void AddWhereOrCondition(const Entity& expression, const CString& comparison, LogicalExpr*& group);  // SqlEditing.cpp
  void AddHavingCondition(const Entity& expression, const CString& comparison,
                          const CString& functionName);                   // SqlEditing.cpp
  void AddGroupBy(const Entity& expression);                              // SqlEditing.cpp
  void AddOrderBy(const Entity& expression, bool ascending);              // SqlEditing.cpp
  bool AddWhereCondition(const CString& conditionText, int32_t unionType);  // SqlEditing.cpp
  bool SetOrderBy(const CString& text);                                   // SqlEditing.cpp
  void AddOrderByToFieldList(const std::vector<CString>& texts);          // SqlEditing.cpp

  // --- column index ------------------------------------------------------------
  // The tables the query refers to, without duplicates by name.
  std::vector<Table*> CollectReferencedTables();  // SqlColumnIndex.cpp

  CString m_strHead;
  CString m_strFieldList;
  CString m_strFrom;
  CString m_strWhere;
  CString m_strOrderBy;
  CString m_strTail;
  LogicalExpr m_where;
  LogicalExpr m_having;
  std::vector<std::unique_ptr<FieldListItem>> m_fieldlist;
  std::vector<std::unique_ptr<FromListItem>> m_fromlist;
  std::vector<std::unique_ptr<GroupByItem>> m_groupby;
  std::vector<std::unique_ptr<OrderByItem>> m_orderby;
};

// One entry of the column index: where one column of the query occurs, each
// position -1 when it does not occur there.
struct ColsIndexItem {
  int32_t m_nFieldIndex = -1;
  int32_t m_nOrderIndex = -1;
  int32_t m_nGroupIndex = -1;
  int32_t m_nWhereIndex = -1;
  int32_t m_nHavingIndex = -1;
};

// The top-level query of a table: a Query with a column index.
class MainQuery : public Query {
 public:
  explicit MainQuery(DatabaseInfo* info);  // SqlModel.cpp
  ~MainQuery() override;                   // SqlModel.cpp

  // Clears the query and empties the column index.
  void Clear() override;  // SqlModel.cpp

  // The whole parse of a top-level query, the column index included.
  bool Parse(const CString& text);  // SqlParser.cpp

  void BuildColumnIndex();                                             // SqlColumnIndex.cpp
  int GetColumnCount() const;                                          // SqlColumnIndex.cpp
  Entity* GetColumnEntity(int entry, bool raw) const;                  // SqlColumnIndex.cpp
  SQLField* GetColumnField(int entry) const;                           // SqlColumnIndex.cpp
  CString GetColumnName(int entry) const;                              // SqlColumnIndex.cpp
  CString GetColumnAlias(int entry) const;                             // SqlColumnIndex.cpp
  CString GetColumnTable(int entry) const;                             // SqlColumnIndex.cpp
  bool IsColumnOutput(int entry) const;                                // SqlColumnIndex.cpp
  bool IsColumnSorted(int entry) const;                                // SqlColumnIndex.cpp
  bool IsColumnAscending(int entry) const;                             // SqlColumnIndex.cpp
  int GetColumnSortPosition(int entry) const;                          // SqlColumnIndex.cpp
  void GetColumnFilters(int entry, std::vector<CString>& filters) const;  // SqlColumnIndex.cpp
  bool IsColumnGrouped(int entry) const;                               // SqlColumnIndex.cpp
  CString GetColumnAggregate(int entry) const;                         // SqlColumnIndex.cpp
  CString GetColumnHaving(int entry) const;                            // SqlColumnIndex.cpp
  CString GetColumnOrderByText(int entry) const;                       // SqlColumnIndex.cpp
  int FindColumn(const CString& tableName, const CString& columnName) const;  // SqlColumnIndex.cpp
  bool IsWhereSimple() const;                                          // SqlColumnIndex.cpp
  bool IsHavingSimple() const;                                         // SqlColumnIndex.cpp
  bool IsDesignable() const;                                           // SqlColumnIndex.cpp
  int GetJoinPairCount() const;                                        // SqlColumnIndex.cpp
  // Writes nothing for a pair number beyond the last pair. `outerSide` is -1
  // for a left join, 1 for a right join, 0 otherwise.
  void GetJoinPair(int n, CString& table1, CString& column1, CString& table2, CString& column2, int& outerSide,
                   bool& inner) const;                                 // SqlColumnIndex.cpp
  bool SetJoin(int fromPosition, int32_t joinKind, const std::vector<CString>& tables1,
               const std::vector<CString>& columns1, const std::vector<CString>& tables2,
               const std::vector<CString>& columns2);                  // SqlColumnIndex.cpp
  void Assign(const MainQuery& other);                                 // SqlColumnIndex.cpp
  int GetWhereConditionCount() const;                                  // SqlColumnIndex.cpp
  int GetHavingConditionCount() const;                                 // SqlColumnIndex.cpp
  Entity* GetWhereConditionColumn(int n) const;                        // SqlColumnIndex.cpp
  Entity* GetHavingConditionColumn(int n, bool raw) const;             // SqlColumnIndex.cpp
  int FindIndexEntry(const Entity* item, bool raw) const;              // SqlColumnIndex.cpp
  int FindIndexEntryByAlias(const CString& alias) const;               // SqlColumnIndex.cpp

  std::vector<ColsIndexItem> m_colsIndex;
};

// --- the project-file form (SqlXml.cpp) ---------------------------------------
// The type code of a stored item, from its `type` child; -1 when missing or
// not recognised.
int GetStoredEntityType(pugi::xml_node element);
// The item of the stored type, read from the element; null when the type is
// not recognised. A stored query always comes back as a plain Query.
EntityPtr CreateEntityFromXml(pugi::xml_node element, DatabaseInfo* info);

}  // namespace SQL

// Whether a token is one of the words that may follow SELECT; `takesArgument`
// says whether the next token belongs to it (TOP 10).
bool IsSelectHeadWord(const CString& token, bool& takesArgument);  // SqlParser.cpp
