// The free-form refresh of a page text before the build writes it.
#include "pages/FreeformRefresh.h"

#include "html/HtmlSelection.h"
#include "html/Map.h"
#include "pages/FreeformContent.h"
#include "pages/FreeformConversion.h"

bool NeedsFreeFormRefresh(IFreeformTable* table, const FreeformPage& page, bool /*mobile*/) {
  if (!IsFreeFormPage(page, table)) return false;
  const IFreeformInfo* info = table->FindFreeformInfo(GetFreeFormKey(page));
  return info && info->GetFreeformUsed();
}

bool RefreshFreeFormPage(IFreeformProject& project, IFreeformTable* table, const FreeformPage& page, bool mobile,
                         CString& text) {
  CString stored = ReadFreeFormContent(project, page, table, mobile);
  if (stored.IsEmpty() || text.IsEmpty()) return false;
  CString refreshed;
  HTMLParser::Map map(text);
  if (!FindFreeFormBlock(map).IsEnd()) {
    // A page that carries a block already (a customized copy) gets the
    // stored block in its place.
    HtmlSelection selection(0, text, -1, -1);
    if (!ReplaceFreeFormBlock(selection, stored, false)) return false;
    refreshed = selection.GetText();
  } else {
    // A page fresh from its template still has the field grid the free-form
    // layout stands in for.
    if (!ConvertPageBricksToFreeForm(map, page, stored, false)) return false;
    refreshed = map.GetFormattedText(2);
  }
  // The conversions lay the whole page out anew: only a change of markup
  // counts, not one of white space.
  if (HTMLParser::Map(refreshed).GetCanonicalText() == HTMLParser::Map(text).GetCanonicalText()) return false;
  text = refreshed;
  return true;
}
