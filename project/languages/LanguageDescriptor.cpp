// Known languages and the texts of their language files.
#include "project/languages/LanguageDescriptor.h"

#include <atomic>

#include <pugixml.hpp>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"

namespace {

// Every descriptor built from the list takes the next number, whether or not
// it turns out valid.
std::atomic<int> g_lastLanguageId{0};

}  // namespace

LanguageDescriptor::LanguageDescriptor(const CString& name, const CString& lcid, int codepage, const CString& charset,
                                       const CString& nativeName, const CString& fileName)
    : m_id(g_lastLanguageId.fetch_add(1) + 1),
      m_name(name),
      m_lcid(lcid),
      m_codepage(codepage),
      m_nativeName(nativeName),
      m_charset(charset),
      m_fileName(fileName) {
  if (m_fileName.IsEmpty()) return;
  CStringA bytes;
  if (!ReadFileBytes(GetInstallationPath() + u"\\lang\\" + m_fileName, bytes)) return;
  ParseLanguageFile(bytes.view(), m_texts);
}

CString LanguageDescriptor::GetText(const CString& tag) const {
  auto it = m_texts.find(tag);
  return it == m_texts.end() ? CString() : it->second;
}

bool LanguageDescriptor::ParseLanguageFile(std::string_view bytes, Texts& texts) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration,
                            pugi::encoding_auto)) {
    return false;
  }
  // The first node is the declaration; a file without one has no texts.
  pugi::xml_node root = document.first_child().next_sibling();
  if (!root) return false;
  for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
    pugi::xml_attribute tag = entry.attribute("tag");
    if (entry.type() != pugi::node_element || !tag || !entry.first_child()) continue;
    texts[FromUtf8String(tag.value())] = FromUtf8String(entry.child_value());
  }
  return true;
}

const LanguageDescriptor& EmptyLanguageDescriptor() {
  static const LanguageDescriptor empty;
  return empty;
}
