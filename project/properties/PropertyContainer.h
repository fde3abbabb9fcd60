// The base of every persistent project item: a typed view over one element of
// the project document. Every property is a child element named after it;
// nothing is cached in the item, so two items over one element always agree.
#pragma once

#include <atomic>
#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/WinTypes.h"
#include "project/WorkSpaceItem.h"
#include "project/properties/ElementIndex.h"
#include "project/properties/MultilanguageString.h"
#include "project/properties/PropertyName.h"
#include "project/properties/PropertyRegistry.h"

class WI;

namespace project {

class ProjectDocument;

class PropertyContainer : public CWorkSpaceItem {
 public:
  PropertyContainer(pugi::xml_node element, IWorkspace* workspace);
  // A copy is another view of the same element.
  PropertyContainer(const PropertyContainer& other);
  PropertyContainer& operator=(const PropertyContainer& other);
  ~PropertyContainer() override;

  // Values some classes keep outside their element (designer values).
  virtual nlohmann::json GetExtraValues();
  virtual void SetExtraValues(const nlohmann::json& values);
  // Named values that some classes compute or keep elsewhere; null here.
  virtual nlohmann::json GetPropertyValue(const CString& name);
  virtual void SetPropertyValue(const CString& name, const nlohmann::json& value);
  // The exported properties under their external names.
  virtual nlohmann::json GetPropertyValues();
  virtual void PushPropertyValues();
  // The same push under the other name its callers use, and the apply step
  // it ends in.
  void RefreshFromPropertyValues() { PushPropertyValues(); }
  void ApplyPropertyValues(const nlohmann::json& values) { SetExtraValues(values); }
  virtual PropertyContainer* Self() { return this; }
  virtual const ClassTag& GetClassTag() const = 0;
  // The list protocol: called before an iterator leaves an item it created,
  // and right after it created one.
  virtual void StoreToNode(pugi::xml_node element);
  virtual void LoadFromNode(pugi::xml_node element);
  virtual void SetModified(ModifiedState state);
  // How many levels above its own element the item's tracked element lies;
  // negative when the item is not tracked.
  virtual int GetTrackedNodeLevel() const;
  // Change hooks, called before a value is written, while the document still
  // holds the old one.
  virtual void OnArrayChanging(const PropertyName& name, const std::vector<CString>& newArray);
  virtual void OnMultilanguageChanging(const PropertyName& name, const MultilanguageString& newValue);
  virtual void OnValueChanging(const PropertyName& name, const CString& newText);
  virtual void ResolveTrackedNode();

  // Scalars. Reads of a missing element give "", 0 or false and never change
  // the document; writes create the element at the end of the item's element.
  CString GetString(const PropertyName& name) const;
  void SetString(const PropertyName& name, const CString& text);
  bool GetBool(const PropertyName& name) const;
  void SetBool(const PropertyName& name, bool value);
  int GetInt(const PropertyName& name) const;
  void SetInt(const PropertyName& name, int value);
  UINT GetUInt(const PropertyName& name) const;
  void SetUInt(const PropertyName& name, UINT value);
  int GetHex(const PropertyName& name) const;
  void SetHex(const PropertyName& name, int value);
  double GetDouble(const PropertyName& name) const;
  void SetDouble(const PropertyName& name, double value);
  RelativePath GetRelativePath(const PropertyName& name) const;
  void SetRelativePath(const PropertyName& name, const RelativePath& path);

  // Key properties: the write also moves the item's entry in the key index of
  // the list that holds it.
  void SetKeyString(const PropertyName& name, const CString& text);
  void SetKeyInt(const PropertyName& name, int value);
  void SetKeyStringNoCase(const PropertyName& name, const CString& text);
  void SetKeyIntNoCase(const PropertyName& name, int value);

  MultilanguageString GetMultilanguageString(const PropertyName& name) const;
  void SetMultilanguageString(const PropertyName& name, const MultilanguageString& value);

  void GetStringArray(const PropertyName& name, std::vector<CString>& out) const;
  std::vector<CString> GetStringArrayCopy(const PropertyName& name) const;
  void SetStringArray(const PropertyName& name, const std::vector<CString>& values);
  void SetStringArrayFromCStringArray(const PropertyName& name, const CStringArray& values);
  void GetStringSet(const PropertyName& name, std::set<CString>& out) const;
  std::set<CString> GetStringSetCopy(const PropertyName& name) const;
  void SetStringSet(const PropertyName& name, const std::set<CString>& values);

  // The text of the element reached by element names separated by '/', below
  // the item's element (from the document root when the path starts with '/').
  CString GetStringByPath(const CString& path) const;

  // The item's element: its identity for callers, null for an item over none.
  pugi::xml_node GetNodeAddress() const { return m_node; }
  // Makes the item a view of another element; the tracked element and the
  // new-element flag stay as they were.
  void SetNode(pugi::xml_node element);
  bool IsNewElement() const { return m_bNew; }
  pugi::xml_node GetTrackedNode() const { return m_trackedNode; }

  // Named values through GetPropertyValue and SetPropertyValue.
  bool GetBoolValue(const CString& name, bool defaultValue);
  void SetBoolValue(const CString& name, bool value);
  CString GetStringValue(const CString& name, const CString& defaultValue);
  void SetStringValue(const CString& name, const CString& text);
  int GetIntValue(const CString& name, int defaultValue);
  void SetIntValue(const CString& name, int value);
  double GetDoubleValue(const CString& name, double defaultValue);
  void SetDoubleValue(const CString& name, double value);

  // The state of the tracked element: Modified also for untracked items and
  // elements without a state.
  ModifiedState IsModified() const;

  // The last step of every persistent class's constructor. A new element gets
  // every declared property with its default; with force an existing element
  // gets the missing ones; while an older project loads, missing properties
  // are completed and every list item completes itself.
  void InitDefaults(bool force, bool olderProject);
  void FillMissingDefaults();
  // The same two under the names the key tables use: complete is the older
  // project switch for the duration of the call.
  void FillDefaults(bool force, bool complete) { InitDefaults(force, complete); }
  void CompleteDefaults() { FillMissingDefaults(); }

  // Copies every declared property from an element of the same class; with
  // skipKeys the key properties stay as they are.
  void CopyPropertiesFrom(pugi::xml_node source, bool skipKeys);
  void CopyStringFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace);
  void CopyKeyStringFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace);
  void CopyKeyStringNoCaseFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace);
  void CopyMultilanguageFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace);
  void CopyStringArrayFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace);
  void CopyStringSetFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace);

  // The page designer's object of the whole project ("<global>").
  void GetGlobalDesignerItem(std::shared_ptr<WI>& out) const;

  // The child element of that name, for a sub-item or a list an accessor
  // opens: appended when missing, except while other threads read the
  // document, when a missing child stays missing (a null element).
  pugi::xml_node OpenChildElement(const PropertyName& name);

  // The project document of the item's element; null for a foreign document.
  ProjectDocument* GetProjectDocument() const { return m_pDocument; }
  // True while the document may be read by other threads: nothing may write.
  bool IsReadOnlyPhase() const;

 protected:
  pugi::xml_node FindProperty(const PropertyName& name) const;
  // Writes a text as the property's value, without hook or key index.
  void WriteValue(const PropertyName& name, const CString& text);
  void WriteValueUtf8(const PropertyName& name, const std::string& text);
  std::shared_ptr<WI> m_pDesigner;
  pugi::xml_node m_trackedNode;
  pugi::xml_node m_node;
  bool m_bNew = false;

 private:
  void SetKeyText(const PropertyName& name, const CString& text, bool caseSensitive);

  ProjectDocument* m_pDocument = nullptr;
  // The element's index record once a lookup has found it: reads of a large
  // element then skip the search for its record.
  mutable ElementIndex::RecordHint m_indexRecord{nullptr};
};

// The neutral view over a foreign element that copy operations read from; it
// declares nothing and never changes its element.
class CopyContainer : public PropertyContainer {
 public:
  CopyContainer(pugi::xml_node element, IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override;
  static const ClassTag kClassTag;
};

// The modified state of an element (Modified for null and for elements
// without one).
ModifiedState GetNodeModifiedState(pugi::xml_node element);
void SetNodeModifiedState(pugi::xml_node element, ModifiedState state);
bool HasNodeModifiedState(pugi::xml_node element);

// Set while a step completes an item and everything it builds: every item
// constructed meanwhile on this thread completes its missing properties.
// Kept per thread, so one thread's step never changes what items built on
// other threads do. A whole project read from an older format is marked on
// its document instead (ProjectDocument::SetOlderProjectLoad).
void SetOlderProjectLoadFlag(bool flag);
bool GetOlderProjectLoadFlag();

// Sets the flag for its lifetime and restores the earlier value.
class OlderProjectLoadScope {
 public:
  explicit OlderProjectLoadScope(bool flag) : m_previous(GetOlderProjectLoadFlag()) { SetOlderProjectLoadFlag(flag); }
  ~OlderProjectLoadScope() { SetOlderProjectLoadFlag(m_previous); }
  OlderProjectLoadScope(const OlderProjectLoadScope&) = delete;
  OlderProjectLoadScope& operator=(const OlderProjectLoadScope&) = delete;

 private:
  bool m_previous;
};

// The external name of a property: from its first upper-case letter on
// (m_strTableName gives TableName); a name without one is taken whole.
CString ExternalPropertyName(const PropertyName& name);

}  // namespace project
