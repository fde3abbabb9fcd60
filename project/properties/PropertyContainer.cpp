// Reading, writing, change tracking, default filling and copying of the
// properties of project items.
#include "project/properties/PropertyContainer.h"

#include <charconv>
#include <climits>
#include <cstring>

#include "foundation/text/IntegerText.h"
#include "project/ProjectDocument.h"
#include "project/WIStorage.h"
#include "project/properties/SharedKeys.h"

namespace project {

namespace {

thread_local bool t_olderProjectLoad = false;

bool IsTextNode(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

const char* SkipBlanks(const char* p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  return p;
}

// Digits in a base, as the "%u" and "%x" conversions read them: a leading sign
// (a minus wraps, as scanf does), "0x" allowed for hexadecimal; a value beyond
// 32 bits is held at the largest one; 0 for a text that is not a number.
std::uint32_t ParseUnsigned(const char* text, int base) {
  const char* p = SkipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  std::uint64_t value = 0;
  for (;; ++p) {
    int digit;
    if (*p >= '0' && *p <= '9') {
      digit = *p - '0';
    } else if (base == 16 && *p >= 'a' && *p <= 'f') {
      digit = *p - 'a' + 10;
    } else if (base == 16 && *p >= 'A' && *p <= 'F') {
      digit = *p - 'A' + 10;
    } else {
      break;
    }
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > UINT32_MAX) value = UINT32_MAX;
  }
  auto result = static_cast<std::uint32_t>(value);
  return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

double ParseDouble(const char* text) {
  const char* p = SkipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  double value = 0;
  auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
  if (result.ec != std::errc()) return 0;
  return negative ? -value : value;
}

std::string FormatDouble(double value) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return "0.000000";
  return std::string(buffer, result.ptr);
}

std::string FormatHex(int value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 16);
  return std::string(buffer, result.ptr);
}

// An empty value is stored as an element without text child: printing the
// element then gives the same bytes before and after a reload.
void SetElementText(pugi::xml_node element, const std::string& text) {
  pugi::xml_node first = element.first_child();
  if (text.empty()) {
    if (first && IsTextNode(first)) {
      if (first.next_sibling()) {
        first.set_value("");
      } else {
        element.remove_child(first);
      }
    }
    return;
  }
  if (!first) {
    element.append_child(pugi::node_pcdata).set_value(text.c_str());
  } else if (IsTextNode(first)) {
    first.set_value(text.c_str());
  } else {
    element.prepend_child(pugi::node_pcdata).set_value(text.c_str());
  }
}

void ReadTexts(pugi::xml_node element, std::vector<CString>& out) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) break;
    out.push_back(FromUtf8String(child.child_value()));
  }
}

void WriteTexts(pugi::xml_node element, const std::vector<std::string>& texts) {
  RemoveAllChildren(element);
  for (const std::string& text : texts) {
    // "v" items are never entered in the name index: a plain append suffices.
    pugi::xml_node item = element.append_child(keys::v.GetText());
    SetElementText(item, text);
  }
}

}  // namespace

PropertyContainer::PropertyContainer(pugi::xml_node element, IWorkspace* workspace)
    : CWorkSpaceItem(workspace),
      m_node(element),
      m_bNew(element && !element.first_child()),
      m_pDocument(ProjectDocument::Of(element)) {}

PropertyContainer::PropertyContainer(const PropertyContainer& other)
    : CWorkSpaceItem(other),
      m_pDesigner(other.m_pDesigner),
      m_trackedNode(other.m_trackedNode),
      m_node(other.m_node),
      m_bNew(other.m_bNew),
      m_pDocument(other.m_pDocument),
      m_indexRecord(other.m_indexRecord.load(std::memory_order_acquire)) {}

PropertyContainer& PropertyContainer::operator=(const PropertyContainer& other) {
  CWorkSpaceItem::operator=(other);
  m_pDesigner = other.m_pDesigner;
  m_trackedNode = other.m_trackedNode;
  m_node = other.m_node;
  m_bNew = other.m_bNew;
  m_pDocument = other.m_pDocument;
  m_indexRecord.store(other.m_indexRecord.load(std::memory_order_acquire), std::memory_order_release);
  return *this;
}

PropertyContainer::~PropertyContainer() = default;

nlohmann::json PropertyContainer::GetExtraValues() { return nlohmann::json::object(); }
void PropertyContainer::SetExtraValues(const nlohmann::json&) {}
nlohmann::json PropertyContainer::GetPropertyValue(const CString&) { return nullptr; }
void PropertyContainer::SetPropertyValue(const CString&, const nlohmann::json&) {}

nlohmann::json PropertyContainer::GetPropertyValues() {
  nlohmann::json values = nlohmann::json::object();
  for (const PropertyDescriptor& d : GetRegisteredProperties(GetClassTag())) {
    if (!d.exported) continue;
    values[ToUtf8String(ExternalPropertyName(d.name))] = ToUtf8String(GetString(d.name));
  }
  return values;
}

void PropertyContainer::PushPropertyValues() {
  nlohmann::json values = GetPropertyValues();
  if (!values.empty()) SetExtraValues(values);
}

void PropertyContainer::StoreToNode(pugi::xml_node) {}
void PropertyContainer::LoadFromNode(pugi::xml_node) {}

void PropertyContainer::SetModified(ModifiedState state) { SetNodeModifiedState(m_trackedNode, state); }

int PropertyContainer::GetTrackedNodeLevel() const { return -1; }

void PropertyContainer::OnArrayChanging(const PropertyName& name, const std::vector<CString>& newArray) {
  if (IsModified() == ModifiedState::Modified) return;
  if (GetStringArrayCopy(name) != newArray) SetModified(ModifiedState::Modified);
}

void PropertyContainer::OnMultilanguageChanging(const PropertyName& name, const MultilanguageString& newValue) {
  if (IsModified() == ModifiedState::Modified) return;
  if (!(GetMultilanguageString(name) == newValue)) SetModified(ModifiedState::Modified);
}

void PropertyContainer::OnValueChanging(const PropertyName& name, const CString& newText) {
  if (IsModified() == ModifiedState::Modified) return;
  if (GetString(name) != newText) SetModified(ModifiedState::Modified);
}

void PropertyContainer::ResolveTrackedNode() {
  int level = GetTrackedNodeLevel();
  if (level < 0) return;
  pugi::xml_node node = m_node;
  for (int i = 0; i < level && node; ++i) node = node.parent();
  m_trackedNode = node;
}

pugi::xml_node PropertyContainer::FindProperty(const PropertyName& name) const {
  if (!m_node || name.IsNull()) return {};
  if (m_pDocument) {
    return m_pDocument->GetIndex().FindChild(m_node, name, &m_indexRecord);
  }
  return FindChildElement(m_node, name);
}

pugi::xml_node PropertyContainer::OpenChildElement(const PropertyName& name) {
  return IsReadOnlyPhase() ? FindProperty(name) : FindOrAppendChild(m_node, name);
}

bool PropertyContainer::IsReadOnlyPhase() const { return m_pDocument && m_pDocument->IsSharedReading(); }

CString PropertyContainer::GetString(const PropertyName& name) const {
  pugi::xml_node element = FindProperty(name);
  return element ? FromUtf8String(element.child_value()) : CString();
}

void PropertyContainer::WriteValueUtf8(const PropertyName& name, const std::string& text) {
  if (!m_node) return;
  SetElementText(FindOrAppendChild(m_node, name), text);
}

void PropertyContainer::WriteValue(const PropertyName& name, const CString& text) {
  WriteValueUtf8(name, ToUtf8String(text));
}

void PropertyContainer::SetString(const PropertyName& name, const CString& text) {
  if (!m_node) return;
  OnValueChanging(name, text);
  WriteValue(name, text);
}

bool PropertyContainer::GetBool(const PropertyName& name) const {
  pugi::xml_node element = FindProperty(name);
  const char* text = element ? element.child_value() : "";
  return !(text[0] == 0 || text[0] == '0' || text[0] == 'f');
}

void PropertyContainer::SetBool(const PropertyName& name, bool value) { SetString(name, value ? u"1" : u"0"); }

int PropertyContainer::GetInt(const PropertyName& name) const {
  pugi::xml_node element = FindProperty(name);
  return element ? ReadLeadingInt(element.child_value()) : 0;
}

void PropertyContainer::SetInt(const PropertyName& name, int value) {
  SetString(name, FromUtf8String(std::to_string(value)));
}

UINT PropertyContainer::GetUInt(const PropertyName& name) const {
  pugi::xml_node element = FindProperty(name);
  return element ? ParseUnsigned(element.child_value(), 10) : 0;
}

void PropertyContainer::SetUInt(const PropertyName& name, UINT value) {
  SetString(name, FromUtf8String(std::to_string(value)));
}

int PropertyContainer::GetHex(const PropertyName& name) const {
  pugi::xml_node element = FindProperty(name);
  return element ? static_cast<int>(ParseUnsigned(element.child_value(), 16)) : 0;
}

void PropertyContainer::SetHex(const PropertyName& name, int value) { SetString(name, FromUtf8String(FormatHex(value))); }

double PropertyContainer::GetDouble(const PropertyName& name) const {
  pugi::xml_node element = FindProperty(name);
  return element ? ParseDouble(element.child_value()) : 0;
}

void PropertyContainer::SetDouble(const PropertyName& name, double value) {
  SetString(name, FromUtf8String(FormatDouble(value)));
}

RelativePath PropertyContainer::GetRelativePath(const PropertyName& name) const {
  return RelativePath(GetString(name));
}

void PropertyContainer::SetRelativePath(const PropertyName& name, const RelativePath& path) {
  SetString(name, path.GetText());
}

void PropertyContainer::SetKeyText(const PropertyName& name, const CString& text, bool caseSensitive) {
  if (!m_node) return;
  OnValueChanging(name, text);
  pugi::xml_node list = m_node.parent();
  if (m_pDocument && list) m_pDocument->GetIndex().IndexItem(list, m_node, &text, true, caseSensitive);
  WriteValue(name, text);
}

void PropertyContainer::SetKeyString(const PropertyName& name, const CString& text) { SetKeyText(name, text, true); }
void PropertyContainer::SetKeyInt(const PropertyName& name, int value) {
  SetKeyText(name, FromUtf8String(std::to_string(value)), true);
}
void PropertyContainer::SetKeyStringNoCase(const PropertyName& name, const CString& text) {
  SetKeyText(name, text, false);
}
void PropertyContainer::SetKeyIntNoCase(const PropertyName& name, int value) {
  SetKeyText(name, FromUtf8String(std::to_string(value)), false);
}

MultilanguageString PropertyContainer::GetMultilanguageString(const PropertyName& name) const {
  MultilanguageString value;
  if (pugi::xml_node element = FindProperty(name)) value.ReadXml(element);
  return value;
}

void PropertyContainer::SetMultilanguageString(const PropertyName& name, const MultilanguageString& value) {
  if (!m_node) return;
  OnMultilanguageChanging(name, value);
  value.WriteXml(FindOrAppendChild(m_node, name));
}

void PropertyContainer::GetStringArray(const PropertyName& name, std::vector<CString>& out) const {
  out.clear();
  if (pugi::xml_node element = FindProperty(name)) ReadTexts(element, out);
}

std::vector<CString> PropertyContainer::GetStringArrayCopy(const PropertyName& name) const {
  std::vector<CString> out;
  GetStringArray(name, out);
  return out;
}

void PropertyContainer::SetStringArray(const PropertyName& name, const std::vector<CString>& values) {
  if (!m_node) return;
  OnArrayChanging(name, values);
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const CString& value : values) texts.push_back(ToUtf8String(value));
  WriteTexts(FindOrAppendChild(m_node, name), texts);
}

void PropertyContainer::SetStringArrayFromCStringArray(const PropertyName& name, const CStringArray& values) {
  std::vector<CString> texts;
  texts.reserve(static_cast<size_t>(values.GetSize()));
  for (INT_PTR i = 0; i < values.GetSize(); ++i) texts.push_back(values[i]);
  SetStringArray(name, texts);
}

void PropertyContainer::GetStringSet(const PropertyName& name, std::set<CString>& out) const {
  out.clear();
  std::vector<CString> texts;
  if (pugi::xml_node element = FindProperty(name)) ReadTexts(element, texts);
  out.insert(texts.begin(), texts.end());
}

std::set<CString> PropertyContainer::GetStringSetCopy(const PropertyName& name) const {
  std::set<CString> out;
  GetStringSet(name, out);
  return out;
}

void PropertyContainer::SetStringSet(const PropertyName& name, const std::set<CString>& values) {
  if (!m_node) return;
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const CString& value : values) texts.push_back(ToUtf8String(value));
  WriteTexts(FindOrAppendChild(m_node, name), texts);
}

CString PropertyContainer::GetStringByPath(const CString& path) const {
  if (!m_node) return CString();
  pugi::xml_node element = m_node.first_element_by_path(ToUtf8String(path).c_str(), '/');
  return element ? FromUtf8String(element.child_value()) : CString();
}

void PropertyContainer::SetNode(pugi::xml_node element) {
  m_node = element;
  m_pDocument = ProjectDocument::Of(element);
  m_indexRecord.store(nullptr, std::memory_order_release);
}

bool PropertyContainer::GetBoolValue(const CString& name, bool defaultValue) {
  nlohmann::json value = GetPropertyValue(name);
  return value.is_boolean() ? value.get<bool>() : defaultValue;
}
void PropertyContainer::SetBoolValue(const CString& name, bool value) { SetPropertyValue(name, value); }

CString PropertyContainer::GetStringValue(const CString& name, const CString& defaultValue) {
  nlohmann::json value = GetPropertyValue(name);
  return value.is_string() ? FromUtf8String(value.get_ref<const std::string&>()) : defaultValue;
}
void PropertyContainer::SetStringValue(const CString& name, const CString& text) {
  SetPropertyValue(name, ToUtf8String(text));
}

int PropertyContainer::GetIntValue(const CString& name, int defaultValue) {
  nlohmann::json value = GetPropertyValue(name);
  if (!value.is_number_integer()) return defaultValue;
  auto i = value.get<std::int64_t>();
  return (i < INT_MIN || i > INT_MAX) ? defaultValue : static_cast<int>(i);
}
void PropertyContainer::SetIntValue(const CString& name, int value) { SetPropertyValue(name, value); }

double PropertyContainer::GetDoubleValue(const CString& name, double defaultValue) {
  nlohmann::json value = GetPropertyValue(name);
  return value.is_number_float() ? value.get<double>() : defaultValue;
}
void PropertyContainer::SetDoubleValue(const CString& name, double value) { SetPropertyValue(name, value); }

ModifiedState PropertyContainer::IsModified() const { return GetNodeModifiedState(m_trackedNode); }

void PropertyContainer::InitDefaults(bool force, bool olderProject) {
  ResolveTrackedNode();
  if (!m_node || IsReadOnlyPhase()) return;
  if (t_olderProjectLoad || olderProject || (m_pDocument && m_pDocument->IsOlderProjectLoad())) {
    OlderProjectLoadScope scope(true);
    FillMissingDefaults();
    return;
  }
  if (!force && !m_bNew) return;
  PropertyContainer& self = *Self();
  for (const PropertyDescriptor& d : GetRegisteredProperties(GetClassTag())) {
    if (d.exported || FindProperty(d.name)) continue;
    switch (d.kind) {
      case PropertyKind::Value:
      case PropertyKind::Key:
      case PropertyKind::KeyNoCase:
        WriteValueUtf8(d.name, d.GetDefaultText());
        break;
      case PropertyKind::Multilanguage: {
        pugi::xml_node element = AppendChildElement(m_node, d.name);
        SetElementText(AppendChildElement(element, keys::text), d.GetDefaultText());
        SetElementText(AppendChildElement(element, keys::nameType), "Text");
        break;
      }
      case PropertyKind::SubContainer:
        if (d.initialize) d.initialize(self, d);
        break;
      case PropertyKind::Vector:
      case PropertyKind::ContainerVector:
      case PropertyKind::IndexedVector:
      case PropertyKind::StringArray:
      case PropertyKind::StringSet:
        if (!d.noElement) AppendChildElement(m_node, d.name);
        break;
    }
  }
}

void PropertyContainer::FillMissingDefaults() {
  if (!m_node || IsReadOnlyPhase()) return;
  PropertyContainer& self = *Self();
  for (const PropertyDescriptor& d : GetRegisteredProperties(GetClassTag())) {
    if (d.exported) continue;
    switch (d.kind) {
      case PropertyKind::Value:
      case PropertyKind::Key:
      case PropertyKind::KeyNoCase:
        if (!FindProperty(d.name)) WriteValueUtf8(d.name, d.GetDefaultText());
        break;
      case PropertyKind::Multilanguage: {
        pugi::xml_node element = FindOrAppendChild(m_node, d.name);
        bool hasText = FindChildElement(element, keys::text);
        bool hasType = FindChildElement(element, keys::nameType);
        // Only what is missing is added, so the value reads as it did: a
        // stored "text" without "nameType" is a custom label and stays one.
        if (!hasText && !hasType) {
          SetElementText(AppendChildElement(element, keys::text), d.GetDefaultText());
          SetElementText(AppendChildElement(element, keys::nameType), "Text");
        } else if (!hasType) {
          SetElementText(AppendChildElement(element, keys::nameType), "CustomID");
        } else if (!hasText) {
          AppendChildElement(element, keys::text);
        }
        break;
      }
      case PropertyKind::StringArray:
      case PropertyKind::StringSet:
        FindOrAppendChild(m_node, d.name);
        break;
      case PropertyKind::Vector:
      case PropertyKind::ContainerVector:
      case PropertyKind::IndexedVector:
      case PropertyKind::SubContainer:
        if (d.initialize) d.initialize(self, d);
        break;
    }
  }
}

void PropertyContainer::CopyPropertiesFrom(pugi::xml_node source, bool skipKeys) {
  PropertyContainer& self = *Self();
  for (const PropertyDescriptor& d : GetRegisteredProperties(GetClassTag())) {
    if (!d.copyFrom || (skipKeys && IsKeyKind(d.kind))) continue;
    d.copyFrom(self, d, source, m_pWorkspace);
  }
}

void PropertyContainer::CopyStringFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace) {
  SetString(name, CopyContainer(source, workspace).GetString(name));
}

void PropertyContainer::CopyKeyStringFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace) {
  SetKeyString(name, CopyContainer(source, workspace).GetString(name));
}

void PropertyContainer::CopyKeyStringNoCaseFrom(const PropertyName& name, pugi::xml_node source,
                                                IWorkspace* workspace) {
  SetKeyStringNoCase(name, CopyContainer(source, workspace).GetString(name));
}

void PropertyContainer::CopyMultilanguageFrom(const PropertyName& name, pugi::xml_node source,
                                              IWorkspace* workspace) {
  SetMultilanguageString(name, CopyContainer(source, workspace).GetMultilanguageString(name));
}

void PropertyContainer::CopyStringArrayFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace) {
  SetStringArray(name, CopyContainer(source, workspace).GetStringArrayCopy(name));
}

void PropertyContainer::CopyStringSetFrom(const PropertyName& name, pugi::xml_node source, IWorkspace* workspace) {
  SetStringSet(name, CopyContainer(source, workspace).GetStringSetCopy(name));
}

void PropertyContainer::GetGlobalDesignerItem(std::shared_ptr<WI>& out) const {
  WIStorage* storage = GetDesignerStorage();
  out = storage ? storage->GetWI(u"<global>") : std::shared_ptr<WI>();
}

const ClassTag CopyContainer::kClassTag("CopyContainer");

CopyContainer::CopyContainer(pugi::xml_node element, IWorkspace* workspace) : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, nullptr);
}

const ClassTag& CopyContainer::GetClassTag() const { return kClassTag; }

ModifiedState GetNodeModifiedState(pugi::xml_node element) {
  if (!element) return ModifiedState::Modified;
  ProjectDocument* document = ProjectDocument::Of(element);
  return document ? document->GetIndex().GetState(element) : ModifiedState::Modified;
}

void SetNodeModifiedState(pugi::xml_node element, ModifiedState state) {
  if (!element) return;
  if (ProjectDocument* document = ProjectDocument::Of(element)) document->GetIndex().SetState(element, state);
}

bool HasNodeModifiedState(pugi::xml_node element) {
  if (!element) return false;
  ProjectDocument* document = ProjectDocument::Of(element);
  return document && document->GetIndex().HasState(element);
}

void SetOlderProjectLoadFlag(bool flag) { t_olderProjectLoad = flag; }
bool GetOlderProjectLoadFlag() { return t_olderProjectLoad; }

CString ExternalPropertyName(const PropertyName& name) {
  std::string_view text = name.View();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') return FromUtf8String(text.substr(i));
  }
  return FromUtf8String(text);
}

}  // namespace project
