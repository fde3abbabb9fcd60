// libFuzzer target over the SQL of a query-based table: the input is
// tokenized and parsed against a fixed database in memory as the table model
// parses a new query. Besides crashes and hangs it checks that every token is
// the input's own text at its offset, and that a query the parser accepts
// prints as SQL that parses back and prints the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "db/sql/SqlTokenizer.h"
#include "fuzz/FuzzCheck.h"
#include "platform/CString.h"
#include "project/connections/ConnectionStrings.h"

namespace {

using fuzz::Check;
using fuzz::Fail;

// The tables of the seed statements, a view, and names that need quotes.
const char16_t kSchema[] =
    u"CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(60) NOT NULL, city VARCHAR(40));"
    u"CREATE TABLE orders (order_id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers(id),"
    u" placed DATE, total NUMERIC(10,2));"
    u"CREATE TABLE notes (note_id INTEGER PRIMARY KEY, body TEXT);"
    u"CREATE VIEW big_orders AS SELECT order_id, total FROM orders WHERE total > 50;"
    u"CREATE TABLE \"stock items\" (\"item no\" INTEGER PRIMARY KEY, label TEXT, \"group\" TEXT);";

// One connection for the whole run: the parser only reads its tables.
DatabaseInfo& Database() {
  static DatabaseInfo* info = [] {
    auto* created = new DatabaseInfo(u"fuzz");
    if (!created->Connect(JoinConnectionString({u"sqlite", u":memory:"})) || !created->Execute(kSchema)) {
      Fail("the in-memory database opens and takes the schema");
    }
    return created;
  }();
  return *info;
}

void CheckTokens(const CString& text, const std::vector<CString>& tokens, const std::vector<int>& offsets) {
  Check(tokens.size() == offsets.size(), "one offset per token");
  int end = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Check(!tokens[i].IsEmpty(), "no empty token");
    Check(offsets[i] >= end, "tokens in order, apart");
    Check(text.Mid(offsets[i], tokens[i].GetLength()) == tokens[i], "a token is the text at its offset");
    end = offsets[i] + tokens[i].GetLength();
  }
}

// Reads every row of the designer grid, which must hold for any parsed query.
void ReadGrid(SQL::MainQuery& query) {
  for (int entry = 0; entry < query.GetColumnCount(); ++entry) {
    (void)query.GetColumnName(entry);
    (void)query.GetColumnAlias(entry);
    (void)query.GetColumnTable(entry);
    std::vector<CString> filters;
    query.GetColumnFilters(entry, filters);
    (void)query.GetColumnAggregate(entry);
    (void)query.GetColumnHaving(entry);
    if (query.IsColumnSorted(entry)) (void)query.GetColumnOrderByText(entry);
  }
  (void)query.IsDesignable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  DatabaseInfo& database = Database();
  const CString text = FromUtf8String(std::string_view(reinterpret_cast<const char*>(data), size));

  std::vector<CString> tokens;
  std::vector<int> offsets;
  if (TokenizeSql(text, tokens, offsets, database.GetLeftQuote(), database.GetRightQuote())) {
    CheckTokens(text, tokens, offsets);
  }

  SQL::MainQuery query(&database);
  if (!query.Parse(text)) return 0;
  ReadGrid(query);
  const CString printed = query.GetSQL();

  SQL::MainQuery again(&database);
  Check(again.Parse(printed), "the printed SQL of a parsed query parses");
  Check(again.GetSQL() == printed, "the printed SQL parses back into the same text");
  Check(SQL::CloneAs<SQL::Query>(query)->Equals(&query), "a copy of a parsed query equals it");

  // The table model's own additions leave a query that still prints.
  query.AddOrderByToFieldList({});
  (void)query.GetSQL();
  return 0;
}
