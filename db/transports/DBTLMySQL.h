// The transport of "mysql" connections: the MariaDB/MySQL client library, or
// the "quarnelle.php" bridge on the web server.
#pragma once

#include "db/transports/DBTLWithPHP.h"

struct st_mysql;
struct st_mysql_field;

class DBTLMySQL : public DBTLWithPHP {
 public:
  DBTLMySQL() = default;
  ~DBTLMySQL() override;

  bool IsConnected() override;
  void Close() override;
  void Execute(const CString& sql) override;
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override;
  bool Open(const CString& connectionString) override;
  bool AcceptsConnectionString(const CString& connectionString) override;
  void ConnectNative(const CString& connectionString) override;
  CString GetScriptName() override { return u"quarnelle.php"; }
  int MapColumnType(const CString& typeName) override;
  CString GetScriptPartName() override { return u"mysql-part.php"; }
  CString GetUrlParameters() override;

  // The ADO type code of a column of a result.
  static int FieldToAdoType(const st_mysql_field& field);

  // The port connected to; 0 stands for the default and becomes 3306 on connecting.
  int GetPort() const { return m_nPort; }

 private:
  // Runs the SQL on the open connection, connecting first when there is
  // none and once more when the server dropped the session.
  void RunStatement(const CString& sql);

  CString m_strHost;
  int m_nPort = 0;
  CString m_strUser;
  CString m_strPassword;
  CString m_strDatabase;
  st_mysql* m_pConnection = nullptr;
};
