// The cipher script, filled in by method and run through PHP.
#include "foundation/system/PhpEncryption.h"

#include <string>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/resources/HtmlResources.h"
#include "foundation/system/PhpScriptRunner.h"
#include "foundation/text/TemplatePlaceholders.h"
#include "foundation/text/TextEscape.h"
#include "platform/NativePath.h"

namespace {

constexpr WORD kCipherScript = 10195;

// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& utf8) {
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

CString EncryptWithPhpScript(const CString& strValue, int nMethod, const CString& strKey, CString& strError,
                             bool bDecrypt) {
  CString script;
  LoadHtmlResourceById(kCipherScript, script);

  PlaceholderMap values;
  switch (nMethod) {
    case kCipherAes256:
      values[u"aes256"] = u"1";
      break;
    case kCipherAes128:
      values[u"aes128"] = u"1";
      break;
    case kCipherDes:
      values[u"des"] = u"1";
      break;
    case kHashMd5:
      values[u"md5"] = u"1";
      break;
    case kHashBcrypt:
      values[u"bcrypt"] = u"1";
      break;
    default:
      break;
  }
  if (nMethod != kHashMd5 && nMethod != kHashBcrypt) values[bDecrypt ? u"decrypt" : u"encrypt"] = u"1";
  // The cipher files are included by the installation folder's native path,
  // written as a PHP string literal.
  auto installation = platform::ResolveNativePath(GetInstallationPath());
  CString path = installation ? FromUtf8String(*installation) : CString();
  EscapeForPhpString(path);
  values[u"path"] = path;
  values[u"CodeBunch"] = CString();
  ExpandTemplatePlaceholders(script, values);

  std::string input = "{\"value\":" + JsonString(ToUtf8String(strValue)) + ",\"key\":" +
                      JsonString(ToUtf8String(strKey)) + "}";
  PhpScriptRunner runner;
  CString output;
  if (runner.Run(script, input, output)) return output;
  CString diagnostic = runner.Check(script);
  strError = diagnostic.IsEmpty() ? output : diagnostic;
  return strValue;
}

CString DecryptWithPhpScript(const CString& strValue, int nMethod, const CString& strKey, CString& strError) {
  return EncryptWithPhpScript(strValue, nMethod, strKey, strError, true);
}

CString EncryptWithExternalTool(const CString& strValue, int nMethod, const CString& strKey, CString& strError,
                                bool bDecrypt) {
  // Methods outside the table run nothing and give an empty result, as the
  // tools did.
  switch (nMethod) {
    case kCipherDes:
    case kCipherAes128:
    case kCipherAes192:  // the cipher classes have no such mode: fails with an error text
    case kCipherAes256:
    case kHashBcrypt:
    case kHashMd5:
      return EncryptWithPhpScript(strValue, nMethod, strKey, strError, bDecrypt);
    default:
      return CString();
  }
}
