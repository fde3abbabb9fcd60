// The classic button rules and their four-state sprite.
#include "styles/builders/ButtonBuilder.h"

#include <list>

#include "foundation/text/ColorText.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"
#include "styles/images/ImageGenerator.h"

namespace styleBuilder {

namespace {

// The sprite is wide enough for any button text; the right side element
// shows only its rounded end.
constexpr int kSpriteWidth = 500;

}  // namespace

const char* ButtonStateKey(int state) {
  switch (state) {
    case kButtonNormal:
      return "button";
    case kButtonHovered:
      return "hovered";
    case kButtonPressed:
      return "pressed";
    default:
      return "disabled";
  }
}

namespace {

CString Formatted(const char16_t* format, int value) {
  CString text;
  text.Format(format, value);
  return text;
}

const CString kLeft = u".brenik-btnleft";
const CString kRight = u".brenik-btnright";
const CString kLink = u"a.brenik-button";

}  // namespace

CString ButtonStateName(int state) { return CString(ButtonStateKey(state)); }

ButtonBuilder::ButtonBuilder(const nlohmann::json& node, StyleBuilder* owner, const CString& name)
    : m_name(name), m_node(node), m_owner(owner) {}

CString ButtonBuilder::StateSuffix(int state) {
  switch (state) {
    case kButtonHovered:
      return u".hover";
    case kButtonPressed:
      return u".press";
    case kButtonDisabled:
      return u".disabled";
    default:
      return CString();
  }
}

CssSelector ButtonBuilder::FrameSelector(const CString& frame, const CString& inner, int state) const {
  CString text = frame + StateSuffix(state);
  if (!inner.IsEmpty()) text += u" > " + inner;
  return CssSelector(text, CssSelector::Descendant);
}

CssSelector ButtonBuilder::Selector(const CString& inner, int state) const {
  return FrameSelector(u"span.brenik-btnframe", inner, state);
}

COLORREF ButtonBuilder::BackgroundColor(int state) const {
  return HexToColor(StylePath("color", ButtonStateKey(state), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF ButtonBuilder::TextColor(int state) const {
  return HexToColor(StylePath("textcolor", ButtonStateKey(state), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF ButtonBuilder::BorderColor(int state) const {
  return HexToColor(StylePath("bordercolor", ButtonStateKey(state), "color").GetValue(m_node, u"000000"));
}

CString ButtonBuilder::ButtonName() const { return m_name; }

int ButtonBuilder::BorderWidth() const { return StylePath("border", "width").GetInt(m_node, 0); }

int ButtonBuilder::Radius() const { return StylePath("shape", "radius").GetInt(m_node, 0); }

bool ButtonBuilder::IsShapeless() const { return StylePath("shape", "shapeless").GetBool(m_node, false); }

bool ButtonBuilder::HasGradient() const { return StylePath("gradient", "contrast").GetInt(m_node, 0) != 0; }

int ButtonBuilder::HorizontalPadding() const { return StylePath("shape", "h_padding").GetInt(m_node, 10); }

int ButtonBuilder::GradientDirection() const {
  const CString direction = StylePath("gradient", "direction").GetValue(m_node, CString());
  return GradientDirectionCode(direction);
}

bool ButtonBuilder::IsVerticalGradient() const {
  const CString direction = StylePath("gradient", "direction").GetValue(m_node, CString());
  return IsVerticalGradientDirection(direction);
}

ImageBorder ButtonBuilder::Border(int state) const { return ImageBorder{BorderWidth(), BorderColor(state)}; }

int ButtonBuilder::Height() const {
  const int verticalPadding = StylePath("shape", "v_padding").GetInt(m_node, 5);
  const CString alias = StylePath("font", "alias").GetValue(m_node, u"text1");
  int size = 12;
  if (alias == u"custom") {
    size = StylePath("font", "size").GetInt(m_node, 12);
  } else {
    size = StylePath("size").GetInt(m_owner->GetFontSet().GetFont(alias), 12);
  }
  return size + 2 * verticalPadding;
}

ImageGradient ButtonBuilder::GradientSpec() const {
  ImageGradient gradient;
  if (!HasGradient()) return gradient;
  if (!IsVerticalGradient()) {
    gradient.kind = ImageGradient::kLeftToRight;
    gradient.length = 50;
  } else {
    const CString direction = StylePath("gradient", "direction").GetValue(m_node, CString());
    if (direction == u"north") {
      gradient.kind = ImageGradient::kTopToBottom;
    } else if (direction == u"south") {
      gradient.kind = ImageGradient::kBottomToTop;
    } else {
      gradient.kind = ImageGradient::kTwoSidedVertical;
    }
    gradient.length = Height();
  }
  gradient.contrast = StylePath("gradient", "contrast").GetInt(m_node, 0);
  return gradient;
}

void ButtonBuilder::AddRule(const CssSelectors& selectors, const CString& properties) {
  m_rules.emplace_back(selectors, properties, true, CssRule::BothDirections);
}

void ButtonBuilder::AddIeRule(const CssSelectors& selectors, const CString& properties) {
  m_ieRules.emplace_back(selectors, properties, true, CssRule::BothDirections);
}

void ButtonBuilder::BuildLayout() {
  const int height = Height();
  const int border = BorderWidth();

  AddRule({Selector(u".brenik-button-img img", kButtonNormal)},
          Formatted(u"margin: %dpx", (height + 2 * border - 15) / 2));

  const CssSelectors sides = {Selector(kLeft, kButtonNormal), Selector(kRight, kButtonNormal)};
  CString lineHeight;
  if (IsShapeless()) {
    AddRule(sides, u"background-image: none;");
    lineHeight.Format(u"line-height:%dpx; padding: 0 %dpx;", height, HorizontalPadding());
    AddRule({Selector(kLink, kButtonNormal)}, lineHeight);
    AddRule({Selector(CString(), kButtonNormal)}, Formatted(u"height:%dpx;", height));
    return;
  }
  if (Radius() != 0 || HasGradient()) {
    BuildSprite(height);
    return;
  }

  AddRule(sides, u"background-image: none;");
  lineHeight.Format(u"line-height:%dpx; padding: 0 %dpx;", height - 2 * border, HorizontalPadding());
  AddRule({Selector(kLink, kButtonNormal)}, lineHeight);
  AddRule({Selector(CString(), kButtonNormal)}, Formatted(u"height:%dpx;", height));
  AddRule({Selector(kLink, kButtonNormal)},
          border != 0 ? Formatted(u"border-width: %dpx; border-style: solid;", border) : CString(u"border:none;"));
  for (int state = kButtonNormal; state <= kButtonDisabled; ++state) {
    CString colors = u"background-color:#" + ColorToHex(BackgroundColor(state)) + u";";
    if (border != 0) colors += u"border-color:#" + ColorToHex(BorderColor(state)) + u";";
    AddRule({Selector(kLink, state)}, colors);
  }
}

void ButtonBuilder::BuildSprite(int height) {
  ImageJob job;
  CString folder;
  folder.Format(u"%s\\btn%s\\", m_owner->GetStyleFolder(), ButtonName());
  job.SetOutputFolder(folder);

  const int cornerRadius = (Radius() * height / 100) / 2;
  const ImageGradient gradient = GradientSpec();
  // The shapes point at their pieces, so the pieces must not move while the
  // job lives.
  std::list<ImagePiece> pieces;
  for (int state = kButtonNormal; state <= kButtonDisabled; ++state) {
    ImagePiece& piece = pieces.emplace_back();
    piece.width = kSpriteWidth;
    piece.height = height;
    piece.packing = ImagePiece::kColumn;
    piece.key = state;

    ImageShape shape;
    shape.fillColor = BackgroundColor(state);
    shape.border = Border(state);
    shape.width = kSpriteWidth;
    shape.height = height;
    for (ShapeCorner* corner : {&shape.topLeft, &shape.topRight, &shape.bottomLeft, &shape.bottomRight}) {
      *corner = ShapeCorner{ShapeCorner::kRound, cornerRadius, cornerRadius};
    }
    shape.gradient = gradient;
    shape.pieces = {&piece};
    job.AddImage(state, shape);
  }
  for (const CString& failed : CImgGenerate().Generate(job)) {
    m_owner->AddProblem(u"The button image " + failed + u" could not be written.");
  }

  CString address;
  address.Format(u"btn%s/%s", ButtonName(), pieces.front().sheetFile);
  const int rightEnd = std::max(1, Radius() * height / 100 / 2);

  CString text;
  text.Format(u"line-height:%dpx; padding: 0 %dpx;", height, HorizontalPadding());
  AddRule({Selector(kLink, kButtonNormal)}, text);
  AddRule({Selector(CString(), kButtonNormal)}, Formatted(u"height:%dpx;", height));
  text.Format(u"background-image: url('%s?%s')", address, m_owner->GetImageStamp());
  AddRule({Selector(kLeft, kButtonNormal), Selector(kRight, kButtonNormal)}, text);
  AddRule({Selector(kLeft, kButtonNormal), Selector(kRight, kButtonNormal)}, u"background-position:0px 0px;");
  for (int state = kButtonHovered; state <= kButtonDisabled; ++state) {
    AddRule({Selector(kLeft, state), Selector(kRight, state)},
            Formatted(u"background-position:0px %dpx;", -(state - 1) * height));
  }
  text.Format(u"height:%dpx; top:0; left:0; right:%dpx;", height, rightEnd);
  AddRule({Selector(kLeft, kButtonNormal)}, text);
  text.Format(u"width: %dpx; right: 0; clip:rect(auto, auto, auto, %dpx); height: %dpx;", kSpriteWidth,
              kSpriteWidth - rightEnd, height);
  AddRule({Selector(kRight, kButtonNormal)}, text);
  AddIeRule({Selector(kRight, kButtonNormal)}, Formatted(u"clip:rect(auto auto auto %dpx);", kSpriteWidth - rightEnd));
}

void ButtonBuilder::BuildTextColor(int state) {
  AddRule({Selector(kLink, state)}, u"color: #" + ColorToHex(TextColor(state)));
}

void ButtonBuilder::BuildFont() {
  AddRule({Selector(kLink, kButtonNormal)}, m_owner->GetFontCss(StylePath("font").GetNode(m_node)));
}

void ButtonBuilder::BuildAll() {
  BuildLayout();
  for (int state = kButtonNormal; state <= kButtonDisabled; ++state) BuildTextColor(state);
  BuildFont();
}

const std::vector<CssRule>& ButtonBuilder::Rules() {
  if (m_rules.empty()) BuildAll();
  return m_rules;
}

const std::vector<CssRule>& ButtonBuilder::IeRules() {
  if (m_rules.empty()) BuildAll();
  return m_ieRules;
}

COLORREF DisabledButtonBuilder::BackgroundColor(int state) const {
  return DisabledColor(ButtonBuilder::BackgroundColor(state));
}

COLORREF DisabledButtonBuilder::TextColor(int state) const { return DisabledColor(ButtonBuilder::TextColor(state)); }

COLORREF DisabledButtonBuilder::BorderColor(int state) const {
  return DisabledColor(ButtonBuilder::BorderColor(state));
}

CString DisabledButtonBuilder::ButtonName() const { return u"disabled" + ButtonBuilder::ButtonName(); }

CssSelector MainButtonBuilder::Selector(const CString& inner, int state) const {
  return FrameSelector(u"span.mainbutton.mainbutton.brenik-btnframe", inner, state);
}

void MainButtonBuilder::AddToSheets(CssSheet* sheet, CssSheet* ieSheet) {
  BuildAll();
  if (sheet) sheet->AddRules(m_rules, CString());
  if (ieSheet) ieSheet->AddRules(m_ieRules, CString());
}

}  // namespace styleBuilder
