// Template, project-file and JSON forms of multilanguage texts.
#include "project/properties/MultilanguageString.h"

#include <climits>

#include "project/ProjectDocument.h"
#include "project/properties/SharedKeys.h"

namespace {

// The text of an element: its text and CDATA children joined. A text holding
// "]]>" is printed as two CDATA sections, so reading only the first would cut
// it short after a save and a reload.
std::string TextContent(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

}  // namespace

CString MultilanguageString::ToTemplateText() const {
  if (m_type != kLiteral) return FormatString(u"{$custom %s}", m_text);
  CString text = m_text;
  text.Replace(u"&", u"&amp;");
  text.Replace(u" ", u"&nbsp;");
  text.Replace(u"<", u"&lt;");
  text.Replace(u">", u"&gt;");
  text.Replace(u"\"", u"&quot;");
  return text;
}

void MultilanguageString::ReadXml(pugi::xml_node element) {
  pugi::xml_node first = element.first_child();
  if (!first) return;
  if (first.type() == pugi::node_pcdata) {
    // The older form: the element's own text is a literal.
    m_text = FromUtf8String(first.value());
    m_type = kLiteral;
    return;
  }
  pugi::xml_node textElement = project::FindChildElement(element, project::keys::text);
  m_text = textElement ? FromUtf8String(TextContent(textElement)) : CString();
  pugi::xml_node typeElement = project::FindChildElement(element, project::keys::nameType);
  m_type = (typeElement && TextContent(typeElement) == "Text") ? kLiteral : kCustomLabel;
}

void MultilanguageString::WriteXml(pugi::xml_node element) const {
  if (!element) return;
  pugi::xml_node textElement = project::FindOrAppendChild(element, project::keys::text);
  project::RemoveAllChildren(textElement);
  textElement.append_child(pugi::node_cdata).set_value(ToUtf8String(m_text).c_str());

  pugi::xml_node typeElement = project::FindOrAppendChild(element, project::keys::nameType);
  const char* typeText = m_type != kLiteral ? "CustomID" : "Text";
  pugi::xml_node textNode;
  for (pugi::xml_node child = typeElement.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      textNode = child;
      break;
    }
  }
  if (!textNode) textNode = typeElement.append_child(pugi::node_pcdata);
  textNode.set_value(typeText);
}

void MultilanguageString::WriteXmlChild(pugi::xml_node element, const PropertyName& childName) const {
  WriteXml(project::FindOrAppendChild(element, childName));
}

nlohmann::json MultilanguageString::ToJson() const {
  nlohmann::json json = nlohmann::json::object();
  json["type"] = m_type;
  json[m_type == kCustomLabel ? "label" : "text"] = ToUtf8String(m_text);
  return json;
}

void MultilanguageString::FromJson(const nlohmann::json& json) {
  if (json.is_string()) {
    m_text = FromUtf8String(json.get_ref<const std::string&>());
    m_type = kLiteral;
    return;
  }
  if (!json.is_object()) return;
  int type = kLiteral;
  auto typeIt = json.find("type");
  if (typeIt != json.end() && typeIt->is_number_integer()) {
    // Kept as it is; a number beyond int is held at the nearest bound.
    if (typeIt->is_number_unsigned()) {
      auto u = typeIt->get<std::uint64_t>();
      type = u > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u);
    } else {
      auto i = typeIt->get<std::int64_t>();
      type = i > INT_MAX ? INT_MAX : (i < INT_MIN ? INT_MIN : static_cast<int>(i));
    }
  }
  auto textIt = json.find(type != kLiteral ? "label" : "text");
  m_text = (textIt != json.end() && textIt->is_string()) ? FromUtf8String(textIt->get_ref<const std::string&>())
                                                         : CString();
  m_type = type;
}
