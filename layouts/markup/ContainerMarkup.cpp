// The markup of a container: its template, filled first with the container's
// own classes and then with its rows and the markup of its bricks.
#include <vector>

#include "layouts/markup/PageMarkup.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutParameters.h"

namespace layoutBuilder {
namespace {

// The one row of a horizontal table container; its "%s" takes the contents
// at the second filling.
constexpr const char16_t* kHorizontalTableRow =
    u"<tr class=\"brenik-row style1\">\n<td class=\"brenik-cl\"></td>\n<td class=\"brenik-cc\">\n"
    u"<table border=\"0\" cellpadding=\"0\" class=\"brenik-hc\">\n<tr>\n%s\n</tr>\n</table></td>\n"
    u"<td class=\"brenik-cr\"></td>\n</tr>\n";

constexpr const char16_t* kTableCellFiller = u"<td class=\"brenik-cc filler\"></td>";
constexpr const char16_t* kDivFiller = u"<div class=\"bnk-hfiller\"></div>";

CString Parameter(const Container& container, const char16_t* name) {
  return GetStringParameter(container.parameters, name, CString());
}

// The generated first or last row of a table container.
CString GeneratedEdgeRow(const Container& container, const char16_t* classVariable, bool alt) {
  return u"<tr class=\"{$" + CString(classVariable) + container.name + u"}\">\n" +
         u"<td class=\"brenik-cl\"><img src=\"images/spacer.gif\"></td>\n" + container.GetFillerCells(alt) +
         u"<td class=\"brenik-cr" + (alt ? u" alt" : u"") + u"\"><img src=\"images/spacer.gif\"></td>\n</tr>\n";
}

}  // namespace

CString Container::GetAlignAttribute() const {
  if (align == kAlignLeft) return CString();
  return FormatString(u"align=%s", align == kAlignCenter ? u"center" : u"right");
}

CString Container::GetFillerCells(bool alt) const {
  CString cells;
  for (int column = 0; column < columns; ++column)
    cells += column > 0 && alt ? u"<td class=\"brenik-cc alt\"></td>" : u"<td class=\"brenik-cc\"></td>";
  return cells;
}

CString Container::GetHeaderRow(const LayoutContext& context) const {
  if (type != kTableVertical && type != kTableHorizontal) return CString();
  if (header) return GetBrickHtml(*header, true, context);
  return GeneratedEdgeRow(*this, u"cheaderclass_", IsFirstBrickAlternative(context));
}

CString Container::GetFooterRow(const LayoutContext& context) const {
  if (type != kTableVertical && type != kTableHorizontal) return CString();
  return GeneratedEdgeRow(*this, u"cfooterclass_", IsLastBrickAlternative(context));
}

CString Container::GetFormat(bool mixed) const {
  // Every argument of the first filling that comes from the description is
  // escaped, so that a name or class holding a percent sign cannot add a
  // placeholder to the second filling and shift the markup after it.
  const CString ownName = EscapeForSecondFilling(name);
  const CString ownClass = EscapeForSecondFilling(Parameter(*this, u"class"));
  switch (type) {
    case kTableVertical:
    case kTableHorizontal:
      return FormatString(
          u"\n%%s\n%%s\n<table class=\"brenik-c %s\" cellpadding=\"0\" %s>\n%%s%s\n%%s</table>\n%%s\n%%s\n",
          u"brenik-c-" + ownName, GetAlignAttribute(), type == kTableVertical ? u"%s" : kHorizontalTableRow);
    case kGridContainer:
    case kMenuContainer:
    case kBareContainer:
      return u"\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n";
    case kDivContainer:
      return FormatString(
          u"\n%%s\n%%s\n<div class=\"brenik-c %s\" ><div class=\"brenik-tbody\">\n%%s%%s\n%%s</div></div>\n%%s\n%%s\n",
          u"brenik-c-" + ownName);
    case kVertical:
    case kHorizontal:
      return FormatString(u"\n%%s\n%%s\n%%s<div class=\"bnk-c %s %s\">\n%%s\n</div>%%s\n%%s\n%%s\n",
                          CString(type == kHorizontal ? u"bnk-ch" : u"bnk-cv") + (mixed ? u" bnk-multialign" : u""),
                          u"bnk-c-" + ownName);
    case kNavbar:
      return FormatString(
          u"%%s%%s<nav {$%s_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"%s\" class=\"navbar "
          u"navbar-default %s\">\t\t\t\t\t%%s%%s%%s\t\t\t\t\t\t\t\t\t</nav>%%s%%s",
          ownName, ownName, ownClass);
    case kNavbarForm:
      return FormatString(
          u"%%s%%s<div {$%s_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"%s\" class=\"bs-navform "
          u"navbar-collapse %s\" aria-expanded=\"false\" >\t\t\t\t\t\t\t\t\t\t\t\t   "
          u"%%s%%s%%s\t\t\t\t\t\t\t\t\t\t\t\t</div>\t\t\t\t\t\t%%s%%s",
          ownName, ownName, ownClass);
    case kRow:
      return FormatString(
          u"\n%%s\n%%s\n<div {$%s_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"%s\" class=\"row "
          u"bnk-rowcontainer %s\">%%s\n%%s\n%%s\n</div>%%s\n%%s\n",
          ownName, ownName, ownClass);
    case kColumn:
    case kBsGrid:
    case kBsContainer: {
      const char16_t* kind = type == kBsGrid ? u"bs-grid" : type == kBsContainer ? u"container" : u"";
      const char16_t* alignment = align == kAlignRight ? u"text-right" : align == kAlignCenter ? u"text-center" : u"";
      const auto md = parameters.find(u"col-md");
      const auto offset = parameters.find(u"md-offset");
      const CString columnClass =
          md != parameters.end() ? FormatString(u"col-md-%s", EscapeForSecondFilling(md->second)) : CString();
      const CString offsetClass =
          offset != parameters.end() ? FormatString(u"col-md-offset-%s", EscapeForSecondFilling(offset->second))
                                     : CString();
      return FormatString(
          u"\n%%s\n%%s\n<div {$%s_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"%s\" class=\"%s %s %s "
          u"%s\"> %%s\n%%s\n%%s\n</div>\n%%s\n%%s\n",
          ownName, ownName, CString(kind) + u" " + ownClass, alignment, columnClass, offsetClass);
    }
    default:
      return CString();
  }
}

CString Container::GetHtml(const LayoutContext& context) const {
  const CString condition = GetCondition(context);
  const CString condOpen = condition.IsEmpty() ? CString() : u"##if " + condition + u"##";
  const CString condClose = condition.IsEmpty() ? CString() : CString(u"##endif##");
  const CString sectionOpen = u"{BEGIN container_" + name + u"}";
  const CString sectionClose = u"{END container_" + name + u"}";
  const bool mixed = HasMixedAlignment();

  CString contents;
  if (mixed) {
    CString centre, left, right;
    for (const Brick& brick : bricks) {
      const CString html = GetBrickHtml(brick, false, context);
      if (brick.align == kBrickCenter) centre += html;
      else if (brick.align == kBrickLeft) left += html;
      else if (brick.align == kBrickRight) right += html;
    }
    if (!left.IsEmpty()) left = u"<div class=\"bnk-leftbricks\">" + left + u"</div>";
    if (!right.IsEmpty()) right = u"<div class=\"bnk-rightbricks\">" + right + u"</div>";
    contents = centre + left + right;
  } else {
    // Side by side, a filler stands between the left-aligned bricks and the
    // right-aligned ones, so that the right ones sit at the far end.
    const char16_t* filler =
        type == kTableHorizontal ? kTableCellFiller : type == kHorizontal ? kDivFiller : nullptr;
    for (size_t index = 0; index < bricks.size(); ++index) {
      const Brick& brick = bricks[index];
      if (filler && brick.align == kBrickRight && (index == 0 || bricks[index - 1].align == kBrickLeft))
        contents += filler;
      contents += GetBrickHtml(brick, false, context);
    }
    if (filler && !bricks.empty() && bricks.back().align == kBrickLeft) contents += filler;
  }

  const CString footer = GetFooterRow(context);
  const CString headerRow = GetHeaderRow(context);
  return FormatString(GetFormat(mixed), condOpen, sectionOpen, headerRow, contents, footer, sectionClose, condClose);
}

}  // namespace layoutBuilder
