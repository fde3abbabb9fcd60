// CssSheet: style sheets assembled rule by rule in memory and printed once,
// for both text directions, by the style builders and the page layouts.
#pragma once

#include <vector>

#include "platform/CString.h"

class CStringBuffer;

// One selector of a rule and how the sheet's scope goes in front of it.
struct CssSelector {
  enum Kind : int {
    Descendant = 0,  // scope, a blank, then the text
    Attached = 1,    // scope immediately followed by the text
    Unscoped = 2,    // the text alone
  };

  CssSelector(const CString& selectorText, int selectorKind = Descendant) : kind(selectorKind), text(selectorText) {}
  CssSelector(const char16_t* selectorText, int selectorKind = Descendant)
      : kind(selectorKind), text(selectorText) {}

  // text becomes prefix + " " + text (withBlank) or prefix + text; the kind stays.
  void Prepend(const CString& prefix, bool withBlank);

  bool operator<(const CssSelector& other) const;
  bool operator==(const CssSelector& other) const { return kind == other.kind && text == other.text; }

  int kind;
  CString text;
};

using CssSelectors = std::vector<CssSelector>;

// One rule. The properties are printed verbatim; a scoped rule is printed
// again under each wrapper of its sheet.
struct CssRule {
  enum Direction : int {
    BothDirections = 0,
    LeftToRight = 1,
    RightToLeft = 2,
  };

  CssRule(CssSelectors ruleSelectors, const CString& ruleProperties, bool ruleScoped, int ruleDirection);
  CssRule(const CssSelector& selector, const CString& ruleProperties, bool ruleScoped, int ruleDirection);
  CssRule(const CString& ruleMedia, CssSelectors ruleSelectors, const CString& ruleProperties, bool ruleScoped,
          int ruleDirection);
  CssRule(const CString& ruleMedia, const CssSelector& selector, const CString& ruleProperties, bool ruleScoped,
          int ruleDirection);

  CString media;  // the condition of an "@media (" block; empty for none
  CssSelectors selectors;
  CString properties;
  bool scoped = false;
  int direction = BothDirections;
};

class CssSheet {
 public:
  // count wrappers: the wrapper text once, twice, ... count times in a row.
  CssSheet(int count, const CString& scope, const CString& wrapper);

  // Appends the rule. Properties holding "@left@" or "@right@" with direction
  // 0 become two rules, one per direction, with the sides filled in; any
  // other rule has its sides filled in for its own direction.
  void AddRule(const CssSelectors& selectors, const CString& properties, bool scoped, int direction = 0);
  void AddRule(const CssSelector& selector, const CString& properties, bool scoped, int direction = 0);
  void AddScopedRule(const CssSelectors& selectors, const CString& properties, int direction = 0);
  void AddScopedRule(const CssSelector& selector, const CString& properties, int direction = 0);
  // Each selector gets prefix and a blank in front.
  void AddPrefixedRule(const CssSelectors& selectors, const CString& properties, const CString& prefix, bool scoped,
                       int direction = 0);
  void AddPrefixedScopedRule(const CssSelectors& selectors, const CString& properties, const CString& prefix,
                             int direction = 0);
  // Appends copies of prepared rules, each selector with prefix in front (no
  // blank); nothing else of them changes, placeholders included.
  void AddRules(const std::vector<CssRule>& rules, const CString& prefix);

  static bool HasDirectionPlaceholders(const CString& text);
  static CString ReplaceDirectionPlaceholders(const CString& text, bool rightToLeft);

  bool IsEmpty() const { return m_rules.empty(); }
  void Clear() { m_rules.clear(); }

  // Empties buffer and prints the rules of direction (0 counts as 1): rule
  // by rule, or with the rules of equal selectors joined when merge is set.
  void WriteTo(CStringBuffer& buffer, int direction, bool merge) const;

  const CString& GetScope() const { return m_scope; }
  const std::vector<CString>& GetWrappers() const { return m_wrappers; }
  const std::vector<CssRule>& GetRules() const { return m_rules; }

  // The selectors, ",\n" between them, each after prefix unless unscoped.
  static void WriteSelectors(CStringBuffer& buffer, const CssSelectors& selectors, const CString& prefix);

 private:
  void WriteRule(CStringBuffer& buffer, const CssRule& rule) const;
  void WriteMergedRule(CStringBuffer& buffer, const std::vector<const CssRule*>& group) const;

  CString m_scope;
  std::vector<CString> m_wrappers;
  std::vector<CssRule> m_rules;
};
