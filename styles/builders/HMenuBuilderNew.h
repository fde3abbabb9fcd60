// The horizontal menu bars of the newer page layouts: the vertical menu's
// steps and readers over "globals"/"hmenu", with the bar's own selectors,
// its three bar styles, rounded top corners and the container rule.
#pragma once

#include "styles/builders/MenuBuilderNew.h"

namespace styleBuilder {

class HMenuBuilderNew : public MenuBuilderNew {
 public:
  // The bar styles of MenuStyle.
  enum BarStyle : int {
    kDefaultBar = 0,
    kPlates = 1,
    kLinks = 2,
  };

  using MenuBuilderNew::MenuBuilderNew;

  void Build() override;
  COLORREF BorderColor() const override;
  void BuildBorders() override;
  void BuildStateBackground(bool level, int state) override;
  void BuildPadding(bool level) override;
  CString MenuName() const override;
  void AddInnerRule(bool level, int state, const CString& declarations) override;
  void AddPlainRule(bool level, const CString& declarations, const CString& suffix) override;
  void AddStateRule(bool level, int state, const CString& declarations, const CString& suffix) override;
  void AddBoxRule(const CString& declarations, const CString& suffix) override;

  // Rules on the bar element of an entry in a state.
  virtual void AddTopRule(int state, const CString& declarations, const CString& suffix);
  virtual void BuildShape();
  virtual void BuildPlates();
  virtual int TopCornerRadius(bool left) const;
  virtual void BuildContainer();
  virtual CString HMenuSelector(const CString& text) const;
  virtual CString HStateSelector(bool level, int state, const CString& suffix) const;
  virtual CString TopSelector(int state, const CString& suffix) const;

  int BorderWidth() const;
  int MenuStyle() const;
};

// Greyed colours, and every bar selector under ".disabled".
class DisabledHMenuBuilderNew : public HMenuBuilderNew {
 public:
  using HMenuBuilderNew::HMenuBuilderNew;

  COLORREF BoxColor() const override;
  COLORREF BorderColor() const override;
  COLORREF TextColor(bool level, int state) const override;
  COLORREF BackgroundColor(bool level, int state) const override;
  COLORREF HighlightBorderColor(bool level, int state) const override;
  CString HMenuSelector(const CString& text) const override;
};

// Hovered and expanded entries and dropdown rows shown by the class "hover";
// the bar elements of "plates" keep the mouse's hover.
class PreviewHMenuBuilderNew : public HMenuBuilderNew {
 public:
  using HMenuBuilderNew::HMenuBuilderNew;

  CString HStateSelector(bool level, int state, const CString& suffix) const override;
};

}  // namespace styleBuilder
