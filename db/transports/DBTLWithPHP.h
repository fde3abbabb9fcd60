// The PHP bridge: a script on the web server runs the SQL there and answers in
// the body of the HTTP reply. The MySQL and PostgreSQL transports use it when
// their stored string says not to connect directly.
#pragma once

#include "db/transports/DBTransportLayer.h"

class DBTLWithPHP : public DBTransportLayer {
 public:
  DBTLWithPHP() = default;

  bool IsConnected() override { return m_bBridgeConnected; }
  void Close() override { m_bBridgeConnected = false; }
  // Bridge requests; a failure is a DBException with code -1.
  void Execute(const CString& sql) override;
  // Appends to the result; reccount and skip are the script's to apply.
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override;

  virtual CString GetScriptName() = 0;
  // The ADO type code of a type name in the script's reply.
  virtual int MapColumnType(const CString& typeName) = 0;
  // The script URL followed by "?" and the connection fields.
  virtual CString GetUrlParameters() = 0;

  void TestConnection();
  // What the script wrote between its markers; the whole body without them.
  static CString ExtractScriptOutput(const CString& body);

  // The script URL as requests go to it: https when no scheme is given, no
  // query, and ending with the script's file name.
  static CString NormalizeScriptUrl(const CString& url, const CString& scriptName);

  // The key that signs every request rides on the stored script URL as its
  // fragment ("...#key=<hex>"): a fragment never reaches the server, and a
  // URL stored without one still reads.
  static void SplitBridgeKey(const CString& storedUrl, CString& url, CString& key);
  static CString JoinBridgeKey(const CString& url, const CString& key);
  // 32 random bytes as 64 lower-case hex digits.
  static CString NewBridgeKey();
  // The script the user uploads: the bridge's common part holding the key,
  // followed by the engine's part without its opening tag. Empty when the
  // common part has no place for a key, the part does not open with
  // "<?php", or the key is not hex.
  static CString ComposeBridgeScript(const CString& commonText, const CString& partText, const CString& key);
  // The same from the installation's bridge folder ("common.php" and the
  // engine's part); empty when a file cannot be read.
  CString LoadBridgeScript(const CString& bridgeFolder, const CString& key);
  // The engine's part of the script in the installation's bridge folder.
  virtual CString GetScriptPartName() = 0;
  // The HMAC-SHA256 signature (lower-case hex) of a request's fields: each
  // "name=value\n", in name order, values as the script receives them.
  static CString SignBridgeFields(const std::vector<std::pair<CString, CString>>& fields, const CString& key);

  // For the caller to show: set by Open when the bridge is reached over
  // plain http or has no signing key; empty otherwise.
  const CString& GetBridgeWarning() const { return m_strBridgeWarning; }

  // A field value as the query string carries it: the text's UTF-8 bytes in
  // Base64, percent-escaped.
  static CString EncodeBridgeValue(const CString& text);

 protected:
  // Takes the script URL (and key) from the stored part, normalises it and
  // sets the warning.
  void SetBridgeScriptUrl(const CString& storedUrl);
  // What connecting does alike in both modes: Close, Open a non-empty
  // string (refused: an error), and in bridge mode test the connection.
  // True when that was all there was to do.
  bool ConnectThroughBridge(const CString& connectionString);

  bool m_bDirectConnection = true;
  bool m_bBridgeConnected = false;
  CString m_strScriptUrl;
  CString m_strBridgeKey;
  CString m_strBridgeWarning;

 private:
  // Posts the URL's fields, signed, to its address. False when no answer
  // came; `error` then says why.
  bool SendRequest(const CString& url, CString& body, CString& error, int& status);
};
