// The button styles of the newer layouts: one class, ".bnk-button", drawn
// entirely with CSS (borders, radius, gradients) and pseudo-classes for the
// states. The style builder prefixes and scopes the rules when it adds them.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace styleBuilder {

class StyleBuilderNew;

class ButtonBuilderNew {
 public:
  // Reads nothing yet: the rules are built on the first request.
  ButtonBuilderNew(const nlohmann::json& node, StyleBuilderNew* owner);
  virtual ~ButtonBuilderNew() = default;
  ButtonBuilderNew(const ButtonBuilderNew&) = delete;
  ButtonBuilderNew& operator=(const ButtonBuilderNew&) = delete;

  virtual void Build() {}
  virtual void BuildBackground(int state);
  virtual void BuildLayout();
  virtual void BuildBorderColor(int state);
  virtual void BuildTextColor(int state);
  virtual void BuildFont();
  virtual COLORREF BackgroundColor(int state) const;
  virtual COLORREF TextColor(int state) const;
  virtual COLORREF BorderColor(int state) const;
  // Appends ".bnk-button" + state suffix + inner, attached to the scope.
  virtual void Selector(CssSelectors& list, int state, const CString& inner) const;

  void BuildAll();
  // Built on the first call, the same list afterwards.
  const std::vector<CssRule>& Rules();

  int BorderWidth() const;
  bool IsShapeless() const;
  // 0 north, 1 west, 2 any other text, 3 south, 4 east.
  int GradientDirection() const;
  bool IsVerticalGradient() const;
  // Font size plus twice the vertical padding.
  int Height() const;

  // ".bnk-button" (normal and unknown codes), ":hover", ":active", ".disabled".
  static CString StateSuffix(int state);

 protected:
  void AddButtonRule(const CString& properties, int state, const CString& inner);

  std::vector<CssRule> m_rules;

 private:
  const nlohmann::json& m_node;
  StyleBuilderNew* m_owner;
};

// Greyed colours, same selectors; the style builder gives it its own prefixes.
class DisabledButtonBuilderNew : public ButtonBuilderNew {
 public:
  DisabledButtonBuilderNew(const nlohmann::json& node, StyleBuilderNew* owner) : ButtonBuilderNew(node, owner) {}

  COLORREF BackgroundColor(int state) const override;
  COLORREF TextColor(int state) const override;
  COLORREF BorderColor(int state) const override;
};

}  // namespace styleBuilder
