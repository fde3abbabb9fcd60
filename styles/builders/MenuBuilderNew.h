// The vertical menus of the newer page layouts: one builder writes the rules
// of a menu for its tree layout and its simple layout at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/StyleElementBuilder.h"

class CssSheet;

namespace styleBuilder {

class StyleBuilderNew;

// Menu states: 0 plain, 1 hover, 2 active (the current page's entry),
// 3 expanded (an open dropdown). A level is true for top-level entries
// ("item") and false for dropdown entries ("subitem").
class MenuBuilderNew : public StyleElementBuilder {
 public:
  using StatePass = std::pair<int, bool>;  // (state, level)

  // name: "main" or "second"; keySuffix: "" or "2", appended to the level keys.
  MenuBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner,
                 const CString& name, const CString& keySuffix);
  ~MenuBuilderNew() override = default;

  void Build() override;

  virtual const std::vector<StatePass>& StatePasses() const;
  virtual CString LevelKey(bool level) const;
  // The empty text where a state has no selector in a layout.
  virtual CString StateSelector(bool level, int state, bool simple, const CString& suffix) const;
  virtual CString StateName(int state) const;
  virtual CString BackgroundCss(bool level, int state) const;
  virtual int BoxRadius() const;
  virtual int BoxBorderWidth() const;
  virtual int BoxInnerWidth() const;
  virtual bool HasBoxShadow() const;
  virtual COLORREF BoxColor() const;
  virtual int ItemInnerBorderWidth() const;
  virtual int ItemOuterBorderWidth() const;
  virtual COLORREF BorderColor() const;
  virtual void BuildBorders();
  virtual void BuildStateBackground(bool level, int state);
  virtual void BuildPadding(bool level);
  virtual void BuildTextColor(bool level, int state);
  virtual void BuildFont(bool level, int state);
  virtual void BuildBox();
  virtual COLORREF TextColor(bool level, int state) const;
  virtual COLORREF BackgroundColor(bool level, int state) const;
  virtual int GradientContrast(bool level, int state) const;
  // 0 north, 1 west, 2 other, 3 south, 4 east.
  virtual int GradientDirection(bool level, int state) const;
  virtual bool IsVerticalGradient(bool level, int state) const;
  virtual const nlohmann::json& FontNode(bool level, int state) const;
  virtual CString MenuName() const;
  virtual int HPadding(bool level) const;
  virtual int VPadding(bool level) const;
  virtual CString MenuSelector(bool tree, const CString& text) const;
  virtual bool IsShaped(bool level, int state) const;
  virtual int HighlightRadius(bool level, int state) const;
  virtual int HighlightBorderWidth(bool level, int state) const;
  virtual COLORREF HighlightBorderColor(bool level, int state) const;
  virtual void BuildHighlight(bool level, int state);
  virtual int MaxHighlightBorderWidth(bool level) const;
  virtual void AddInnerRule(bool level, int state, const CString& declarations);
  virtual void AddPlainRule(bool level, const CString& declarations, const CString& suffix);
  virtual void AddStateRule(bool level, int state, const CString& declarations, const CString& suffix);
  virtual void AddBoxRule(const CString& declarations, const CString& suffix);

  const CString& GetName() const { return m_strName; }
  const CString& GetKeySuffix() const { return m_strKeySuffix; }

 protected:
  // What the disabled variant puts in front of the one selector that does
  // not pass through MenuSelector (the simple menu's outer border).
  virtual CString OuterBorderPrefix() const { return CString(); }

  // Readers of "globals"/<menu>/<levelKey>/... ; every part after the level
  // may be left null from the end.
  CString ReadText(const CString& levelKey, const CString& defaultText, const char* p1, const char* p2 = nullptr,
                   const char* p3 = nullptr, const char* p4 = nullptr) const;
  int ReadInt(const CString& levelKey, int defaultValue, const char* p1, const char* p2 = nullptr,
              const char* p3 = nullptr, const char* p4 = nullptr) const;
  bool ReadBool(const CString& levelKey, bool defaultValue, const char* p1, const char* p2 = nullptr,
                const char* p3 = nullptr, const char* p4 = nullptr) const;
  const nlohmann::json& ReadNode(const CString& levelKey, const char* p1, const char* p2 = nullptr) const;
  // "item" or "subitem" with the key suffix, whatever the level reader says.
  CString ItemKey() const;
  CString SubitemKey() const;
  void AddSheetRule(const std::vector<CString>& selectors, const CString& declarations);

  StyleBuilderNew* m_pOwner;
  CString m_strName;
  CString m_strKeySuffix;
};

// Greyed colours, and every selector under ".disabled".
class DisabledMenuBuilderNew : public MenuBuilderNew {
 public:
  using MenuBuilderNew::MenuBuilderNew;

  COLORREF BoxColor() const override;
  COLORREF BorderColor() const override;
  COLORREF TextColor(bool level, int state) const override;
  COLORREF BackgroundColor(bool level, int state) const override;
  COLORREF HighlightBorderColor(bool level, int state) const override;
  CString MenuSelector(bool tree, const CString& text) const override;

 protected:
  CString OuterBorderPrefix() const override;
};

// Hover and expanded shown by the class "hover", so a preview page can show
// those states without a mouse.
class PreviewMenuBuilderNew : public MenuBuilderNew {
 public:
  using MenuBuilderNew::MenuBuilderNew;

  CString StateSelector(bool level, int state, bool simple, const CString& suffix) const override;
};

}  // namespace styleBuilder
