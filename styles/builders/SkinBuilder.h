// Classic skins: the CSS of a skinned block (three rows of four cells, each
// row in a plain, highlight or alternative style) with the sprite images of
// its rounded, sloped or folded corners, borders and gradients. The grid and
// menu skins derive from SkinBuilder and override its readers and selectors.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/StyleElementBuilder.h"
#include "styles/images/ImageJob.h"

namespace styleBuilder {

class StyleBuilder;
class ButtonBuilder;

// One cell of one style, as the image layout sees it; made per build.
struct SkinCell {
  int column = 0;
  int row = 0;
  bool needsImage = false;
  bool paintsColor = false;
  int horizontalKind = 2;
  int verticalKind = 2;
  ImagePiece piece;
};

class SkinBuilder : public StyleElementBuilder {
 public:
  // Style codes of a plain skin; -1 stands for no style class.
  enum Style : int { kNoStyle = -1, kPlain = 1, kHighlight = 2, kAlternative = 3 };
  // Rows: 3 is the top row of a header, 4 any row.
  enum Row : int { kTopRow = 0, kMiddleRow = 1, kBottomRow = 2, kHeaderTopRow = 3, kAnyRow = 4 };
  enum Column : int { kLeft = 0, kCentre = 1, kSecondCentre = 2, kRight = 3 };

  SkinBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner,
              SkinBuildOptions options);
  ~SkinBuilder() override = default;

  // The overridable operations, in the order derived builders know them.
  void Build() override;
  virtual CString RowSelector(int row, int style, const CString& suffix);
  virtual void BuildEmptySkin();
  virtual CString StyleName(int style);
  virtual std::vector<int> StyleRows(int style);
  virtual void BuildBackgrounds();
  virtual void BuildBorder();
  virtual void BuildTextColor(int style);
  virtual void BuildFont(int style);
  virtual const nlohmann::json& FontNode(int style);
  virtual void BuildButtons();
  virtual ButtonBuilder* FindButtonBuilder(const CString& name);
  virtual void AddRowRule(CssSheet* sheet, int row, int style, const CString& suffix, const CString& declarations,
                          bool scoped, int direction);
  virtual bool IsGradientCell(int row, int column, int style);
  virtual int BorderWidth();
  virtual CString GradientDirectionText(int style);
  virtual int GradientContrast(int style);
  virtual bool IsVerticalGradient(int style);
  // 0 north, 1 west, 2 other, 3 south, 4 east.
  virtual int GradientDirection(int style);
  virtual COLORREF BackgroundColor(int style);
  virtual COLORREF BorderColor();
  virtual COLORREF TextColor(int style);
  virtual CString SkinName();
  virtual CString SkinSelector();
  virtual ImageGradient GradientSpec(int style);
  virtual void AddCellSelectors(int row, int column, int style, const CString& suffix, CssSelectors& list);
  virtual void AddSkinSelector(const CString& suffix, CssSelectors& list);
  virtual CString ColumnClass(int column);
  virtual CString RowClass(int row, int style);
  virtual bool IsEmptySkin();
  virtual const nlohmann::json& CornerNode(int row, int column);
  virtual CString ButtonStyleName();
  virtual std::vector<int> Styles();
  virtual int StretchHeight();
  virtual int StretchWidth();
  virtual int GradientStripeWidth();
  virtual int GradientStripeHeight();
  virtual void BuildHeaderPadding(int style);
  virtual int HPadding(int style);
  virtual int VPadding(int style);
  // 0 left, 1 centre, 2 right.
  virtual int TextAlign(int style);
  // The grid puts header cells (rows 0 and 3) under th; the others ignore the row.
  virtual CString CellSuffix(int row);

  // Shared by the derived builders.
  static CString CornerName(int row, int column);
  static int AlignCode(const CString& text);
  int CornerRadius(int row, int column, bool vertical);
  int CornerRadiusX(int row, int column) { return CornerRadius(row, column, false); }
  int CornerRadiusY(int row, int column) { return CornerRadius(row, column, true); }
  int TopRowHeight();
  int BottomRowHeight();
  int LeftColumnWidth();
  int RightColumnWidth();
  int SideWidth();
  bool IsRectangle();
  bool HasBorder() { return BorderWidth() > 0; }
  bool HasGradient(int style) { return GradientContrast(style) != 0; }
  ShapeCorner CornerShape(int row, int column);
  ImageBorder ShapeBorder();
  void AddCellRule(int row, int column, int style, const CString& suffix, const CString& declarations,
                   int direction);
  void AddMainRowRule(int row, int style, const CString& suffix, const CString& declarations, bool scoped,
                      int direction);
  void AddIeRowRule(int row, int style, const CString& suffix, const CString& declarations, bool scoped);
  void BuildImageSizeRules();
  void BuildPadding(int style);

  // The image layout of one style, exposed for the derived builders and the
  // tests that check it against worked examples.
  SkinCell CellImageSpec(int row, int column, int style);
  int CellImageWidth(const SkinCell& cell);
  int CellImageHeight(const SkinCell& cell);
  void PlaceCellImage(SkinCell& cell, int style, int height, int width);
  // Fills cells (keyed by row and column) and the shape of the style; the
  // shape's pieces point into the cells, which must outlive it.
  void BuildStyleImages(int style, std::map<std::pair<int, int>, SkinCell>& cells, ImageShape& shape);
  void BuildCellBackground(const SkinCell& cell, int style);

 protected:
  static CString PieceXPosition(const SkinCell& cell);
  static CString PieceYPosition(const SkinCell& cell);
  static CString PieceRepeat(const SkinCell& cell);
  StyleBuilder* GetOwner() const { return m_pOwner; }
  const SkinBuildOptions& GetOptions() const { return m_options; }

  // Per-style caches the derived readers share (Grid keeps its own gradient
  // reading but answers from here).
  std::map<int, std::optional<int>> m_gradientContrast;
  std::map<int, std::optional<int>> m_gradientDirection;
  std::map<int, std::optional<bool>> m_verticalGradient;

 private:
  StyleBuilder* m_pOwner;
  SkinBuildOptions m_options;
  std::optional<bool> m_isRectangle;
  std::optional<bool> m_isEmpty;
  std::optional<int> m_leftWidth;
  std::optional<int> m_rightWidth;
  std::optional<int> m_topHeight;
  std::optional<int> m_bottomHeight;
  std::optional<int> m_borderWidth;
  std::optional<CString> m_skinSelector;
  std::map<std::pair<int, int>, ShapeCorner> m_cornerShapes;
};

// The disabled look: greyed colours, the disabled button styles and the
// name (so the selector and the image folder) prefixed with "disabled-".
class DisabledSkinBuilder : public SkinBuilder {
 public:
  using SkinBuilder::SkinBuilder;

  ButtonBuilder* FindButtonBuilder(const CString& name) override;
  COLORREF BackgroundColor(int style) override;
  COLORREF BorderColor() override;
  COLORREF TextColor(int style) override;
  CString SkinName() override;
};

}  // namespace styleBuilder
