// Reports and charts made from a table take over the source fields' search
// formats, list view formats and search operators.
#include "project/tables/TableInfo.h"

namespace {

enum : int {
  kListPage = 11,
  kSearchPage = 16,
  kPrintPage = 17,
  kReportPage = 18,
  kReportPrintPage = 19,
  kChartPage = 20,
};

}  // namespace

void TableInfo::TakeOverSourceFieldFormats(TableInfo& source) {
  const int kind = GetType();
  if (kind != kReport && kind != kChart) return;
  // The pages a table of this kind offers.
  const std::vector<int>& pages = GetDefaultPageTypes(kind);
  auto sourceFields = source.GetFields();
  for (auto target = GetFields().Begin(); target.IsValid(); target.Next()) {
    CField* t = target.Get();
    auto found = sourceFields.Find(t->GetName());
    if (!found.IsValid()) continue;
    CField* s = found.Get();
    const bool separate = s->GetBool(CField::Key::m_bSeparateEditAndView);
    if (separate) {
      t->SplitFormatsByPages(pages);
      t->SetBool(CField::Key::m_bSeparateEditAndView, true);
    }
    t->ReplaceEditFormat(kSearchPage, s->GetEditFormat(separate ? static_cast<int>(kSearchPage) : static_cast<int>(kEditPage)));
    t->ReplaceViewFormat(kind == kReport ? kReportPage : kChartPage, s->GetViewFormat(kListPage));
    if (separate && kind == kReport) t->ReplaceViewFormat(kReportPrintPage, s->GetViewFormat(kPrintPage));
    t->SetBool(CField::Key::m_bAllSearchOptionsSelected, s->GetBool(CField::Key::m_bAllSearchOptionsSelected));
    t->SetStringArray(CField::Key::m_searchOptions, s->GetStringArrayCopy(CField::Key::m_searchOptions));
    t->SetString(CField::Key::m_strSearchOption, s->GetString(CField::Key::m_strSearchOption));
  }
}

void TableInfo::SetPrintViewFormatsOwn(bool own) {
  const CString print = project::PageTypeToKey(kPrintPage);
  for (auto field = GetFields().Begin(); field.IsValid(); field.Next()) {
    if (field.Get()->GetBool(CField::Key::m_bSeparateEditAndView)) field.Get()->SetOwnViewFormat(print, own);
  }
}
