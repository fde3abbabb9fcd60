// A page layout read from its text description (a ".ly" file): named blocks,
// each a sequence of containers, each a sequence of bricks, where a brick is
// one piece of page content from the brick catalogue and a "wrapper" brick
// stands for a container nested in another. Written back as markup, CSS, XML
// and text by the files beside this one.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "layouts/model/LayoutContext.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "project/bricks/BrickManager.h"
#include "project/tables/PageTypes.h"

class CStringBuffer;
namespace pugi {
class xml_node;
}

namespace layoutBuilder {

// The catalogue entry of a brick; the catalogue's own record, not a copy of it.
using BrickDescriptor = bricks::BrickDescriptor;

using ParameterMap = std::map<CString, CString>;

// Container types; the description words are in the keyword table.
enum ContainerType : int {
  kTableVertical = 0,
  kTableHorizontal = 1,
  kGridContainer = 2,
  kMenuContainer = 3,
  kDivContainer = 4,
  kVertical = 5,
  kHorizontal = 6,
  kBareContainer = 7,
  kNavbar = 8,
  kNavbarForm = 9,
  kRow = 10,
  kColumn = 11,
  kBsGrid = 12,
  kBsContainer = 13,
};

// Container alignment.
enum ContainerAlign : int { kAlignNone = 0, kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3 };
// Brick alignment (a scale of its own, without "none").
enum BrickAlign : int { kBrickLeft = 0, kBrickCenter = 1, kBrickRight = 2 };
// Brick orientation, from the container it sits in.
enum BrickOrientation : int { kOrientVertical = 0, kOrientHorizontal = 1, kOrientAny = 3 };

inline constexpr const char16_t* kWrapperBrickName = u"wrapper";

class Brick;
class Container;

class Container {
 public:
  Container();
  Container(int containerType, const CString& containerName);

  bool screenbound = false;
  int type = kHorizontal;
  int align = kAlignNone;
  CString style;
  std::vector<Brick> bricks;
  ParameterMap parameters;
  int color = 1;
  int columns = 1;
  int width = 0;
  bool widthInPercent = false;
  CString name;
  // Shared between copies of the container; never changed once read.
  std::shared_ptr<Brick> header;

  const CString& GetName() const { return name; }
  void SetName(const CString& text) { name = text; }
  bool IsVertical() const { return type == kTableVertical || type == kVertical; }
  bool IsHorizontal() const { return type == kTableHorizontal || type == kHorizontal; }
  bool HasHeader() const { return header != nullptr; }
  void SetHeader(const Brick& brick);
  // This container or one nested in its wrapper bricks, by name; copied out.
  bool FindContainer(const CString& containerName, Container& out) const;
  bool HasMixedAlignment() const;
  CString GetWidthStyle() const;
  CString GetSelector(const LayoutContext& context, const CString& blockSelector) const;

  // Page markup.
  CString GetHtml(const LayoutContext& context) const;
  CString GetFormat(bool mixed) const;
  CString GetBrickHtml(const Brick& brick, bool isHeader, const LayoutContext& context) const;
  CString GetHeaderRow(const LayoutContext& context) const;
  CString GetFooterRow(const LayoutContext& context) const;
  CString GetFillerCells(bool alt) const;
  CString GetAlignAttribute() const;
  CString GetCondition(const LayoutContext& context) const;

  // Style rules (into the context's main sheet).
  void WriteCss(LayoutContext context) const;
  void WriteWrapperPaddingCss(LayoutContext context) const;
  bool IsFirstBrickAlternative(const LayoutContext& context) const;
  bool IsLastBrickAlternative(const LayoutContext& context) const;

  // XML export and text description.
  void WriteXml(pugi::xml_node node, const LayoutContext& context) const;
  void WriteDescription(CStringBuffer& buffer) const;

  void CollectBricks(std::set<const Brick*>& found) const;
  bool operator==(const Container& other) const;
};

class Brick : public project::CWorkSpaceItem {
 public:
  explicit Brick(project::IWorkspace* workspace = nullptr);
  // The brick that stands for a nested container in its outer container.
  static Brick MakeWrapper(const Container& nested, project::IWorkspace* workspace);

  CString name;
  // Empty, or the table name in double quotes (a template-language string).
  CString tableName;
  int color = 1;
  bool bottomSeparator = false;
  int align = kBrickLeft;
  // The nested container of a wrapper brick.
  Container container;
  int orientation = kOrientAny;
  ParameterMap parameters;

  bool IsWrapper() const { return name == kWrapperBrickName; }
  // The catalogue entry for the context's version, page and business
  // template; an entry with an empty name when the catalogue has none (or no
  // project is open).
  BrickDescriptor GetDescriptor(const LayoutContext& context) const;

  // Page markup.
  CString GetCondition(const LayoutContext& context) const;
  CString GetMarker(const LayoutContext& context) const;

  // Style rules.
  void WriteCss(LayoutContext context) const;
  CString GetWhiteSpaceStyle(const LayoutContext& context) const;
  CString GetTextAlignStyle(const LayoutContext& context, bool rightToLeft) const;
  CString GetScaleStyle(const LayoutContext& context) const;
  CString GetStyleClass(const LayoutContext& context) const;
  bool IsHMenu() const { return name == u"hmenu"; }

  // XML export and text description.
  void WriteXml(pugi::xml_node node, const LayoutContext& context) const;
  void WriteDescription(CStringBuffer& buffer) const;

  void CollectBricks(std::set<const Brick*>& found) const;
  bool operator==(const Brick& other) const;
};

class Block {
 public:
  CString name;
  std::vector<Container> containers;
  bool screenbound = false;
  bool widthInPercent = false;
  int width = 0;

  bool FindContainer(const CString& containerName, Container& out) const;
  CString GetWidthStyle() const;
  CString GetScaledWidthStyle() const;

  CString GetHtml(const LayoutContext& context) const;
  void WriteXml(pugi::xml_node node, const LayoutContext& context) const;
  void WriteDescription(CStringBuffer& buffer) const;

  void CollectBricks(std::set<const Brick*>& found) const;
  bool operator==(const Block& other) const;
};

// Filled once by Parse (through LoadFromFile) and only read afterwards, so a
// loaded layout may be shared read-only between threads.
class Layout : public project::CWorkSpaceItem {
 public:
  explicit Layout(project::IWorkspace* workspace = nullptr);

  // Container names given out while reading, to keep them unique.
  std::set<CString> usedContainerNames;
  int version = 1;
  std::map<CString, Block> blocks;
  ParameterMap parameters;
  CString name;
  CString descriptionText;
  CString srcFile;

  // Reads a description into this layout (blocks and parameters read replace
  // those of the same name). False at the first error, with the 0-based
  // index of the offending line in errorLine when asked for.
  bool Parse(const CString& layoutName, const CString& text, bool reportErrorLine, int* errorLine, int defaultVersion);
  // The whole file as UTF-8; a file that cannot be read reads as no text.
  bool LoadFromFile(const CString& layoutName, const CString& file);

  const CString& GetName() const { return name; }
  int GetVersion() const { return version; }
  const CString& GetDescriptionText() const { return descriptionText; }
  const CString& GetSrcFile() const { return srcFile; }
  CString GetParameter(const CString& parameterName) const;
  CString GetTemplateName() const;
  bool IsEmpty() const { return blocks.empty(); }
  bool FindContainer(const CString& containerName, Container& out) const;
  // The container's style number; "1" when there is no such container or its
  // style is empty.
  CString GetContainerStyle(const CString& containerName) const;
  // Sets the flag of every header brick's name.
  void CollectHeaderBricks(std::map<CString, bool>& headerBricks) const;

  // The page template of the layout for a page.
  CString GetPageHtml(const CString& businessTemplate, const project::PageDescriptor& page) const;
  // Appends the model, with each brick's catalogue data, below node.
  void WriteXml(pugi::xml_node node) const;
  // The left-to-right CSS; the right-to-left and the common texts go to the
  // out arguments. Empty texts for a Bootstrap layout.
  CString GenerateCss(const CString& businessTemplate, CString& rtlText, CString& commonText) const;

  // Builds the description text from the model and keeps it; writes it over
  // srcFile when asked. False only when a write was asked and failed.
  bool WriteDescription(bool writeFile);
  // False when a converted layout could not be written back.
  bool ConvertBricks(project::PageType fromPageType, project::PageType toPageType);
  bool ConvertBrick(std::vector<Brick>& bricks, size_t& position, project::PageType fromPageType,
                    project::PageType toPageType);

  void CollectBricks(std::set<const Brick*>& found) const;
  // Parameters and blocks only: names, texts and files take no part.
  bool operator==(const Layout& other) const;
};

// The index of the word that names the block, container or brick of a line;
// -1 when no word can.
int FindNameIndex(const std::vector<CString>& words);
// "VERTICAL" 0, "HORIZONTAL" 1, anything else 3.
int ParseOrientation(const CString& text);
CString OrientationToText(int orientation);
// Enters and returns the first of name, name_1, name_2, ... not in the set.
CString MakeUniqueName(std::set<CString>& names, const CString& wanted);
// "bottom", "center", "left", "right", "top", "topmiddle".
const std::set<CString>& GetStandardBlockNames();

}  // namespace layoutBuilder
