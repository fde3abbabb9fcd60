// The class names and selectors a layout's style sheet addresses its blocks
// by, and the screen-size rules of screen-bound blocks and containers.
#pragma once

#include <vector>

#include "foundation/css/CssSheet.h"
#include "platform/CString.h"

namespace layoutBuilder {

struct LayoutContext;

// "brenik-" + name for classic layouts, "bnk-" + name for the others.
CString GetBlockClass(const LayoutContext& context, const CString& blockName);
// How a block's width rule reaches the block from the page element.
CString GetBlockSelector(const LayoutContext& context, const CString& blockName);
// Five left-to-right rules, one per common screen width, each keeping the
// selected elements 40 pixels narrower than the screen.
std::vector<CssRule> MakeScreenBoundRules(const CssSelectors& selectors);

// The class family of a layout version's selectors: "brenik" or "bnk".
CString GetClassFamily(int version);
// A length given as a bare number ("800", "12.5") is taken in pixels;
// anything with a unit or a percent sign is kept as written.
CString AppendPixelsToNumber(const CString& length);

}  // namespace layoutBuilder
