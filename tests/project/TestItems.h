// Small persistent classes that exercise every kind of property, and helpers
// to load a project document from text.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "project/ProjectDocument.h"
#include "project/keys/KeyCatalog.h"
#include "project/properties/PropertyVector.h"

namespace testitems {

struct Names {
  static inline const PropertyName m_strKey{"m_strKey", true};
  static inline const PropertyName m_strValue{"m_strValue", true};
  static inline const PropertyName m_strName{"m_strName", true};
  static inline const PropertyName m_strTitle{"m_strTitle", true};
  static inline const PropertyName m_nCount{"m_nCount", true};
  static inline const PropertyName m_bFlag{"m_bFlag", true};
  static inline const PropertyName m_strCaption{"m_strCaption", true};
  static inline const PropertyName m_arrTags{"m_arrTags", true};
  static inline const PropertyName m_allowed{"m_allowed", true};
  static inline const PropertyName m_arrChildren{"m_arrChildren", true};
  static inline const PropertyName m_arrKeyed{"m_arrKeyed", true};
  static inline const PropertyName m_arrNoCase{"m_arrNoCase", true};
  static inline const PropertyName m_pSub{"m_pSub", true};
  static inline const PropertyName m_bExported{"m_bExported", true};
};

// An item of a list, keyed exactly; its changes count for the owner of its list.
class Child : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"TestChild"};
  Child(pugi::xml_node element, project::IWorkspace* workspace) : PropertyContainer(element, workspace) {
    EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  int GetTrackedNodeLevel() const override { return 2; }
  CString GetKey() const { return GetString(Names::m_strKey); }
  void SetKey(const CString& key) { SetKeyString(Names::m_strKey, key); }
  CString GetValue() const { return GetString(Names::m_strValue); }
  void SetValue(const CString& value) { SetString(Names::m_strValue, value); }
  static void DeclareProperties() {
    project::DeclareKey(Names::m_strKey);
    project::DeclareValue(Names::m_strValue, u"v0");
  }
};

// The same with a key that ignores letter case.
class NoCaseChild : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"TestNoCaseChild"};
  NoCaseChild(pugi::xml_node element, project::IWorkspace* workspace) : PropertyContainer(element, workspace) {
    EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  int GetTrackedNodeLevel() const override { return 2; }
  CString GetKey() const { return GetString(Names::m_strKey); }
  void SetKey(const CString& key) { SetKeyStringNoCase(Names::m_strKey, key); }
  static void DeclareProperties() {
    project::DeclareKeyNoCase(Names::m_strKey);
    project::DeclareValue(Names::m_strValue);
  }
};

// An item with a property of every kind, tracked on its own element.
class Item : public project::PropertyContainer {
 public:
  static inline const ClassTag kClassTag{"TestItem"};
  Item(pugi::xml_node element, project::IWorkspace* workspace) : PropertyContainer(element, workspace) {
    EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
    InitDefaults(false, false);
  }
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  int GetTrackedNodeLevel() const override { return 0; }

  project::PropertyContainerVector<Child> GetChildren() { return {GetNodeAddress(), Names::m_arrChildren, GetIWorkspace()}; }
  project::IndexedPropertyVector<Child, true> GetKeyed() {
    return {GetNodeAddress(), Names::m_arrKeyed, Names::m_strKey, GetIWorkspace()};
  }
  project::IndexedPropertyVector<NoCaseChild, false> GetNoCase() {
    return {GetNodeAddress(), Names::m_arrNoCase, Names::m_strKey, GetIWorkspace()};
  }

  static void DeclareProperties() {
    project::DeclareKey(Names::m_strName);
    project::DeclareValue(Names::m_strTitle, u"Untitled");
    project::DeclareIntValue(Names::m_nCount, 15);
    project::DeclareValue(Names::m_bFlag, u"1");
    project::DeclareMultilanguage(Names::m_strCaption, u"Caption");
    project::DeclareStringArray(Names::m_arrTags);
    project::DeclareStringSet(Names::m_allowed);
    project::DeclareList<Child>(Names::m_arrChildren);
    project::DeclareKeyedList<Child>(Names::m_arrKeyed);
    project::DeclareKeyedList<NoCaseChild>(Names::m_arrNoCase);
    project::DeclareSubItem<Child>(Names::m_pSub);
    project::DeclareExported(Names::m_bExported);
  }
};

// A project document parsed from text; the test fails when it does not parse.
inline std::shared_ptr<project::ProjectDocument> LoadDocument(const std::string& text) {
  auto document = std::make_shared<project::ProjectDocument>();
  EXPECT_TRUE(document->LoadText(text)) << text;
  return document;
}

// The element reached by a '/'-separated path from the document root.
inline pugi::xml_node At(project::ProjectDocument& document, const char* path) {
  return document.GetDocument().first_element_by_path(path, '/');
}

// The project's session name and token secret are drawn at random for each
// project that lacks them: each must be 32 letters and digits, and is then
// replaced by "(random)" so that the text can be compared.
inline void MaskSessionKeys(project::ProjectDocument& document) {
  pugi::xml_node root = document.GetDocument().document_element();
  for (const char* name : {"m_strSessionName", "m_strJWTSecret"}) {
    for (pugi::xml_node key = root.child(name); key; key = key.next_sibling(name)) {
      std::string value = key.child_value();
      EXPECT_EQ(value.size(), 32u) << name;
      EXPECT_EQ(value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                std::string::npos)
          << name << " " << value;
      key.text().set("(random)");
    }
  }
}

// The catalogue's entry of a declared class; null for another class.
inline const project::keys::DeclaredClass* DeclaredClassOf(const ClassTag& tag) {
  for (const auto& c : project::keys::GetDeclaredClasses()) {
    if (c.tag == &tag) return &c;
  }
  return nullptr;
}

// Builds an object of its class over the element and over every element
// below it that the class reaches (its list items and sub-items, and the
// children its table hands to other classes), as opening and using the
// project would; the number of objects built.
inline int BuildEveryItem(const ClassTag& tag, pugi::xml_node element, project::IWorkspace* workspace) {
  const project::keys::DeclaredClass* c = DeclaredClassOf(tag);
  if (!c || !element) return 0;
  auto item = c->make(element, workspace);
  int built = 1;
  for (const PropertyDescriptor& d : GetRegisteredProperties(tag)) {
    if (!d.itemClass) continue;
    pugi::xml_node child = d.noElement ? element : element.child(d.name.GetText());
    if (d.kind == PropertyKind::SubContainer) {
      built += BuildEveryItem(*d.itemClass, child, workspace);
      continue;
    }
    for (pugi::xml_node v = child.child("v"); v; v = v.next_sibling("v")) {
      built += BuildEveryItem(*d.itemClass, v, workspace);
    }
  }
  for (const project::keys::TableKey& key : c->table) {
    if (std::string(key.kind) == "child") {
      built += BuildEveryItem(*key.itemClass, element.child(key.name->GetText()), workspace);
    }
  }
  return built;
}

// The element printed as the project file prints it, without declaration.
inline std::string Print(pugi::xml_node node) {
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  node.print(writer, "", pugi::format_raw);
  return writer.text;
}

}  // namespace testitems
