// Where the caret of the layout editor stands, or which element the host
// wants shown: a block, a container and a brick of a layout description.
#pragma once

#include "platform/CString.h"

struct LayoutEditorSelection {
  CString block;
  // In a caret report the container's identifier (its name, with _1, _2, ...
  // for the later containers of the same name).
  CString container;
  // In a caret report the brick's identifier ("menu-3" for the third menu
  // brick of its outermost container; the plain name in Bootstrap layouts
  // and outside containers); for ShowElement the brick's name.
  CString brick;
  // In a caret report the description's version; for ShowElement the
  // brick's ordinal.
  int number = 2;

  LayoutEditorSelection() = default;
  LayoutEditorSelection(CString blockName, CString containerId, CString brickName)
      : block(std::move(blockName)), container(std::move(containerId)), brick(std::move(brickName)) {}

  bool operator==(const LayoutEditorSelection&) const = default;
};
