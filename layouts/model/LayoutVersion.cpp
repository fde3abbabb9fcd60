// The class prefixes and page templates of the layout families.
#include "layouts/model/LayoutVersion.h"

namespace layoutBuilder {

CString GetLayoutClassPrefix(int version) { return version == kClassicLayout ? u"brenik-" : u"bnk-"; }

CString GetLayoutPageTemplate(int version) {
  switch (version) {
    case kClassicLayout:
      return u"page_tables";
    case kBootstrapLayout:
      return u"bspage";
    default:
      return u"page";
  }
}

}  // namespace layoutBuilder
