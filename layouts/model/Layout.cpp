// The layout model's own queries: containers found by name, the width and
// selector texts the style sheet shares, a brick's catalogue entry, and the
// services the manager and the build ask of a loaded layout.
#include "layouts/model/Layout.h"

#include "foundation/files/TextFiles.h"
#include "layouts/model/LayoutVersion.h"
#include "project/items/ScriptBuilder.h"

namespace layoutBuilder {

Container::Container() = default;

Container::Container(int containerType, const CString& containerName) : type(containerType), name(containerName) {}

void Container::SetHeader(const Brick& brick) { header = std::make_shared<Brick>(brick); }

bool Container::FindContainer(const CString& containerName, Container& out) const {
  if (name == containerName) {
    out = *this;
    return true;
  }
  for (const Brick& brick : bricks) {
    if (brick.IsWrapper() && brick.container.FindContainer(containerName, out)) return true;
  }
  return false;
}

bool Container::HasMixedAlignment() const {
  if (type != kHorizontal) return false;
  bool centred = false;
  bool other = false;
  for (const Brick& brick : bricks) {
    (brick.align == kBrickCenter ? centred : other) = true;
  }
  return centred && other;
}

CString Container::GetWidthStyle() const {
  CString style;
  if (width != 0) style.Format(u"width: %d%s;", width, widthInPercent ? u"%" : u"px");
  return style;
}

CString Container::GetSelector(const LayoutContext& context, const CString& blockSelector) const {
  CString selector;
  selector.Format(u".page-%s .%s %s-c-%s", context.pageClass, blockSelector,
                  context.version == kClassicLayout ? u".brenik" : u".bnk", name);
  return selector;
}

Brick::Brick(project::IWorkspace* workspace) : CWorkSpaceItem(workspace) {}

Brick Brick::MakeWrapper(const Container& nested, project::IWorkspace* workspace) {
  Brick brick(workspace);
  brick.name = kWrapperBrickName;
  brick.color = nested.color;
  brick.container = nested;
  return brick;
}

BrickDescriptor Brick::GetDescriptor(const LayoutContext& context) const {
  CScriptBuilder* builder = GetBuilder();
  bricks::BrickManager* manager = builder ? builder->GetBrickManager() : nullptr;
  if (!manager) return BrickDescriptor();
  return manager->GetBrick(bricks::BrickKey(name, context.version, orientation, context.page, context.businessTemplate));
}

bool Block::FindContainer(const CString& containerName, Container& out) const {
  for (const Container& container : containers) {
    if (container.FindContainer(containerName, out)) return true;
  }
  return false;
}

CString Block::GetWidthStyle() const {
  CString style;
  if (width == 0) return style;
  if (widthInPercent) {
    style.Format(u"%s:%d%s;", u"width", width, u"%");
  } else {
    style.Format(u"%s:%d%s;", u"min-width", width, u"px");
  }
  return style;
}

CString Block::GetScaledWidthStyle() const {
  CString style;
  if (width != 0 && !widthInPercent) style.Format(u"width: %d%%;", width / 8);
  return style;
}

Layout::Layout(project::IWorkspace* workspace) : CWorkSpaceItem(workspace) {}

bool Layout::LoadFromFile(const CString& layoutName, const CString& file) {
  CString text;
  ReadTextFile(file, text, CP_UTF8);
  srcFile = file;
  return Parse(layoutName, text, false, nullptr, kClassicLayout);
}

CString Layout::GetParameter(const CString& parameterName) const {
  auto found = parameters.find(parameterName);
  return found == parameters.end() ? CString() : found->second;
}

CString Layout::GetTemplateName() const {
  CString templateName = GetParameter(u"template");
  return templateName.IsEmpty() ? GetLayoutPageTemplate(version) : templateName;
}

bool Layout::FindContainer(const CString& containerName, Container& out) const {
  for (const auto& [blockName, block] : blocks) {
    if (block.FindContainer(containerName, out)) return true;
  }
  return false;
}

CString Layout::GetContainerStyle(const CString& containerName) const {
  Container found;
  if (!FindContainer(containerName, found) || found.style.IsEmpty()) return u"1";
  return found.style;
}

namespace {

void CollectContainerHeaders(const Container& container, std::map<CString, bool>& headerBricks) {
  if (container.header) headerBricks[container.header->name] = true;
  for (const Brick& brick : container.bricks) {
    if (brick.IsWrapper()) CollectContainerHeaders(brick.container, headerBricks);
  }
}

}  // namespace

void Layout::CollectHeaderBricks(std::map<CString, bool>& headerBricks) const {
  for (const auto& [blockName, block] : blocks) {
    for (const Container& container : block.containers) CollectContainerHeaders(container, headerBricks);
  }
}

int ParseOrientation(const CString& text) {
  if (text == u"VERTICAL") return kOrientVertical;
  if (text == u"HORIZONTAL") return kOrientHorizontal;
  return kOrientAny;
}

CString OrientationToText(int orientation) {
  switch (orientation) {
    case kOrientVertical:
      return u"VERTICAL";
    case kOrientHorizontal:
      return u"HORIZONTAL";
    default:
      return u"ANY";
  }
}

CString MakeUniqueName(std::set<CString>& names, const CString& wanted) {
  CString candidate = wanted;
  for (int counter = 1; names.contains(candidate); ++counter) candidate.Format(u"%s_%d", wanted, counter);
  names.insert(candidate);
  return candidate;
}

const std::set<CString>& GetStandardBlockNames() {
  static const std::set<CString> names{u"bottom", u"center", u"left", u"right", u"top", u"topmiddle"};
  return names;
}

}  // namespace layoutBuilder
