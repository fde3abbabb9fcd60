// A layout written back as its text description, and the brick conversion
// that rewrites a layout for another page type.
#include "layouts/model/LayoutWriter.h"

#include <string>
#include <utility>

#include "foundation/files/TextFiles.h"
#include "foundation/text/StringBuffer.h"
#include "layouts/model/Layout.h"
#include "project/items/ScriptBuilder.h"

namespace layoutBuilder {

namespace {

constexpr int kViewPageType = 12;
constexpr UINT kUtf8CodePage = 65001;

bool IsWhiteSpace(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

// The reader splits a line at white space, joins a word holding =" with the
// words after it until one ends with a double quote, and takes one pair of
// outer quotes off a value. A value it would split, join or strip is written
// between double quotes, which the reader takes off again.
bool NeedsQuotes(const CString& value) {
  if (value.IsEmpty()) return false;
  if (value[0] == u'"') return true;
  for (char16_t ch : value.view()) {
    if (IsWhiteSpace(ch)) return true;
  }
  return value.Find(u"=\"") >= 0 && value[value.GetLength() - 1] != u'"';
}

void AppendNumber(CStringBuffer& buffer, int value) { buffer.AppendString(FormatString(CString(u"%d"), value)); }

void AppendWidth(CStringBuffer& buffer, int width, bool widthInPercent) {
  if (width == 0) return;
  buffer.AppendString(u" width=");
  AppendNumber(buffer, width);
  if (widthInPercent) buffer.AppendChar(u'%');
}

void AppendParameters(CStringBuffer& buffer, const ParameterMap& parameters) {
  for (const auto& [key, value] : parameters) buffer.AppendString(FormatDescriptionWord(key, value));
}

const char16_t* ContainerTypeWord(int type) {
  switch (type) {
    case kTableVertical:
    case kVertical:
      return u" vertical";
    case kTableHorizontal:
    case kHorizontal:
      return u" horizontal";
    case kGridContainer:
      return u" grid";
    case kMenuContainer:
      return u" menu";
    case kDivContainer:
      return u" div";
    case kBareContainer:
      return u" bare";
    case kNavbar:
      return u" navbar";
    case kNavbarForm:
      return u" navbar_form";
    case kRow:
      return u" row";
    case kColumn:
      return u" column";
    case kBsGrid:
      return u" bsgrid";
    case kBsContainer:
      return u" container";
    default:
      return u"";
  }
}

const char16_t* ContainerAlignWord(int align) {
  switch (align) {
    case kAlignLeft:
      return u" align=left";
    case kAlignCenter:
      return u" align=center";
    case kAlignRight:
      return u" align=right";
    default:
      return u"";
  }
}

// The words of a brick line after its keyword, the name last: every other
// word is a keyword or holds an equals sign, so the reader finds the name
// also when it is a keyword itself (a brick named left).
void AppendBrickWords(CStringBuffer& buffer, const Brick& brick) {
  if (brick.color != 1) {
    buffer.AppendString(u" color");
    AppendNumber(buffer, brick.color);
  }
  if (brick.align == kBrickCenter) buffer.AppendString(u" center");
  if (brick.align == kBrickRight) buffer.AppendString(u" right");
  if (brick.bottomSeparator) buffer.AppendString(u" bottomsep");
  if (!brick.tableName.IsEmpty()) buffer.AppendString(u" table=\"" + brick.tableName + u"\"");
  AppendParameters(buffer, brick.parameters);
  buffer.AppendChar(u' ');
  buffer.AppendString(brick.name);
  buffer.AppendString(u"\r\n");
}

// The writer must not change a layout of the library, of the user's shared
// layout folders or of a business template: only the project's own copies in
// its working layouts folder are written. Anything else is copied there first.
bool IsUserModifiedLayoutFile(const AbsolutePath& file, const AbsolutePath& folder) {
  if (folder.IsEmpty() || file.GetFolder().GetText().CompareNoCase(folder.GetText()) != 0) return false;
  const RelativePath name = file.GetFileName();
  return !name.IsEmpty() && name.GetText() != u"." && name.GetText() != u".." &&
         name.GetExtension().CompareNoCase(u"ly") == 0;
}

}  // namespace

CString FormatDescriptionWord(const CString& key, const CString& value) {
  if (NeedsQuotes(value)) return u" " + key + u"=\"" + value + u"\"";
  return u" " + key + u"=" + value;
}

AbsolutePath GetUserModifiedLayoutsFolder(const project::CWorkSpaceItem& item) {
  const AbsolutePath tmp = item.GetTmpFolder();
  return tmp.IsEmpty() ? tmp : tmp + RelativePath(u"layouts");
}

bool Layout::WriteDescription(bool writeFile) {
  CStringBuffer buffer(CStringBuffer::kDefaultCapacity);
  for (const auto& [key, value] : parameters) {
    buffer.AppendChar(u'@');
    buffer.AppendString(key);
    buffer.AppendChar(u'=');
    // A value with blanks is read back whole only between quotes.
    const bool quoted = NeedsQuotes(value);
    if (quoted) buffer.AppendChar(u'"');
    buffer.AppendString(value);
    if (quoted) buffer.AppendChar(u'"');
    buffer.AppendString(u"\r\n");
  }
  for (const auto& [blockName, block] : blocks) block.WriteDescription(buffer);
  // All of it: a value may hold a NUL character, where CopyTo would stop.
  std::u16string text;
  buffer.ToStdString(text);
  descriptionText = CString(std::move(text));
  if (!writeFile) return true;
  if (!IsUserModifiedLayoutFile(AbsolutePath(srcFile), GetUserModifiedLayoutsFolder(*this))) return false;
  return WriteTextFile(srcFile, descriptionText, kUtf8CodePage, false);
}

// The name goes last: the standard block names (top, left, ...) are keywords
// of the language, and before "screenbound" the reader would take that word
// for the name and refuse the line.
void Block::WriteDescription(CStringBuffer& buffer) const {
  buffer.AppendString(u"beginblock");
  if (screenbound) buffer.AppendString(u" screenbound");
  AppendWidth(buffer, width, widthInPercent);
  buffer.AppendChar(u' ');
  buffer.AppendString(name);
  buffer.AppendString(u"\r\n");
  for (const Container& container : containers) container.WriteDescription(buffer);
  buffer.AppendString(u"endblock\r\n");
}

void Container::WriteDescription(CStringBuffer& buffer) const {
  buffer.AppendString(u"\tbegincontainer");
  buffer.AppendString(ContainerTypeWord(type));
  if (screenbound) buffer.AppendString(u" screenbound");
  if (!style.IsEmpty()) buffer.AppendString(u" style=" + style);
  if (color != 1) {
    buffer.AppendString(u" color=");
    AppendNumber(buffer, color);
  }
  if (columns != 1) {
    buffer.AppendString(u" columns=");
    AppendNumber(buffer, columns);
  }
  AppendWidth(buffer, width, widthInPercent);
  buffer.AppendString(ContainerAlignWord(align));
  AppendParameters(buffer, parameters);
  buffer.AppendChar(u' ');
  buffer.AppendString(name);
  buffer.AppendString(u"\r\n");
  // A classic layout reads a "header" line as the container's header brick:
  // without this line a rewritten layout would lose its headers.
  if (header) {
    buffer.AppendString(u"\t\theader");
    AppendBrickWords(buffer, *header);
  }
  for (const Brick& brick : bricks) brick.WriteDescription(buffer);
  buffer.AppendString(u"\tendcontainer\r\n");
}

// The reader names every container it makes; a wrapper whose container has no
// name came from a brick line that named the brick "wrapper", and is written
// as that line again (as a container line it would come back as a container
// named after its type word).
void Brick::WriteDescription(CStringBuffer& buffer) const {
  if (IsWrapper() && !container.name.IsEmpty()) {
    container.WriteDescription(buffer);
    return;
  }
  buffer.AppendString(u"\t\tbrick");
  AppendBrickWords(buffer, *this);
}

bool Layout::ConvertBricks(project::PageType fromPageType, project::PageType toPageType) {
  bool changed = false;
  for (auto& [blockName, block] : blocks) {
    for (Container& container : block.containers) {
      size_t position = 0;
      while (position < container.bricks.size()) {
        changed = ConvertBrick(container.bricks, position, fromPageType, toPageType) || changed;
      }
    }
  }
  if (!changed) return true;
  return WriteDescription(true);
}

bool Layout::ConvertBrick(std::vector<Brick>& bricks, size_t& position, project::PageType fromPageType,
                          project::PageType toPageType) {
  Brick& brick = bricks[position];
  if (brick.IsWrapper()) {
    std::vector<Brick>& nested = brick.container.bricks;
    bool changed = false;
    size_t inner = 0;
    while (inner < nested.size()) changed = ConvertBrick(nested, inner, fromPageType, toPageType) || changed;
    ++position;
    return changed;
  }
  if (fromPageType == kViewPageType && brick.name.CompareNoCase(u"viewpdf") == 0) {
    bricks.erase(bricks.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
  }
  ++position;
  CScriptBuilder* builder = GetBuilder();
  bricks::BrickManager* manager = builder ? builder->GetBrickManager() : nullptr;
  if (!manager) return false;
  const CString converted = manager->ConvertBrickName(brick.name, fromPageType, toPageType);
  if (converted.IsEmpty()) return false;
  brick.name = converted;
  return true;
}

}  // namespace layoutBuilder
