// The bridge protocol: requests as signed form posts, the reply envelope, and
// the XML form of query results.
#include "db/transports/DBTLWithPHP.h"

#include <algorithm>
#include <chrono>
#include <string>

#include <pugixml.hpp>

#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/Base64.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TextFormat.h"
#include "foundation/text/UrlEncoding.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "net/HttpClient.h"
#include "platform/Crypto.h"
#include "platform/Guid.h"
#include "project/connections/ConnectionStrings.h"

namespace {

const CString kStartMarker = u"start-script-output";
const CString kEndMarker = u"end-script-output";
const CString kKeyFragment = u"#key=";
// The line of the shipped scripts that the upload fills with the key.
const CString kScriptKeyLine = u"$bridgeKey = '';";

// PHP's hash functions write lower-case hex.
CString LowerHex(std::string_view bytes) {
  CString hex;
  BytesToHex(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), hex);
  hex.MakeLower();
  return hex;
}

bool IsHexKey(const CString& key) {
  if (key.GetLength() < 32) return false;
  for (int i = 0; i < key.GetLength(); ++i) {
    const char16_t c = key[i];
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  }
  return true;
}

bool NameIs(const pugi::xml_node& node, const char* name) {
  if (node.type() != pugi::node_element) return false;
  CString actual = FromUtf8String(node.name());
  return actual.CompareNoCase(FromUtf8String(name)) == 0;
}

bool IsTrueText(const char* text) {
  const char c = text ? text[0] : 0;
  return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// The fields of a query string, values percent-decoded.
std::vector<std::pair<CString, CString>> QueryFields(const CString& query) {
  std::vector<std::pair<CString, CString>> fields;
  int start = 0;
  while (start <= query.GetLength()) {
    int end = query.Find(u'&', start);
    if (end < 0) end = query.GetLength();
    const CString pair = query.Mid(start, end - start);
    if (!pair.IsEmpty()) {
      const int equals = pair.Find(u'=');
      if (equals < 0) {
        fields.emplace_back(UrlDecode(pair), CString());
      } else {
        fields.emplace_back(UrlDecode(pair.Left(equals)), UrlDecode(pair.Mid(equals + 1)));
      }
    }
    start = end + 1;
  }
  return fields;
}

[[noreturn]] void ThrowOwn(const CString& message) { throw DBException(message, kDBOwnErrorCode); }

}  // namespace

CString DBTLWithPHP::EncodeBridgeValue(const CString& text) {
  // UTF-8 first: one byte per character would lose everything above U+00FF.
  const std::string utf8 = ToUtf8String(text);
  return UrlEncode(Base64Encode(reinterpret_cast<const BYTE*>(utf8.data()), utf8.size()), false);
}

CString DBTLWithPHP::ExtractScriptOutput(const CString& body) {
  CString output = body;
  const int start = output.Find(kStartMarker);
  if (start >= 0) output = output.Mid(start + kStartMarker.GetLength());
  const int end = output.Find(kEndMarker);
  if (end >= 0) output = output.Left(end);
  return output;
}

CString DBTLWithPHP::NormalizeScriptUrl(const CString& url, const CString& scriptName) {
  CString result = url;
  if (result.Left(4).CompareNoCase(u"http") != 0) result = u"https://" + result;
  const int question = result.Find(u'?');
  if (question >= 0) result = result.Left(question);
  CString lowerUrl = result;
  lowerUrl.MakeLower();
  CString lowerName = scriptName;
  lowerName.MakeLower();
  if (lowerUrl.Right(lowerName.GetLength()) != lowerName) {
    if (result.Right(1) != u"/") result += u"/";
    result += scriptName;
  }
  return result;
}

void DBTLWithPHP::SplitBridgeKey(const CString& storedUrl, CString& url, CString& key) {
  url = storedUrl;
  key.Empty();
  const int hash = storedUrl.Find(u'#');
  if (hash < 0) return;
  url = storedUrl.Left(hash);
  if (storedUrl.Mid(hash, kKeyFragment.GetLength()) == kKeyFragment) {
    key = storedUrl.Mid(hash + kKeyFragment.GetLength());
  }
}

CString DBTLWithPHP::JoinBridgeKey(const CString& url, const CString& key) {
  CString bare;
  CString oldKey;
  SplitBridgeKey(url, bare, oldKey);
  return key.IsEmpty() ? bare : bare + kKeyFragment + key;
}

CString DBTLWithPHP::NewBridgeKey() {
  std::string bytes(32, '\0');
  platform::FillRandomBytes(bytes.data(), bytes.size());
  return LowerHex(bytes);
}

CString DBTLWithPHP::ComposeBridgeScript(const CString& commonText, const CString& partText, const CString& key) {
  static const CString kOpeningTag = u"<?php";
  if (!IsHexKey(key) || commonText.Find(kScriptKeyLine) < 0 || partText.Left(kOpeningTag.GetLength()) != kOpeningTag) {
    return CString();
  }
  CString text = commonText;
  text.Replace(kScriptKeyLine, u"$bridgeKey = '" + key + u"';");
  if (text.Right(1) != u"\n") text += u"\n";
  return text + partText.Mid(kOpeningTag.GetLength());
}

CString DBTLWithPHP::LoadBridgeScript(const CString& bridgeFolder, const CString& key) {
  CString folder = bridgeFolder;
  if (folder.Right(1) != u"\\" && folder.Right(1) != u"/") folder += u"\\";
  CString common;
  CString part;
  if (!ReadTextFile(folder + u"common.php", common, CP_UTF8) ||
      !ReadTextFile(folder + GetScriptPartName(), part, CP_UTF8)) {
    return CString();
  }
  return ComposeBridgeScript(common, part, key);
}

CString DBTLWithPHP::SignBridgeFields(const std::vector<std::pair<CString, CString>>& fields, const CString& key) {
  std::vector<std::pair<std::string, std::string>> sorted;
  sorted.reserve(fields.size());
  for (const auto& [name, value] : fields) sorted.emplace_back(ToUtf8String(name), ToUtf8String(value));
  std::sort(sorted.begin(), sorted.end());
  std::string data;
  for (const auto& [name, value] : sorted) data += name + "=" + value + "\n";
  return LowerHex(platform::HmacSha256(ToUtf8String(key), data));
}

void DBTLWithPHP::SetBridgeScriptUrl(const CString& storedUrl) {
  CString url;
  SplitBridgeKey(storedUrl, url, m_strBridgeKey);
  m_strScriptUrl = NormalizeScriptUrl(url, GetScriptName());
  m_strBridgeWarning.Empty();
  if (m_strScriptUrl.Left(5).CompareNoCase(u"https") != 0) {
    m_strBridgeWarning = LoadFormatString(IDS_DB_BRIDGE_PLAIN_HTTP, m_strScriptUrl);
  }
  if (m_strBridgeKey.IsEmpty()) {
    if (!m_strBridgeWarning.IsEmpty()) m_strBridgeWarning += u"\r\n";
    m_strBridgeWarning += LoadFormatString(IDS_DB_BRIDGE_NO_KEY, GetScriptName());
  }
}

bool DBTLWithPHP::ConnectThroughBridge(const CString& connectionString) {
  Close();
  if (!connectionString.IsEmpty() && !Open(connectionString)) {
    throw DBException(LoadFormatString(IDS_DB_UNABLE_TO_PARSE_CONNECTION, MaskConnectionPassword(connectionString)),
                      kDBOwnErrorCode);
  }
  if (m_bDirectConnection) return false;
  TestConnection();
  return true;
}

bool DBTLWithPHP::SendRequest(const CString& url, CString& body, CString& error, int& status) {
  CString address = url;
  CString query;
  const int question = url.Find(u'?');
  if (question >= 0) {
    address = url.Left(question);
    query = url.Mid(question + 1);
  }
  // The time lets the script refuse a request recorded and sent again later.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  query += (query.IsEmpty() ? u"ts=" : u"&ts=") + FromUtf8String(std::to_string(now));
  if (!m_strBridgeKey.IsEmpty()) query += u"&sig=" + SignBridgeFields(QueryFields(query), m_strBridgeKey);

  Http::Request request(ToUtf8String(address), Http::kPost, ToUtf8String(query));
  request.headers["Content-Type"] = "application/x-www-form-urlencoded";
  Http::Response response = Http::Send(request);
  status = response.status;
  body = FromUtf8String(response.body);
  if (response.status == 0) {
    error = FromUtf8String(response.statusText);
    return false;
  }
  error.Empty();
  return true;
}

void DBTLWithPHP::TestConnection() {
  m_bBridgeConnected = false;
  CString body;
  CString error;
  int status = 0;
  if (!SendRequest(GetUrlParameters() + u"&todo=testconnect5", body, error, status)) {
    throw DBException(LoadResourceString(IDS_DB_UNABLE_TO_CONNECT) + error, status);
  }
  const CString output = ExtractScriptOutput(body);
  if (output == u"ok") {
    m_bBridgeConnected = true;
    return;
  }
  if (body.Left(kStartMarker.GetLength()) != kStartMarker) {
    throw DBException(LoadFormatString(IDS_DB_UPLOAD_LATEST_SCRIPT, GetScriptName(), GetScriptName()), status);
  }
  throw DBException(LoadFormatString(IDS_DB_UNABLE_TO_CONNECT_SCRIPT, output), status);
}

void DBTLWithPHP::Execute(const CString& sql) {
  CString body;
  CString error;
  int status = 0;
  if (!SendRequest(GetUrlParameters() + u"&todo=exec5&query=" + EncodeBridgeValue(sql), body, error, status)) {
    ThrowOwn(LoadFormatString(IDS_DB_UNABLE_TO_EXECUTE_STATEMENT, error, sql));
  }
  const CString output = ExtractScriptOutput(body);
  if (output != u"ok") ThrowOwn(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, output, sql));
}

void DBTLWithPHP::Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned /*maxBinaryBytes*/,
                        bool blobsAsChars) {
  const CString url = GetUrlParameters() + FormatString(u"&todo=query5&reccount=%d&skip=%d&query=%s&blobsaschars=%d",
                                                        maxRows, skip, EncodeBridgeValue(sql), blobsAsChars ? 1 : 0);
  CString body;
  CString error;
  int status = 0;
  if (!SendRequest(url, body, error, status)) ThrowOwn(LoadFormatString(IDS_DB_UNABLE_TO_EXECUTE_QUERY, error, sql));

  const CString output = ExtractScriptOutput(body);
  const std::string xml = ToUtf8String(output);
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) {
    ThrowOwn(LoadFormatString(IDS_DB_UNABLE_TO_PARSE_SCRIPT_OUTPUT, GetScriptName()));
  }
  auto badStructure = [&]() { ThrowOwn(LoadFormatString(IDS_DB_ERROR_EXECUTING_QUERY, output, sql)); };
  const pugi::xml_node root = document.first_child();
  if (!NameIs(root, "output")) badStructure();
  const pugi::xml_node fields = root.first_child();
  if (!NameIs(fields, "fields")) badStructure();
  const pugi::xml_node data = fields.next_sibling();
  if (!NameIs(data, "data")) badStructure();

  std::vector<bool> binary;
  for (const pugi::xml_node field : fields.children()) {
    if (field.type() != pugi::node_element) continue;
    const int type = MapColumnType(FromUtf8String(field.attribute("type").value()));
    result.names.push_back(FromUtf8String(field.attribute("name").value()));
    result.types.push_back(type);
    binary.push_back(IsTrueText(field.attribute("binary").value()) || type == adBinary || type == adVarBinary ||
                     type == adLongVarBinary);
  }

  for (const pugi::xml_node row : data.children()) {
    if (row.type() != pugi::node_element) continue;
    DBRecord record;
    size_t column = 0;
    for (const pugi::xml_node cell : row.children()) {
      if (cell.type() != pugi::node_element) continue;
      if (cell.attribute("null").value()[0] != 0) {
        record.Add(DBField::Null());
      } else {
        CString value = FromUtf8String(cell.first_child().value());
        if (column < binary.size() && binary[column] && value.Left(2) == u"0x") value = value.Mid(2);
        record.Add(DBField(value));
      }
      ++column;
    }
    result.AddRow(std::move(record));
  }
}
