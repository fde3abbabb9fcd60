// Equality of layouts and their parts, field by field, and the collection of
// every brick of a layout.
#include "layouts/model/Layout.h"

namespace layoutBuilder {

// What a layout was called, read from or loaded into takes no part: two
// layouts are equal when they would lay out a page the same way.
bool Layout::operator==(const Layout& other) const { return parameters == other.parameters && blocks == other.blocks; }

bool Block::operator==(const Block& other) const {
  return name == other.name && widthInPercent == other.widthInPercent && width == other.width &&
         screenbound == other.screenbound && containers == other.containers;
}

bool Container::operator==(const Container& other) const {
  if (name != other.name || type != other.type || align != other.align || style != other.style ||
      color != other.color || columns != other.columns || width != other.width ||
      widthInPercent != other.widthInPercent || screenbound != other.screenbound || parameters != other.parameters) {
    return false;
  }
  if (static_cast<bool>(header) != static_cast<bool>(other.header)) return false;
  if (header && !(*header == *other.header)) return false;
  return bricks == other.bricks;
}

// The nested container counts for every brick: a plain brick's is a new
// container, so two plain bricks differ in it only when built by hand.
bool Brick::operator==(const Brick& other) const {
  return name == other.name && color == other.color && bottomSeparator == other.bottomSeparator &&
         align == other.align && parameters == other.parameters && orientation == other.orientation &&
         tableName == other.tableName && container == other.container;
}

void Layout::CollectBricks(std::set<const Brick*>& found) const {
  for (const auto& [blockName, block] : blocks) block.CollectBricks(found);
}

void Block::CollectBricks(std::set<const Brick*>& found) const {
  for (const Container& container : containers) container.CollectBricks(found);
}

// Header bricks are no members: the catalogue lists a page type's bricks
// from what the layouts place, and a header is a caption of its container.
void Container::CollectBricks(std::set<const Brick*>& found) const {
  for (const Brick& brick : bricks) brick.CollectBricks(found);
}

void Brick::CollectBricks(std::set<const Brick*>& found) const {
  found.insert(this);
  if (IsWrapper()) container.CollectBricks(found);
}

}  // namespace layoutBuilder
