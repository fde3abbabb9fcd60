// The tab rules of both layouts.
#include "styles/builders/TabBuilder.h"

#include <cmath>

#include "foundation/text/ColorText.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StylePath.h"
#include "styles/images/ImageGenerator.h"

namespace styleBuilder {

namespace {

constexpr int kTabImageWidth = 500;
constexpr int kTabExtraRows = 10;

CString StateKey(int state) { return state == kTabActive ? CString(u"active") : CString(u"inactive"); }

// The state key as a path part: StylePath keeps pointers, so the text must
// outlive the read.
const char* StateKeyUtf8(int state) { return state == kTabActive ? "active" : "inactive"; }

CString Hex(COLORREF color) { return ColorToHex(color); }

}  // namespace

// --- classic -----------------------------------------------------------

TabBuilder::TabBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner)
    : StyleElementBuilder(node, sheet, ieSheet), m_owner(owner) {}

CString TabBuilder::StateName(int state) const { return StateKey(state); }

COLORREF TabBuilder::TextColor(int state) const {
  return HexToColor(StylePath("text", StateKeyUtf8(state), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF TabBuilder::BackgroundColor(int state) const {
  return HexToColor(StylePath("background", StateKeyUtf8(state), "color").GetValue(m_node, u"FFFFFF"));
}

int TabBuilder::FontSize() const {
  CString alias = StylePath("text", "font", "alias").GetValue(m_node, u"text1");
  if (alias == u"custom") return StylePath("text", "font", "size").GetInt(m_node, 12);
  return StylePath("size").GetInt(m_owner->GetFontSet().GetFont(alias), 12);
}

int TabBuilder::TabHeight(int fontSize) { return static_cast<int>(std::ceil(fontSize * (2 * 0.4 + 1))); }

int TabBuilder::TabPadding(int fontSize) { return static_cast<int>(std::ceil(fontSize * 2.0)); }

ImageShape TabBuilder::TabShape(int state, int height) const {
  ImageShape shape;
  shape.fillColor = BackgroundColor(state);
  shape.border.width = StylePath("border", "width", "width").GetInt(m_node, 0);
  shape.border.color = HexToColor(StylePath("border", "color", "color").GetValue(m_node, u"000000"));
  shape.width = kTabImageWidth;
  shape.height = height + kTabExtraRows;
  shape.topLeft.SetKind(StylePath("shape", "topleft", "shape").GetValue(m_node, u"rectangle"));
  shape.topLeft.rx = StylePath("shape", "topleft", "radiusx").GetInt(m_node, 0);
  shape.topLeft.ry = StylePath("shape", "topleft", "radiusy").GetInt(m_node, 0);
  shape.topRight.SetKind(StylePath("shape", "topright", "shape").GetValue(m_node, u"rectangle"));
  shape.topRight.rx = StylePath("shape", "topright", "radiusx").GetInt(m_node, 0);
  shape.topRight.ry = StylePath("shape", "topright", "radiusy").GetInt(m_node, 0);
  return shape;
}

void TabBuilder::Build() {
  const int fontSize = FontSize();
  const int height = TabHeight(fontSize);
  const int padding = TabPadding(fontSize);
  const int radius = StylePath("shape", "topleft", "radiusx").GetInt(m_node, 0);

  // Both states in one column sprite: the selected tab at the top, the
  // other one tab height below it.
  ImagePiece pieces[2];
  ImageJob job;
  job.SetOutputFolder(FormatString(CString(u"%s\\tab\\"), m_owner->GetStyleFolder()));
  for (int state : {kTabActive, kTabInactive}) {
    ImagePiece& piece = pieces[state];
    piece.x = 0;
    piece.y = 0;
    piece.width = kTabImageWidth;
    piece.height = height;
    piece.packing = ImagePiece::kColumn;
    piece.key = state;
    ImageShape shape = TabShape(state, height);
    shape.pieces.push_back(&piece);
    job.AddImage(state, shape);
  }
  CImgGenerate generator;
  for (const CString& failed : generator.Generate(job)) {
    m_owner->AddProblem(u"The tab image " + failed + u" could not be written.");
  }
  const CString image = FormatString(CString(u"tab/%s"), pieces[kTabActive].sheetFile);

  CssSheet& sheet = *m_pSheet;
  const CssSelectors sides{CssSelector(u".brenik-tab > .brenik-tableft"), CssSelector(u".brenik-tab > .brenik-tabright")};
  const CssSelectors selectedSides{CssSelector(u".brenik-tab.selected > .brenik-tableft"),
                                   CssSelector(u".brenik-tab.selected > .brenik-tabright")};
  sheet.AddRule(CssSelector(u".brenik-tab > a"), FormatString(CString(u"line-height:%dpx; padding: 0 %dpx;"), height, padding),
                true);
  sheet.AddRule(CssSelector(u".brenik-tab"), FormatString(CString(u"height:%dpx;"), height), true);
  sheet.AddRule(selectedSides, u"background-position:0px 0px;", true);
  sheet.AddRule(sides, FormatString(CString(u"background-image: url('%s?%s')"), image, m_owner->GetImageStamp()), true);
  sheet.AddRule(sides, FormatString(CString(u"background-position:0px %dpx;"), -height), true);
  sheet.AddRule(CssSelector(u".brenik-tab > .brenik-tableft"),
                FormatString(CString(u"height:%dpx; top:0; left:0; right:%dpx;"), height, radius), true);
  sheet.AddRule(CssSelector(u".brenik-tab > .brenik-tabright"),
                FormatString(CString(u"width: %dpx; right: 0; clip:rect(auto, auto, auto, %dpx); height: %dpx;"),
                             kTabImageWidth, kTabImageWidth - radius, height),
                true);
  m_pIeSheet->AddRule(CssSelector(u".brenik-tab > .brenik-tabright"),
                      FormatString(CString(u"clip:rect(auto auto auto %dpx);"), kTabImageWidth - radius), true);

  const std::pair<int, const char16_t*> links[] = {{kTabActive, u".brenik-tab.selected > a"},
                                                   {kTabInactive, u".brenik-tab > a"}};
  for (const auto& [state, selector] : links) {
    sheet.AddRule(CssSelector(selector), u"color: #" + Hex(TextColor(state)), false);
    m_pIeSheet->AddRule(CssSelector(selector), u"color: #" + Hex(TextColor(state)) + u" !important;", false);
  }

  CString font = m_owner->GetFontCss(StylePath("text", "font").GetNode(m_node));
  sheet.AddRule(CssSelector(u".brenik-tab > a"), font, true);
  m_pIeSheet->AddRule(CssSelector(u".brenik-tab > a *"), font, true);

  sheet.AddRule(CssSelector(u".yui-navset .yui-content"),
                FormatString(CString(u"border: solid #%s 1px;border-top-width: 5px;"), Hex(BackgroundColor(kTabActive))),
                false);
}

// --- new layouts --------------------------------------------------------

TabBuilderNew::TabBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner)
    : StyleElementBuilder(node, sheet, ieSheet), m_owner(owner) {}

CString TabBuilderNew::StateName(int state) const { return StateKey(state); }

COLORREF TabBuilderNew::TextColor(int state) const {
  return HexToColor(StylePath("text", StateKeyUtf8(state), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF TabBuilderNew::BackgroundColor(int state) const {
  return HexToColor(StylePath("background", StateKeyUtf8(state), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF TabBuilderNew::BorderColor() const {
  return HexToColor(StylePath("border", "color", "color").GetValue(m_node, u"000000"));
}

void TabBuilderNew::AddTabRule(int state, const CString& properties, const CString& suffix) {
  CString selector = u".bnk-tab";
  if (state == kTabActive) selector += u".selected";
  selector += suffix;
  m_pSheet->AddRule(CssSelector(selector), properties, false);
}

void TabBuilderNew::Build() {
  const int radius = StylePath("shape", "topleft", "radiusx").GetInt(m_node, 0);
  const bool roundLeft = radius != 0 && StylePath("shape", "topleft", "shape").GetValue(m_node, u"rectangle") != u"rectangle";
  const bool roundRight =
      radius != 0 && StylePath("shape", "topright", "shape").GetValue(m_node, u"rectangle") != u"rectangle";
  for (int state : {kTabActive, kTabInactive}) {
    AddTabRule(state, FormatString(CString(u"background-color:#%s"), Hex(BackgroundColor(state))), CString());
    if (roundLeft) AddTabRule(state, FormatString(CString(u"border-top-@left@-radius:%dpx"), radius), CString());
    // The right corner takes the left radius too: one radius rounds both.
    if (roundRight) AddTabRule(state, FormatString(CString(u"border-top-@right@-radius:%dpx"), radius), CString());
  }
  for (int state : {kTabActive, kTabInactive}) AddTabRule(state, u"color: #" + Hex(TextColor(state)), u" > a");
  AddTabRule(kTabInactive, m_owner->GetFontCss(StylePath("text", "font").GetNode(m_node)), u" > a");

  const int width = StylePath("border", "width", "width").GetInt(m_node, 0);
  if (width != 0) {
    AddTabRule(kTabInactive,
               FormatString(CString(u"border: solid #%s %dpx; border-bottom-width:0;"), Hex(BorderColor()), width),
               CString());
  }
  m_pSheet->AddRule(CssSelector(u".yui-navset .yui-content"),
                    FormatString(CString(u"border: solid #%s 1px;border-top-width: 5px;"),
                                 Hex(BackgroundColor(kTabActive))),
                    false);
}

}  // namespace styleBuilder
