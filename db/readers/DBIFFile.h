// The readers of desktop file databases reached through the Jet/ACE OLE DB
// providers or the desktop ODBC drivers (Paradox, delimited text, dBASE and
// any "file" connection): they translate the stored "file" string to and
// from the text the driver or provider accepts.
#pragma once

#include "db/readers/DBIFGeneric.h"

class DBIFFile : public DBIFGeneric {
 public:
  DBIFFile();
  ~DBIFFile() override = default;

  bool IsFileDatabase() const override;
  // The "file" string of an ODBC ("driver", "dbq", "uid", "pwd") or OLE DB
  // ("Provider", "Data Source" ...) text; empty when the keys do not fit
  // (under `strict`), the type key is not "file", or no path is given.
  CString ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey,
                                bool strict) override;
  // A "custom;" text for the ODBC driver, or for the OLE DB provider when
  // the string asks for it (or leaves the choice and the components serve).
  CString BuildConnectionString(const CString& connectionString) override;
  CString GetTypeKey() const override;
  CString ToCustomConnectionString(const CString& connectionString) override;

  // The word part 6 of the stored string carries, by which the kind
  // detection knows the reader.
  virtual CString GetFileKindWord() const;

 protected:
  // The data source of the kind is the folder that holds its tables.
  bool m_folderSource = false;
};

class DBIFParadox : public DBIFFile {
 public:
  DBIFParadox();
  // Also picks the quotes the connected driver understands.
  void Connect(const CString& connectionString) override;
  int GetDatabaseKind() const override;
  ConnectionProperties ToOleDbProperties(const ConnectionProperties& properties) override;
  CString GetFileKindWord() const override;
};

class DBIFText : public DBIFFile {
 public:
  DBIFText();
  // A file name such as sales.2019.csv is a table name as a whole.
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  int GetDatabaseKind() const override;
  ConnectionProperties ToOleDbProperties(const ConnectionProperties& properties) override;
  CString GetFileKindWord() const override;
};

class DBIFDBF : public DBIFFile {
 public:
  DBIFDBF();
  int GetDatabaseKind() const override;
  ConnectionProperties ToOleDbProperties(const ConnectionProperties& properties) override;
  CString GetFileKindWord() const override;
};

// Whether the installed data-access components (version 2.50 or later) can
// serve OLE DB connections of file databases. Decided once per process.
bool CheckMdacVersion();
// The probe behind CheckMdacVersion, without the caching.
bool ProbeMdacVersion();
// Whether a version text passes: more than four characters whose first four
// do not sort before "2.50", ignoring case.
bool MdacVersionTextPasses(const CString& version);
