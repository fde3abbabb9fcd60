// The base every element builder of a style sheet shares: the part of the
// style description it reads and the two sheets it adds its rules to.
#pragma once

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"

namespace styleBuilder {

// How a skin, grid or menu builder is to be built. The style builders pass
// every part, left to right, with no text; the style manager narrows them
// when it rebuilds one skin.
struct SkinBuildOptions {
  enum Part : int {
    kBackground = 1,
    kBorder = 2,
    kShape = 4,
    kText = 8,
    kAllParts = -1,
  };

  bool rightToLeft = false;
  int parts = kAllParts;
  CString text;

  bool HasBoxParts() const { return (parts & (kBackground | kBorder | kShape)) != 0; }
};

class StyleElementBuilder {
 public:
  // node: the element's part of the description (the whole description for
  // the style builders); it and both sheets outlive the builder.
  StyleElementBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet)
      : m_node(node), m_pSheet(sheet), m_pIeSheet(ieSheet) {}
  virtual ~StyleElementBuilder() = default;
  StyleElementBuilder(const StyleElementBuilder&) = delete;
  StyleElementBuilder& operator=(const StyleElementBuilder&) = delete;

  // Adds the element's rules to the two sheets.
  virtual void Build() = 0;

  const nlohmann::json& ElementNode() const { return m_node; }
  CssSheet* MainSheet() const { return m_pSheet; }
  CssSheet* IeSheet() const { return m_pIeSheet; }

 protected:
  const nlohmann::json& m_node;
  CssSheet* m_pSheet;
  CssSheet* m_pIeSheet;
};

}  // namespace styleBuilder
