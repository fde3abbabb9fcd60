// Classic menus: the vertical menu and the horizontal menu bar are skinned
// boxes whose entries take their look from "globals"/<menu> of the style,
// plus the dropdown rows of their subitems; the menu container is the plain
// box around the horizontal bar.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/SkinBuilder.h"
#include "styles/images/ImageJob.h"

namespace styleBuilder {

// The box around the horizontal menu bar: a plain skin whose text never
// gets vertical padding.
class MenuContainer : public SkinBuilder {
 public:
  using SkinBuilder::SkinBuilder;

  int VPadding(int style) override;
};

class MenuSkinBuilder : public SkinBuilder {
 public:
  // Style codes of menu entries, beside the skin's 1 to 3: top-level items
  // and dropdown subitems in each state.
  enum MenuStyle : int {
    kItemPlain = 4,
    kItemActive = 5,
    kItemHover = 6,
    kSubitemPlain = 7,
    kSubitemActive = 8,
    kSubitemHover = 9,
    kItemExpanded = 16,
    kSubitemExpanded = 17,
  };
  // Subitem state indexes of the dropdown rules.
  enum SubitemState : int { kStatePlain = 0, kStateHover = 1, kStateActive = 2, kStateExpanded = 3 };

  using SkinBuilder::SkinBuilder;

  void Build() override;
  CString RowSelector(int row, int style, const CString& suffix) override;
  CString StyleName(int style) override;
  std::vector<int> StyleRows(int style) override;
  const nlohmann::json& FontNode(int style) override;
  CString GradientDirectionText(int style) override;
  int GradientContrast(int style) override;
  COLORREF BackgroundColor(int style) override;
  COLORREF TextColor(int style) override;
  CString RowClass(int row, int style) override;
  bool IsEmptySkin() override;
  std::vector<int> Styles() override;
  void BuildHeaderPadding(int style) override;
  int HPadding(int style) override;
  int VPadding(int style) override;
  int TextAlign(int style) override;

  // The dropdown of an entry.
  virtual void SetSubitemShapeColor(int state, ImageShape& shape);
  virtual CString SubitemStateName(int state);
  virtual void BuildSubitemBackgrounds();
  virtual void BuildSubitemPadding();
  virtual void BuildSubitemAlign();
  virtual void BuildSubitemTextColors();
  virtual void BuildSubitemFonts();
  virtual COLORREF SubitemBackgroundColor(int state);
  virtual COLORREF SubitemTextColor(int state);
  virtual CString MenuName();
  virtual void AddSubitemSelectors(int state, CssSelectors& list);
  virtual void AddSubitemLinkSelectors(int state, CssSelectors& list);
  virtual CString SubitemImageName();

  // The gradient of the dropdown rows' sprite: one for every state.
  ImageGradient SubitemGradientSpec();

  // "item" for the top-level codes, "subitem" for the dropdown codes, empty
  // for the rest.
  static const char* LevelName(int style);
  static bool IsMenuStyle(int style) { return LevelName(style)[0] != '\0'; }

 protected:
  // Reads "globals"/<menu>/<level>/<item>/<state>/<member> of the style
  // root through the owner's locked readers; state may be empty, then the
  // path is one part shorter.
  CString MenuValue(const char* level, const char* item, const CString& state, const char* member,
                    const CString& defaultText);
  int MenuInt(const char* level, const char* item, const CString& state, const char* member, int defaultValue);
  const nlohmann::json& MenuNode(const char* level, const char* item, const CString& state);
};

// The horizontal menu bar: its entries are tabs (".brenik-menutab") under
// ".brenik-hmenu", drawn from the shape and border of "item" in its node.
class HMenuSkinBuilder : public MenuSkinBuilder {
 public:
  using MenuSkinBuilder::MenuSkinBuilder;

  void Build() override;
  std::vector<int> StyleRows(int style) override;
  void AddRowRule(CssSheet* sheet, int row, int style, const CString& suffix, const CString& declarations,
                  bool scoped, int direction) override;
  bool IsGradientCell(int row, int column, int style) override;
  int BorderWidth() override;
  COLORREF BorderColor() override;
  CString SkinName() override;
  CString SkinSelector() override;
  void AddCellSelectors(int row, int column, int style, const CString& suffix, CssSelectors& list) override;
  CString RowClass(int row, int style) override;
  bool IsEmptySkin() override;
  const nlohmann::json& CornerNode(int row, int column) override;
  std::vector<int> Styles() override;
  int StretchHeight() override;
  int StretchWidth() override;
  int GradientStripeWidth() override;
  int GradientStripeHeight() override;

  CString MenuName() override;
  void AddSubitemSelectors(int state, CssSelectors& list) override;
  void AddSubitemLinkSelectors(int state, CssSelectors& list) override;
  CString SubitemImageName() override;
};

}  // namespace styleBuilder
