// The XML copy of a layout that the build records with the pages it lays
// out: the whole model, with the catalogue entry of every brick.
#include "layouts/model/LayoutXml.h"

#include <string>

#include "foundation/system/DocumentProperties.h"
#include "layouts/model/Layout.h"

namespace layoutBuilder {

namespace {

bool IsNameStartChar(char16_t ch) {
  if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_' || ch == u':') return true;
  // Surrogates stand for the characters past U+FFFF, which may all start a name.
  return (ch >= 0xC0 && ch <= 0xD6) || (ch >= 0xD8 && ch <= 0xF6) || (ch >= 0xF8 && ch <= 0x2FF) ||
         (ch >= 0x370 && ch <= 0x37D) || (ch >= 0x37F && ch <= 0x1FFF) || (ch >= 0x200C && ch <= 0x200D) ||
         (ch >= 0x2070 && ch <= 0x218F) || (ch >= 0x2C00 && ch <= 0x2FEF) || (ch >= 0x3001 && ch <= 0xDFFF) ||
         (ch >= 0xF900 && ch <= 0xFDCF) || (ch >= 0xFDF0 && ch <= 0xFFFD);
}

bool IsNameChar(char16_t ch) {
  return IsNameStartChar(ch) || (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'.' || ch == 0xB7 ||
         (ch >= 0x300 && ch <= 0x36F) || (ch >= 0x203F && ch <= 0x2040);
}

// A layout names its blocks, containers, bricks and parameters freely (a
// brick "2col", a parameter "data-x<y"), but an element name that is not an
// XML name makes the whole recorded document unreadable. Such a character
// becomes "_xHHHH_"; a name that is valid stays as it is.
std::string ElementName(const CString& name) {
  if (name.IsEmpty()) return "_";
  CString out;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char16_t ch = name[i];
    if (i == 0 ? IsNameStartChar(ch) : IsNameChar(ch)) {
      out.AppendChar(ch);
    } else {
      out += FormatString(CString(u"_x%04X_"), static_cast<int>(ch));
    }
  }
  return ToUtf8String(out);
}

pugi::xml_node AppendNamedChild(pugi::xml_node node, const CString& name) {
  return node.append_child(ElementName(name).c_str());
}

void WriteParameters(pugi::xml_node node, const ParameterMap& parameters) {
  pugi::xml_node list = node.append_child("parameters");
  for (const auto& [key, value] : parameters) {
    AppendNamedChild(list, key).append_child(pugi::node_pcdata).set_value(ToUtf8String(value).c_str());
  }
}

}  // namespace

void AppendIntElement(pugi::xml_node node, const CString& name, int value) {
  AppendTextElement(node, name, FormatString(CString(u"%d"), value));
}

void AppendBoolElement(pugi::xml_node node, const CString& name, bool flag) {
  AppendTextElement(node, name, flag ? u"1" : u"0");
}

// The brick lookups of the export ask the catalogue with the layout's page
// template in the business-template place and no page, as the build reads
// the entries back.
void Layout::WriteXml(pugi::xml_node node) const {
  AppendIntElement(node, u"version", version);
  AppendTextElement(node, u"name", name);
  AppendTextElement(node, u"srcFile", srcFile);
  const LayoutContext context(version, GetTemplateName());
  pugi::xml_node list = node.append_child("blocks");
  for (const auto& [blockName, block] : blocks) {
    block.WriteXml(AppendNamedChild(list, blockName), context);
  }
}

void Block::WriteXml(pugi::xml_node node, const LayoutContext& context) const {
  AppendTextElement(node, u"name", name);
  AppendBoolElement(node, u"widthInPercent", widthInPercent);
  AppendIntElement(node, u"width", width);
  pugi::xml_node list = node.append_child("containers");
  for (const Container& container : containers) {
    container.WriteXml(AppendNamedChild(list, container.name), context);
  }
}

void Container::WriteXml(pugi::xml_node node, const LayoutContext& context) const {
  AppendTextElement(node, u"name", name);
  AppendIntElement(node, u"type", type);
  AppendIntElement(node, u"align", align);
  AppendTextElement(node, u"style", style);
  AppendIntElement(node, u"tempColor", color);
  AppendIntElement(node, u"width", width);
  AppendBoolElement(node, u"widthInPercent", widthInPercent);
  AppendTextElement(node, u"plCase", GetCondition(context));
  pugi::xml_node headerNode = node.append_child("header");
  if (header) header->WriteXml(headerNode, context);
  WriteParameters(node, parameters);
  pugi::xml_node list = node.append_child("bricks");
  for (const Brick& brick : bricks) brick.WriteXml(AppendNamedChild(list, brick.name), context);
}

void Brick::WriteXml(pugi::xml_node node, const LayoutContext& context) const {
  const BrickDescriptor descriptor = GetDescriptor(context);
  AppendTextElement(node, u"name", name);
  AppendTextElement(node, u"tableName", tableName);
  AppendIntElement(node, u"color", color);
  AppendBoolElement(node, u"bottomSeparator", bottomSeparator);
  AppendIntElement(node, u"align", align);
  AppendIntElement(node, u"orientation", orientation);
  AppendBoolElement(node, u"isWrapper", IsWrapper());
  AppendTextElement(node, u"plCase", CString());
  AppendTextElement(node, u"bdName", descriptor.name);
  AppendTextElement(node, u"bdFunction", descriptor.function);
  AppendTextElement(node, u"bdBlockName", descriptor.xtname);
  WriteParameters(node, parameters);
  if (IsWrapper()) container.WriteXml(node.append_child("container"), context);
}

}  // namespace layoutBuilder
