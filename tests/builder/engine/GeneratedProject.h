// A project of many tables made from the engine fixture project: its three
// tables replaced by generated ones ("orders" first, which the fixture
// library's templates name, then t002, t003, ...), each with six fields, and
// the SQL that makes them in the project's SQLite file. Shared by the
// designer build tests and benchmark.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace generatedproject {

inline std::string TableName(int index) {
  if (index == 1) return "orders";
  char name[16];
  std::snprintf(name, sizeof name, "t%03d", index);
  return name;
}

// The fixture project's text with its tables and database tables replaced.
inline std::string ProjectText(std::string text, int tables, int fields = 6) {
  std::ostringstream tableList, dbTables;
  tableList << "<tables>\n";
  dbTables << "<dbtables>\n";
  for (int t = 1; t <= tables; ++t) {
    const std::string name = TableName(t);
    dbTables << "<v><name>" << name << "</name><schema /></v>\n";
    tableList << "<v><m_strDataSourceTable>" << name << "</m_strDataSourceTable><m_strShortTableName>" << name
              << "</m_strShortTableName><m_strConnectionID>conn1</m_strConnectionID><m_strOriginalTable>" << name
              << "</m_strOriginalTable><m_nType>0</m_nType><m_arrFieldObj>\n";
    for (int f = 0; f < fields; ++f) {
      tableList << "<v><m_strName>f" << f << "</m_strName><m_strField>f" << f << "</m_strField><m_nDataType>"
                << (f == 0 ? 3 : 200) << "</m_nDataType><m_bAutoInc>" << (f == 0 ? 1 : 0)
                << "</m_bAutoInc><m_nOrder>" << f + 1 << "</m_nOrder></v>\n";
    }
    tableList << "</m_arrFieldObj></v>\n";
  }
  tableList << "</tables>";
  dbTables << "</dbtables>";
  auto replace = [&](const std::string& open, const std::string& close, const std::string& with) {
    const size_t from = text.find(open);
    const size_t to = text.find(close, from);
    if (from != std::string::npos && to != std::string::npos) text.replace(from, to + close.size() - from, with);
  };
  replace("<tables>", "</tables>", tableList.str());
  replace("<dbtables>", "</dbtables>", dbTables.str());
  return text;
}

// The SQL that makes the generated tables.
inline std::string DatabaseSql(int tables) {
  std::string sql = "BEGIN;";
  for (int t = 1; t <= tables; ++t) {
    sql += "DROP TABLE IF EXISTS " + TableName(t) + ";CREATE TABLE " + TableName(t) +
           " (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, f2 TEXT, f3 TEXT, f4 TEXT, f5 TEXT);";
  }
  return sql + "COMMIT;";
}

}  // namespace generatedproject
