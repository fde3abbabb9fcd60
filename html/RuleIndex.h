// The rules of both directions in their order of registration, the undo
// records of the changes made towards the editor, and their undoing.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "html/Rules.h"
#include "platform/CString.h"

namespace HTMLParser {

class Map;

class RuleIndex {
 public:
  RuleIndex();
  RuleIndex(const RuleIndex&) = delete;
  RuleIndex& operator=(const RuleIndex&) = delete;
  ~RuleIndex();

  // Registration order is application order; a nonzero id also files the rule
  // under that id (a later rule of the same id replaces the entry).
  void AddRule(int direction, int elementKind, std::unique_ptr<Rule> rule, int id = 0);
  // Direction 0 runs towards the editor and records the changes; direction 1
  // runs back and then undoes every recorded change, newest first.
  void Apply(int direction, Map& map);
  // Numbers and keeps a record made outside Apply.
  void RecordRollback(std::unique_ptr<RuleRollbackData> record);
  Rule* GetRuleById(int id) const;
  void Clear();
  // Writes a record number into the tag's "ruleindex" attribute.
  void StoreRollback(Tag* tag, int number);
  // Undoes the tag's newest recorded change if that rule made it.
  bool Rollback(Rule* rule, Position& position);

  const CString& GetAttributeName() const { return m_attributeName; }
  int GetRollbackCount() const { return static_cast<int>(m_records.size()); }

  // The record numbers a "ruleindex" value holds, oldest first, each with the
  // index just after it in the value.
  struct Number {
    int value;
    int end;
  };
  static std::vector<Number> ReadNumbers(const CString& value);

 private:
  void RunRules(int direction, Map& map);
  void UndoRecorded(Map& map);
  // The last number of the tag's attribute, -1 when it has none.
  int LastNumber(const Tag* tag) const;
  void DropLastNumber(Tag* tag);

  CString m_attributeName;
  std::map<int, std::vector<Rule*>> m_rulesByKind[2];
  std::vector<std::pair<Rule*, int>> m_registration[2];
  std::vector<std::unique_ptr<RuleRollbackData>> m_records;
  std::map<int, Rule*> m_rulesById;
  std::vector<std::unique_ptr<Rule>> m_owned;
};

}  // namespace HTMLParser
