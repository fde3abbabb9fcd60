#include "html/RuleIndex.h"

#include <gtest/gtest.h>

#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::U8;

// Turns "{$name}" into an editor preview "<span class="preview">name</span>"
// and back: the kind of rule that replaces one element by several.
class PreviewVariables : public RXtTagRule {
 public:
  class RData : public RuleRollbackData {
   public:
    RData(Tag* tag, CString original) : RuleRollbackData(tag), original(std::move(original)) {}
    CString original;
  };

  std::unique_ptr<RuleRollbackData> ApplyToXtTag(XtTag* tag, Position& position) override {
    if (tag->GetXtKind() != XtVariable) return nullptr;
    CString name = tag->GetNameText();
    CString original = tag->GetText();
    Map* map = m_map;
    Position at = map->EraseElement(position);
    Position open = map->InsertElement(at, CreateDynamicTag(u"<span class=\"preview\">"));
    map->InsertElement(at, CreateDynamicPlainText(name));
    Position close = map->InsertElement(at, CreateDynamicTag(u"</span>"));
    open->AsTag()->SetClosingPartner(close);
    position = at;
    return std::make_unique<RData>(open->AsTag(), original);
  }

  void Rollback(Position& position, RuleRollbackData* record) override {
    Tag* open = position->AsTag();
    Position after = open->GetEndPosition();
    Position end = open->GetPartnerPosition().Next();
    Position at = m_map->EraseRange(position, end);
    position = m_map->InsertElement(at, CreateDynamicXtTag(static_cast<RData*>(record)->original));
    (void)after;
  }

  Map* m_map = nullptr;
};

// Gives every preview SPAN a style for the editor and takes it away again.
class ColourPreviews : public RTagRule {
 public:
  std::unique_ptr<RuleRollbackData> ApplyToTag(Tag* tag, Position& position) override {
    if (tag->GetName() != u"SPAN" || !tag->HasClass(u"preview") || tag->FindAttribute(u"style")) return nullptr;
    tag->SetAttribute(u"style", u"color:red");
    position = position.Next();
    return std::make_unique<RuleRollbackData>(tag);
  }
  void Rollback(Position& position, RuleRollbackData*) override { position->AsTag()->RemoveAttribute(u"style"); }
};

class CountCalls : public IrreversibleRule {
 public:
  explicit CountCalls(std::vector<int>* kinds) : m_kinds(kinds) {}
  bool ApplyToElement(Position& position) override {
    m_kinds->push_back(position->GetKind());
    return false;
  }
  std::vector<int>* m_kinds;
};

// Reports a change on every tag and never moves: a faulty rule.
class NeverMoves : public ITagRule {
 public:
  bool ApplyToTag(Tag*, Position&) override {
    ++calls;
    return true;
  }
  int calls = 0;
};

struct Registered {
  PreviewVariables* preview;
  ColourPreviews* colour;
};

Registered Register(RuleIndex& index, Map* map) {
  auto preview = std::make_unique<PreviewVariables>();
  preview->m_map = map;
  auto colour = std::make_unique<ColourPreviews>();
  Registered r{preview.get(), colour.get()};
  index.AddRule(0, KindXtTag, std::move(preview), 7);
  index.AddRule(0, KindTag, std::move(colour));
  return r;
}

TEST(RuleIndexTest, RecordsChangesAndUndoesThemNewestFirst) {
  const CString stored(u"<p>{$name} and {$city}</p>");
  RuleIndex index;
  Map editor(stored);
  Registered rules = Register(index, &editor);
  index.Apply(0, editor);
  CString editorForm = editor.GetText();
  EXPECT_EQ(U8(editorForm),
            "<p><SPAN class=\"preview\" ruleindex=\"0 2\" style=\"color:red\">name</span> and "
            "<SPAN class=\"preview\" ruleindex=\"1 3\" style=\"color:red\">city</span></p>");
  EXPECT_EQ(index.GetRollbackCount(), 4);

  // The page comes back from the editor as text and is parsed anew.
  Map back(editorForm);
  rules.preview->m_map = &back;
  index.Apply(1, back);
  EXPECT_EQ(U8(back.GetText()), U8(stored));
  EXPECT_EQ(back.GetText().Find(u"ruleindex"), -1);

  // The records stay: a second save of the same editor page works the same.
  Map again(editorForm);
  rules.preview->m_map = &again;
  index.Apply(1, again);
  EXPECT_EQ(U8(again.GetText()), U8(stored));
}

TEST(RuleIndexTest, TwoRulesOnOneTagNumberItsRecordsInOrder) {
  RuleIndex index;
  Map map{CString(u"{$x}")};
  Register(index, &map);
  index.Apply(0, map);
  CString value;
  ASSERT_TRUE(map.Begin()->AsTag()->GetAttributeValue(u"ruleindex", value));
  EXPECT_EQ(U8(value), "0 1");
}

TEST(RuleIndexTest, LeavesUnknownOrForeignNumbersAlone) {
  RuleIndex index;
  Map map{CString(u"{$x}")};
  Registered rules = Register(index, &map);
  index.Apply(0, map);
  Map back{CString(u"<span class=\"preview\" ruleindex=\"9\">x</span><b ruleindex=\"1\">y</b><i ruleindex=\"0 x\">z</i>")};
  rules.preview->m_map = &back;
  index.Apply(1, back);
  // Record 1 is a colour change: its rule takes "style" away from the B tag,
  // which had none; record 0 would rebuild a variable, but the I tag's value
  // stops being a list at "x" and still names 0.
  EXPECT_EQ(U8(back.GetText()), "<SPAN class=\"preview\" ruleindex=\"9\">x</span><B>y</b>{$x}");
}

TEST(RuleIndexTest, SingleRollbackChecksTheRule) {
  RuleIndex index;
  Map map{CString(u"{$x}")};
  Registered rules = Register(index, &map);
  index.Apply(0, map);
  Position pos = map.Begin();
  EXPECT_FALSE(index.Rollback(rules.preview, pos));
  EXPECT_TRUE(index.Rollback(rules.colour, pos));
  EXPECT_EQ(U8(map.GetText()), "<SPAN class=\"preview\" ruleindex=\"0\">x</span>");
  EXPECT_TRUE(index.Rollback(rules.preview, pos));
  EXPECT_EQ(U8(map.GetText()), "{$x}");
  Position text = map.Begin();
  EXPECT_FALSE(index.Rollback(rules.preview, text));
}

TEST(RuleIndexTest, StoresNumbersIntoTheAttribute) {
  RuleIndex index;
  Tag empty(u"<p ruleindex=\"\">", -1);
  index.StoreRollback(&empty, 3);
  EXPECT_EQ(U8(empty.GetText()), "<P ruleindex=\"3\">");
  Tag some(u"<p ruleindex=\"1\">", -1);
  index.StoreRollback(&some, 4);
  EXPECT_EQ(U8(some.GetText()), "<P ruleindex=\"1 4\">");
  Tag none(u"<p>", -1);
  index.StoreRollback(&none, 0);
  EXPECT_EQ(U8(none.GetText()), "<P ruleindex=\"0\">");

  auto numbers = RuleIndex::ReadNumbers(u"12 3  4x 5");
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].value, 12);
  EXPECT_EQ(numbers[0].end, 2);
  EXPECT_EQ(numbers[1].value, 3);
  EXPECT_EQ(numbers[1].end, 4);
  EXPECT_TRUE(RuleIndex::ReadNumbers(u"").empty());
}

TEST(RuleIndexTest, RulesSeeOnlyTheirElementKind) {
  RuleIndex index;
  std::vector<int> tagKinds;
  std::vector<int> xtKinds;
  index.AddRule(0, KindTag, std::make_unique<CountCalls>(&tagKinds));
  index.AddRule(0, KindXtTag, std::make_unique<CountCalls>(&xtKinds));
  Map map{CString(u"<p>a<!-- c -->{$x}<script>s</script></p>")};
  index.Apply(0, map);
  EXPECT_EQ(tagKinds, std::vector<int>(4, KindTag));
  EXPECT_EQ(xtKinds, std::vector<int>(1, KindXtTag));
  index.Apply(1, map);
  EXPECT_EQ(tagKinds.size(), 4u);
}

TEST(RuleIndexTest, IdsAndClearing) {
  RuleIndex index;
  EXPECT_EQ(index.GetRuleById(0), nullptr);
  auto first = std::make_unique<ColourPreviews>();
  Rule* firstRule = first.get();
  index.AddRule(0, KindTag, std::move(first), 5);
  EXPECT_EQ(index.GetRuleById(5), firstRule);
  auto second = std::make_unique<ColourPreviews>();
  Rule* secondRule = second.get();
  index.AddRule(0, KindTag, std::move(second), 5);
  EXPECT_EQ(index.GetRuleById(5), secondRule);
  EXPECT_EQ(index.GetRuleById(6), nullptr);
  EXPECT_EQ(index.GetAttributeName(), u"ruleindex");

  index.Clear();
  Map map{CString(u"<span class=\"preview\">x</span>")};
  index.Apply(0, map);
  EXPECT_EQ(U8(map.GetText()), "<SPAN class=\"preview\">x</span>");
  EXPECT_EQ(index.GetRuleById(5), nullptr);
}

TEST(RuleIndexTest, ARuleThatNeverMovesCannotHangTheIndex) {
  RuleIndex index;
  auto rule = std::make_unique<NeverMoves>();
  NeverMoves* raw = rule.get();
  index.AddRule(0, KindTag, std::move(rule));
  Map map{CString(u"<p>a</p><br>")};
  index.Apply(0, map);
  EXPECT_GT(raw->calls, 3);
  EXPECT_LT(raw->calls, 10000);
}

TEST(RuleIndexTest, RecordsMadeOutsideApplyAreNumberedToo) {
  RuleIndex index;
  Map map{CString(u"<span class=\"preview\">x</span>")};
  Registered rules = Register(index, &map);
  Position pos = map.Begin();
  ApplyResult result = rules.colour->Apply(pos);
  ASSERT_TRUE(result.changed);
  index.RecordRollback(std::move(result.record));
  EXPECT_EQ(U8(map.GetText()), "<SPAN class=\"preview\" style=\"color:red\" ruleindex=\"0\">x</span>");
  Map back{map.GetText()};
  rules.preview->m_map = &back;
  index.Apply(1, back);
  EXPECT_EQ(U8(back.GetText()), "<SPAN class=\"preview\">x</span>");
}

}  // namespace
