// Key-path readers over the style description.
#include "styles/builders/StylePath.h"

#include <cstdlib>

namespace styleBuilder {

StylePath::StylePath(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6,
                     const char* p7)
    : m_parts{p1, p2, p3, p4, p5, p6, p7} {
  for (int i = kMaxParts; i > 0; --i) {
    if (m_parts[static_cast<size_t>(i - 1)]) {
      m_nCount = i;
      break;
    }
  }
}

const nlohmann::json* StylePath::Find(const nlohmann::json& root) const {
  if (!root.is_object() || m_nCount == 0) return nullptr;
  const nlohmann::json* current = &root;
  for (int i = 0; i < m_nCount; ++i) {
    const char* part = m_parts[static_cast<size_t>(i)];
    if (!part || !current->is_object()) return nullptr;
    auto it = current->find(part);
    if (it == current->end()) return nullptr;
    current = &*it;
  }
  return current;
}

CString StylePath::GetValue(const nlohmann::json& root, const CString& defaultText) const {
  const nlohmann::json* value = Find(root);
  if (!value || !value->is_string()) return defaultText;
  return CString(value->get_ref<const std::string&>().c_str());
}

int StylePath::GetInt(const nlohmann::json& root, int defaultValue) const {
  const nlohmann::json* value = Find(root);
  if (!value || !value->is_number_integer()) return defaultValue;
  return value->get<int>();
}

bool StylePath::GetBool(const nlohmann::json& root, bool defaultValue) const {
  const nlohmann::json* value = Find(root);
  if (!value || !value->is_boolean()) return defaultValue;
  return value->get<bool>();
}

const nlohmann::json& StylePath::GetNode(const nlohmann::json& root) const {
  static const nlohmann::json null;
  const nlohmann::json* value = Find(root);
  return value ? *value : null;
}

COLORREF HexToColor(const CString& text) {
  if (text.IsEmpty()) return 0;
  std::string digits = ToUtf8String(text[0] == u'#' ? text.Mid(1) : text);
  unsigned long v = std::strtoul(digits.c_str(), nullptr, 16);
  const unsigned long red = (v >> 16) & 0xFF;
  const unsigned long green = v & 0xFF00;
  const unsigned long blue = v & 0xFF;
  return static_cast<COLORREF>(red | green | (blue << 16));
}

std::vector<const nlohmann::json*> FindSkinObjects(const nlohmann::json& root, const CString& styleName,
                                                   CString& problem) {
  std::vector<const nlohmann::json*> skins;
  const nlohmann::json* array = root.is_object() ? StylePath("skins").Find(root) : nullptr;
  if (array == nullptr || !array->is_array()) {
    problem = array == nullptr
                  ? CString(u"The style \"" + styleName + u"\" has no \"skins\" list; no skins were built.")
                  : CString(u"The style \"" + styleName +
                            u"\" has a \"skins\" member that is not a list; no skins were built.");
    return skins;
  }
  for (const nlohmann::json& skin : *array) {
    if (skin.is_object()) skins.push_back(&skin);
  }
  return skins;
}

}  // namespace styleBuilder
