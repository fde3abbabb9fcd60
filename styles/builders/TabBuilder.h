// Tabs: the classic builder draws the tab backgrounds as a two-state sprite
// with shaped top corners and slices it into a left part and a right end;
// the new builder uses CSS colours, radii and borders only.
#pragma once

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/StyleElementBuilder.h"
#include "styles/images/ImageJob.h"

namespace styleBuilder {

class StyleBuilder;
class StyleBuilderNew;

// State 0 is the selected tab, any other state an unselected one.
enum TabState : int {
  kTabActive = 0,
  kTabInactive = 1,
};

class TabBuilder : public StyleElementBuilder {
 public:
  TabBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner);

  void Build() override;
  virtual COLORREF TextColor(int state) const;
  virtual CString StateName(int state) const;
  virtual COLORREF BackgroundColor(int state) const;

  // The font size of the tab texts, its height and horizontal padding.
  int FontSize() const;
  static int TabHeight(int fontSize);
  static int TabPadding(int fontSize);
  // The drawing of one state: 500 wide, 10 rows taller than the tab so the
  // bottom border falls outside the piece.
  ImageShape TabShape(int state, int height) const;

 private:
  StyleBuilder* m_owner;
};

class TabBuilderNew : public StyleElementBuilder {
 public:
  TabBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner);

  void Build() override;
  virtual COLORREF TextColor(int state) const;
  virtual CString StateName(int state) const;
  virtual COLORREF BackgroundColor(int state) const;
  virtual COLORREF BorderColor() const;

 private:
  // ".bnk-tab", ".selected" for state 0, then the suffix; main sheet, unscoped.
  void AddTabRule(int state, const CString& properties, const CString& suffix);

  StyleBuilderNew* m_owner;
};

}  // namespace styleBuilder
