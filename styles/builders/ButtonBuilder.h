// The classic button styles ("button1", "button2", "button3" under
// "globals"): the rules for the frame span with its link and side elements,
// with a sprite of the four states when the button is rounded or shaded.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/images/ImageJob.h"

namespace styleBuilder {

class StyleBuilder;

// Button states; a code outside 1..4 reads the "disabled" keys and has no
// selector suffix.
enum ButtonState : int {
  kButtonNormal = 1,
  kButtonHovered = 2,
  kButtonPressed = 3,
  kButtonDisabled = 4,
};

// The key of a state in the description ("button", "hovered", ...).
const char* ButtonStateKey(int state);
CString ButtonStateName(int state);

class ButtonBuilder {
 public:
  // Reads nothing yet: the rules are built on the first request, which may
  // come from a skin on a worker thread (the caller then holds the owner's
  // lock).
  ButtonBuilder(const nlohmann::json& node, StyleBuilder* owner, const CString& name);
  virtual ~ButtonBuilder() = default;
  ButtonBuilder(const ButtonBuilder&) = delete;
  ButtonBuilder& operator=(const ButtonBuilder&) = delete;

  virtual void Build() {}
  virtual void BuildLayout();
  virtual void BuildTextColor(int state);
  virtual void BuildFont();
  virtual COLORREF BackgroundColor(int state) const;
  virtual COLORREF TextColor(int state) const;
  // Names the sprite folder ("btn" + name) and its address.
  virtual CString ButtonName() const;
  virtual COLORREF BorderColor(int state) const;
  virtual CssSelector Selector(const CString& inner, int state) const;

  // Layout, the four text colours, the font; appends to the lists.
  void BuildAll();
  // Both lists, built together on the first call of either.
  const std::vector<CssRule>& Rules();
  const std::vector<CssRule>& IeRules();

  int BorderWidth() const;
  int Radius() const;
  bool IsShapeless() const;
  bool HasGradient() const;
  // 0 north, 1 west, 2 any other text, 3 south, 4 east.
  int GradientDirection() const;
  bool IsVerticalGradient() const;
  ImageBorder Border(int state) const;
  // Font size plus twice the vertical padding.
  int Height() const;
  ImageGradient GradientSpec() const;
  int HorizontalPadding() const;

  const CString& GetName() const { return m_name; }
  const nlohmann::json& GetNode() const { return m_node; }
  StyleBuilder* GetStyleBuilder() const { return m_owner; }

  // ".hover", ".press", ".disabled"; empty for the normal state and codes
  // outside 1..4.
  static CString StateSuffix(int state);

 protected:
  // The frame selector of the class, the state suffix, then " > " inner.
  CssSelector FrameSelector(const CString& frame, const CString& inner, int state) const;
  void AddRule(const CssSelectors& selectors, const CString& properties);
  void AddIeRule(const CssSelectors& selectors, const CString& properties);
  // Draws the four states into one column sprite and writes the rules that
  // slide it.
  void BuildSprite(int height);

  std::vector<CssRule> m_rules;
  std::vector<CssRule> m_ieRules;

 private:
  CString m_name;
  const nlohmann::json& m_node;
  StyleBuilder* m_owner;
};

// The same rules in greyed colours, drawn into its own folder
// ("btndisabled" + name).
class DisabledButtonBuilder : public ButtonBuilder {
 public:
  DisabledButtonBuilder(const nlohmann::json& node, StyleBuilder* owner, const CString& name)
      : ButtonBuilder(node, owner, name) {}

  COLORREF BackgroundColor(int state) const override;
  COLORREF TextColor(int state) const override;
  CString ButtonName() const override;
  COLORREF BorderColor(int state) const override;
};

// The main button ("button3"): its own frame selector, no name, and its rules
// go straight into the style builder's sheets.
class MainButtonBuilder : public ButtonBuilder {
 public:
  MainButtonBuilder(const nlohmann::json& node, StyleBuilder* owner) : ButtonBuilder(node, owner, CString()) {}

  CssSelector Selector(const CString& inner, int state) const override;
  // Builds (every call) and adds both lists as they stand, with no prefix.
  virtual void AddToSheets(CssSheet* sheet, CssSheet* ieSheet);
};

}  // namespace styleBuilder
