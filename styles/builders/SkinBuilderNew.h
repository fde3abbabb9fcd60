// Skinned blocks of the newer page layouts, drawn with plain CSS: corner
// shapes become border radii and gradients linear gradients, for the skin
// container (".bnk-c", ".bnk-ch", ".bnk-cv") and the cells of its three row styles.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/StyleElementBuilder.h"

namespace styleBuilder {

class StyleBuilderNew;

class SkinBuilderNew : public StyleElementBuilder {
 public:
  // Row styles of a skin; the codes are those of the description's keys.
  enum Style : int {
    kPlain = 1,        // "plain"
    kHighlight = 2,    // "highlight"
    kAlternative = 3,  // "alternative"
  };
  enum Corner : int {
    kTopLeft = 0,
    kTopRight = 1,
    kBottomLeft = 2,
    kBottomRight = 3,
  };

  SkinBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner,
                 SkinBuildOptions options);
  ~SkinBuilderNew() override = default;

  void Build() override;

  virtual int HPadding(int style);
  virtual int VPadding(int style);
  // One unscoped rule on the container selector of the suffix.
  virtual void AddContainerRule(const CString& declarations, const CString& suffix, int direction);
  // The cells of a row style: the plain form or the form inside a wrapper.
  virtual CssSelector CellSelector(int style, const CString& suffix, bool wrapped);
  virtual CssSelector ContainerSelector(const CString& suffix);
  virtual CssSelector VContainerSelector(const CString& suffix);
  virtual CssSelector HContainerSelector(const CString& suffix);
  // One unscoped rule on both cell forms of the style.
  virtual void AddStyleRule(int style, const CString& declarations, const CString& suffix, int direction);
  virtual void BuildEmptySkin();
  // "plain", "highlight", "alternative"; empty for any other code.
  virtual CString StyleName(int style);
  virtual void BuildBackgrounds();
  virtual void BuildTextColor(int style);
  virtual void BuildFont(int style);
  virtual const nlohmann::json& FontNode(int style);
  virtual int BorderWidth();
  virtual CString GradientDirectionText(int style);
  virtual int GradientContrast(int style);
  virtual bool IsVerticalGradient(int style);
  // 0 north, 1 west, 2 any other text, 3 south, 4 east.
  virtual int GradientDirection(int style);
  virtual COLORREF BackgroundColor(int style);
  // A missing or empty background colour text.
  virtual bool IsTransparent(int style);
  virtual COLORREF BorderColor();
  virtual COLORREF TextColor(int style);
  virtual CString SkinName();
  // ".bnk-s-" and the skin's name.
  virtual CString SkinSelector();
  virtual bool IsEmptySkin();
  virtual CString ButtonStyleName();
  virtual std::vector<int> Styles();

  // The corner's "radiusx" when its shape is set and not "rectangle", else 0.
  // A radius that is missing or no JSON integer counts as 0, and is
  // reported: the corner stays square.
  int CornerRadius(int corner);
  // "border-top-@left@-radius" and its siblings for the corners 0 to 3.
  static CString CornerRadiusProperty(int corner);
  static const char* CornerName(int corner);

  void BuildBorderAndRadii();
  void BuildCornerRadius(int corner);
  void BuildMenuPadding();
  void BuildBricksMargin();
  void BuildPadding(int style);

 protected:
  // The row style's name as a key of the description.
  std::string StyleKey(int style);
  // Adds the text to the style builder's problems unless it is there already.
  void ReportProblem(const CString& text);

  StyleBuilderNew* m_owner;
  SkinBuildOptions m_options;
};

// The greyed look of a skin, written under its own skin name.
class DisabledSkinBuilderNew : public SkinBuilderNew {
 public:
  using SkinBuilderNew::SkinBuilderNew;

  COLORREF BackgroundColor(int style) override;
  COLORREF BorderColor() override;
  COLORREF TextColor(int style) override;
  // "disabled-" followed by the skin's name.
  CString SkinName() override;
};

}  // namespace styleBuilder
