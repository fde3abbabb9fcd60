// Reading a style description by key path: every reader answers the
// caller's default when a member is missing or has another JSON type, so a
// partial or older description still builds.
#pragma once

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace styleBuilder {

class StylePath {
 public:
  static constexpr int kMaxParts = 7;

  // The count is the position of the last part given: a part left empty
  // before it makes the path unresolvable.
  StylePath(const char* p1, const char* p2 = nullptr, const char* p3 = nullptr, const char* p4 = nullptr,
            const char* p5 = nullptr, const char* p6 = nullptr, const char* p7 = nullptr);

  // The value at the path; null when the root is no object, a member is
  // missing or a step on the way is no object (arrays are never entered).
  const nlohmann::json* Find(const nlohmann::json& root) const;
  CString GetValue(const nlohmann::json& root, const CString& defaultText) const;
  // Only a JSON integer counts: a real number or a numeric text gives the default.
  int GetInt(const nlohmann::json& root, int defaultValue) const;
  bool GetBool(const nlohmann::json& root, bool defaultValue) const;
  // The value whatever its type; a shared null value when the path does not resolve.
  const nlohmann::json& GetNode(const nlohmann::json& root) const;

  int GetCount() const { return m_nCount; }

 private:
  std::array<const char*, kMaxParts> m_parts{};
  int m_nCount = 0;
};

// A colour of the description: six hexadecimal digits red, green, blue, a
// leading "#" allowed; what cannot be read gives black.
COLORREF HexToColor(const CString& text);

// The skin objects of a description, in order. A "skins" member that is
// missing or no list gives none and a problem text naming the style; entries
// that are no objects are passed over.
std::vector<const nlohmann::json*> FindSkinObjects(const nlohmann::json& root, const CString& styleName,
                                                   CString& problem);

}  // namespace styleBuilder
