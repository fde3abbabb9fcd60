// The common boxes and the step navigation: the classic panel
// ("brenik-panel"), the newer list box ("bnk-list") with its separators,
// rounded corners and shadow, and the steps of multi-step pages.
#pragma once

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/StyleElementBuilder.h"

namespace styleBuilder {

class StyleBuilder;
class StyleBuilderNew;

// The readers both panels share, over "globals"/"common".
class PanelReaders {
 public:
  explicit PanelReaders(const nlohmann::json& node) : m_panelNode(node) {}

  COLORREF BackgroundColor() const;
  COLORREF TextColor() const;
  int BorderWidth() const;
  COLORREF BorderColor() const;
  int InnerBorderWidth() const;
  int Radius() const;
  bool HasShadow() const;

 private:
  const nlohmann::json& m_panelNode;
};

class PanelBuilder : public StyleElementBuilder, protected PanelReaders {
 public:
  PanelBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner,
               const CString& className);

  void Build() override;
  virtual const nlohmann::json& FontNode();
  virtual void BuildFont();

  void AddPanelRule(const CString& declarations);

 private:
  StyleBuilder* m_pOwner;
  CString m_selector;
};

class PanelBuilderNew : public StyleElementBuilder, protected PanelReaders {
 public:
  PanelBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner,
                  const CString& className);

  void Build() override;
  virtual const nlohmann::json& FontNode();
  virtual void BuildBorder();
  virtual void BuildFont();

  // The panel selector followed directly by the suffix.
  void AddPanelRule(const CString& declarations, const CString& suffix = CString());

 private:
  StyleBuilderNew* m_pOwner;
  CString m_selector;
};

// The step navigation (".bnk-stepnav > a"). States: 0 the active step, 1 an
// inactive one, 2 the step number.
class ProgressBuilder : public StyleElementBuilder {
 public:
  enum State : int { kActive = 0, kInactive = 1, kNumber = 2 };

  ProgressBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner);

  void Build() override;
  virtual COLORREF TextColor(int state);
  virtual CString StateName(int state);
  virtual COLORREF BackgroundColor(int state);

  bool IsNumberBackgroundEmpty();
  int StepGradientContrast(int state);
  bool StepIsVerticalGradient(int state);
  int StepGradientDirection(int state);

  void BuildStepBackground(int state);
  void BuildStepTextColor(int state);
  void BuildStepFont();

 private:
  void AddStepRule(const CssSelectors& selectors, const CString& declarations, bool scoped = false);

  StyleBuilderNew* m_pOwner;
};

}  // namespace styleBuilder
