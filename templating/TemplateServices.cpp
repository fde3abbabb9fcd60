// The neighbours' answers read from the project document, the installation's
// template folders and the project folder.
#include "templating/TemplateServices.h"

#include <algorithm>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/SplitText.h"
#include "foundation/vocabulary/Identifiers.h"
#include "platform/FileSystem.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "project/keys/BuilderKeys.h"
#include "project/keys/FieldKeys.h"
#include "project/keys/LabelKeys.h"
#include "project/keys/ProjectItemKeys.h"
#include "project/keys/StorageKeys.h"
#include "project/properties/PropertyContainer.h"
#include "templating/ScriptValue.h"

namespace {

using namespace project::keys;

CString ChildText(pugi::xml_node node, const char* name) { return FromUtf8String(node.child(name).child_value()); }

bool EqualsNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

}  // namespace

DocumentTemplateServices::DocumentTemplateServices(project::IWorkspace* workspace, const CString& projectFolder)
    : m_pWorkspace(workspace), m_strProjectFolder(projectFolder) {}

pugi::xml_node DocumentTemplateServices::ProjectElement() const {
  project::Workspace* workspace = m_pWorkspace ? m_pWorkspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = workspace ? workspace->GetBuilder() : nullptr;
  return builder ? builder->GetNodeAddress() : pugi::xml_node();
}

CString DocumentTemplateServices::FindSourceFile(const CString& name) {
  CString relative = name;
  relative.Replace(u'/', u'\\');
  const CString library = GetInstallationPath() + u"\\source\\" + relative;
  if (PathExists(library)) return library;
  for (const CString& business : GetBusinessTemplates()) {
    const CString path = GetProjectFolder() + u"\\business\\" + business + u"\\source\\" + relative;
    if (PathExists(path)) return path;
  }
  return CString();
}

BrickDescriptor DocumentTemplateServices::MakeBrick(const PageLayoutHandle& layout, const PageDescriptor& /*page*/,
                                                    int /*index*/, int /*orientation*/, const CString& name) {
  BrickDescriptor brick;
  brick.name = name;
  brick.layout = layout;
  brick.filePath = FindBrickFile(name + u".htm", layout);
  return brick;
}

CString DocumentTemplateServices::FindBrickFile(const CString& fileName, const PageLayoutHandle& layout) {
  const CString bricks = GetInstallationPath() + u"\\source\\bricks\\";
  if (layout && !layout->name.IsEmpty()) {
    const CString own = bricks + layout->name + u"\\" + fileName;
    if (PathExists(own)) return own;
  }
  const CString common = bricks + fileName;
  return PathExists(common) ? common : CString();
}

CString DocumentTemplateServices::MakeBrickTrimRows(int topRow, int kind, const CString& brickName) {
  const char16_t* left = kind == 2 || kind == 3 ? u"brenik-cl brenik-alt" : u"brenik-cl";
  const char16_t* right = kind == 2 ? u"brenik-cr brenik-alt" : u"brenik-cr";
  CString rows;
  if (topRow) {
    rows += FormatString(u"<tr class=\"brenik-toprow\"><td class=\"%s\"></td><td></td><td class=\"%s\"></td></tr>",
                         left, right);
  }
  rows += FormatString(u"<tr class=\"brenik-row brenik-b-%s\"><td class=\"%s\"></td><td></td><td class=\"%s\"></td></tr>",
                       brickName, left, right);
  rows += FormatString(
      u"<tr class=\"brenik-bottomrow\"><td class=\"%s\"></td><td></td><td class=\"%s\"></td></tr>", left, right);
  return rows;
}

bool DocumentTemplateServices::GetPageBrickFlag(const PageDescriptor& /*page*/, const CString& /*brickName*/,
                                                bool /*mobile*/) {
  return false;
}

pugi::xml_node DocumentTemplateServices::GetPageLayoutElement(const PageDescriptor& /*page*/, bool /*mobile*/) {
  return pugi::xml_node();
}

pugi::xml_node DocumentTemplateServices::GetPageStyleElement(const PageDescriptor& /*page*/, bool /*mobile*/) {
  return pugi::xml_node();
}

std::vector<pugi::xml_node> DocumentTemplateServices::GetMenuChildren(const CString& menuName, int itemId) {
  std::vector<pugi::xml_node> children;
  const pugi::xml_node project = ProjectElement();
  pugi::xml_node nodes;
  if (menuName == u"main") {
    nodes = project.child("MenuNodes");
  } else {
    for (pugi::xml_node menu : project.child(CScriptBuilderKeys::m_arrProjectMenus.GetText()).children()) {
      if (ChildText(menu, MenuContainerKeys::m_strMenuName.GetText()) == menuName) {
        nodes = menu.child("MenuNodes");
        break;
      }
    }
  }
  for (pugi::xml_node node : nodes.children()) {
    if (node.type() == pugi::node_element && ReadLeadingInt(ChildText(node, "parent")) == itemId) {
      children.push_back(node);
    }
  }
  return children;
}

CString DocumentTemplateServices::GetPageList(const CString& /*table*/) { return CString(); }

CString DocumentTemplateServices::GetDefaultPages(const CString& /*table*/, int /*type*/) { return CString(); }

CString DocumentTemplateServices::WrapName(const CString& connectionId, const CString& name, bool table) {
  pugi::xml_node connection;
  for (pugi::xml_node item : ProjectElement().child(ConnectionManagerKeys::m_arrConnections.GetText()).children()) {
    if (ChildText(item, ConnectionInfoKeys::m_strID.GetText()) == connectionId) {
      connection = item;
      break;
    }
  }
  const CString left = ChildText(connection, ConnectionInfoKeys::m_cLeftWrap.GetText());
  const CString right = ChildText(connection, ConnectionInfoKeys::m_cRightWrap.GetText());
  if (left.IsEmpty() && right.IsEmpty()) return name;
  // An embedded closing quote is doubled, as every SQL dialect reads it, so a
  // name can never end its quoting early.
  auto wrap = [&](const CString& part) {
    CString inner = part;
    if (!right.IsEmpty()) inner.Replace(right, right + right);
    return left + inner + right;
  };
  if (!table) return wrap(name);
  CString result;
  bool first = true;
  for (const CString& part : SplitText(name, u'.', EmptyParts::Keep)) {
    if (!first) result += u'.';
    first = false;
    result += wrap(part);
  }
  return result;
}

pugi::xml_node DocumentTemplateServices::TableLabels(const CString& table, const CString& language) const {
  const pugi::xml_node projectLabels = ProjectElement().child(CScriptBuilderKeys::m_ProjectLabels.GetText());
  const pugi::xml_node languages = projectLabels.child(CProjectLabelsKeys::m_arrLanguageLabels.GetText());
  for (pugi::xml_node languageLabels : languages.children()) {
    if (ChildText(languageLabels, CLanguageLabelsKeys::m_strLanguage.GetText()) != language) continue;
    for (pugi::xml_node labels : languageLabels.child(CLanguageLabelsKeys::m_arrTableLabels.GetText()).children()) {
      if (EqualsNoCase(ToIdentifier(ChildText(labels, CTableLabelsKeys::m_strTableName.GetText())), table)) {
        return labels;
      }
    }
  }
  return pugi::xml_node();
}

CString DocumentTemplateServices::FieldLabelChild(const CString& table, const CString& field,
                                                  const CString& language, const char* child) {
  const pugi::xml_node labels = TableLabels(ToIdentifier(table), language);
  if (field.IsEmpty()) return ChildText(labels, CTableLabelsKeys::m_strTableLabel.GetText());
  for (pugi::xml_node label : labels.child(CTableLabelsKeys::m_arrFieldLabels.GetText()).children()) {
    if (ToIdentifier(ChildText(label, CFieldLabelKeys::m_strField.GetText())) == ToIdentifier(field)) {
      return ChildText(label, child);
    }
  }
  return CString();
}

CString DocumentTemplateServices::GetFieldLabelText(const CString& table, const CString& field,
                                                    const CString& language) {
  return FieldLabelChild(table, field, language, CFieldLabelKeys::m_strLabel.GetText());
}

CString DocumentTemplateServices::GetFieldTooltip(const CString& table, const CString& field,
                                                  const CString& language) {
  return FieldLabelChild(table, field, language, CFieldLabelKeys::m_strTooltip.GetText());
}

CString DocumentTemplateServices::GetTableCaption(const CString& table, const CString& language) {
  return ChildText(TableLabels(ToIdentifier(table), language), CTableLabelsKeys::m_strTableLabel.GetText());
}

CString DocumentTemplateServices::GetPageTitle(const CString& table, const CString& page, const CString& language) {
  const pugi::xml_node labels = TableLabels(ToIdentifier(table), language);
  for (pugi::xml_node title : labels.child(CTableLabelsKeys::m_arrPageTitleLabels.GetText()).children()) {
    if (ChildText(title, CPageTitleLabelKeys::m_strPage.GetText()) == page) {
      return ChildText(title, CPageTitleLabelKeys::m_strTitle.GetText());
    }
  }
  return CString();
}

CString DocumentTemplateServices::GetProjectFolder() {
  if (!m_strProjectFolder.IsEmpty()) return m_strProjectFolder;
  project::Workspace* workspace = m_pWorkspace ? m_pWorkspace->GetWorkspace() : nullptr;
  return workspace ? workspace->GetProjectFolder().GetText() : CString();
}

std::vector<CString> DocumentTemplateServices::GetBusinessTemplates() {
  std::vector<CString> names;
  const CString folder = GetProjectFolder();
  if (folder.IsEmpty()) return names;
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(folder + u"\\business", CString(), entries)) return names;
  for (const platform::FileInfo& entry : entries) {
    if (!entry.isFolder || entry.name == u"." || entry.name == u".." || entry.name == u".svn" || entry.name == u"CVS") {
      continue;
    }
    if (PathExists(folder + u"\\business\\" + entry.name + u"\\" + entry.name + u".zavkt10")) {
      names.push_back(entry.name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}
