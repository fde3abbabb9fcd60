// The rules each container and brick adds to its layout's style sheet, and
// the colour queries the page markup asks of them.
#include <vector>

#include "foundation/css/CssSheet.h"
#include "layouts/css/LayoutCss.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutContext.h"
#include "layouts/model/LayoutParameters.h"
#include "layouts/model/LayoutVersion.h"

namespace layoutBuilder {

namespace {

constexpr int kNoRule = -1;
constexpr int kFullScale = 100;

// A catalogue that gives no scale, or 0, means the brick's text is not scaled.
int DefaultScale(const BrickDescriptor& descriptor) {
  return descriptor.defaultScale == 0 ? kFullScale : descriptor.defaultScale;
}

CString WhiteSpaceStyle(const BrickDescriptor& descriptor) {
  return descriptor.wordWrap ? CString(u"white-space: normal;") : CString(u"white-space: nowrap;");
}

CString ScaleStyle(const Brick& brick, const BrickDescriptor& descriptor) {
  const int scale = GetIntParameter(brick.parameters, u"scale", DefaultScale(descriptor));
  return scale == kFullScale ? CString() : FormatString(u"font-size: %d%%;", scale);
}

const char16_t* TextAlignWord(int align, bool rightToLeft) {
  if (align == kBrickCenter) return u"center";
  if ((align == kBrickRight && !rightToLeft) || (align == kBrickLeft && rightToLeft)) return u"right";
  return u"left";
}

const char16_t* ContainerAlignWord(int align) {
  switch (align) {
    case kAlignLeft:
      return u"left";
    case kAlignCenter:
      return u"center";
    case kAlignRight:
      return u"right";
    default:
      return u"";
  }
}

// Split: the markup puts the centred bricks between a left and a right group.
bool IsSplit(const Container& container) {
  bool centred = false;
  bool other = false;
  for (const Brick& brick : container.bricks) {
    (brick.align == kBrickCenter ? centred : other) = true;
  }
  return container.type == kHorizontal && centred && other;
}

void WriteBrickRules(const Container& container, const LayoutContext& context) {
  for (const Brick& brick : container.bricks) {
    if (brick.IsWrapper()) {
      brick.container.WriteCss(context);
    } else {
      brick.WriteCss(context);
    }
  }
}

void WriteClassicContainerCss(const Container& container, const LayoutContext& context) {
  CssSheet& sheet = *context.mainSheet;
  const CString& page = context.pageClass;
  const CString& name = container.name;
  const CString selector = FormatString(u".page-%s .brenik-c-%s", page, name);

  const int delimx = GetIntParameter(container.parameters, u"delimx", kNoRule);
  if (delimx >= 0) sheet.AddScopedRule(CssSelector(selector + u" .brenik-cs"), FormatString(u"width: %dpx;", delimx));
  const int delimy = GetIntParameter(container.parameters, u"delimy", kNoRule);
  if (delimy >= 0) sheet.AddScopedRule(CssSelector(selector + u" .brenik-rs"), FormatString(u"height: %dpx;", delimy));
  const int bmargin = GetIntParameter(container.parameters, u"bmargin", context.defaultBottomMargin);
  sheet.AddScopedRule(CssSelector(selector), FormatString(u"margin-bottom:%dpx;", bmargin));
  if (container.width != 0) {
    sheet.AddScopedRule(CssSelector(selector),
                        FormatString(u"width: %d%s;", container.width, container.widthInPercent ? u"%" : u"px"));
  }
  if (container.align == kAlignCenter) {
    sheet.AddRule(CssSelector(FormatString(u"body.page-%s .brenik-c-%s", page, name)),
                  u"margin-left:auto; margin-right:auto;", false);
  }

  if (container.header) container.header->WriteCss(context);
  WriteBrickRules(container, context);
}

void WriteDivContainerCss(const Container& container, const LayoutContext& context) {
  CssSheet& sheet = *context.mainSheet;
  const CString& page = context.pageClass;
  const CString& name = container.name;
  const CString selector = FormatString(u".page-%s .bnk-c-%s", page, name);

  // The repeated classes outweigh the separator widths of the skins.
  const int delimx = GetIntParameter(container.parameters, u"delimx", kNoRule);
  if (delimx >= 0) {
    sheet.AddScopedRule(CssSelector(selector + u" .bnk-cs.bnk-cs.bnk-cs.bnk-cs.bnk-cs.bnk-cs"),
                        FormatString(u"width: %dpx;", delimx));
  }
  const int delimy = GetIntParameter(container.parameters, u"delimy", kNoRule);
  if (delimy >= 0) sheet.AddScopedRule(CssSelector(selector + u" .bnk-rs"), FormatString(u"height: %dpx;", delimy));
  const int bmargin = GetIntParameter(container.parameters, u"bmargin", context.defaultBottomMargin);
  sheet.AddScopedRule(CssSelector(selector), FormatString(u"margin-bottom:%dpx;", bmargin));
  container.WriteWrapperPaddingCss(context);

  if (container.align != kAlignNone) {
    const CString minWidth = container.width != 0 ? FormatString(u"min-width: %dpx", container.width) : CString();
    sheet.AddScopedRule(CssSelector(selector), FormatString(u"%s; display:inline-block", minWidth));
    sheet.AddScopedRule(CssSelector(FormatString(u".page-%s .bnk-cw-%s", page, name)),
                        FormatString(u"text-align: %s;", ContainerAlignWord(container.align)));
  } else if (container.width != 0) {
    sheet.AddScopedRule(CssSelector(selector), FormatString(u"min-width: %dpx;", container.width));
  }

  if (container.type == kHorizontal && !container.bricks.empty()) {
    // A menu bar at either end fills the row: the clearing boxes would push it.
    if (container.bricks.front().IsHMenu()) {
      sheet.AddScopedRule(CssSelector(FormatString(u".page-%s .bnk-c-%s.bnk-c-%s:before", page, name, name)),
                          u"display: none;");
    }
    if (container.bricks.back().IsHMenu()) {
      sheet.AddScopedRule(CssSelector(FormatString(u".page-%s .bnk-c-%s.bnk-c-%s:after", page, name, name)),
                          u"display: none;");
    }
    const CString heightText = GetStringParameter(container.parameters, u"height", CString());
    if (!heightText.IsEmpty() && IsSplit(container)) {
      const CString height = AppendPixelsToNumber(heightText);
      const CString declaration = FormatString(u"min-height: %s; height: %s;", height, height);
      sheet.AddScopedRule(CssSelector(selector), declaration);
      sheet.AddScopedRule(CssSelector(selector + u" > .bnk-leftbricks"), declaration);
      sheet.AddScopedRule(CssSelector(selector + u" > .bnk-rightbricks"), declaration);
    }
  }

  WriteBrickRules(container, context);
}

// The brick that decides a colour query, or null.
const Brick* FirstBrick(const Container& container) {
  if (container.header) return container.header.get();
  return container.bricks.empty() ? nullptr : &container.bricks.front();
}

const Brick* LastBrick(const Container& container) {
  if (!container.bricks.empty()) return &container.bricks.back();
  return container.header.get();
}

bool IsAlternative(const Container& container, const Brick* brick, const LayoutContext& context) {
  return container.columns > 1 && brick && brick->GetDescriptor(context).alternativeColor;
}

}  // namespace

void Container::WriteCss(LayoutContext context) const {
  // Contexts of the markup and the export carry no sheet: nothing to add to.
  if (!context.mainSheet) return;
  if (context.version == kClassicLayout) {
    WriteClassicContainerCss(*this, context);
  } else {
    WriteDivContainerCss(*this, context);
  }
}

void Container::WriteWrapperPaddingCss(LayoutContext context) const {
  if (!context.mainSheet) return;
  const CString selector =
      FormatString(u".page-%s .bnk-cbw-%s.bnk-cbw-%s.bnk-cbw-%s.bnk-cbw-%s", context.pageClass, name, name, name, name);
  const int wpadding = GetIntParameter(parameters, u"wpadding", kNoRule);
  if (wpadding >= 0) context.mainSheet->AddScopedRule(CssSelector(selector), FormatString(u"padding:%dpx;", wpadding));
  const int wvpadding = GetIntParameter(parameters, u"wvpadding", kNoRule);
  if (wvpadding >= 0) {
    context.mainSheet->AddScopedRule(CssSelector(selector),
                                     FormatString(u"padding-top:%dpx;padding-bottom:%dpx;", wvpadding, wvpadding));
  }
}

bool Container::IsFirstBrickAlternative(const LayoutContext& context) const {
  return IsAlternative(*this, FirstBrick(*this), context);
}

bool Container::IsLastBrickAlternative(const LayoutContext& context) const {
  return IsAlternative(*this, LastBrick(*this), context);
}

void Brick::WriteCss(LayoutContext context) const {
  if (!context.mainSheet) return;
  CssSheet& sheet = *context.mainSheet;
  const BrickDescriptor descriptor = GetDescriptor(context);
  const CString selector = FormatString(u".page-%s .%s-b-%s", context.pageClass, GetClassFamily(context.version), name);
  sheet.AddScopedRule(CssSelector(selector), WhiteSpaceStyle(descriptor));
  sheet.AddScopedRule(CssSelector(selector), FormatString(u"text-align: %s;", TextAlignWord(align, false)),
                      CssRule::LeftToRight);
  sheet.AddScopedRule(CssSelector(selector), FormatString(u"text-align: %s;", TextAlignWord(align, true)),
                      CssRule::RightToLeft);
  sheet.AddScopedRule(CssSelector(selector + u" > *"), ScaleStyle(*this, descriptor));
}

CString Brick::GetWhiteSpaceStyle(const LayoutContext& context) const {
  return WhiteSpaceStyle(GetDescriptor(context));
}

CString Brick::GetTextAlignStyle(const LayoutContext& /*context*/, bool rightToLeft) const {
  return FormatString(u"text-align: %s;", TextAlignWord(align, rightToLeft));
}

CString Brick::GetScaleStyle(const LayoutContext& context) const { return ScaleStyle(*this, GetDescriptor(context)); }

CString Brick::GetStyleClass(const LayoutContext& context) const {
  return GetDescriptor(context).noStyle ? CString() : FormatString(u"style%d", color);
}

}  // namespace layoutBuilder
