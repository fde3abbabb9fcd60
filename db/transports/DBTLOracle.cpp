// The Oracle transport: binding the client library, connecting, statements,
// queries with large-object columns, and the large-object writes after an
// INSERT.
#include "db/transports/DBTLOracle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "platform/CodePage.h"
#include "platform/Library.h"
#include "project/connections/ConnectionStrings.h"

namespace {

// The interface's integer types, by width.
using sword = int32_t;
using sb4 = int32_t;
using ub4 = uint32_t;
using sb2 = int16_t;
using ub2 = uint16_t;
using ub1 = uint8_t;

// Handle and descriptor kinds, attributes and modes the transport uses.
constexpr ub4 kDefault = 0;
constexpr ub4 kThreaded = 2;
constexpr ub4 kUtf16Mode = 0x4000;
constexpr ub4 kHandleError = 2;
constexpr ub4 kHandleServiceContext = 3;
constexpr ub4 kHandleStatement = 4;
constexpr ub4 kHandleServer = 8;
constexpr ub4 kHandleSession = 9;
constexpr ub4 kDescriptorLob = 50;
constexpr ub4 kDescriptorParam = 53;
constexpr ub4 kAttrDataType = 2;
constexpr ub4 kAttrName = 4;
constexpr ub4 kAttrServer = 6;
constexpr ub4 kAttrSession = 7;
constexpr ub4 kAttrParamCount = 18;
constexpr ub4 kAttrUserName = 22;
constexpr ub4 kAttrPassword = 23;
constexpr ub4 kCredentialsRdbms = 1;
constexpr ub4 kNativeSyntax = 1;
constexpr ub2 kFetchNext = 2;
constexpr ub2 kTypeString = 5;
constexpr ub2 kTypeClob = 112;
constexpr ub2 kTypeBlob = 113;
constexpr ub1 kLobReadOnly = 1;
constexpr ub1 kLobWriteOnly = 3;
constexpr ub1 kOnePiece = 0;
constexpr ub1 kCharsetFormImplicit = 1;

constexpr int kStatusError = -1;
constexpr int kStatusInvalidHandle = -2;
constexpr int kStatusStillExecuting = -3123;
constexpr int kStatusContinue = -24200;
constexpr int kStatusNeedData = 99;
constexpr int kStatusNoData = 100;

// Ordinary columns arrive as text in a buffer of this size; the client is
// offered two bytes less so that the terminator always fits.
constexpr size_t kColumnBufferBytes = 8192;
constexpr sb4 kColumnValueBytes = 8190;

}  // namespace

// Every function the transport binds, in the order they are looked up.
struct OciFunctions {
  sword (*OCITerminate)(ub4);
  sword (*OCIEnvCreate)(void**, ub4, void*, void* (*)(void*, size_t), void* (*)(void*, void*, size_t),
                        void (*)(void*, void*), size_t, void**);
  sword (*OCIErrorGet)(void*, ub4, unsigned char*, sb4*, unsigned char*, ub4, ub4);
  sword (*OCIServerAttach)(void*, void*, const unsigned char*, sb4, ub4);
  sword (*OCIServerDetach)(void*, void*, ub4);
  sword (*OCISessionBegin)(void*, void*, void*, ub4, ub4);
  sword (*OCISessionEnd)(void*, void*, void*, ub4);
  sword (*OCIHandleAlloc)(const void*, void**, ub4, size_t, void**);
  sword (*OCIHandleFree)(void*, ub4);
  sword (*OCIAttrSet)(void*, ub4, void*, ub4, ub4, void*);
  sword (*OCIAttrGet)(const void*, ub4, void*, ub4*, ub4, void*);
  sword (*OCIParamGet)(const void*, ub4, void*, void**, ub4);
  sword (*OCIStmtPrepare)(void*, void*, const unsigned char*, ub4, ub4, ub4);
  sword (*OCIDefineByPos)(void*, void**, void*, ub4, void*, sb4, ub2, void*, ub2*, ub2*, ub4);
  sword (*OCIStmtExecute)(void*, void*, void*, ub4, ub4, const void*, void*, ub4);
  sword (*OCIStmtFetch)(void*, void*, ub4, ub2, ub4);
  sword (*OCILobCreateTemporary)(void*, void*, void*, ub2, ub1, ub1, ub1, ub2);
  sword (*OCILobFreeTemporary)(void*, void*, void*);
  sword (*OCIBindByPos)(void*, void**, void*, ub4, void*, sb4, ub2, void*, ub2*, ub2*, ub4, ub4*, ub4);
  void* OCIBindByName;  // bound so that a client without it is refused; never called
  sword (*OCIDescriptorAlloc)(const void*, void**, ub4, size_t, void**);
  sword (*OCIDescriptorFree)(void*, ub4);
  sword (*OCILobOpen)(void*, void*, void*, ub1);
  sword (*OCILobClose)(void*, void*, void*);
  sword (*OCILobWrite)(void*, void*, void*, ub4*, ub4, void*, ub4, ub1, void*, void*, ub2, ub1);
  sword (*OCILobRead)(void*, void*, void*, ub4*, ub4, void*, ub4, void*, void*, ub2, ub1);
  sword (*OCILobGetLength)(void*, void*, void*, ub4*);
};

namespace {

[[noreturn]] void Fail(const CString& text) { throw DBException(text, kDBOwnErrorCode); }

// Looks up one function; false leaves the slot null and names the function.
template <class Slot>
bool BindOne(HMODULE module, Slot& slot, const char* name, CString& missing) {
  void* address = platform::GetProcAddress(module, name);
  if (!address) {
    missing = CString(CStringA(name));
    return false;
  }
  slot = reinterpret_cast<Slot>(address);
  return true;
}

bool BindAll(HMODULE module, OciFunctions& f, CString& missing) {
  return BindOne(module, f.OCITerminate, "OCITerminate", missing) &&
         BindOne(module, f.OCIEnvCreate, "OCIEnvCreate", missing) &&
         BindOne(module, f.OCIErrorGet, "OCIErrorGet", missing) &&
         BindOne(module, f.OCIServerAttach, "OCIServerAttach", missing) &&
         BindOne(module, f.OCIServerDetach, "OCIServerDetach", missing) &&
         BindOne(module, f.OCISessionBegin, "OCISessionBegin", missing) &&
         BindOne(module, f.OCISessionEnd, "OCISessionEnd", missing) &&
         BindOne(module, f.OCIHandleAlloc, "OCIHandleAlloc", missing) &&
         BindOne(module, f.OCIHandleFree, "OCIHandleFree", missing) &&
         BindOne(module, f.OCIAttrSet, "OCIAttrSet", missing) &&
         BindOne(module, f.OCIAttrGet, "OCIAttrGet", missing) &&
         BindOne(module, f.OCIParamGet, "OCIParamGet", missing) &&
         BindOne(module, f.OCIStmtPrepare, "OCIStmtPrepare", missing) &&
         BindOne(module, f.OCIDefineByPos, "OCIDefineByPos", missing) &&
         BindOne(module, f.OCIStmtExecute, "OCIStmtExecute", missing) &&
         BindOne(module, f.OCIStmtFetch, "OCIStmtFetch", missing) &&
         BindOne(module, f.OCILobCreateTemporary, "OCILobCreateTemporary", missing) &&
         BindOne(module, f.OCILobFreeTemporary, "OCILobFreeTemporary", missing) &&
         BindOne(module, f.OCIBindByPos, "OCIBindByPos", missing) &&
         BindOne(module, f.OCIBindByName, "OCIBindByName", missing) &&
         BindOne(module, f.OCIDescriptorAlloc, "OCIDescriptorAlloc", missing) &&
         BindOne(module, f.OCIDescriptorFree, "OCIDescriptorFree", missing) &&
         BindOne(module, f.OCILobOpen, "OCILobOpen", missing) &&
         BindOne(module, f.OCILobClose, "OCILobClose", missing) &&
         BindOne(module, f.OCILobWrite, "OCILobWrite", missing) &&
         BindOne(module, f.OCILobRead, "OCILobRead", missing) &&
         BindOne(module, f.OCILobGetLength, "OCILobGetLength", missing);
}

CString HexOf(const unsigned char* bytes, size_t count) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return CString(std::u16string_view(text));
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

// Two digits per byte; an odd last digit is dropped.
std::string BytesOfHex(const CString& hex) {
  std::string bytes;
  for (int i = 0; i + 1 < hex.GetLength(); i += 2) {
    bytes += static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
  }
  return bytes;
}

// A statement handle freed however the call that allocated it ends.
class StatementHandle {
 public:
  explicit StatementHandle(OciClient& client) : m_client(client) {
    m_client.Functions().OCIHandleAlloc(m_client.Environment(), &m_handle, kHandleStatement, 0, nullptr);
  }
  ~StatementHandle() {
    if (m_handle) m_client.Functions().OCIHandleFree(m_handle, kHandleStatement);
  }
  StatementHandle(const StatementHandle&) = delete;
  StatementHandle& operator=(const StatementHandle&) = delete;
  void* get() const { return m_handle; }

 private:
  OciClient& m_client;
  void* m_handle = nullptr;
};

// Large-object locators, freed together.
class LocatorList {
 public:
  explicit LocatorList(OciClient& client) : m_client(client) {}
  ~LocatorList() {
    for (void* locator : m_locators) {
      if (locator) m_client.Functions().OCIDescriptorFree(locator, kDescriptorLob);
    }
  }
  LocatorList(const LocatorList&) = delete;
  LocatorList& operator=(const LocatorList&) = delete;
  // A new locator, or null when the client cannot make one.
  void** Add() {
    m_locators.push_back(nullptr);
    void** slot = &m_locators.back();
    if (m_client.Functions().OCIDescriptorAlloc(m_client.Environment(), slot, kDescriptorLob, 0, nullptr) != 0) {
      *slot = nullptr;
      return nullptr;
    }
    return slot;
  }
  void Reserve(size_t count) { m_locators.reserve(count); }
  void* operator[](size_t index) const { return m_locators[index]; }

 private:
  OciClient& m_client;
  std::vector<void*> m_locators;
};

}  // namespace

// ---------------------------------------------------------------------------
// The client library.

bool ParseOciLibraryVersion(const CString& fileName, int& major, int& minor) {
  int slash = std::max(fileName.ReverseFind(u'/'), fileName.ReverseFind(u'\\'));
  CString name = fileName.Mid(slash + 1);
  int so = name.Find(u".so.");
  if (so < 0) return false;
  std::string digits = CStringToUtf8(name.Mid(so + 4)).GetString();
  int parsedMajor = 0, parsedMinor = 0;
  if (std::sscanf(digits.c_str(), "%d.%d", &parsedMajor, &parsedMinor) < 1) return false;
  major = parsedMajor;
  minor = parsedMinor;
  return true;
}

std::shared_ptr<OciClient> OciClient::Load(const CString& libraryName, CString& error) {
  HMODULE module = LoadLibraryFromPath(libraryName);
  if (!module) {
    error = FormatString(u"The Oracle client library %s could not be loaded.", libraryName);
    return nullptr;
  }
  auto functions = std::make_unique<OciFunctions>();
  CString missing;
  if (!BindAll(module, *functions, missing)) {
    platform::FreeLibrary(module);
    error = FormatString(u"The Oracle client library %s lacks the function %s; it cannot be used.", libraryName,
                         missing);
    return nullptr;
  }
  std::shared_ptr<OciClient> client(new OciClient());
  client->m_module = module;
  client->m_functions = std::move(functions);
  int minor = 0;
  // A client that states no version is taken as a current one.
  if (ParseOciLibraryVersion(GetLibraryPath(libraryName), client->m_major, minor)) {
    client->m_utf16 = client->m_major >= 11;
  }
  return client;
}

OciClient::~OciClient() {
  // The environment lives as long as the library; the process's client is
  // never released, a test's client is released with its last transport.
  if (m_error) m_functions->OCIHandleFree(m_error, kHandleError);
  if (m_environment) m_functions->OCIHandleFree(m_environment, 1);
  if (m_module) platform::FreeLibrary(m_module);
}

OciClient::Result OciClient::Initialize() {
  std::lock_guard<std::mutex> lock(m_initLock);
  if (m_initialized) return m_initResult;
  m_initialized = true;
  ub4 mode = m_utf16 ? kThreaded | kUtf16Mode : kThreaded;
  m_initResult.status = m_functions->OCIEnvCreate(&m_environment, mode, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
  if (m_initResult.Ok()) {
    m_initResult.status = m_functions->OCIHandleAlloc(m_environment, &m_error, kHandleError, 0, nullptr);
  }
  if (!m_initResult.Ok()) {
    std::lock_guard<std::mutex> errorLock(m_errorLock);
    m_initResult.error = ErrorTextLocked(m_initResult.status);
  }
  return m_initResult;
}

std::string OciClient::EncodeText(const CString& text) const {
  if (m_utf16) {
    return std::string(reinterpret_cast<const char*>(text.GetString()), static_cast<size_t>(text.GetLength()) * 2);
  }
  std::string bytes;
  platform::Utf16ToMultiByte(CP_ACP, text.view(), bytes);
  return bytes;
}

CString OciClient::DecodeText(const void* bytes, size_t byteCount) const {
  if (m_utf16) {
    std::u16string text(byteCount / 2, u'\0');
    std::memcpy(text.data(), bytes, text.size() * 2);
    return CString(std::u16string_view(text));
  }
  std::u16string text;
  platform::MultiByteToUtf16(CP_ACP, std::string_view(static_cast<const char*>(bytes), byteCount), text);
  return CString(std::u16string_view(text));
}

CString OciClient::DecodeTerminated(const void* bytes, size_t bufferBytes) const {
  if (m_utf16) {
    const auto* units = static_cast<const char16_t*>(bytes);
    size_t count = 0;
    while (count < bufferBytes / 2 && units[count] != 0) ++count;
    return DecodeText(bytes, count * 2);
  }
  const auto* chars = static_cast<const char*>(bytes);
  return DecodeText(bytes, strnlen(chars, bufferBytes));
}

CString OciClient::ErrorTextLocked(int status) {
  switch (status) {
    case kStatusError: {
      if (!m_error) return CString();
      unsigned char buffer[514] = {};
      sb4 code = 0;
      m_functions->OCIErrorGet(m_error, 1, nullptr, &code, buffer, 512, kHandleError);
      CString text = DecodeTerminated(buffer, 512);
      return text.IsEmpty() ? CString() : u"Error - " + text;
    }
    case kStatusInvalidHandle:
      return u"Error - OCI_INVALID_HANDLE";
    case kStatusStillExecuting:
      return u"Error - OCI_STILL_EXECUTE";
    case kStatusContinue:
      return u"Error - OCI_CONTINUE";
    case kStatusNeedData:
      return u"Error - OCI_NEED_DATA";
    case kStatusNoData:
      return u"Error - OCI_NODATA";
    default:
      return CString();
  }
}

// ---------------------------------------------------------------------------
// The process's client.

namespace {

struct ProcessClientState {
  std::mutex lock;
  bool tried = false;
  std::shared_ptr<OciClient> client;
  CString error;
};

ProcessClientState& ProcessState() {
  static ProcessClientState state;
  return state;
}

}  // namespace

bool DBTLOracle::BindOciFunctions() {
  ProcessClientState& state = ProcessState();
  std::lock_guard<std::mutex> lock(state.lock);
  if (state.tried) return false;
  state.tried = true;
  state.client = OciClient::Load(kOciLibraryName, state.error);
  return state.client != nullptr;
}

std::shared_ptr<OciClient> DBTLOracle::ProcessClient(CString& error) {
  BindOciFunctions();
  ProcessClientState& state = ProcessState();
  std::lock_guard<std::mutex> lock(state.lock);
  error = state.error;
  return state.client;
}

bool DBTLOracle::GetOciVersion(int& major, int& minor, bool /*trace*/) {
  CString error;
  if (!ProcessClient(error)) return false;
  return ParseOciLibraryVersion(GetLibraryPath(kOciLibraryName), major, minor);
}

bool DBTLOracle::IsOldOciClient(bool trace) {
  int major = 0, minor = 0;
  return GetOciVersion(major, minor, trace) && major < 11;
}

// ---------------------------------------------------------------------------
// The transport.

namespace {

std::shared_ptr<OciClient> RequireProcessClient() {
  CString why;
  std::shared_ptr<OciClient> client = DBTLOracle::ProcessClient(why);
  if (!client) {
    CString text = LoadResourceString(IDS_DB_ORACLE_CLIENT_MISSING);
    if (!why.IsEmpty()) text += u"\r\n" + why;
    Fail(text);
  }
  return client;
}

}  // namespace

DBTLOracle::DBTLOracle() : DBTLOracle(RequireProcessClient()) {}

DBTLOracle::DBTLOracle(std::shared_ptr<OciClient> client) : m_client(std::move(client)) {
  if (!m_client) Fail(LoadResourceString(IDS_DB_ORACLE_CLIENT_MISSING));
  OciClient::Result init = m_client->Initialize();
  if (!init.Ok()) Fail(LoadFormatString(IDS_DB_ORACLE_ENVIRONMENT_FAILED, init.error));
}

DBTLOracle::~DBTLOracle() { Close(); }

bool DBTLOracle::IsConnected() { return m_serviceContext != nullptr; }

void DBTLOracle::FreeSessionHandles() {
  const OciFunctions& f = m_client->Functions();
  if (m_server) f.OCIHandleFree(m_server, kHandleServer);
  if (m_serviceContext) f.OCIHandleFree(m_serviceContext, kHandleServiceContext);
  if (m_session) f.OCIHandleFree(m_session, kHandleSession);
  m_server = m_serviceContext = m_session = nullptr;
}

void DBTLOracle::Close() {
  if (!m_serviceContext) return;
  const OciFunctions& f = m_client->Functions();
  void* error = m_client->ErrorHandle();
  m_client->Call(f.OCISessionEnd, m_serviceContext, error, m_session, kDefault);
  m_client->Call(f.OCIServerDetach, m_server, error, kDefault);
  FreeSessionHandles();
}

bool DBTLOracle::Open(const CString& connectionString) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.size() != 4 || parts[0] != u"oracle") return false;
  m_strUserName = parts[1];
  m_strPassword = parts[2];
  m_strConnectIdentifier = parts[3];
  return true;
}

bool DBTLOracle::AcceptsConnectionString(const CString& connectionString) {
  return GetConnectionTypeKey(connectionString) == u"oracle";
}

void DBTLOracle::ConnectNative(const CString& connectionString) {
  Close();
  // The message repeats the string, so its password is hidden.
  if (!Open(connectionString)) {
    Fail(LoadFormatString(IDS_DB_UNABLE_TO_PARSE_CONNECTION, MaskConnectionPassword(connectionString)));
  }
  const OciFunctions& f = m_client->Functions();
  void* environment = m_client->Environment();
  void* error = m_client->ErrorHandle();
  f.OCIHandleAlloc(environment, &m_server, kHandleServer, 0, nullptr);
  f.OCIHandleAlloc(environment, &m_serviceContext, kHandleServiceContext, 0, nullptr);
  f.OCIHandleAlloc(environment, &m_session, kHandleSession, 0, nullptr);
  if (!m_server || !m_serviceContext || !m_session) {
    FreeSessionHandles();
    Fail(LoadFormatString(IDS_DB_ORACLE_CONNECT_FAILED, CString(u"Error - OCI_INVALID_HANDLE")));
  }

  auto failed = [&](const OciClient::Result& result) {
    FreeSessionHandles();
    Fail(LoadFormatString(IDS_DB_ORACLE_CONNECT_FAILED, result.error));
  };
  std::string identifier = m_client->EncodeText(m_strConnectIdentifier);
  OciClient::Result result =
      m_client->Call(f.OCIServerAttach, m_server, error, reinterpret_cast<const unsigned char*>(identifier.data()),
                     static_cast<sb4>(identifier.size()), kDefault);
  if (!result.Ok()) failed(result);
  m_client->Call(f.OCIAttrSet, m_serviceContext, kHandleServiceContext, m_server, ub4{0}, kAttrServer, error);
  std::string user = m_client->EncodeText(m_strUserName);
  std::string password = m_client->EncodeText(m_strPassword);
  m_client->Call(f.OCIAttrSet, m_session, kHandleSession, static_cast<void*>(user.data()),
                 static_cast<ub4>(user.size()), kAttrUserName, error);
  m_client->Call(f.OCIAttrSet, m_session, kHandleSession, static_cast<void*>(password.data()),
                 static_cast<ub4>(password.size()), kAttrPassword, error);
  result = m_client->Call(f.OCISessionBegin, m_serviceContext, error, m_session, kCredentialsRdbms, kDefault);
  if (!result.Ok()) {
    m_client->Call(f.OCIServerDetach, m_server, error, kDefault);
    failed(result);
  }
  m_client->Call(f.OCIAttrSet, m_serviceContext, kHandleServiceContext, m_session, ub4{0}, kAttrSession, error);
}

void DBTLOracle::RequireConnection() const {
  if (!m_serviceContext) Fail(LoadResourceString(IDS_DB_NOT_CONNECTED));
}

void DBTLOracle::Execute(const CString& sql) {
  RequireConnection();
  const OciFunctions& f = m_client->Functions();
  void* error = m_client->ErrorHandle();
  StatementHandle statement(*m_client);
  std::string text = m_client->EncodeText(sql);
  OciClient::Result result =
      m_client->Call(f.OCIStmtPrepare, statement.get(), error, reinterpret_cast<const unsigned char*>(text.data()),
                     static_cast<ub4>(text.size()), kNativeSyntax, kDefault);
  if (result.Ok()) {
    result = m_client->Call(f.OCIStmtExecute, m_serviceContext, statement.get(), error, ub4{1}, ub4{0},
                            static_cast<const void*>(nullptr), static_cast<void*>(nullptr), kDefault);
  }
  if (!result.Ok()) Fail(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, result.error, sql));
}

void DBTLOracle::Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
                       bool /*blobsAsChars*/) {
  RequireConnection();
  const OciFunctions& f = m_client->Functions();
  void* error = m_client->ErrorHandle();
  StatementHandle statement(*m_client);
  std::string text = m_client->EncodeText(sql);
  OciClient::Result status =
      m_client->Call(f.OCIStmtPrepare, statement.get(), error, reinterpret_cast<const unsigned char*>(text.data()),
                     static_cast<ub4>(text.size()), kNativeSyntax, kDefault);
  if (status.Ok()) {
    status = m_client->Call(f.OCIStmtExecute, m_serviceContext, statement.get(), error, ub4{0}, ub4{0},
                            static_cast<const void*>(nullptr), static_cast<void*>(nullptr), kDefault);
  }
  if (!status.Ok()) Fail(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, status.error, sql));
  auto fetchFailed = [&](const OciClient::Result& failed) {
    Fail(LoadFormatString(IDS_DB_ORACLE_FETCH_FAILED, failed.error, sql));
  };

  ub4 columnCount = 0;
  m_client->Call(f.OCIAttrGet, statement.get(), kHandleStatement, static_cast<void*>(&columnCount),
                 static_cast<ub4*>(nullptr), kAttrParamCount, error);
  std::vector<int> adoTypes;
  for (ub4 position = 1; position <= columnCount; ++position) {
    void* parameter = nullptr;
    status = m_client->Call(f.OCIParamGet, statement.get(), kHandleStatement, error, &parameter, position);
    if (!status.Ok()) fetchFailed(status);
    void* name = nullptr;
    ub4 nameBytes = 0;
    status = m_client->Call(f.OCIAttrGet, parameter, kDescriptorParam, static_cast<void*>(&name), &nameBytes,
                            kAttrName, error);
    if (!status.Ok()) fetchFailed(status);
    ub2 dataType = 0;
    status = m_client->Call(f.OCIAttrGet, parameter, kDescriptorParam, static_cast<void*>(&dataType),
                            static_cast<ub4*>(nullptr), kAttrDataType, error);
    if (!status.Ok()) fetchFailed(status);
    result.names.push_back(name ? m_client->DecodeText(name, nameBytes) : CString());
    adoTypes.push_back(OciTypeToAdoType(dataType));
    result.types.push_back(adoTypes.back());
  }

  // Per column: a text buffer for ordinary columns, a locator for large objects.
  std::vector<sb2> indicators(columnCount, 0);
  std::vector<void*> defines(columnCount, nullptr);
  std::vector<std::vector<unsigned char>> buffers(columnCount);
  std::vector<void*> columnLocators(columnCount, nullptr);
  LocatorList locators(*m_client);
  locators.Reserve(columnCount);
  for (ub4 i = 0; i < columnCount; ++i) {
    int type = adoTypes[i];
    if (IsBinaryAdoType(type) || IsLongTextAdoType(type)) {
      void** locator = locators.Add();
      if (!locator) fetchFailed(OciClient::Result{kStatusInvalidHandle, u"Error - OCI_INVALID_HANDLE"});
      columnLocators[i] = *locator;
      m_client->Call(f.OCIDefineByPos, statement.get(), &defines[i], error, i + 1, static_cast<void*>(locator), sb4{0},
                     IsBinaryAdoType(type) ? kTypeBlob : kTypeClob, static_cast<void*>(&indicators[i]),
                     static_cast<ub2*>(nullptr), static_cast<ub2*>(nullptr), kDefault);
    } else {
      buffers[i].assign(kColumnBufferBytes, 0);
      m_client->Call(f.OCIDefineByPos, statement.get(), &defines[i], error, i + 1,
                     static_cast<void*>(buffers[i].data()), kColumnValueBytes, kTypeString,
                     static_cast<void*>(&indicators[i]), static_cast<ub2*>(nullptr), static_cast<ub2*>(nullptr),
                     kDefault);
    }
  }

  const size_t characterBytes = m_client->IsUtf16() ? 2 : 1;
  // The whole value, piece by piece while the client has more; a binary value
  // becomes hexadecimal digits of at most maxBinaryBytes bytes.
  auto readLob = [&](void* locator, bool binary) -> CString {
    if (m_client->Call(f.OCILobOpen, m_serviceContext, error, locator, kLobReadOnly).status != 0) return CString();
    ub4 length = 0;
    m_client->Call(f.OCILobGetLength, m_serviceContext, error, locator, &length);
    // The length and the amounts count bytes of a binary value and characters
    // of a text, and a text's buffer must hold that many characters.
    const size_t unit = binary ? 1 : characterBytes;
    const size_t bufferBytes = static_cast<size_t>(length) * unit;
    std::vector<unsigned char> buffer(bufferBytes + 2, 0);
    std::string bytes;
    OciClient::Result read;
    ub4 amount = 0;
    do {
      amount = 0;
      read = m_client->Call(f.OCILobRead, m_serviceContext, error, locator, &amount, ub4{1},
                            static_cast<void*>(buffer.data()), static_cast<ub4>(bufferBytes),
                            static_cast<void*>(nullptr), static_cast<void*>(nullptr), ub2{0}, kCharsetFormImplicit);
      if (!read.Ok() && read.status != kStatusNeedData) break;
      bytes.append(reinterpret_cast<const char*>(buffer.data()), std::min(amount * unit, bufferBytes));
    } while (read.status == kStatusNeedData && amount > 0);
    m_client->Call(f.OCILobClose, m_serviceContext, error, locator);
    if (binary) {
      size_t shown = std::min<size_t>(bytes.size(), maxBinaryBytes);
      return HexOf(reinterpret_cast<const unsigned char*>(bytes.data()), shown);
    }
    return m_client->DecodeText(bytes.data(), bytes.size());
  };

  int fetched = 0;
  for (;;) {
    if (maxRows >= 0 && result.GetRowCount() >= maxRows) break;
    status = m_client->Call(f.OCIStmtFetch, statement.get(), error, ub4{1}, kFetchNext, kDefault);
    if (status.status == kStatusNoData) break;
    if (!status.Ok()) fetchFailed(status);
    if (++fetched <= skip) continue;
    DBRecord record;
    for (ub4 i = 0; i < columnCount; ++i) {
      if (indicators[i] == -1) {
        // A NULL large object is NULL too, never an empty value.
        record.Add(DBField::Null());
      } else if (columnLocators[i]) {
        record.Add(DBField(readLob(columnLocators[i], IsBinaryAdoType(adoTypes[i]))));
      } else {
        record.Add(DBField(m_client->DecodeTerminated(buffers[i].data(), kColumnBufferBytes)));
      }
    }
    result.AddRow(std::move(record));
  }
}

CString DBTLOracle::BuildLobInsert(const CString& sql, const std::vector<DBLobFieldInfo>& lobs) {
  if (lobs.empty()) return sql;
  CString returning, into;
  for (size_t i = 0; i < lobs.size(); ++i) {
    if (i > 0) {
      returning += u", ";
      into += u", ";
    }
    returning += u"\"" + lobs[i].columnName + u"\"";
    into += FormatString(u":%d", static_cast<int>(i + 1));
  }
  return FormatString(u"%s \r\nRETURNING %s \r\nINTO %s", sql, returning, into);
}

void DBTLOracle::ExecuteInsertWithLobs(const CString& sql, const std::vector<DBLobFieldInfo>& lobs) {
  RequireConnection();
  const OciFunctions& f = m_client->Functions();
  void* error = m_client->ErrorHandle();
  CString statementText = BuildLobInsert(sql, lobs);
  StatementHandle statement(*m_client);
  std::string text = m_client->EncodeText(statementText);
  OciClient::Result status =
      m_client->Call(f.OCIStmtPrepare, statement.get(), error, reinterpret_cast<const unsigned char*>(text.data()),
                     static_cast<ub4>(text.size()), kNativeSyntax, kDefault);
  if (!status.Ok()) Fail(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, status.error, statementText));

  LocatorList locators(*m_client);
  locators.Reserve(lobs.size());
  for (size_t i = 0; i < lobs.size(); ++i) {
    void** locator = locators.Add();
    void* bind = nullptr;
    if (!locator) {
      Fail(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, CString(u"Error - OCI_INVALID_HANDLE"), statementText));
    }
    status = m_client->Call(f.OCIBindByPos, statement.get(), &bind, error, static_cast<ub4>(i + 1),
                            static_cast<void*>(locator), sb4{0},
                            IsLongTextAdoType(lobs[i].adoType) ? kTypeClob : kTypeBlob, static_cast<void*>(nullptr),
                            static_cast<ub2*>(nullptr), static_cast<ub2*>(nullptr), ub4{0}, static_cast<ub4*>(nullptr),
                            kDefault);
    // Executing without every locator bound would insert a row whose large
    // objects silently stay empty.
    if (!status.Ok()) Fail(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, status.error, statementText));
  }
  status = m_client->Call(f.OCIStmtExecute, m_serviceContext, statement.get(), error, ub4{1}, ub4{0},
                          static_cast<const void*>(nullptr), static_cast<void*>(nullptr), kDefault);
  if (!status.Ok()) Fail(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, status.error, statementText));

  for (size_t i = 0; i < lobs.size() && status.Ok(); ++i) {
    bool text = IsLongTextAdoType(lobs[i].adoType);
    std::string bytes = text ? m_client->EncodeText(lobs[i].value) : BytesOfHex(lobs[i].value);
    status = m_client->Call(f.OCILobOpen, m_serviceContext, error, locators[i], kLobWriteOnly);
    if (!status.Ok()) break;
    // The amount counts characters of a text in UTF-16, bytes otherwise.
    ub4 amount = static_cast<ub4>(text && m_client->IsUtf16() ? bytes.size() / 2 : bytes.size());
    status = m_client->Call(f.OCILobWrite, m_serviceContext, error, locators[i], &amount, ub4{1},
                            static_cast<void*>(bytes.data()), static_cast<ub4>(bytes.size()), kOnePiece,
                            static_cast<void*>(nullptr), static_cast<void*>(nullptr), ub2{0}, kCharsetFormImplicit);
    OciClient::Result closed = m_client->Call(f.OCILobClose, m_serviceContext, error, locators[i]);
    if (status.Ok()) status = closed;
  }
  if (status.Ok()) return;
  if (status.error.IsEmpty()) Fail(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, status.error, statementText));
  Fail(status.error);
}

int DBTLOracle::OciTypeToAdoType(int ociType) {
  switch (ociType) {
    case 1:
    case 9:
      return 200;
    case 2:
      return 14;
    case 3:
      return 3;
    case 4:
    case 21:
    case 22:
      return 5;
    case 12:
    case 187:
    case 188:
    case 232:
      return 135;
    case 96:
      return 129;
    case 112:
      return 201;
    case 113:
    case 114:
      return 128;
    case 245:
    case 246:
      return 2;
    default:
      return 13;
  }
}
