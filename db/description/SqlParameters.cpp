// Filling in the parameters of a query table's SQL from the values the table
// keeps, asking the user for the missing ones through the shell's dialog.
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TextSearch.h"
#include "project/tables/TableInfo.h"

namespace {

// A colon and a word of letters, digits, "_" and ".", or a colon and a name in
// braces that may also hold blanks.
constexpr char16_t kParameterPattern[] = uR"((?:\:(?!\{)([\w_\.]+))|(?:\:\{([\w_\. ]+)\}))";

struct Hooks {
  std::mutex mutex;
  CurrentTableHook currentTable;
  InputValueHook askValue;
};

Hooks& SqlParameterHooks() {
  static Hooks hooks;
  return hooks;
}

// Copies taken under the lock, so that a hook runs (a modal dialog may) with
// the lock released.
CurrentTableHook CurrentTable() {
  Hooks& hooks = SqlParameterHooks();
  std::lock_guard<std::mutex> lock(hooks.mutex);
  return hooks.currentTable;
}

InputValueHook AskValue() {
  Hooks& hooks = SqlParameterHooks();
  std::lock_guard<std::mutex> lock(hooks.mutex);
  return hooks.askValue;
}

}  // namespace

void SetSqlParameterHooks(CurrentTableHook currentTable, InputValueHook askValue) {
  Hooks& hooks = SqlParameterHooks();
  std::lock_guard<std::mutex> lock(hooks.mutex);
  hooks.currentTable = std::move(currentTable);
  hooks.askValue = std::move(askValue);
}

CString GetSqlParameterValue(const CString& parameter, ::TableInfo* table, bool ask) {
  if (!table) {
    if (CurrentTableHook current = CurrentTable()) table = current();
  }
  if (table && table->HasParameterValue(parameter)) return table->GetParameterValue(parameter);
  if (ask) {
    if (InputValueHook askValue = AskValue()) {
      CString text(u"0");
      if (askValue(LoadResourceString(IDS_DB_ENTER_EXPRESSION_VALUE), parameter, text)) {
        if (table) table->SetParameterValue(parameter, text);
        return text;
      }
    }
  }
  return CString(u"0");
}

CString ReplaceSqlParameters(const CString& sql, ::TableInfo* table, bool ask) {
  struct Found {
    size_t start;
    size_t length;
    CString parameter;
  };
  std::vector<Found> found;
  // A parameter found twice is looked up twice; its last value serves all.
  std::map<CString, CString> values;
  for (const RegexMatch& match : RegexAllMatches(sql, kParameterPattern, false)) {
    // PostgreSQL's "x::int" casts: the second colon starts no parameter.
    if (match.start > 0 && sql.view()[match.start - 1] == u':') continue;
    CString parameter(sql.view().substr(match.start, match.length));
    values[parameter] = GetSqlParameterValue(parameter, table, ask);
    found.push_back({match.start, match.length, parameter});
  }
  // Each value goes where its parameter was found, so one parameter that
  // begins another (":id" and ":idx") or a value that looks like a parameter
  // changes nothing else.
  CString result;
  size_t copied = 0;
  for (const Found& f : found) {
    result += sql.view().substr(copied, f.start - copied);
    result += values[f.parameter];
    copied = f.start + f.length;
  }
  result += sql.view().substr(copied);
  return result;
}
