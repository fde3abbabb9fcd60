// The message box of the generated pages (confirmations and errors), in the
// classic and the newer layouts.
#pragma once

#include <nlohmann/json.hpp>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "styles/builders/StyleElementBuilder.h"

namespace styleBuilder {

class StyleBuilder;
class StyleBuilderNew;

// What both builders read of the messages node.
struct MessageColors {
  COLORREF background;
  int borderWidth;
  COLORREF border;
  COLORREF text;
  COLORREF error;

  static MessageColors Read(const nlohmann::json& node);
  // "border: solid #...;" for a visible border, "border:none;" otherwise.
  CString BorderCss() const;
};

class MessagesBuilder : public StyleElementBuilder {
 public:
  // className: the box's class ("brenik-message"), used as ".className".
  MessagesBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner,
                  const CString& className);

  void Build() override;
  virtual const nlohmann::json& TextFontNode() const;
  virtual const nlohmann::json& ErrorFontNode() const;
  virtual void BuildFonts();

 private:
  void AddMessageRule(const CString& selector, const CString& properties);

  StyleBuilder* m_owner;
  CString m_boxSelector;
};

class MessagesBuilderNew : public StyleElementBuilder {
 public:
  MessagesBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner);

  void Build() override;
  virtual const nlohmann::json& TextFontNode() const;
  virtual const nlohmann::json& ErrorFontNode() const;

 private:
  void AddMessageRule(const CString& selector, const CString& properties);

  StyleBuilderNew* m_owner;
};

}  // namespace styleBuilder
