// The ODBC driver manager's calls behind plain C++ types. The driver
// manager's headers declare Windows type names of their own that clash with
// the program's; only OdbcApi.cpp includes them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace odbc {

using Handle = void*;

enum class HandleKind { Connection, Statement };

// One diagnostic record of a handle.
struct Diagnostic {
  std::u16string state;
  long native = 0;
  std::u16string message;
};

struct ColumnDescription {
  std::u16string name;
  int sqlType = 0;
  int size = 0;
  int decimalDigits = 0;
};

// The process's one environment, made on first use; null when it cannot be.
Handle Environment();
Handle AllocConnection();
void FreeConnection(Handle dbc);  // disconnects first
Handle AllocStatement(Handle dbc);
void FreeStatement(Handle stmt);
// Connects without ever letting the driver ask in a dialog.
bool DriverConnect(Handle dbc, const std::u16string& text);
// Whether the connected driver has no wide-character calls of its own. The
// driver manager would then turn wide text into Latin-1 for it and lose every
// other character; such a driver gets UTF-8 through the narrow calls instead.
// Every call below takes the answer as `narrow`.
bool IsNarrowDriver(Handle dbc);
// Records 1, 2, 3 ... until there is none.
std::vector<Diagnostic> Diagnostics(HandleKind kind, Handle handle, bool narrow);

bool ExecDirect(Handle stmt, const std::u16string& sql, bool narrow);
// Catalogue calls; an empty schema is none.
bool Tables(Handle stmt, bool narrow);
bool Columns(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow);
bool PrimaryKeys(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow);
bool SpecialColumns(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow);
// The references the table's own columns make.
bool ForeignKeys(Handle stmt, const std::u16string& schema, const std::u16string& table, bool narrow);

bool DescribeColumns(Handle stmt, std::vector<ColumnDescription>& columns, bool narrow);
enum class FetchResult { Row, End, Failed };
FetchResult Fetch(Handle stmt);
// The value of a column of the current row, read in pieces whatever its
// length; none for NULL. False when a read fails.
bool GetText(Handle stmt, int column, std::optional<std::u16string>& value, bool narrow);
// At most `limit` bytes of a binary value.
bool GetBytes(Handle stmt, int column, size_t limit, std::optional<std::string>& value);

// The system data sources' names; a failing call ends the list.
std::vector<std::u16string> SystemDataSources();
// The installer's list of drivers read into a buffer of `capacity` characters.
std::vector<std::u16string> InstalledDrivers(unsigned capacity);

}  // namespace odbc
