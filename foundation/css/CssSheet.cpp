// Rules kept in the order added and printed per text direction, either one
// block per rule or with the rules of equal selectors joined.
#include "foundation/css/CssSheet.h"

#include <algorithm>
#include <map>
#include <utility>

#include "foundation/text/StringBuffer.h"

namespace {

void AppendText(CStringBuffer& buffer, const CString& text) { buffer.AppendString(text); }

void AppendText(CStringBuffer& buffer, const char16_t* text) { buffer.Append(text, -1); }

bool TakesPart(const CssRule& rule, int direction) {
  return rule.direction == CssRule::BothDirections || rule.direction == direction;
}

struct SelectorsLess {
  bool operator()(const CssSelectors& a, const CssSelectors& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  }
};

// Rules of equal selector lists, the groups in the order of their first rule.
class RuleGroups {
 public:
  void Add(const CssRule& rule) {
    auto [it, added] = m_index.try_emplace(rule.selectors, m_groups.size());
    if (added) m_groups.emplace_back();
    m_groups[it->second].push_back(&rule);
  }
  const std::vector<std::vector<const CssRule*>>& Groups() const { return m_groups; }

 private:
  std::map<CssSelectors, size_t, SelectorsLess> m_index;
  std::vector<std::vector<const CssRule*>> m_groups;
};

}  // namespace

void CssSelector::Prepend(const CString& prefix, bool withBlank) {
  CString joined = prefix;
  if (withBlank) joined += u' ';
  joined += text;
  text = std::move(joined);
}

bool CssSelector::operator<(const CssSelector& other) const {
  if (kind != other.kind) return kind < other.kind;
  return text.str() < other.text.str();
}

CssRule::CssRule(CssSelectors ruleSelectors, const CString& ruleProperties, bool ruleScoped, int ruleDirection)
    : selectors(std::move(ruleSelectors)), properties(ruleProperties), scoped(ruleScoped), direction(ruleDirection) {}

CssRule::CssRule(const CssSelector& selector, const CString& ruleProperties, bool ruleScoped, int ruleDirection)
    : CssRule(CssSelectors{selector}, ruleProperties, ruleScoped, ruleDirection) {}

CssRule::CssRule(const CString& ruleMedia, CssSelectors ruleSelectors, const CString& ruleProperties, bool ruleScoped,
                 int ruleDirection)
    : media(ruleMedia),
      selectors(std::move(ruleSelectors)),
      properties(ruleProperties),
      scoped(ruleScoped),
      direction(ruleDirection) {}

CssRule::CssRule(const CString& ruleMedia, const CssSelector& selector, const CString& ruleProperties, bool ruleScoped,
                 int ruleDirection)
    : CssRule(ruleMedia, CssSelectors{selector}, ruleProperties, ruleScoped, ruleDirection) {}

CssSheet::CssSheet(int count, const CString& scope, const CString& wrapper) : m_scope(scope) {
  CString repeated;
  for (int i = 0; i < count; ++i) {
    repeated += wrapper;
    m_wrappers.push_back(repeated);
  }
}

void CssSheet::AddRule(const CssSelectors& selectors, const CString& properties, bool scoped, int direction) {
  if (direction == CssRule::BothDirections && HasDirectionPlaceholders(properties)) {
    m_rules.emplace_back(selectors, ReplaceDirectionPlaceholders(properties, false), scoped, CssRule::LeftToRight);
    m_rules.emplace_back(selectors, ReplaceDirectionPlaceholders(properties, true), scoped, CssRule::RightToLeft);
    return;
  }
  m_rules.emplace_back(selectors, ReplaceDirectionPlaceholders(properties, direction == CssRule::RightToLeft), scoped,
                       direction);
}

void CssSheet::AddRule(const CssSelector& selector, const CString& properties, bool scoped, int direction) {
  AddRule(CssSelectors{selector}, properties, scoped, direction);
}

void CssSheet::AddScopedRule(const CssSelectors& selectors, const CString& properties, int direction) {
  AddRule(selectors, properties, true, direction);
}

void CssSheet::AddScopedRule(const CssSelector& selector, const CString& properties, int direction) {
  AddRule(CssSelectors{selector}, properties, true, direction);
}

void CssSheet::AddPrefixedRule(const CssSelectors& selectors, const CString& properties, const CString& prefix,
                               bool scoped, int direction) {
  CssSelectors prefixed = selectors;
  for (CssSelector& selector : prefixed) selector.Prepend(prefix, true);
  AddRule(prefixed, properties, scoped, direction);
}

void CssSheet::AddPrefixedScopedRule(const CssSelectors& selectors, const CString& properties, const CString& prefix,
                                     int direction) {
  AddPrefixedRule(selectors, properties, prefix, true, direction);
}

void CssSheet::AddRules(const std::vector<CssRule>& rules, const CString& prefix) {
  m_rules.reserve(m_rules.size() + rules.size());
  for (const CssRule& rule : rules) {
    CssRule copy = rule;
    for (CssSelector& selector : copy.selectors) selector.Prepend(prefix, false);
    m_rules.push_back(std::move(copy));
  }
}

bool CssSheet::HasDirectionPlaceholders(const CString& text) {
  return text.Find(u"@left@") >= 0 || text.Find(u"@right@") >= 0;
}

CString CssSheet::ReplaceDirectionPlaceholders(const CString& text, bool rightToLeft) {
  // The filled-in words hold no "@", so the second pass cannot see the first's output.
  CString result = text;
  result.Replace(u"@left@", rightToLeft ? u"right" : u"left");
  result.Replace(u"@right@", rightToLeft ? u"left" : u"right");
  return result;
}

void CssSheet::WriteSelectors(CStringBuffer& buffer, const CssSelectors& selectors, const CString& prefix) {
  bool first = true;
  for (const CssSelector& selector : selectors) {
    if (!first) AppendText(buffer, u",\n");
    first = false;
    if (!prefix.IsEmpty() && selector.kind != CssSelector::Unscoped) {
      AppendText(buffer, prefix);
      if (selector.kind == CssSelector::Descendant) buffer.AppendChar(u' ');
    }
    AppendText(buffer, selector.text);
  }
}

void CssSheet::WriteRule(CStringBuffer& buffer, const CssRule& rule) const {
  if (!rule.media.IsEmpty()) {
    AppendText(buffer, u"@media (");
    AppendText(buffer, rule.media);
    AppendText(buffer, u") {\n");
  }
  WriteSelectors(buffer, rule.selectors, m_scope);
  if (rule.scoped) {
    for (const CString& wrapper : m_wrappers) {
      AppendText(buffer, u",\n");
      CString prefix = m_scope;
      prefix += u' ';
      prefix += wrapper;
      WriteSelectors(buffer, rule.selectors, prefix);
    }
  }
  AppendText(buffer, u"\n{\n");
  AppendText(buffer, rule.properties);
  AppendText(buffer, u"\n}\n");
  if (!rule.media.IsEmpty()) AppendText(buffer, u"\n}\n");
}

void CssSheet::WriteMergedRule(CStringBuffer& buffer, const std::vector<const CssRule*>& group) const {
  const CssRule& first = *group.front();
  WriteSelectors(buffer, first.selectors, m_scope);
  if (first.scoped) {
    for (const CString& wrapper : m_wrappers) {
      AppendText(buffer, u",\n");
      // Merged printing puts the wrapper before the scope, the opposite of
      // rule-by-rule printing: the newer styles scope the page from outside.
      CString prefix = wrapper;
      prefix += u' ';
      prefix += m_scope;
      WriteSelectors(buffer, first.selectors, prefix);
    }
  }
  AppendText(buffer, u"\n{\n");
  for (const CssRule* rule : group) {
    AppendText(buffer, rule->properties);
    const CString& text = rule->properties;
    if (!text.IsEmpty() && text.GetAt(text.GetLength() - 1) != u';') AppendText(buffer, u";\n");
  }
  AppendText(buffer, u"\n}\n");
}

void CssSheet::WriteTo(CStringBuffer& buffer, int direction, bool merge) const {
  buffer.Empty();
  if (direction == CssRule::BothDirections) direction = CssRule::LeftToRight;

  if (!merge) {
    for (const CssRule& rule : m_rules) {
      if (TakesPart(rule, direction)) WriteRule(buffer, rule);
    }
    return;
  }

  RuleGroups plain;
  std::map<std::u16string, RuleGroups> byMedia;  // ordinal order of the media texts
  for (const CssRule& rule : m_rules) {
    if (!TakesPart(rule, direction)) continue;
    if (rule.media.IsEmpty()) {
      plain.Add(rule);
    } else {
      byMedia[rule.media.str()].Add(rule);
    }
  }
  for (const auto& group : plain.Groups()) WriteMergedRule(buffer, group);
  for (const auto& [media, groups] : byMedia) {
    AppendText(buffer, u"@media (");
    buffer.Append(media.data(), static_cast<int>(media.size()));
    AppendText(buffer, u") {\n");
    for (const auto& group : groups.Groups()) WriteMergedRule(buffer, group);
    AppendText(buffer, u"\n}\n");
  }
}
