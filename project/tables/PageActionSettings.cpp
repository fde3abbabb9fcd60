// The after-add and after-edit actions of a table's pages.
#include "project/tables/PageActionSettings.h"

#include <algorithm>

#include "foundation/resources/StringIds.h"
#include "foundation/resources/StringTable.h"
#include "project/items/BuilderStorage.h"

namespace {

enum : int {
  kReturn = 0,
  kOpenView = 2,
  kOpenEdit = 3,
  kDetailsAdd = 4,
  kDetailsList = 5,
};

CString Text(UINT id) {
  const char16_t* text = FindResourceString(id);
  return text ? CString(text) : CString();
}

bool HasPage(TableInfo& table, const char16_t* name) { return table.GetBoolValue(name, false); }

bool IsDetailAction(PageActionSettings::Page page, int action) {
  return action == kDetailsList || (page == PageActionSettings::kAdd && action == kDetailsAdd);
}

bool BeginsWithNoCase(const CString& text, const CString& start) {
  return text.GetLength() >= start.GetLength() && text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

}  // namespace

CString PageActionSettings::ActionText(TableInfo& table, Page page, int action) {
  static constexpr UINT kAddTexts[] = {IDS_RETURN_TO_PAGE,       IDS_ADD_NEXT_RECORD,   IDS_OPEN_NEW_RECORD_VIEW,
                                       IDS_OPEN_NEW_RECORD_EDIT, IDS_GO_TO_DETAILS_ADD, IDS_GO_TO_DETAILS_LIST};
  static constexpr UINT kEditTexts[] = {IDS_RETURN_TO_PAGE,   IDS_STAY_ON_EDIT,         IDS_GO_TO_VIEW,
                                        IDS_EDIT_NEXT_RECORD, IDS_EDIT_PREVIOUS_RECORD, IDS_GO_TO_DETAILS_LIST};
  if (action < 0 || action > kDetailsList) return CString();
  CString text = Text((page == kAdd ? kAddTexts : kEditTexts)[action]);
  if (action == kReturn) text = FormatString(text, table.GetBoolValue(u"List", true) ? u"list" : u"menu");
  return text;
}

bool PageActionSettings::IsOffered(TableInfo& table, Page page, int action) {
  switch (action) {
    case kOpenView:
      return HasPage(table, u"View");
    case kOpenEdit:
      return page == kEdit || HasPage(table, u"Edit");
    case kDetailsAdd:
      return page == kEdit || table.HasDetailTables();
    case kDetailsList:
      return table.HasDetailTables();
    default:
      return action >= 0 && action <= kDetailsList;
  }
}

int PageActionSettings::StoredAction(TableInfo& table, Page page) {
  return page == kAdd ? table.GetAfterAddAction() : table.GetAfterEditAction();
}

void PageActionSettings::StoreAction(TableInfo& table, Page page, int action) {
  if (page == kAdd) {
    table.SetAfterAddAction(action);
  } else {
    table.SetAfterEditAction(action);
  }
}

PageActionSettings::PageActionSettings(TableInfo& table, Page page) : m_table(table), m_page(page) {
  for (int action = 0; action <= kDetailsList; ++action) {
    if (IsOffered(table, page, action)) m_entries.push_back({action, ActionText(table, page, action)});
  }
  m_detailChoices = table.GetDetailTables();
  m_hasDetailTables = !m_detailChoices.empty();
  std::stable_sort(m_detailChoices.begin(), m_detailChoices.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  if (!m_hasDetailTables) m_detailChoices.push_back(Text(IDS_DETAIL_TABLES_NOT_FOUND));

  SelectAction(StoredAction(table, page));
  if (page == kAdd) {
    m_detailTable = table.GetAfterAddDetail();
    m_closePopup = table.GetClosePopupAfterAdd();
  } else {
    m_detailTable = table.GetAfterEditDetail();
    m_closePopup = table.GetClosePopupAfterEdit();
  }
  if (m_hasDetailTables) SelectDetailTable(m_detailTable);
  m_captcha = table.GetBoolValue(TableInfo::CaptchaSettingName(PageType()), false);
}

void PageActionSettings::SelectAction(int action) {
  bool offered = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.action == action; });
  m_action = offered ? action : kReturn;
}

void PageActionSettings::SelectDetailTable(const CString& name) {
  if (!m_hasDetailTables) return;
  auto found = std::find_if(m_detailChoices.begin(), m_detailChoices.end(),
                            [&](const CString& choice) { return BeginsWithNoCase(choice, name); });
  m_detailTable = found != m_detailChoices.end() ? *found : m_detailChoices.front();
}

bool PageActionSettings::ShowsDetailChoice() const { return IsDetailAction(m_page, m_action) && m_hasDetailTables; }

void PageActionSettings::Store() {
  m_table.SetCaptchaEnabledOnPage(PageType(), m_captcha);
  StoreAction(m_table, m_page, m_action);
  // Without detail tables the list holds only its message, which names no
  // table: the stored details table stays.
  if (m_page == kAdd) {
    if (m_hasDetailTables) m_table.SetAfterAddDetail(m_detailTable);
    m_table.SetClosePopupAfterAdd(m_closePopup);
  } else {
    if (m_hasDetailTables) m_table.SetAfterEditDetail(m_detailTable);
    m_table.SetClosePopupAfterEdit(m_closePopup);
  }
}

bool PageActionSettings::ApplyToAllTables() {
  if (!CanApplyToAllTables()) return false;
  CBuilderStorage* storage = m_table.GetTables();
  if (!storage) return false;
  auto tables = storage->GetTables();
  for (auto it = tables.Begin(); it.IsValid(); it.Next()) {
    TableInfo* table = it.Get();
    int action = m_action;
    if (action == kOpenView && !HasPage(*table, u"View")) action = kReturn;
    if (m_page == kAdd && action == kOpenEdit && !HasPage(*table, u"Edit")) action = kReturn;
    StoreAction(*table, m_page, action);
  }
  return true;
}
