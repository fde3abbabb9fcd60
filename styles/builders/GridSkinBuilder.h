// The classic data grid: a skin whose styles are the grid's row kinds
// (header, footer, data, alternate data, hovered), with table selectors, an
// outer border, separator lines between rows and columns, and the look of
// search-highlighted text.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/SkinBuilder.h"

namespace styleBuilder {

class GridSkinBuilder : public SkinBuilder {
 public:
  // The grid's row kinds take the place of the skin's styles 1 to 3.
  enum GridStyle : int {
    kHeader = 10,
    kFooter = 11,
    kData = 12,
    kDataAlt = 13,
    kHover = 14,
    kHoverAlt = 15,
  };

  using SkinBuilder::SkinBuilder;

  void Build() override;
  CString StyleName(int style) override;
  std::vector<int> StyleRows(int style) override;
  void BuildBorder() override;
  const nlohmann::json& FontNode(int style) override;
  void AddRowRule(CssSheet* sheet, int row, int style, const CString& suffix, const CString& declarations,
                  bool scoped, int direction) override;
  bool IsGradientCell(int row, int column, int style) override;
  CString GradientDirectionText(int style) override;
  int GradientContrast(int style) override;
  COLORREF BackgroundColor(int style) override;
  COLORREF TextColor(int style) override;
  CString SkinName() override;
  void AddCellSelectors(int row, int column, int style, const CString& suffix, CssSelectors& list) override;
  CString RowClass(int row, int style) override;
  std::vector<int> Styles() override;
  CString CellSuffix(int row) override;

  // " > th" for header cells, " > td" for the rest.
  virtual CString CellTag(int code);
  virtual void BuildSearchHighlight();
  virtual COLORREF SearchHighlightBackground();
  virtual COLORREF SearchHighlightTextColor();
  virtual bool IsSearchHighlightTransparent();

  // The separator lines of one row kind: above its rows and between its cells.
  void BuildInnerBorder(int style);
  int StyleBorderWidth(int style);
  int VerticalBorderWidth();
  bool HasVerticalBorder(int style);

 private:
  // A member of the grid node at (item, style text, member).
  CString StyleValue(const char* item, int style, const char* member, const CString& defaultText);
};

}  // namespace styleBuilder
