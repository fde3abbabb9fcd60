// The language list, the check of a project's languages and the code-page
// names the generated application needs.
#include "project/languages/LanguageList.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/IntegerText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/TextFunctions.h"
#include "platform/Format.h"

namespace {


bool IsKnown(const LanguageSet& languages, const CString& name) {
  return languages.find(LanguageDescriptor(name)) != languages.end();
}

}  // namespace

AbsolutePath GetLanguagesCfgPath() {
  return AbsolutePath(GetInstallationPath()) + RelativePath(u"lang") + RelativePath(u"languages.cfg");
}

bool LoadLanguageList(LanguageSet& languages) {
  CString text;
  if (!ReadTextFile(GetLanguagesCfgPath(), text, 65001)) return false;
  pugi::xml_document document;
  std::string utf8 = ToUtf8String(text);
  if (!document.load_buffer(utf8.data(), utf8.size(), pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol,
                            pugi::encoding_utf8)) {
    return false;
  }
  pugi::xml_node root = document.first_child();
  if (!root) return false;
  for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
    if (entry.type() != pugi::node_element) continue;
    LanguageDescriptor language(FromUtf8String(entry.attribute("name").value()),
                                FromUtf8String(entry.attribute("lcid").value()),
                                ReadLeadingInt(entry.attribute("codepage").value()),
                                FromUtf8String(entry.attribute("charset").value()),
                                FromUtf8String(entry.attribute("native_name").value()),
                                FromUtf8String(entry.attribute("filename").value()));
    // The first entry of a name wins.
    if (language.IsValid()) languages.insert(language);
  }
  return true;
}

int CheckProjectLanguages(const pugi::xml_document& document, std::vector<CString>& missing) {
  LanguageSet languages;
  if (!LoadLanguageList(languages)) return 7;
  int result = 0;
  pugi::xml_node defaultNode = document.select_node("/project/m_strDefaultLanguage").node();
  CString defaultName = FromUtf8String(defaultNode.child_value());
  if (!IsKnown(languages, defaultName)) {
    missing.push_back(defaultName);
    result |= 3;
  }
  for (const pugi::xpath_node& listed : document.select_nodes("/project/m_arrLanguages/*")) {
    CString name = FromUtf8String(listed.node().child_value());
    if (name == defaultName) continue;
    if (!IsKnown(languages, name)) {
      missing.push_back(name);
      result |= 1;
    }
  }
  return result;
}

bool ReportProjectLanguageCheck(HWND owner, int result, const std::vector<CString>& missing) {
  if (result == 0) return true;
  CString path = GetLanguagesCfgPath();
  if (result == 7) {
    OwnedMessageBox(owner, LoadFormatString(IDS_LANGUAGE_LIST_MISSING, path), LoadResourceString(IDS_ERROR),
                    MB_OK | MB_ICONSTOP);
    return false;
  }
  CString names;
  for (size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) names += u", ";
    names += missing[i];
  }
  CString text = LoadFormatString(IDS_LANGUAGES_MISSING, names, path);
  if (result == 1) {
    OwnedMessageBox(owner, text, LoadResourceString(IDS_WARNING), MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  OwnedMessageBox(owner, text, LoadResourceString(IDS_ERROR), MB_OK | MB_ICONSTOP);
  return false;
}

CString GetMySqlCharset(int codepage) {
  switch (codepage) {
    case 874: return u"tis620";
    case 932: return u"sjis";
    case 936: return u"gb2312";
    case 949: return u"euckr";
    case 950: return u"big5";
    case 1250: return u"cp1250";
    case 1251: return u"cp1251";
    case 1252: return u"latin1";
    case 1253: return u"greek";
    case 1254: return u"latin5";
    case 1255: return u"hebrew";
    case 1256: return u"cp1256";
    case 1257: return u"cp1257";
    case 50221: return u"ujis";
    case 51932: return u"eucjpms";
    case 52936: return u"gb2312";
    case 54936: return u"gb2312";
    case 65001: return u"utf8";
    default: return CString();
  }
}

int DefaultCodepageIfUnset(int codepage) { return codepage < 10 ? 65001 : codepage; }
