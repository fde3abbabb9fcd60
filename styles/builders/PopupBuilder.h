// Framed boxes with a header and a footer area in the newer layouts: the
// dashboard's elements and the popup windows. Both read the same keys and
// differ only in their selectors, their areas and the dashboard's page background.
#pragma once

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/StyleElementBuilder.h"

namespace styleBuilder {

class StyleBuilderNew;

// What the two builders share; `Traits` gives the selectors and areas.
template <typename Traits>
class FramedBoxBuilder : public StyleElementBuilder {
 public:
  FramedBoxBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner)
      : StyleElementBuilder(node, sheet, ieSheet), m_owner(owner) {}

  // One rule on the frame selector.
  void AddFrameRule(const CString& declarations);

  int BorderWidth() const;
  COLORREF BorderColor() const;
  int BorderRadius() const;
  // The key of an area; codes outside the builder's areas count as its last area.
  static const char* AreaName(int area) { return Traits::AreaName(area); }
  static const char16_t* AreaSelector(int area) { return Traits::AreaSelector(area); }
  COLORREF AreaBackgroundColor(int area) const;
  int AreaIsVerticalGradient(int area) const;
  int AreaGradientDirection(int area) const;
  int AreaGradientContrast(int area) const;
  COLORREF AreaTextColor(int area) const;
  const nlohmann::json& AreaFontNode(int area) const;

  void BuildFrame();
  void BuildAreaBackground(int area);
  void BuildAreaFont(int area);
  void BuildAreaTextColor(int area);

 protected:
  void AddRule(const CString& selector, const CString& declarations);
  CString AreaGradientText(int area) const;

  StyleBuilderNew* m_owner;
};

struct DashTraits {
  static const char16_t* FrameSelector() { return u".bnk-dbbordered"; }
  static const char* AreaName(int area);
  static const char16_t* AreaSelector(int area);
};

struct PopupTraits {
  static const char16_t* FrameSelector() { return u".yui3-panel-content.yui3-panel-content"; }
  static const char* AreaName(int area);
  static const char16_t* AreaSelector(int area);
};

extern template class FramedBoxBuilder<DashTraits>;
extern template class FramedBoxBuilder<PopupTraits>;

// The dashboard frame ("globals"/"dashboard"): framed elements with a header,
// a footer and a selected grid row, on the dashboard's own background.
class DashBuilder : public FramedBoxBuilder<DashTraits> {
 public:
  enum Area : int { kHeader = 0, kFooter = 1, kGridSelection = 2 };

  using FramedBoxBuilder::FramedBoxBuilder;

  void Build() override;
  COLORREF BackgroundColor() const;
  void BuildBackground();
};

// Popup windows ("globals"/"popup"): a header and a footer, no page background.
class PopupBuilderNew : public FramedBoxBuilder<PopupTraits> {
 public:
  enum Area : int { kHeader = 0, kFooter = 1 };

  using FramedBoxBuilder::FramedBoxBuilder;

  void Build() override;
};

}  // namespace styleBuilder
