// The style sheets of a page layout: page-level and block-level rules here,
// container and brick rules in ContainerCss.cpp.
#include "layouts/css/LayoutCss.h"

#include <algorithm>
#include <iterator>

#include "foundation/css/CssSheet.h"
#include "foundation/text/StringBuffer.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutContext.h"
#include "layouts/model/LayoutParameters.h"
#include "layouts/model/LayoutVersion.h"

namespace layoutBuilder {

namespace {

constexpr int kDefaultSpacing = 5;
constexpr int kDefaultPageMargin = 10;

bool IsClassic(int version) { return version == kClassicLayout; }

// Sorted by name in the block map: the left block needs to see the center one.
const Block* FindBlock(const Layout& layout, const CString& name) {
  auto it = layout.blocks.find(name);
  return it == layout.blocks.end() ? nullptr : &it->second;
}

}  // namespace

CString GetClassFamily(int version) { return IsClassic(version) ? CString(u"brenik") : CString(u"bnk"); }

CString AppendPixelsToNumber(const CString& length) {
  for (int i = 0; i < length.GetLength(); ++i) {
    const char16_t c = length.GetAt(i);
    if ((c < u'0' || c > u'9') && c != u'.') return length;
  }
  CString result = length;
  result += u"px";
  return result;
}

CString GetBlockClass(const LayoutContext& context, const CString& blockName) {
  CString result = IsClassic(context.version) ? CString(u"brenik-") : CString(u"bnk-");
  result += blockName;
  return result;
}

CString GetBlockSelector(const LayoutContext& context, const CString& blockName) {
  const bool classic = IsClassic(context.version);
  if (blockName == u"top") return classic ? CString(u".brenik-toptable") : CString(u".bnk-toptable");
  CString result = classic ? CString(u".brenik-") : CString(u" > * > * > .bnk-");
  result += blockName;
  return result;
}

std::vector<CssRule> MakeScreenBoundRules(const CssSelectors& selectors) {
  static constexpr int kScreenWidths[] = {1920, 1680, 1366, 1280, 1024};
  std::vector<CssRule> rules;
  rules.reserve(std::size(kScreenWidths));
  for (int screen : kScreenWidths) {
    rules.emplace_back(FormatString(u"max-width: %dpx", screen), selectors,
                       FormatString(u"max-width: %dpx;", screen - 40), false, CssRule::LeftToRight);
  }
  return rules;
}

CString Layout::GenerateCss(const CString& businessTemplate, CString& rtlText, CString& commonText) const {
  rtlText.Empty();
  commonText.Empty();
  if (version == kBootstrapLayout) return CString();

  const CString wrapper = version == kDivLayout ? CString(u" .bnk-pagewrapper") : CString(u" .brenik-pagewrapper");
  CssSheet mainSheet(2, CString(), wrapper);
  CssSheet commonSheet(2, CString(), u" .brenik-pagewrapper");

  const int hspacing = GetIntParameter(parameters, u"hspacing", kDefaultSpacing);
  const int vspacing = GetIntParameter(parameters, u"vspacing", kDefaultSpacing);
  const int topmargin = GetIntParameter(parameters, u"topmargin", kDefaultPageMargin);
  const int leftmargin = GetIntParameter(parameters, u"leftmargin", kDefaultPageMargin);
  CString align = GetStringParameter(parameters, u"align", CString());
  CString width = GetStringParameter(parameters, u"width", CString());
  align.MakeLower();
  width.MakeLower();

  const CString& page = name;
  mainSheet.AddRule(CssSelector(FormatString(u"body.page-%s", page)),
                    FormatString(u"padding-top:%dpx; padding-left:%dpx;", topmargin, leftmargin), false);

  // Centring works on the div page elements whatever the layout's family.
  if (align == u"center") {
    mainSheet.AddRule(CssSelector(FormatString(u".page-%s > .bnk-page", page)), u"display: table;", false);
    mainSheet.AddRule(CssSelector(FormatString(u"body.page-%s > .bnk-page", page)), u"margin:auto;", false);
    mainSheet.AddRule(CssSelector(FormatString(u".page-%s > .bnk-page > .bnk-middle", page)), u"width: 100%;", false);
    if (width.IsEmpty()) width = u"500px";
  }
  if (!width.IsEmpty()) {
    mainSheet.AddRule(CssSelector(FormatString(u".page-%s > .bnk-page", page)),
                      FormatString(u"width: %s;", AppendPixelsToNumber(width)), false);
  }

  LayoutContext context(version, &mainSheet, &commonSheet);
  context.businessTemplate = businessTemplate;
  context.defaultBottomMargin = vspacing;
  context.pageClass = page;

  const Block* center = FindBlock(*this, u"center");
  const bool centerStartsLeftAligned =
      center && !center->containers.empty() && center->containers.front().align == kAlignLeft;

  for (const auto& [blockName, block] : blocks) {
    CssSelectors screenBound;
    int rightMargin = 0;
    const CString blockClass = GetBlockClass(context, blockName);
    if (block.screenbound) screenBound.emplace_back(CString(u".") + blockClass);
    for (const Container& container : block.containers) {
      rightMargin = std::max(rightMargin, GetIntParameter(container.parameters, u"rmargin", hspacing));
      container.WriteCss(context);
      if (container.screenbound) {
        screenBound.emplace_back(FormatString(u".page-%s .%s %s-c-%s", page, blockClass,
                                              IsClassic(version) ? u".brenik" : u".bnk", container.name));
      }
    }
    if (!screenBound.empty()) mainSheet.AddRules(MakeScreenBoundRules(screenBound), CString());
    if (block.width != 0) {
      const CString declaration = block.widthInPercent ? FormatString(u"width:%d%%;", block.width)
                                                       : FormatString(u"min-width:%dpx;", block.width);
      mainSheet.AddRule(CssSelector(FormatString(u"body.page-%s %s", page, GetBlockSelector(context, blockName))),
                        declaration, false);
    }
    // A left column beside a left-aligned centre is sized in percent of the
    // page in the sheet both directions share.
    if (blockName == u"left" && centerStartsLeftAligned && block.width != 0 && !block.widthInPercent) {
      commonSheet.AddRule(CssSelector(FormatString(u"body.page-%s %s", page, GetBlockSelector(context, u"left"))),
                          FormatString(u"width: %d%%;", block.width / 8), false);
    }
    mainSheet.AddRule(CssSelector(FormatString(u"body.page-%s .%s", page, blockClass)),
                      FormatString(u"padding-right: %dpx;", rightMargin), false);
  }

  CStringBuffer buffer(CStringBuffer::kDefaultCapacity);
  mainSheet.WriteTo(buffer, CssRule::RightToLeft, false);
  buffer.CopyTo(rtlText);
  commonSheet.WriteTo(buffer, CssRule::LeftToRight, false);
  buffer.CopyTo(commonText);
  mainSheet.WriteTo(buffer, CssRule::LeftToRight, false);
  CString ltrText;
  buffer.CopyTo(ltrText);
  return ltrText;
}

}  // namespace layoutBuilder
