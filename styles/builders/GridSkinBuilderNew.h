// The data grid of the newer page layouts in plain CSS: six row styles with
// their backgrounds, text colours, fonts and paddings, the outer border with
// its rounded corners, the inner separator lines and the search highlight.
#pragma once

#include <initializer_list>
#include <string>

#include "styles/builders/SkinBuilderNew.h"

namespace styleBuilder {

class GridSkinBuilderNew : public SkinBuilderNew {
 public:
  // Row styles of the grid; the skin's own style codes are not used here.
  enum GridStyle : int {
    kHeader = 0,
    kFooter = 1,
    kData = 2,
    kDataAlt = 3,
    kHover = 4,
    kHoverAlt = 5,
  };

  using SkinBuilderNew::SkinBuilderNew;

  void Build() override;
  // "grid".
  CString SkinName() override;

  virtual COLORREF GridBackgroundColor(int style);
  virtual COLORREF GridTextColor(int style);
  // "header", "footer", "data", "dataalt", "hover", "hoveralt"; empty otherwise.
  virtual CString GridStyleName(int style);
  virtual const nlohmann::json& GridFontNode(int style);
  virtual int GridIsVerticalGradient(int style);
  virtual int GridGradientDirection(int style);
  virtual COLORREF SearchHighlightTextColor();
  virtual COLORREF SearchHighlightBackground();
  virtual bool IsSearchHighlightTransparent();
  virtual int GridGradientContrast(int style);
  virtual void BuildOuterBorder();
  virtual void BuildInnerBorder();
  virtual void BuildSearchHighlight();
  virtual CString FirstRowSelector();
  virtual CString LastRowSelector();
  virtual CString HeaderRowSelector();
  virtual CString FooterRowSelector();
  virtual CString DataRowSelector();
  virtual void BuildBackground(int style);
  // Appends the plain-table and the vertical-record form of the text.
  virtual void AddTableSelectors(CssSelectors& list, const CString& text, bool hoverable);

  int GridHPadding(int style);
  int GridVPadding(int style);
  int StyleBorderWidth(int style);
  int VerticalBorderWidth();
  bool HasVerticalBorder(int style);

  // One rule on the cells of the row style.
  void AddGridStyleRule(int style, const CString& declarations);
  void BuildGridFont(int style);
  void BuildGridTextColor(int style);
  void BuildPadding(int style);

 private:
  std::string GridKey(int style);
  // One rule on the table selectors of the texts (not hoverable).
  void AddTableRule(std::initializer_list<CString> texts, const CString& declarations);
};

// The greyed grid of previews: backgrounds, text and highlight colours are
// greyed; the border colour, gradients and fonts stay.
class DisabledGridSkinBuilderNew : public GridSkinBuilderNew {
 public:
  using GridSkinBuilderNew::GridSkinBuilderNew;

  // "disabled-grid".
  CString SkinName() override;
  COLORREF GridBackgroundColor(int style) override;
  COLORREF GridTextColor(int style) override;
  COLORREF SearchHighlightTextColor() override;
  COLORREF SearchHighlightBackground() override;
};

}  // namespace styleBuilder
