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

// A spelling no key table uses: a spelling registered twice finds whichever
// object registered last, and the order of start-up objects is not fixed.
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
