// Every persistent class of the key tables: what it registers is what its
// table declares, once each, and a new item of the class, saved, holds
// exactly the declared keys with their defaults and the children its table
// hands to other classes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "project/Workspace.h"
#include "project/keys/KeyCatalog.h"
#include "tests/project/TestItems.h"

namespace {

using project::keys::DeclaredClass;
using project::keys::TableKey;

// Classes whose constructors leave a new element without defaults.
const std::set<std::string> kNoDefaults = {"CFTPFileInfo"};

std::string KindOf(const TableKey& key) { return key.kind; }
bool IsDeclared(const TableKey& key) { return KindOf(key) != "child" && KindOf(key) != "name"; }

const DeclaredClass* ClassNamed(const std::string& name) {
  for (const DeclaredClass& c : project::keys::GetDeclaredClasses()) {
    if (name == c.tag->GetName()) return &c;
  }
  return nullptr;
}

// How a kind word of the tables is registered.
struct Registered {
  PropertyKind kind;
  bool noElement;
};
Registered RegisteredAs(const std::string& kind) {
  if (kind == "key") return {PropertyKind::Key, false};
  if (kind == "keyi") return {PropertyKind::KeyNoCase, false};
  if (kind == "ml") return {PropertyKind::Multilanguage, false};
  if (kind == "own") return {PropertyKind::Vector, true};
  if (kind == "texts") return {PropertyKind::Vector, false};
  if (kind == "list") return {PropertyKind::ContainerVector, false};
  if (kind == "keyed") return {PropertyKind::IndexedVector, false};
  if (kind == "array") return {PropertyKind::StringArray, false};
  if (kind == "set") return {PropertyKind::StringSet, false};
  if (kind == "sub") return {PropertyKind::SubContainer, false};
  return {PropertyKind::Value, false};  // text, int, uint, flag
}

// The item class a line registers: the lists of texts hold text items.
const ClassTag* ItemClassOf(const TableKey& key) {
  return KindOf(key) == "texts" ? &project::kTextItemClassTag : key.itemClass;
}

TEST(KeyCatalogTest, EachClassRegistersTheDeclaredLinesOfItsTableOnceInOrder) {
  std::set<std::string> tags;
  for (const DeclaredClass& c : project::keys::GetDeclaredClasses()) {
    std::string tag = c.tag->GetName();
    SCOPED_TRACE(tag);
    EXPECT_TRUE(tags.insert(tag).second) << "listed twice";
    auto document = testitems::LoadDocument("<project><v/></project>");
    // Two objects over one element: the second declares nothing more.
    auto first = c.make(testitems::At(*document, "project/v"), nullptr);
    auto second = c.make(testitems::At(*document, "project/v"), nullptr);
    ASSERT_EQ(&first->GetClassTag(), c.tag);

    std::vector<const TableKey*> declared;
    std::set<std::string> names;
    for (const TableKey& key : c.table) {
      EXPECT_TRUE(names.insert(key.name->GetText()).second) << key.name->GetText() << " twice in the table";
      if (IsDeclared(key)) declared.push_back(&key);
    }
    EXPECT_EQ(static_cast<int>(declared.size()), c.declaredCount);
    const PropertyDescriptorList& registered = GetRegisteredProperties(*c.tag);
    ASSERT_EQ(registered.size(), declared.size()) << "a key registered twice, or one of another class";
    size_t i = 0;
    for (const PropertyDescriptor& d : registered) {
      const TableKey& key = *declared[i++];
      SCOPED_TRACE(key.name->GetText());
      EXPECT_TRUE(IsChangeOf(d.name, *key.name)) << d.name.GetText() << " in the table's place";
      Registered as = RegisteredAs(key.kind);
      EXPECT_EQ(d.kind, as.kind);
      EXPECT_EQ(d.noElement, as.noElement);
      EXPECT_EQ(d.itemClass, ItemClassOf(key));
      EXPECT_EQ(d.makeDefault, key.makeDefault);
      EXPECT_EQ(d.defaultValue, key.defaultText ? key.defaultText : "");
      EXPECT_EQ(d.IsVirtual(), key.isVirtual);
      EXPECT_EQ(d.secret, key.secret);
    }
    // A child another class owns is not declared by the class that hands it on.
    for (const TableKey& key : c.table) {
      if (KindOf(key) != "child") continue;
      EXPECT_EQ(registered.Find(*key.name), nullptr) << key.name->GetText();
      EXPECT_NE(testitems::DeclaredClassOf(*key.itemClass), nullptr)
          << key.name->GetText() << ": its owner is a declared class";
    }
  }
}

// The element of a new item as the project file holds it: a document with an
// empty list item element, the item built over it and left as a list's
// iterator builds and leaves it, the document's text read back.
class SavedItem {
 public:
  explicit SavedItem(const DeclaredClass& c) {
    auto document = testitems::LoadDocument("<project/>");
    pugi::xml_node element = testitems::At(*document, "project").append_child("v");
    {
      auto item = c.make(element, &m_workspace);
      item->LoadFromNode(element);
      item->StoreToNode(element);
    }
    m_saved = testitems::LoadDocument(document->GetXmlText());
  }
  pugi::xml_node Element() { return testitems::At(*m_saved, "project/v"); }

 private:
  project::Workspace m_workspace;
  std::shared_ptr<project::ProjectDocument> m_saved;
};

// The names of the elements the builder settings' language settings add to
// the element they share with it.
std::set<std::string> LanguageKeys() {
  std::set<std::string> names;
  const DeclaredClass* languages = ClassNamed("LanguageInfo");
  EXPECT_NE(languages, nullptr);
  if (!languages) return names;
  for (const TableKey& key : languages->table) {
    if (IsDeclared(key) && !key.isVirtual) names.insert(key.name->GetText());
  }
  return names;
}

// Checks that the element holds exactly what a new item of the class gives
// it: every declared key once with its default, the children the table hands
// on, each built by its owner the same way, and nothing else.
void ExpectNewElementOf(const DeclaredClass& c, pugi::xml_node element) {
  std::string tag = c.tag->GetName();
  SCOPED_TRACE(tag);
  ASSERT_TRUE(element);
  EXPECT_FALSE(element.first_attribute()) << element.first_attribute().name();
  std::set<std::string> expected;
  for (const TableKey& key : c.table) {
    std::string name = key.name->GetText();
    SCOPED_TRACE(name);
    pugi::xml_node child = element.child(name.c_str());
    std::string kind = KindOf(key);
    if (kind == "name" || kNoDefaults.count(tag)) {
      EXPECT_FALSE(child) << "no default for a name read without declaration";
      continue;
    }
    if (key.isVirtual) {
      EXPECT_FALSE(child) << "a virtual key gets no default";
      continue;
    }
    if (kind == "own") {
      EXPECT_FALSE(child) << "a list held in its owner's element has no element of its own";
      continue;
    }
    expected.insert(name);
    ASSERT_TRUE(child);
    Registered as = RegisteredAs(kind);
    if (kind == "child" || as.kind == PropertyKind::SubContainer) {
      const DeclaredClass* owner = testitems::DeclaredClassOf(*key.itemClass);
      ASSERT_NE(owner, nullptr);
      ExpectNewElementOf(*owner, child);
      continue;
    }
    switch (as.kind) {
      case PropertyKind::Value:
      case PropertyKind::Key:
      case PropertyKind::KeyNoCase:
        EXPECT_NE(child.first_child().type(), pugi::node_element);
        if (key.defaultText) {
          EXPECT_EQ(std::string(child.child_value()), key.defaultText);
        } else if (ToUtf8String(key.makeDefault()) == ToUtf8String(key.makeDefault())) {
          EXPECT_EQ(std::string(child.child_value()), ToUtf8String(key.makeDefault()));
        }
        break;
      case PropertyKind::Multilanguage:
        if (key.defaultText) {
          EXPECT_EQ(std::string(child.child_value("text")), key.defaultText);
        }
        EXPECT_EQ(std::string(child.child_value("nameType")), "Text");
        EXPECT_EQ(child.select_nodes("*").size(), 2u) << "the text and its type";
        break;
      default:
        EXPECT_TRUE(child.first_child().empty()) << "a list starts empty";
        break;
    }
  }
  if (tag == "CScriptBuilder") {
    std::set<std::string> languages = LanguageKeys();
    expected.insert(languages.begin(), languages.end());
  }
  std::set<std::string> present;
  for (pugi::xml_node child : element.children()) {
    EXPECT_EQ(child.type(), pugi::node_element) << "no text beside the keys";
    EXPECT_TRUE(present.insert(child.name()).second) << child.name() << " twice";
  }
  for (const std::string& name : expected) EXPECT_TRUE(present.count(name)) << name << " is missing";
  for (const std::string& name : present) EXPECT_TRUE(expected.count(name)) << name << " was not expected";
}

TEST(KeyCatalogTest, ANewItemSavedHoldsExactlyItsDeclaredKeysWithTheirDefaults) {
  for (const DeclaredClass& c : project::keys::GetDeclaredClasses()) {
    SavedItem saved(c);
    ExpectNewElementOf(c, saved.Element());
  }
}

TEST(KeyCatalogTest, AKeyLookedUpByItsSpellingIsTheOneEveryClassComparesWith) {
  // Classes that share a spelling share its name object, so a change named by
  // text meets each class's own key.
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    auto document = testitems::LoadDocument("<project><v/></project>");
    c.make(testitems::At(*document, "project/v"), nullptr);
    for (const PropertyDescriptor& d : GetRegisteredProperties(*c.tag)) {
      std::string name = d.name.GetText();
      if (name == "vector") continue;  // the shared list name is never looked up
      PropertyName found = PropertyName::Find(FromUtf8String(name));
      SCOPED_TRACE(std::string(c.tag->GetName()) + " " + name);
      // Lookups ignore letter case: "Id" and "id" find one of the two.
      if (name == found.GetText()) {
        EXPECT_TRUE(IsChangeOf(found, d.name));
      } else {
        EXPECT_EQ(CString(FromUtf8String(found.GetText())).CompareNoCase(FromUtf8String(name)), 0);
      }
    }
  }
}

TEST(KeyCatalogTest, AnElementReadFromAFileKeepsExactlyItsChildren) {
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    SCOPED_TRACE(c.tag->GetName());
    const std::string text = "<project><v><unknown>1</unknown></v></project>";
    auto document = testitems::LoadDocument(text);
    auto item = c.make(testitems::At(*document, "project/v"), nullptr);
    if (std::string(c.tag->GetName()) == "CScriptBuilder" || std::string(c.tag->GetName()) == "LanguageInfo" ||
        std::string(c.tag->GetName()) == "TableInfo") {
      continue;  // these complete or extend every element they are built over
    }
    EXPECT_EQ(testitems::Print(testitems::At(*document, "project/v")), "<v><unknown>1</unknown></v>");
  }
}

}  // namespace
