// Property names, their registries and the once-per-class registration.
#include <atomic>
#include <barrier>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "project/properties/PropertyContainer.h"
#include "project/properties/PropertyDeclarations.h"
#include "tests/project/TestItems.h"

namespace {

// A spelling no key table uses, so that this file's object gives its text.
const PropertyName m_nRowName("m_nTestRow", true);
const PropertyName twoCharName("m_", true);

TEST(PropertyNameTest, FindMapsAnySpellingToTheRegisteredText) {
  for (const char16_t* spelling : {u"m_nTestRow", u"M_NTESTROW", u"NTESTROW", u"nTestRow", u"ntestrow"}) {
    PropertyName found = PropertyName::Find(spelling);
    EXPECT_EQ(found.GetText(), m_nRowName.GetText()) << ToUtf8String(spelling);
  }
  PropertyName unknown = PropertyName::Find(u"m_nNoSuchName");
  EXPECT_TRUE(unknown.IsNull());
  EXPECT_STREQ(unknown.GetText(), "") << "usable as a text";
  EXPECT_TRUE(PropertyName::Find(u"").IsNull());
  EXPECT_FALSE(IsChangeOf(unknown, PropertyName()));
}

// Several objects may declare one spelling (a key table and a test's own
// items do), and the order in which start-up objects run changes from one
// link to the next: whichever registers first, they are one name, and what a
// lookup finds never depends on that order.
TEST(PropertyNameTest, ObjectsOfOneSpellingAreOneNameWhicheverRegistersFirst) {
  // Arrays, not literals: a linker may merge equal literals into one text,
  // which hides the fault in one build and shows it in another.
  static const char firstA[] = "m_strTwiceA";
  static const char secondA[] = "m_strTwiceA";
  static const char firstB[] = "m_strTwiceB";
  static const char secondB[] = "m_strTwiceB";
  ASSERT_NE(static_cast<const void*>(firstA), static_cast<const void*>(secondA));
  const PropertyName a1(firstA, true);
  const PropertyName a2(secondA, true);
  const PropertyName b2(secondB, true);
  const PropertyName b1(firstB, true);
  struct Pair {
    const PropertyName& one;
    const PropertyName& other;
    std::vector<const char16_t*> spellings;
  };
  for (const Pair& pair : {Pair{a1, a2, {u"m_strTwiceA", u"M_STRTWICEA", u"strTwiceA"}},
                           Pair{b1, b2, {u"m_strTwiceB", u"m_STRtwiceb", u"STRTWICEB"}}}) {
    SCOPED_TRACE(pair.one.GetText());
    EXPECT_TRUE(IsChangeOf(pair.one, pair.other));
    EXPECT_EQ(pair.one.GetHash(), pair.other.GetHash());
    for (const char16_t* spelling : pair.spellings) {
      PropertyName found = PropertyName::Find(spelling);
      EXPECT_TRUE(IsChangeOf(found, pair.one)) << ToUtf8String(spelling);
      EXPECT_TRUE(IsChangeOf(found, pair.other)) << ToUtf8String(spelling);
    }
  }

  // Spellings apart only in letter case are two names (two element names in
  // the file): each exact spelling finds itself, and any other spelling finds
  // the same one of the two in either order of registration.
  const PropertyName lowerC("m_strcasec", true);
  const PropertyName upperC("m_strCaseC", true);
  const PropertyName upperD("m_strCaseD", true);
  const PropertyName lowerD("m_strcased", true);
  EXPECT_FALSE(IsChangeOf(lowerC, upperC));
  EXPECT_TRUE(IsChangeOf(PropertyName::Find(u"m_strcasec"), lowerC));
  EXPECT_TRUE(IsChangeOf(PropertyName::Find(u"m_strCaseC"), upperC));
  EXPECT_TRUE(IsChangeOf(PropertyName::Find(u"m_strcased"), lowerD));
  EXPECT_TRUE(IsChangeOf(PropertyName::Find(u"m_strCaseD"), upperD));
  for (const char16_t* other : {u"M_STRCASE", u"strcase", u"M_strCASE"}) {
    std::u16string c = std::u16string(other) + u"C";
    std::u16string d = std::u16string(other) + u"D";
    PropertyName foundC = PropertyName::Find(CString(c.c_str()));
    PropertyName foundD = PropertyName::Find(CString(d.c_str()));
    SCOPED_TRACE(ToUtf8String(other));
    ASSERT_FALSE(foundC.IsNull());
    ASSERT_FALSE(foundD.IsNull());
    EXPECT_EQ(IsChangeOf(foundC, upperC), IsChangeOf(foundD, upperD));
    EXPECT_EQ(IsChangeOf(foundC, lowerC), IsChangeOf(foundD, lowerD));
  }
}

TEST(PropertyNameTest, ATwoCharacterNameEntersOnlyTheNameRegistry) {
  EXPECT_EQ(GetPropertyNameRegistry().count("M_"), 1u);
  EXPECT_EQ(GetShortPropertyNameRegistry().count(""), 0u);
  EXPECT_EQ(GetShortPropertyNameRegistry().count("NTESTROW"), 1u);
}

TEST(PropertyNameTest, ChangeRecordsCompareNamesByTheIdentityOfTheirText) {
  std::string copy = m_nRowName.GetText();
  PropertyName sameCharacters(copy.c_str());
  EXPECT_TRUE(IsChangeOf(m_nRowName, m_nRowName));
  EXPECT_TRUE(IsChangeOf(PropertyName(m_nRowName.GetText()), m_nRowName));
  EXPECT_FALSE(IsChangeOf(sameCharacters, m_nRowName));
  EXPECT_EQ(sameCharacters.GetHash(), m_nRowName.GetHash());
}

// A class whose declaration run counts how often it ran.
std::atomic<int> g_declarationRuns{0};
std::atomic<int> g_constructions{0};

class Counted : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"TestCounted"};
  static inline const PropertyName a{"m_strCountedA"};
  static inline const PropertyName b{"m_strCountedB"};
  Counted(pugi::xml_node element) : PropertyContainer(element, nullptr) {
    EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
    ++g_constructions;
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  static void DeclareProperties() {
    ++g_declarationRuns;
    // Give the other threads time to pile up at the registration.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    project::DeclareValue(a, u"first");
    project::DeclareValue(b, u"b");
    // A second declaration of a name replaces the first in its place.
    project::DeclareValue(a, u"second");
  }
};

TEST(PropertyRegistryTest, TheFirstConstructionOnEightThreadsRegistersTheClassOnce) {
  constexpr int kThreads = 8;
  std::vector<std::shared_ptr<project::ProjectDocument>> docs;
  for (int i = 0; i < kThreads; ++i) docs.push_back(testitems::LoadDocument("<r><v/></r>"));
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      Counted item(testitems::At(*docs[static_cast<size_t>(i)], "r/v"));
      EXPECT_EQ(item.GetString(Counted::a), CString(u"second"));
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_declarationRuns.load(), 1);
  EXPECT_EQ(g_constructions.load(), kThreads);

  const PropertyDescriptorList& list = GetRegisteredProperties(Counted::kClassTag);
  ASSERT_EQ(list.size(), 2u);
  auto it = list.begin();
  EXPECT_EQ(it->name.GetText(), Counted::a.GetText());
  EXPECT_EQ(it->defaultValue, "second");
  EXPECT_EQ((++it)->name.GetText(), Counted::b.GetText());
  for (auto& doc : docs) {
    EXPECT_EQ(testitems::Print(testitems::At(*doc, "r/v")),
              "<v><m_strCountedA>second</m_strCountedA><m_strCountedB>b</m_strCountedB></v>");
  }
}

TEST(PropertyRegistryTest, TheRunByHandRegistersOnlyWhileTheClassIsEmpty) {
  static const ClassTag tag("TestByHand");
  static const PropertyName name("m_strByHand");
  EXPECT_TRUE(GetRegisteredProperties(tag).empty());
  EXPECT_FALSE(tag.IsRegistered());
  for (int run = 0; run < 2; ++run) {
    BeginPropertyRegistration(tag);
    EXPECT_EQ(IsRegisteringProperties(), run == 0);
    project::DeclareIntValue(name, run);
    EndPropertyRegistration();
  }
  EXPECT_FALSE(IsRegisteringProperties());
  ASSERT_EQ(GetRegisteredProperties(tag).size(), 1u);
  EXPECT_EQ(GetRegisteredProperties(tag).Find(name)->defaultValue, "0");
  EXPECT_EQ(GetRegisteredProperties(tag).Find(name)->kind, PropertyKind::Value);
}

TEST(PropertyRegistryTest, DeclarationsCarryTheirKindsFlagsAndItemClasses) {
  auto doc = testitems::LoadDocument("<r><v/></r>");
  testitems::Item item(testitems::At(*doc, "r/v"), nullptr);
  const PropertyDescriptorList& list = GetRegisteredProperties(testitems::Item::kClassTag);
  using N = testitems::Names;
  EXPECT_EQ(list.Find(N::m_strName)->kind, PropertyKind::Key);
  EXPECT_EQ(list.Find(N::m_strCaption)->kind, PropertyKind::Multilanguage);
  EXPECT_EQ(list.Find(N::m_arrKeyed)->kind, PropertyKind::IndexedVector);
  EXPECT_EQ(list.Find(N::m_arrKeyed)->itemClass, &testitems::Child::kClassTag);
  EXPECT_EQ(list.Find(N::m_pSub)->kind, PropertyKind::SubContainer);
  EXPECT_NE(list.Find(N::m_pSub)->initialize, nullptr);
  EXPECT_TRUE(list.Find(N::m_bExported)->exported);
  EXPECT_EQ(list.Find(N::m_bExported)->copyFrom, nullptr);
  EXPECT_EQ(list.Find(N::m_nCount)->defaultValue, "15");
}

TEST(PropertyRegistryTest, ACopyContainerDeclaresNothingAndLeavesItsElementAlone) {
  auto doc = testitems::LoadDocument("<r><v/></r>");
  project::CopyContainer copy(testitems::At(*doc, "r/v"), nullptr);
  copy.InitDefaults(true, true);
  EXPECT_TRUE(GetRegisteredProperties(project::CopyContainer::kClassTag).empty());
  EXPECT_TRUE(project::CopyContainer::kClassTag.IsRegistered());
  EXPECT_EQ(testitems::Print(testitems::At(*doc, "r/v")), "<v/>");
  EXPECT_STREQ(copy.GetClassTag().GetName(), "CopyContainer");
}

}  // namespace
