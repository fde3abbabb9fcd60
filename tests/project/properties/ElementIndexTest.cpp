// The index beside the document: lookups by name, removal, reuse of node
// memory and many threads reading one document at once.
#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "project/properties/PropertyContainer.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::Child;
using testitems::LoadDocument;

class Wide : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"TestWide"};
  explicit Wide(pugi::xml_node element) : PropertyContainer(element, nullptr) {
    EnsurePropertiesRegistered(kClassTag, nullptr);
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
};

// Names p0 ... p(n-1), kept alive for the index.
const std::vector<std::string>& PropertyTexts(int n) {
  static std::vector<std::string> texts;
  while (static_cast<int>(texts.size()) < n) texts.push_back("p" + std::to_string(texts.size()));
  return texts;
}

std::string WideElement(int properties) {
  std::string xml = "<w>";
  for (int i = 0; i < properties; ++i) {
    xml += "<p" + std::to_string(i) + ">" + std::to_string(i * 7) + "</p" + std::to_string(i) + ">";
  }
  return xml + "</w>";
}

TEST(ElementIndexTest, LookupsInALargeElementFindTheFirstChildOfEachName) {
  auto doc = LoadDocument("<r>" + WideElement(150) + "</r>");
  // A second child of an existing name must not shadow the first.
  At(*doc, "r/w").append_child("p120").text().set("dup");
  Wide wide(At(*doc, "r/w"));
  const auto& names = PropertyTexts(150);
  for (int round = 0; round < 2; ++round) {
    for (int i = 149; i >= 0; --i) EXPECT_EQ(wide.GetInt(names[static_cast<size_t>(i)].c_str()), i * 7);
  }
  EXPECT_EQ(wide.GetString("missing"), CString());
}

TEST(ElementIndexTest, AChildAddedOrRemovedOutsideTheIndexIsSeenCorrectly) {
  auto doc = LoadDocument("<r>" + WideElement(40) + "</r>");
  pugi::xml_node element = At(*doc, "r/w");
  Wide wide(element);
  EXPECT_EQ(wide.GetInt("p30"), 210);
  // Appended by plain document calls: a miss rescans and finds it.
  element.append_child("late").text().set("here");
  EXPECT_EQ(wide.GetString("late"), CString(u"here"));
  // Removed through the helpers: the entry goes with the element, and the
  // freed memory reused by new elements is never mistaken for it.
  project::RemoveChildElement(element, element.child("p30"));
  for (int i = 0; i < 20; ++i) element.append_child("p30x").text().set(i);
  EXPECT_EQ(wide.GetString("p30"), CString());
  wide.SetString("p30", u"again");
  EXPECT_EQ(wide.GetString("p30"), CString(u"again"));
}

TEST(ElementIndexTest, StatesOfRemovedElementsGoWithThem) {
  auto doc = LoadDocument("<r><l><v><a/></v></l></r>");
  pugi::xml_node item = At(*doc, "r/l/v");
  project::SetNodeModifiedState(item, project::ModifiedState::Clean);
  project::SetNodeModifiedState(item.child("a"), project::ModifiedState::Clean);
  project::RemoveChildElement(At(*doc, "r/l"), item);
  // A new element may take the removed one's memory; it starts without state.
  for (int i = 0; i < 10; ++i) {
    pugi::xml_node fresh = At(*doc, "r/l").append_child("v");
    EXPECT_FALSE(project::HasNodeModifiedState(fresh));
    EXPECT_EQ(project::GetNodeModifiedState(fresh), project::ModifiedState::Modified);
  }
}

TEST(ElementIndexTest, ADocumentReloadForgetsTheOldIndex) {
  auto doc = LoadDocument("<r>" + WideElement(30) + "</r>");
  Wide(At(*doc, "r/w")).GetInt("p20");
  project::SetNodeModifiedState(At(*doc, "r/w"), project::ModifiedState::Clean);
  ASSERT_TRUE(doc->LoadText("<r>" + WideElement(12) + "</r>"));
  EXPECT_FALSE(project::HasNodeModifiedState(At(*doc, "r/w")));
  EXPECT_EQ(Wide(At(*doc, "r/w")).GetInt("p11"), 77);
  EXPECT_EQ(Wide(At(*doc, "r/w")).GetString("p20"), CString());
  EXPECT_FALSE(doc->LoadText("<r><unclosed></r>"));
  EXPECT_FALSE(doc->GetDocument().first_child());
}

TEST(ElementIndexTest, ElementsOfOtherDocumentsWorkWithoutIndex) {
  pugi::xml_document plain;
  plain.load_string("<r><a>1</a><l><v><m_strKey>k</m_strKey></v></l></r>");
  Wide wide(plain.child("r"));
  EXPECT_EQ(wide.GetInt("a"), 1);
  wide.SetString("b", u"2");
  EXPECT_EQ(wide.GetString("b"), CString(u"2"));
  project::IndexedPropertyVector<Child, true> list(plain.child("r").child("l"), testitems::Names::m_strKey, nullptr);
  EXPECT_TRUE(list.Find(u"k").IsValid());
  EXPECT_EQ(project::GetNodeModifiedState(plain.child("r")), project::ModifiedState::Modified);
}

// Build workers read one document through their own items at the same time;
// under ThreadSanitizer this shows that the lazy index fills are guarded.
TEST(ElementIndexTest, ManyThreadsReadOneDocumentThroughTheirItems) {
  std::string xml = "<project><tables>";
  for (int t = 0; t < 40; ++t) {
    xml += "<v><m_strName>T" + std::to_string(t) + "</m_strName>";
    for (int i = 0; i < 60; ++i) xml += "<p" + std::to_string(i) + ">" + std::to_string(t + i) + "</p" + std::to_string(i) + ">";
    xml += "<m_arrKeyed>";
    for (int c = 0; c < 20; ++c) {
      xml += "<v><m_strKey>c" + std::to_string(c) + "</m_strKey><m_strValue>" + std::to_string(c * t) +
             "</m_strValue></v>";
    }
    xml += "</m_arrKeyed></v>";
  }
  xml += "</tables></project>";
  auto doc = LoadDocument(xml);
  std::string before = doc->GetXmlText();
  const auto& names = PropertyTexts(60);

  constexpr int kThreads = 8;
  std::atomic<int> failures{0};
  std::barrier start(kThreads);
  project::SharedReadingScope reading(*doc);
  // One item that every thread reads through, as workers share the project's
  // settings object.
  testitems::Item shared(At(*doc, "project/tables/v"), nullptr);
  std::vector<std::thread> workers;
  for (int w = 0; w < kThreads; ++w) {
    workers.emplace_back([&, w] {
      start.arrive_and_wait();
      for (int i = 0; i < 60; ++i) {
        if (shared.GetInt(names[static_cast<size_t>((i + w) % 60)].c_str()) != (i + w) % 60) ++failures;
      }
      project::PropertyContainerVector<testitems::Item> tables(At(*doc, "project/tables"), nullptr);
      int t = 0;
      for (auto it = tables.Begin(); it.IsValid(); it.Next(), ++t) {
        testitems::Item* table = it.Get();
        for (int i = (w * 7) % 60, n = 0; n < 60; i = (i + 1) % 60, ++n) {
          if (table->GetInt(names[static_cast<size_t>(i)].c_str()) != t + i) ++failures;
        }
        auto keyed = table->GetKeyed();
        for (int c = 0; c < 20; ++c) {
          auto found = keyed.Find(FormatString(u"c%d", (c + w) % 20));
          if (!found.IsValid() || found.Get()->GetInt(testitems::Names::m_strValue) != ((c + w) % 20) * t) ++failures;
        }
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(doc->GetXmlText(), before) << "reading wrote to the document";
}

}  // namespace
