// The visibility conditions of containers and bricks, in the template
// language; the markup and the XML export both write them.
#include "layouts/model/Layout.h"

namespace layoutBuilder {

// Bricks carry no visibility conditions of their own yet: every container
// and brick is written unconditionally.
CString Brick::GetCondition(const LayoutContext& /*context*/) const { return CString(); }

// A container is shown when any of its bricks is; one unconditional brick
// makes the container unconditional.
CString Container::GetCondition(const LayoutContext& context) const {
  if (bricks.empty()) return CString();
  CString condition;
  for (const Brick& brick : bricks) {
    const CString own = brick.GetCondition(context);
    if (own.IsEmpty()) return CString();
    if (!condition.IsEmpty()) condition += u" || ";
    condition += u"(" + own + u")";
  }
  return condition;
}

}  // namespace layoutBuilder
