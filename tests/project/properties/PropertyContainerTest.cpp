// Reading and writing properties, change tracking, default filling and copying.
#include <climits>

#include <gtest/gtest.h>

#include "project/properties/PropertyContainer.h"
#include "tests/project/TestItems.h"

using project::GetNodeModifiedState;
using project::HasNodeModifiedState;
using project::ModifiedState;
using project::SetNodeModifiedState;
using testitems::At;
using testitems::Item;
using testitems::LoadDocument;
using testitems::Names;
using testitems::Print;

namespace {

// A view over any element that declares nothing, for raw reads and writes.
class Raw : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"TestRaw"};
  Raw(pugi::xml_node element, int trackedLevel = -1) : PropertyContainer(element, nullptr), m_level(trackedLevel) {
    EnsurePropertiesRegistered(kClassTag, nullptr);
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  int GetTrackedNodeLevel() const override { return m_level; }

 private:
  int m_level;
};

TEST(PropertyContainerTest, MissingPropertiesReadEmptyWithoutTouchingTheDocument) {
  auto doc = LoadDocument("<r><a>1</a></r>");
  Raw raw(At(*doc, "r"));
  std::string before = doc->GetXmlText();
  EXPECT_EQ(raw.GetString("m_x"), CString());
  EXPECT_EQ(raw.GetInt("m_x"), 0);
  EXPECT_FALSE(raw.GetBool("m_x"));
  EXPECT_EQ(raw.GetUInt("m_x"), 0u);
  EXPECT_EQ(raw.GetDouble("m_x"), 0.0);
  EXPECT_TRUE(raw.GetStringArrayCopy("m_x").empty());
  EXPECT_TRUE(raw.GetMultilanguageString("m_x").IsEmpty());
  EXPECT_EQ(doc->GetXmlText(), before);

  raw.SetString("m_x", u"new");
  EXPECT_EQ(Print(At(*doc, "r")), "<r><a>1</a><m_x>new</m_x></r>");
}

TEST(PropertyContainerTest, BooleansReadFalseOnlyForEmptyZeroAndLowerCaseF) {
  struct Case {
    const char* stored;
    bool expected;
  } cases[] = {{"1", true}, {"0", false}, {"", false}, {"false", false}, {"f", false}, {"0abc", false},
               {"FALSE", true}, {"no", true}, {"yes", true}, {" 0", true}};
  for (const Case& c : cases) {
    auto doc = LoadDocument(std::string("<r><b>") + c.stored + "</b></r>");
    EXPECT_EQ(Raw(At(*doc, "r")).GetBool("b"), c.expected) << "stored: '" << c.stored << "'";
  }
  auto doc = LoadDocument("<r/>");
  Raw raw(At(*doc, "r"));
  raw.SetBool("b", true);
  EXPECT_EQ(raw.GetString("b"), CString(u"1"));
  raw.SetBool("b", false);
  EXPECT_EQ(raw.GetString("b"), CString(u"0"));
}

TEST(PropertyContainerTest, NumbersReadTheirLeadingDigitsAndWriteTheirFixedForms) {
  struct IntCase {
    const char* stored;
    int expected;
  } ints[] = {{"42", 42},   {"-7x", -7},  {"+3", 3},  {"abc", 0},  {"  12", 12},
              {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"", 0}};
  for (const IntCase& c : ints) {
    auto doc = LoadDocument(std::string("<r><n>") + c.stored + "</n></r>");
    EXPECT_EQ(Raw(At(*doc, "r")).GetInt("n"), c.expected) << c.stored;
  }

  auto doc = LoadDocument("<r/>");
  Raw raw(At(*doc, "r"));
  raw.SetUInt("u", 3735928559u);
  EXPECT_EQ(raw.GetString("u"), CString(u"3735928559"));
  EXPECT_EQ(raw.GetUInt("u"), 3735928559u);
  raw.SetString("u", u"-1");
  EXPECT_EQ(raw.GetUInt("u"), 4294967295u);
  raw.SetString("u", u"x12");
  EXPECT_EQ(raw.GetUInt("u"), 0u);

  raw.SetHex("h", 255);
  EXPECT_EQ(raw.GetString("h"), CString(u"ff"));
  raw.SetHex("h", -1);
  EXPECT_EQ(raw.GetString("h"), CString(u"ffffffff"));
  EXPECT_EQ(raw.GetHex("h"), -1);
  raw.SetString("h", u"0x1A");
  EXPECT_EQ(raw.GetHex("h"), 26);
  raw.SetString("h", u"zz");
  EXPECT_EQ(raw.GetHex("h"), 0);

  raw.SetDouble("d", 1.5);
  EXPECT_EQ(raw.GetString("d"), CString(u"1.500000"));
  raw.SetString("d", u"  -2.25abc");
  EXPECT_DOUBLE_EQ(raw.GetDouble("d"), -2.25);
  raw.SetString("d", u"abc");
  EXPECT_EQ(raw.GetDouble("d"), 0.0);

  raw.SetInt("i", -12);
  raw.SetKeyInt("k", 7);
  EXPECT_EQ(raw.GetString("i"), CString(u"-12"));
  EXPECT_EQ(raw.GetInt("k"), 7);
}

TEST(PropertyContainerTest, PathsAndFrameworkArraysUseTheirTextForms) {
  auto doc = LoadDocument("<r/>");
  Raw raw(At(*doc, "r"));
  raw.SetRelativePath("path", RelativePath(u"styles/main//site.css\\"));
  EXPECT_EQ(raw.GetString("path"), CString(u"styles\\main\\site.css"));
  EXPECT_EQ(raw.GetRelativePath("path"), RelativePath(u"styles\\main\\site.css"));
  CStringArray array;
  array.Add(u"one");
  array.Add(u"");
  array.Add(u"three");
  raw.SetStringArrayFromCStringArray("arr", array);
  EXPECT_EQ(raw.GetStringArrayCopy("arr"), (std::vector<CString>{u"one", u"", u"three"}));
  EXPECT_EQ(Print(At(*doc, "r/arr")), "<arr><v>one</v><v/><v>three</v></arr>");
}

TEST(PropertyContainerTest, TextsSurviveAPrintAndAReloadUnchanged) {
  auto doc = LoadDocument("<r/>");
  Raw raw(At(*doc, "r"));
  raw.SetString("blank", u" ");
  raw.SetString("markup", u"a<b & \"c\" ]]> d");
  raw.SetString("empty", u"x");
  raw.SetString("empty", CString());
  raw.SetString("unicode", u"Пример ✓");
  std::string text = doc->GetXmlText();
  EXPECT_NE(text.find("<empty />"), std::string::npos) << text;

  auto reloaded = LoadDocument(text);
  Raw again(At(*reloaded, "r"));
  EXPECT_EQ(again.GetString("blank"), CString(u" "));
  EXPECT_EQ(again.GetString("markup"), CString(u"a<b & \"c\" ]]> d"));
  EXPECT_EQ(again.GetString("empty"), CString());
  EXPECT_EQ(again.GetString("unicode"), CString(u"Пример ✓"));
  EXPECT_EQ(reloaded->GetXmlText(), text);
}

TEST(PropertyContainerTest, WritesMarkATrackedCleanItemOnlyWhenTheValueChanges) {
  auto doc = LoadDocument("<r><t>a</t><arr><v>x</v></arr><set><v>a</v></set></r>");
  pugi::xml_node element = At(*doc, "r");
  Raw item(element, 0);
  SetNodeModifiedState(element, ModifiedState::Clean);

  item.SetString("t", u"a");
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Clean) << "writing the stored text again";
  item.SetStringArray("arr", {u"x"});
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Clean) << "writing the stored array again";
  item.SetStringSet("set", {u"b", u"c"});
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Clean) << "sets are never detected";
  item.SetMultilanguageString("ml", MultilanguageString(CString(), 1));
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Clean) << "an absent value and an empty label compare equal";
  item.SetMultilanguageString("ml", MultilanguageString(CString(), 0));
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Clean) << "only the type changed";

  item.SetStringArray("arr", {u"x", u"y"});
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Modified);
  SetNodeModifiedState(element, ModifiedState::Clean);
  item.SetString("t", u"b");
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Modified);
  SetNodeModifiedState(element, ModifiedState::Clean);
  item.SetMultilanguageString("ml", MultilanguageString(u"hello", 0));
  EXPECT_EQ(GetNodeModifiedState(element), ModifiedState::Modified);
}

TEST(PropertyContainerTest, UntrackedItemsAndElementsWithoutStateNeverRecordAState) {
  auto doc = LoadDocument("<r><t>a</t></r>");
  pugi::xml_node element = At(*doc, "r");
  Raw untracked(element, -1);
  untracked.SetString("t", u"b");
  Raw tracked(element, 0);
  tracked.SetString("t", u"c");
  EXPECT_FALSE(HasNodeModifiedState(element));
  EXPECT_EQ(tracked.IsModified(), ModifiedState::Modified);
  EXPECT_EQ(GetNodeModifiedState(pugi::xml_node()), ModifiedState::Modified);
}

TEST(PropertyContainerTest, ArraysStopAtTheFirstChildThatIsNotAnElementAndSetsWriteInOrdinalOrder) {
  auto doc = LoadDocument("<r><arr><v>a</v><v>b</v>text<v>c</v></arr></r>");
  Raw raw(At(*doc, "r"));
  EXPECT_EQ(raw.GetStringArrayCopy("arr"), (std::vector<CString>{u"a", u"b"}));

  raw.SetStringSet("set", {u"b", u"B", u"a"});
  EXPECT_EQ(Print(At(*doc, "r/set")), "<set><v>B</v><v>a</v><v>b</v></set>");
  auto doc2 = LoadDocument("<r><set><v>x</v><v>a</v><v>x</v></set></r>");
  EXPECT_EQ(Raw(At(*doc2, "r")).GetStringSetCopy("set"), (std::set<CString>{u"a", u"x"}));
}

TEST(PropertyContainerTest, ANewItemGetsEveryDeclaredPropertyWithItsDefault) {
  auto doc = LoadDocument("<r><v/></r>");
  Item item(At(*doc, "r/v"), nullptr);
  EXPECT_TRUE(item.IsNewElement());
  EXPECT_EQ(Print(At(*doc, "r/v")),
            "<v><m_strName/><m_strTitle>Untitled</m_strTitle><m_nCount>15</m_nCount><m_bFlag>1</m_bFlag>"
            "<m_strCaption><text>Caption</text><nameType>Text</nameType></m_strCaption><m_arrTags/><m_allowed/>"
            "<m_arrChildren/><m_arrKeyed/><m_arrNoCase/>"
            "<m_pSub><m_strKey/><m_strValue>v0</m_strValue></m_pSub></v>");
  EXPECT_EQ(item.GetInt(Names::m_nCount), 15);
  EXPECT_EQ(item.GetMultilanguageString(Names::m_strCaption).GetText(), CString(u"Caption"));
}

TEST(PropertyContainerTest, AnExistingItemIsCompletedOnlyWhenForcedOrWhileAnOlderProjectLoads) {
  const char* stored = "<r><v><m_strName>a</m_strName></v></r>";
  {
    auto doc = LoadDocument(stored);
    Item item(At(*doc, "r/v"), nullptr);
    EXPECT_EQ(Print(At(*doc, "r/v")), "<v><m_strName>a</m_strName></v>");
    item.InitDefaults(true, false);
    EXPECT_EQ(item.GetString(Names::m_strTitle), CString(u"Untitled"));
  }
  {
    auto doc = LoadDocument(stored);
    project::OlderProjectLoadScope older(true);
    Item item(At(*doc, "r/v"), nullptr);
    EXPECT_EQ(item.GetInt(Names::m_nCount), 15);
    EXPECT_EQ(item.GetString(Names::m_strName), CString(u"a"));
  }
  EXPECT_FALSE(project::GetOlderProjectLoadFlag());
}

TEST(PropertyContainerTest, CompletingAnOlderMultilanguageTextKeepsWhatItStored) {
  struct Case {
    const char* stored;   // the caption element as an older project has it
    const char* completed;
    CString text;
    int type;
  } cases[] = {
      // The oldest form: the element's own text, a literal.
      {"<m_strCaption>Hello</m_strCaption>",
       "<m_strCaption>Hello<text>Caption</text><nameType>Text</nameType></m_strCaption>", u"Hello", 0},
      // A label identifier without its type: it stays a label and keeps its text.
      {"<m_strCaption><text>LBL_1</text></m_strCaption>",
       "<m_strCaption><text>LBL_1</text><nameType>CustomID</nameType></m_strCaption>", u"LBL_1", 1},
      // A type without text: the missing text is added empty.
      {"<m_strCaption><nameType>Text</nameType></m_strCaption>",
       "<m_strCaption><nameType>Text</nameType><text/></m_strCaption>", u"", 0},
      {"<m_strCaption><text>Kept</text><nameType>Text</nameType></m_strCaption>",
       "<m_strCaption><text>Kept</text><nameType>Text</nameType></m_strCaption>", u"Kept", 0},
  };
  for (const Case& c : cases) {
    auto doc = LoadDocument(std::string("<r><v><m_strName>a</m_strName>") + c.stored + "</v></r>");
    pugi::xml_node element = At(*doc, "r/v");
    MultilanguageString before = Item(element, nullptr).GetMultilanguageString(Names::m_strCaption);
    project::OlderProjectLoadScope older(true);
    Item item(element, nullptr);
    EXPECT_EQ(Print(At(*doc, "r/v/m_strCaption")), c.completed);
    MultilanguageString after = item.GetMultilanguageString(Names::m_strCaption);
    EXPECT_EQ(after.GetText(), c.text);
    EXPECT_EQ(after.GetType(), c.type);
    EXPECT_EQ(after.GetType(), before.GetType());
  }
}

TEST(PropertyContainerTest, CopyingWithKeysSkippedLeavesTheKeyAndItsIndexEntry) {
  auto doc = LoadDocument(
      "<r><v><m_strName>owner</m_strName><m_arrKeyed>"
      "<v><m_strKey>a</m_strKey><m_strValue>1</m_strValue></v>"
      "<v><m_strKey>b</m_strKey><m_strValue>2</m_strValue></v>"
      "</m_arrKeyed></v></r>");
  Item owner(At(*doc, "r/v"), nullptr);
  auto keyed = owner.GetKeyed();
  auto a = keyed.Find(u"a");
  auto b = keyed.Find(u"b");
  a.Get()->CopyPropertiesFrom(b.GetNode(), true);
  EXPECT_EQ(a.Get()->GetKey(), CString(u"a"));
  EXPECT_EQ(a.Get()->GetValue(), CString(u"2"));
  EXPECT_EQ(keyed.Find(u"a").GetNode(), a.GetNode());

  a.Get()->CopyPropertiesFrom(b.GetNode(), false);
  EXPECT_EQ(a.Get()->GetKey(), CString(u"b"));
  EXPECT_FALSE(keyed.Find(u"a").IsValid());
}

TEST(PropertyContainerTest, CopyingFromAnElementWithoutAPropertyGivesTheEmptyValue) {
  auto doc = LoadDocument(
      "<r><v><m_strName>x</m_strName><m_strTitle>T</m_strTitle><m_arrTags><v>t</v></m_arrTags>"
      "<m_strCaption><text>C</text><nameType>Text</nameType></m_strCaption></v><src/></r>");
  Item item(At(*doc, "r/v"), nullptr);
  item.CopyPropertiesFrom(At(*doc, "r/src"), false);
  EXPECT_EQ(item.GetString(Names::m_strTitle), CString());
  EXPECT_EQ(item.GetString(Names::m_strName), CString());
  EXPECT_TRUE(item.GetStringArrayCopy(Names::m_arrTags).empty());
  EXPECT_TRUE(item.GetMultilanguageString(Names::m_strCaption).IsEmpty());
  EXPECT_TRUE(At(*doc, "r/src").first_child().empty()) << "the source is only read";
}

TEST(PropertyContainerTest, ExportedPropertiesAreListedUnderTheirExternalNames) {
  auto doc = LoadDocument("<r><v><m_strName>x</m_strName><m_bExported>1</m_bExported></v></r>");
  Item item(At(*doc, "r/v"), nullptr);
  nlohmann::json values = item.GetPropertyValues();
  EXPECT_EQ(values, nlohmann::json({{"Exported", "1"}}));
  EXPECT_EQ(project::ExternalPropertyName("m_strTableName"), CString(u"TableName"));
  EXPECT_EQ(project::ExternalPropertyName("lower"), CString(u"lower"));
}

TEST(PropertyContainerTest, PathsReachElementsBelowTheItemOrFromTheRoot) {
  auto doc = LoadDocument("<project><a><b>deep</b></a><id>c1</id><t><x/></t></project>");
  Raw raw(At(*doc, "project/t"));
  EXPECT_EQ(raw.GetStringByPath(u"x"), CString());
  EXPECT_EQ(raw.GetStringByPath(u"/project/a/b"), CString(u"deep"));
  EXPECT_EQ(raw.GetStringByPath(u"/project/id"), CString(u"c1"));
  EXPECT_EQ(raw.GetStringByPath(u"/project/none"), CString());
}

TEST(PropertyContainerTest, AnItemOverNoElementReadsEmptyAndWritesNothing) {
  Item item(pugi::xml_node(), nullptr);
  item.SetString(Names::m_strTitle, u"x");
  item.SetStringArray(Names::m_arrTags, {u"a"});
  item.SetMultilanguageString(Names::m_strCaption, MultilanguageString(u"t", 0));
  EXPECT_EQ(item.GetString(Names::m_strTitle), CString());
  EXPECT_EQ(item.GetChildren().Count(), 0);
}

TEST(PropertyContainerTest, ItemsBuiltWhileOthersReadTheDocumentWriteNothing) {
  auto doc = LoadDocument("<r><v/></r>");
  std::string before = doc->GetXmlText();
  {
    project::SharedReadingScope reading(*doc);
    Item item(At(*doc, "r/v"), nullptr);
    EXPECT_EQ(item.GetChildren().Count(), 0);
    EXPECT_EQ(item.GetKeyed().Find(u"a").IsValid(), false);
  }
  EXPECT_EQ(doc->GetXmlText(), before);
  Item item(At(*doc, "r/v"), nullptr);
  EXPECT_EQ(item.GetString(Names::m_strTitle), CString(u"Untitled"));
}

TEST(PropertyContainerTest, SetNodeMovesTheViewButKeepsTrackingAndTheNewFlag) {
  auto doc = LoadDocument("<r><a><t>1</t></a><b><t>2</t></b></r>");
  Raw raw(At(*doc, "r/a"), 0);
  raw.SetNode(At(*doc, "r/b"));
  EXPECT_EQ(raw.GetString("t"), CString(u"2"));
  EXPECT_EQ(raw.GetTrackedNode(), At(*doc, "r/a"));
  EXPECT_FALSE(raw.IsNewElement());
}

TEST(PropertyContainerTest, NamedValuesFallBackToTheirDefaultsInTheBase) {
  auto doc = LoadDocument("<r/>");
  Raw raw(At(*doc, "r"));
  raw.SetBoolValue(u"x", true);
  EXPECT_TRUE(raw.GetBoolValue(u"x", true));
  EXPECT_EQ(raw.GetIntValue(u"x", 9), 9);
  EXPECT_EQ(raw.GetStringValue(u"x", u"d"), CString(u"d"));
  EXPECT_EQ(raw.GetDoubleValue(u"x", 2.5), 2.5);
  EXPECT_TRUE(raw.GetExtraValues().empty());
}

}  // namespace
