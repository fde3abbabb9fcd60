// The markup of one brick inside its container, and the template-language
// directive that brings in the brick's own template.
#include "layouts/markup/PageMarkup.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutParameters.h"

namespace layoutBuilder {

CString Brick::GetMarker(const LayoutContext& context) const {
  if (IsWrapper()) return container.GetHtml(context);
  const BrickDescriptor entry = GetDescriptor(context);
  if (entry.name.IsEmpty()) return CString();

  CString settings;
  for (const auto& [key, value] : parameters) settings += u" " + key + u"=" + value;
  const bool wrapped = GetIntParameter(parameters, u"scale", entry.defaultScale) != 100;
  const CString table = tableName.IsEmpty() ? CString() : u"table=" + tableName;
  return FormatString(u"%s##brick %s %d %s %s %s##%s", wrapped ? u"<span>" : u"", entry.name, entry.version,
                      OrientationToText(orientation), settings, table, wrapped ? u"</span>" : u"");
}

CString Container::GetBrickHtml(const Brick& brick, bool isHeader, const LayoutContext& context) const {
  const CString condition = brick.GetCondition(context);
  const CString condOpen = condition.IsEmpty() ? CString() : u"##if " + condition + u"##";
  const CString condClose = condition.IsEmpty() ? CString() : CString(u"##endif##");
  const BrickDescriptor entry = brick.GetDescriptor(context);
  const CString& function = entry.function;
  // Bricks of a business template bring their own wrapping rules.
  const CString style = entry.businessTemplate.IsEmpty()
                            ? CString()
                            : FormatString(u"style=\"%s\"", brick.GetWhiteSpaceStyle(context));
  const CString xtOpen = entry.xtname.IsEmpty() ? CString() : u"{BEGIN " + entry.xtname + u"}";
  const CString xtClose = entry.xtname.IsEmpty() ? CString() : u"{END " + entry.xtname + u"}";
  const CString marker = brick.GetMarker(context);
  const CString colspan = columns > 1 ? FormatString(u"colspan=%d", columns) : CString();
  const bool wrapper = brick.IsWrapper();
  const CString classVariable = wrapper ? FormatString(u"{$wrapperclass_%s}", brick.container.name)
                                        : FormatString(u"{$brickclass_%s}", type == kVertical ? function : brick.name);

  switch (type) {
    case kTableVertical: {
      const CString separator =
          brick.bottomSeparator
              ? FormatString(u"<tr %s class=\"brenik-rs brenik-b-%s {$brickclass_%s}\"><td class=\"brenik-cl\"></td>"
                             u"<td class=\"brenik-cc\" %s></td><td class=\"brenik-cr\"></td></tr>",
                             style, function, function, colspan)
              : CString();
      if (entry.noWrapper)
        return FormatString(u"%s\n%s\n%s%s%s\n%s\n", condOpen, xtOpen, marker, separator, xtClose, condClose);
      const CString styleClass = brick.GetStyleClass(context);
      if (!isHeader) {
        const CString rowClass = FormatString(u"brenik-row %s brenik-b-%s %s", styleClass, function, classVariable);
        const CString contentsClass =
            CString(u"brenik-cc brenik-brickcontents") + (wrapper ? u" brenik-wrapper" : u"");
        return FormatString(
            u"%s\n%s\n<tr %s class=\"%s\"><td class=\"%s\"></td><td class=\"%s\" %s>%s</td><td class=\"%s\"></td></tr>"
            u"%s%s\n%s\n",
            condOpen, xtOpen, style, rowClass, u"brenik-cl", contentsClass, colspan, marker, u"brenik-cr", separator,
            xtClose, condClose);
      }
      const CString topClass = FormatString(u"brenik-toprow %s", styleClass) + (header ? u" header" : u"");
      return FormatString(
          u"%s\n%s\n<tr class=\"%s\"><td class=\"brenik-cl\"><img src=\"images/spacer.gif\"></td><td "
          u"class=\"brenik-cc\" %s><div %s class=\"brenik-b-%s {$brickclass_%s}\">%s</div></td><td "
          u"class=\"brenik-cr\"><img src=\"images/spacer.gif\"></td></tr>%s%s\n%s\n",
          condOpen, xtOpen, topClass, colspan, style, brick.name, brick.name, marker, separator, xtClose, condClose);
    }
    case kTableHorizontal: {
      const char16_t* cellClass = brick.align == kBrickLeft    ? u"brenik-bl"
                                  : brick.align == kBrickRight ? u"brenik-br"
                                                               : u"brenik-bc";
      return FormatString(
          u"%s\n%s\n<td %s class=\"brenik-cc %s brenik-b-%s {$brickclass_%s}\" ><span>%s</span></td>\n%s\n%s\n",
          condOpen, xtOpen, style, cellClass, brick.name, brick.name, marker, xtClose, condClose);
    }
    case kDivContainer:
      return FormatString(
          u"%s\n%s\n<div %s class=\"brenik-b-%s brenik-row %s {$brickclass_%s}\"><div "
          u"class=\"brenik-cc\">%s</div></div>\n%s\n%s\n",
          condOpen, xtOpen, style, function, brick.GetStyleClass(context), function, marker, xtClose, condClose);
    case kVertical: {
      const CString separator =
          brick.bottomSeparator
              ? FormatString(u"<div %s class=\"bnk-rs bnk-b-%s {$brickclass_%s}\"></div>", style, function, function)
              : CString();
      if (entry.noWrapper)
        return FormatString(u"%s\n%s\n%s%s%s\n%s\n", condOpen, xtOpen, marker, separator, xtClose, condClose);
      CString contentsClass =
          FormatString(u"bnk-brickcontents %s bnk-b-%s %s", brick.GetStyleClass(context), function, classVariable);
      if (wrapper) contentsClass += u" bnk-wrapper bnk-cbw-" + brick.container.name;
      return FormatString(u"%s\n%s\n<div %s class=\"%s\">%s</div>%s%s\n%s\n", condOpen, xtOpen, style, contentsClass,
                          marker, separator, xtClose, condClose);
    }
    case kHorizontal: {
      if (entry.noWrapper) return FormatString(u"%s\n%s\n%s%s\n%s\n", condOpen, xtOpen, marker, xtClose, condClose);
      const char16_t* alignClass = brick.align == kBrickLeft    ? u"bnk-bl"
                                   : brick.align == kBrickRight ? u"bnk-br"
                                                                : u"bnk-bc";
      return FormatString(u"%s\n%s\n<div %s class=\"%s %s bnk-b-%s {$brickclass_%s}\">%s</div>\n%s\n%s\n", condOpen,
                          xtOpen, style, brick.GetStyleClass(context), alignClass, function, function, marker,
                          xtClose, condClose);
    }
    case kBareContainer:
      return FormatString(u"%s\n%s\n%s\n", condOpen, marker, condClose);
    case kGridContainer:
    case kMenuContainer:
    case kNavbar:
    case kNavbarForm:
    case kRow:
    case kColumn:
    case kBsGrid:
    case kBsContainer:
      return FormatString(u"%s\n%s\n%s\n%s\n%s\n", condOpen, xtOpen, marker, xtClose, condClose);
    default:
      return CString();
  }
}

}  // namespace layoutBuilder
