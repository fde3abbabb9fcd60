// The bases of the rules that turn a page into its editor form and back, and
// the undo record a reversible rule leaves behind.
#pragma once

#include <memory>

#include "html/MapElement.h"

namespace HTMLParser {

class Rule;
class ReversibleRule;

// What a reversible rule needs to undo one change. The index writes the
// record's number into the tag's "ruleindex" attribute.
class RuleRollbackData {
 public:
  explicit RuleRollbackData(Tag* tag) : m_tag(tag) {}
  virtual ~RuleRollbackData() = default;

  ReversibleRule* GetRule() const { return m_rule; }
  void SetRule(ReversibleRule* rule) { m_rule = rule; }
  Tag* GetTag() const { return m_tag; }
  void ClearTag() { m_tag = nullptr; }

 private:
  ReversibleRule* m_rule = nullptr;
  Tag* m_tag;
};

struct ApplyResult {
  bool changed = false;
  std::unique_ptr<RuleRollbackData> record;
};

// A rule that reports a change leaves the position where processing goes on;
// one that reports none leaves it alone.
class Rule {
 public:
  virtual ~Rule() = default;
  virtual ApplyResult Apply(Position& position) = 0;
};

class ReversibleRule : public Rule {
 public:
  ApplyResult Apply(Position& position) override;
  virtual void Rollback(Position& position, RuleRollbackData* record) = 0;
  virtual std::unique_ptr<RuleRollbackData> ApplyToElement(Position& position) = 0;
};

class RTagRule : public ReversibleRule {
 public:
  std::unique_ptr<RuleRollbackData> ApplyToElement(Position& position) override;
  virtual std::unique_ptr<RuleRollbackData> ApplyToTag(Tag* tag, Position& position) = 0;
};

class RXtTagRule : public ReversibleRule {
 public:
  std::unique_ptr<RuleRollbackData> ApplyToElement(Position& position) override;
  virtual std::unique_ptr<RuleRollbackData> ApplyToXtTag(XtTag* tag, Position& position) = 0;
};

class IrreversibleRule : public Rule {
 public:
  ApplyResult Apply(Position& position) override;
  virtual bool ApplyToElement(Position& position) = 0;
};

class ITagRule : public IrreversibleRule {
 public:
  bool ApplyToElement(Position& position) override;
  virtual bool ApplyToTag(Tag* tag, Position& position) = 0;
};

class ITextRule : public IrreversibleRule {
 public:
  bool ApplyToElement(Position& position) override;
  virtual bool ApplyToText(PlainText* text, Position& position) = 0;
};

class IXtTagRule : public IrreversibleRule {
 public:
  bool ApplyToElement(Position& position) override;
  virtual bool ApplyToXtTag(XtTag* tag, Position& position) = 0;
};

}  // namespace HTMLParser
