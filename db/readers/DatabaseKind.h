// The database kinds every subsystem that tells engines apart uses, by
// number, and their display names.
#pragma once

#include "platform/CString.h"

namespace DatabaseKind {
constexpr int MySQL = 0;
constexpr int Oracle = 1;
constexpr int MSSQL = 2;
constexpr int Access = 3;
constexpr int Postgre = 4;
constexpr int Informix = 5;
constexpr int SQLite = 6;
constexpr int DB2 = 7;
constexpr int Excel = 8;
constexpr int DBF = 9;
constexpr int FoxPro = 10;
constexpr int Text = 11;
constexpr int Paradox = 12;
constexpr int Filemaker = 13;
constexpr int Generic = 14;
constexpr int Sybase = 15;
constexpr int Interbase = 16;
constexpr int SQLServerCompact = 17;
constexpr int ISeries = 18;
// What a detection that found nothing leaves behind.
constexpr int Unknown = -1;
}  // namespace DatabaseKind

// The name shown for a kind; empty for any number without one (18 included).
CString DatabaseTypeDisplayName(int kind);
