// The transport of "postgre" connections: libpq, or the "postgre.php" bridge
// on the web server.
#pragma once

#include "db/transports/DBTLWithPHP.h"

struct pg_conn;
struct pg_result;

class DBTLPostgre : public DBTLWithPHP {
 public:
  DBTLPostgre() = default;
  ~DBTLPostgre() override;

  bool IsConnected() override;
  void Close() override;
  void Execute(const CString& sql) override;
  // Empties the result first.
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override;
  bool Open(const CString& connectionString) override;
  bool AcceptsConnectionString(const CString& connectionString) override;
  void ConnectNative(const CString& connectionString) override;
  CString GetScriptName() override { return u"postgre.php"; }
  int MapColumnType(const CString& typeName) override;
  CString GetScriptPartName() override { return u"postgre-part.php"; }
  CString GetUrlParameters() override;

  // A value for the connection text, to stand between single quotes.
  static CString QuoteConninfoValue(const CString& value);
  static int OidToAdoType(unsigned int oid);
  // Upper-case hex of a bytea value in the server's text output (hex or escape form).
  static CString ByteaToHex(const char* text, int length);

  const CString& GetConninfo() const { return m_strConninfo; }

 private:
  // The result of the SQL (the caller releases it), connecting first when
  // there is none, and once more when a failure left the session dropped;
  // null only when libpq could not make a result at all.
  pg_result* Run(const CString& sql, bool rowsWanted);

  CString m_strConninfo;
  pg_conn* m_pConnection = nullptr;
};
