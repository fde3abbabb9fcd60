// Running the rules of a direction over a map and undoing recorded changes.
#include "html/RuleIndex.h"

#include <string_view>
#include <unordered_map>

#include "foundation/text/IntegerText.h"
#include "html/Map.h"

namespace HTMLParser {
namespace {

// A rule that keeps reporting a change without moving on is stepped past after
// this many tries, so that a faulty rule cannot hang the editor.
constexpr int kMaxChangesInPlace = 256;

// Keeps the record-number lookup free of deleted tags while rollbacks edit the map.
class TagLookup : public utils::SimpleListObserver<MapElement> {
 public:
  explicit TagLookup(size_t records) : m_byNumber(records, nullptr) {}

  void Build(Map& map, const CString& attributeName) {
    std::fill(m_byNumber.begin(), m_byNumber.end(), nullptr);
    m_numbersOf.clear();
    for (Position p = map.Begin(); !p.IsEnd(); p = p.Next()) {
      Tag* tag = p->AsTag();
      if (!tag) continue;
      Attribute* attr = tag->FindAttribute(attributeName);
      if (!attr) continue;
      for (const RuleIndex::Number& n : RuleIndex::ReadNumbers(attr->GetValue())) {
        if (n.value < 0 || static_cast<size_t>(n.value) >= m_byNumber.size()) continue;
        m_byNumber[static_cast<size_t>(n.value)] = tag;
        m_numbersOf[tag].push_back(n.value);
      }
    }
  }

  Tag* Find(int number) const { return m_byNumber[static_cast<size_t>(number)]; }

  void OnItemErased(MapElement* item) override {
    auto it = m_numbersOf.find(item);
    if (it == m_numbersOf.end()) return;
    for (int n : it->second) {
      if (m_byNumber[static_cast<size_t>(n)] == item) m_byNumber[static_cast<size_t>(n)] = nullptr;
    }
    m_numbersOf.erase(it);
  }

 private:
  std::vector<Tag*> m_byNumber;
  std::unordered_map<const MapElement*, std::vector<int>> m_numbersOf;
};

class ObserverScope {
 public:
  ObserverScope(Map& map, utils::SimpleListObserver<MapElement>* observer) : m_map(map) { map.SetEraseObserver(observer); }
  ~ObserverScope() { m_map.SetEraseObserver(nullptr); }
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;

 private:
  Map& m_map;
};

}  // namespace

RuleIndex::RuleIndex() : m_attributeName(u"ruleindex") {}

RuleIndex::~RuleIndex() { Clear(); }

void RuleIndex::AddRule(int direction, int elementKind, std::unique_ptr<Rule> rule, int id) {
  if (!rule || direction < 0 || direction > 1) return;
  Rule* r = rule.get();
  m_owned.push_back(std::move(rule));
  m_rulesByKind[direction][elementKind].push_back(r);
  m_registration[direction].emplace_back(r, elementKind);
  if (id != 0) m_rulesById[id] = r;
}

Rule* RuleIndex::GetRuleById(int id) const {
  if (id == 0) return nullptr;
  auto it = m_rulesById.find(id);
  return it == m_rulesById.end() ? nullptr : it->second;
}

void RuleIndex::Clear() {
  m_records.clear();
  for (int d = 0; d < 2; ++d) {
    m_rulesByKind[d].clear();
    m_registration[d].clear();
  }
  m_rulesById.clear();
  m_owned.clear();
}

void RuleIndex::RecordRollback(std::unique_ptr<RuleRollbackData> record) {
  if (!record) return;
  int number = static_cast<int>(m_records.size());
  if (Tag* tag = record->GetTag()) StoreRollback(tag, number);
  record->ClearTag();
  m_records.push_back(std::move(record));
}

void RuleIndex::StoreRollback(Tag* tag, int number) {
  if (!tag) return;
  Attribute* attr = tag->FindAttribute(m_attributeName);
  CString text = FormatString(u"%d", number);
  if (!attr) {
    tag->AddAttribute(m_attributeName, text, u'"');
  } else if (attr->GetValueLength() == 0) {
    attr->SetValue(text);
  } else {
    CString more = u" " + text;
    attr->AppendValue(more.GetString(), more.GetLength());
  }
}

std::vector<RuleIndex::Number> RuleIndex::ReadNumbers(const CString& value) {
  // Empty runs between blanks name no record: a stray blank must not send
  // record 0 to this tag.
  // Reading stops at the first unit that is neither a digit nor a blank, and
  // the run of digits it interrupts is not taken.
  std::vector<Number> numbers;
  const std::u16string_view text = value.view();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u' ') {
      ++i;
      continue;
    }
    size_t end = text.find_first_not_of(u"0123456789", i);
    if (end == std::u16string_view::npos) end = text.size();
    if (end == i || (end < text.size() && text[end] != u' ')) break;
    numbers.push_back({ReadLeadingInt(text.substr(i, end - i)), static_cast<int>(end)});
    i = end;
  }
  return numbers;
}

int RuleIndex::LastNumber(const Tag* tag) const {
  Attribute* attr = tag->FindAttribute(m_attributeName);
  if (!attr) return -1;
  std::vector<Number> numbers = ReadNumbers(attr->GetValue());
  return numbers.empty() ? -1 : numbers.back().value;
}

void RuleIndex::DropLastNumber(Tag* tag) {
  Attribute* attr = tag->FindAttribute(m_attributeName);
  if (!attr) return;
  std::vector<Number> numbers = ReadNumbers(attr->GetValue());
  if (numbers.size() <= 1) {
    tag->RemoveAttribute(m_attributeName);
  } else {
    attr->TruncateValue(numbers[numbers.size() - 2].end);
  }
}

bool RuleIndex::Rollback(Rule* rule, Position& position) {
  MapElement* e = position.Get();
  Tag* tag = e ? e->AsTag() : nullptr;
  if (!tag) return false;
  int number = LastNumber(tag);
  if (number < 0 || number >= static_cast<int>(m_records.size())) return false;
  RuleRollbackData* record = m_records[static_cast<size_t>(number)].get();
  if (!record->GetRule() || record->GetRule() != rule) return false;
  DropLastNumber(tag);
  record->GetRule()->Rollback(position, record);
  return true;
}

void RuleIndex::Apply(int direction, Map& map) {
  if (direction < 0 || direction > 1) return;
  RunRules(direction, map);
  if (direction == 1) UndoRecorded(map);
}

void RuleIndex::RunRules(int direction, Map& map) {
  for (const auto& [rule, kind] : m_registration[direction]) {
    Position pos = map.Begin();
    MapElement* inPlace = nullptr;
    int changesInPlace = 0;
    while (!pos.IsEnd()) {
      if (pos->GetKind() != kind) {
        pos = pos.Next();
        continue;
      }
      MapElement* before = pos.Get();
      ApplyResult result = rule->Apply(pos);
      if (!result.changed) {
        pos = pos.Next();
        continue;
      }
      if (result.record) {
        if (direction == 0) {
          RecordRollback(std::move(result.record));
        } else {
          result.record.reset();
        }
      }
      if (pos.Get() == before && before != nullptr) {
        changesInPlace = (inPlace == before) ? changesInPlace + 1 : 1;
        inPlace = before;
        if (changesInPlace >= kMaxChangesInPlace) {
          pos = pos.Next();
          changesInPlace = 0;
          inPlace = nullptr;
        }
      } else {
        changesInPlace = 0;
        inPlace = nullptr;
      }
    }
  }
}

void RuleIndex::UndoRecorded(Map& map) {
  if (m_records.empty()) return;
  // Newest record first: a tag changed by several rules gets its changes
  // undone in the reverse order in which they were made, whichever rule was
  // registered first, so no older change and no "ruleindex" is left behind.
  TagLookup lookup(m_records.size());
  ObserverScope scope(map, &lookup);
  lookup.Build(map, m_attributeName);
  bool changedSinceBuild = false;
  for (int n = static_cast<int>(m_records.size()) - 1; n >= 0; --n) {
    Tag* tag = lookup.Find(n);
    if ((!tag || LastNumber(tag) != n) && changedSinceBuild) {
      lookup.Build(map, m_attributeName);
      changedSinceBuild = false;
      tag = lookup.Find(n);
    }
    if (!tag || LastNumber(tag) != n) continue;
    RuleRollbackData* record = m_records[static_cast<size_t>(n)].get();
    if (!record->GetRule()) continue;
    DropLastNumber(tag);
    Position pos = tag->GetPosition();
    record->GetRule()->Rollback(pos, record);
    changedSinceBuild = true;
  }
}

}  // namespace HTMLParser
