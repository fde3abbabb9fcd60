// Reading "bricks.xml" and finding the description that best serves a page.
#include "project/bricks/BrickCatalogue.h"

#include <vector>

#include <pugixml.hpp>

#include "foundation/files/TextFiles.h"
#include "foundation/text/Encoding.h"
#include "foundation/text/IntegerText.h"

namespace bricks {

namespace {

constexpr UINT kUtf8 = 65001;

CString ChildText(pugi::xml_node node, const char* name) { return FromUtf8String(node.child(name).child_value()); }

// A flag is set by the element's presence with any text: "0" sets it too.
bool ChildFlag(pugi::xml_node node, const char* name) { return *node.child(name).child_value() != '\0'; }

void ReadParameters(pugi::xml_node parameters, BrickInfo& brick) {
  for (pugi::xml_node item : parameters.children()) {
    if (item.type() != pugi::node_element) continue;
    BrickParameter parameter;
    parameter.name = ChildText(item, "name");
    parameter.defaultFile = ChildText(item, "default");
    if (parameter.defaultFile.IsEmpty()) parameter.defaultFile = parameter.name + u".htm";
    brick.parameters[parameter.name] = parameter;
  }
}

void ReadVariables(pugi::xml_node variables, BrickInfo& brick) {
  for (pugi::xml_node item : variables.children()) {
    if (item.type() != pugi::node_element) continue;
    pugi::xml_node value = item.first_child();
    brick.variables[FromUtf8String(item.name())] =
        value && value.type() != pugi::node_element ? FromUtf8String(value.value()) : CString();
  }
}

void ReadZones(pugi::xml_node zones, BrickInfo& brick) {
  for (pugi::xml_node item : zones.children("zone")) {
    CString zone = FromUtf8String(item.child_value());
    if (!zone.IsEmpty()) brick.zones.insert(zone);
  }
}

project::PageDescriptor ReadPage(pugi::xml_node node) {
  const int type = project::PageKeyToPageType(ChildText(node, "page"));
  const CString table = ChildText(node, "table");
  const CString tab = ChildText(node, "tab");
  if (!tab.IsEmpty()) return project::PageDescriptor(table, type, tab, CString());
  if (!table.IsEmpty()) return project::PageDescriptor::ForTable(table, type, CString());
  return project::PageDescriptor(type, CString());
}

BrickInfo ReadBrick(pugi::xml_node node) {
  BrickInfo brick;
  brick.name = ChildText(node, "name");
  const CString orientation = ChildText(node, "orientation");
  if (orientation == u"v") brick.orientation = kVertical;
  if (orientation == u"h") brick.orientation = kHorizontal;
  brick.file = ChildText(node, "file");
  if (brick.file.IsEmpty()) brick.file = brick.name;
  const int version = ReadLeadingInt(node.child("version").child_value());
  if (version == 1 || version == 2) brick.version = version;
  brick.plexpr = ChildText(node, "plexpr");
  brick.xtname = ChildText(node, "xtname");
  brick.noWrapper = ChildFlag(node, "noWrapper");
  brick.noStyle = ChildFlag(node, "noStyle");
  brick.wordWrap = ChildFlag(node, "wordWrap");
  brick.requiresTable = ChildFlag(node, "requiresTable");
  brick.alternativeColor = ChildFlag(node, "alternativeColor");
  brick.function = ChildText(node, "function");
  if (brick.function.IsEmpty()) brick.function = brick.name;
  const int scale = ReadLeadingInt(node.child("defaultScale").child_value());
  if (scale != 0) brick.defaultScale = scale;
  ReadParameters(node.child("parameters"), brick);
  ReadVariables(node.child("variables"), brick);
  ReadZones(node.child("zones"), brick);
  return brick;
}

}  // namespace

project::PageDescriptor NormalisePage(const project::PageDescriptor& page) {
  CString table = page.table;
  const int dot = table.Find(u'.');
  if (dot >= 0) table = table.Mid(dot + 1);
  return project::PageDescriptor::ForTable(table, page.type, CString());
}

BrickKey::BrickKey(const CString& brickName, int brickVersion, int brickOrientation,
                   const project::PageDescriptor& forPage, const CString& business)
    : version(brickVersion), name(brickName), page(NormalisePage(forPage)), businessTemplate(business),
      orientation(brickOrientation) {}

BrickCatalogue::BrickCatalogue(const AbsolutePath& file) : m_file(file), m_stamps(file) {}

void BrickCatalogue::SetFile(const AbsolutePath& file) {
  m_file = file;
  m_stamps.Clear();
  m_stamps.AddFile(file);
}

bool BrickCatalogue::ParseBricks(const CString& text, BrickMap& bricks) {
  const CStringA bytes = CStringToUtf8(text);
  pugi::xml_document document;
  if (!document.load_buffer(bytes.GetString(), static_cast<size_t>(bytes.GetLength()), pugi::parse_default,
                            pugi::encoding_utf8)) {
    return false;
  }
  for (pugi::xml_node node : document.document_element().children()) {
    if (node.type() != pugi::node_element) continue;
    BrickInfo brick = ReadBrick(node);
    bricks[BrickKey(brick.name, brick.version, brick.orientation, ReadPage(node))] = std::move(brick);
  }
  return true;
}

// A file that never existed keeps its stamp 0 and is never read; one that
// went away changes its stamp, and the catalogue empties.
void BrickCatalogue::ReloadIfChanged() {
  if (!m_stamps.Refresh()) return;
  m_bricks.clear();
  CString text;
  if (!ReadTextFile(m_file, text, kUtf8)) return;
  ParseBricks(text, m_bricks);
}

// A description for the very page wins over a general one, one for any
// orientation over an oriented one, and the asked version over the other.
BrickInfo BrickCatalogue::Find(const BrickKey& key) {
  ReloadIfChanged();
  const int versions[] = {key.version, key.version == 2 ? 1 : 2};
  const int asked = key.orientation == kHorizontal ? kHorizontal : kVertical;
  const int orientations[] = {kAnyOrientation, asked, asked == kHorizontal ? kVertical : kHorizontal};
  std::vector<project::PageDescriptor> pages{key.page};
  if (key.page.type != 0) pages.emplace_back();
  for (const project::PageDescriptor& page : pages) {
    for (int orientation : orientations) {
      for (int version : versions) {
        auto found = m_bricks.find(BrickKey(key.name, version, orientation, page));
        if (found != m_bricks.end()) return found->second;
      }
    }
  }
  return BrickInfo();
}

}  // namespace bricks
