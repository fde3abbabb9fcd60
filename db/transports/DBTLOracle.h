// The transport for Oracle through the Oracle call interface. The client
// library is not linked: it is loaded at run time and its functions are bound
// by name, so a machine without it lacks only this transport.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "db/transports/DBTransportLayer.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// The file the client library is loaded from when none is named.
inline constexpr const char16_t* kOciLibraryName = u"libclntsh.so";

struct OciFunctions;

// One loaded client library with every function the transport calls, the
// environment and the one error handle its calls report into. A library that
// lacks any of the functions is refused as a whole, so no call ever goes to a
// missing function. Shared by every transport made from it.
class OciClient {
 public:
  // A call's status with, when it failed, the error text read right after it.
  struct Result {
    int status = 0;
    CString error;
    bool Ok() const { return status == 0 || status == 1; }
  };

  // Loads and binds the library; null with `error` saying why (not found, or
  // the first missing function by name).
  static std::shared_ptr<OciClient> Load(const CString& libraryName, CString& error);
  ~OciClient();
  OciClient(const OciClient&) = delete;
  OciClient& operator=(const OciClient&) = delete;

  // ANSI texts for clients older than version 11, UTF-16 otherwise.
  bool IsUtf16() const { return m_utf16; }
  int MajorVersion() const { return m_major; }
  // Creates the environment and the error handle on first use; a failure
  // is kept and repeated to every later caller.
  Result Initialize();

  const OciFunctions& Functions() const { return *m_functions; }
  void* Environment() const { return m_environment; }
  void* ErrorHandle() const { return m_error; }

  // Runs one call that reports into the shared error handle and reads the
  // error text before another call can overwrite it.
  template <class Fn, class... Args>
  Result Call(Fn fn, Args... args) {
    std::lock_guard<std::mutex> lock(m_errorLock);
    Result result;
    result.status = static_cast<int>(fn(args...));
    if (!result.Ok()) result.error = ErrorTextLocked(result.status);
    return result;
  }

  // Texts across the interface in the client's text mode.
  std::string EncodeText(const CString& text) const;
  CString DecodeText(const void* bytes, size_t byteCount) const;
  // A zero-terminated text as the client wrote it into a buffer.
  CString DecodeTerminated(const void* bytes, size_t bufferBytes) const;

 private:
  OciClient() = default;
  CString ErrorTextLocked(int status);

  HMODULE m_module = nullptr;
  std::unique_ptr<OciFunctions> m_functions;
  bool m_utf16 = true;
  int m_major = 0;
  std::mutex m_initLock;
  bool m_initialized = false;
  Result m_initResult;
  void* m_environment = nullptr;
  std::mutex m_errorLock;
  void* m_error = nullptr;
};

// The version a library file states in its name ("libclntsh.so.19.1" gives
// 19 and 1); false when the name carries none.
bool ParseOciLibraryVersion(const CString& fileName, int& major, int& minor);

class DBTLOracle : public DBTransportLayer {
 public:
  // Through the process's client library; DBException when there is none.
  DBTLOracle();
  // Through a client the caller loaded.
  explicit DBTLOracle(std::shared_ptr<OciClient> client);
  ~DBTLOracle() override;

  bool IsConnected() override;
  void Close() override;
  void Execute(const CString& sql) override;
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override;
  bool Open(const CString& connectionString) override;
  bool AcceptsConnectionString(const CString& connectionString) override;
  void ExecuteInsertWithLobs(const CString& sql, const std::vector<DBLobFieldInfo>& lobs) override;
  void ConnectNative(const CString& connectionString) override;

  // Loads the process's client library once; true only on the call that
  // bound it.
  static bool BindOciFunctions();
  // The process's client, or null with why in `error`.
  static std::shared_ptr<OciClient> ProcessClient(CString& error);
  static bool GetOciVersion(int& major, int& minor, bool trace);
  static bool IsOldOciClient(bool trace);
  static int OciTypeToAdoType(int ociType);
  // The INSERT with the RETURNING clause that hands back the locators.
  static CString BuildLobInsert(const CString& sql, const std::vector<DBLobFieldInfo>& lobs);

 private:
  void FreeSessionHandles();
  void RequireConnection() const;

  std::shared_ptr<OciClient> m_client;
  void* m_server = nullptr;
  void* m_serviceContext = nullptr;
  void* m_session = nullptr;
  CString m_strConnectIdentifier;
  CString m_strUserName;
  CString m_strPassword;
};
