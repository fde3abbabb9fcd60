// The font sets of the installation ("styles/fonts/*.fs"): per set a default
// font and named fonts (aliases) that override it, and the CSS a style's
// font node gives through its set.
#pragma once

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"

namespace styleBuilder {

class FontSet {
 public:
  FontSet();
  // Takes one file's text; false, with the set unchanged, when it is not a
  // JSON object whose members are all objects.
  bool Load(const CString& text);
  // A set without a default font object is unusable: its fonts give nothing.
  bool IsEmpty() const { return !m_default.is_object(); }
  // The default font with the alias's members laid over it.
  nlohmann::json GetFont(const CString& alias) const;
  static const std::vector<CString>& GetStandardAliases();

 private:
  nlohmann::json m_default;
  std::map<CString, nlohmann::json> m_named;
};

class FontSets {
 public:
  // Reads every "*.fs" file of the folder, in name order; files that are not
  // usable sets are passed over.
  explicit FontSets(const CString& fontsFolder);
  FontSets() = default;
  // The named set, else "Arial", else an empty set.
  const FontSet& Get(const CString& name) const;
  size_t GetCount() const { return m_sets.size(); }

 private:
  std::map<CString, FontSet> m_sets;
  FontSet m_empty;
};

// The font declarations of a style's font nodes, as both style builders make
// them: the node's own values for the alias "custom", else its alias's font
// of the style's set (cached per alias), scaled by the style's
// "globals"/"font"/"scale". Not thread-safe: a builder that shares one
// across threads holds its own lock around it.
class FontCss {
 public:
  FontCss(const nlohmann::json& root, const FontSet& fontSet) : m_root(root), m_fontSet(fontSet) {}

  CString MakeFontCss(const nlohmann::json& fontNode) const;
  int GetFontSize(const nlohmann::json& fontNode) const;
  CString GetFontCss(const nlohmann::json& fontNode);

 private:
  const nlohmann::json& m_root;
  const FontSet& m_fontSet;
  std::map<CString, CString> m_cache;
};

}  // namespace styleBuilder
