// The tabs of a table's pages: the captcha switch of its add and edit pages,
// the removal of a field from its tabs, and the pairing of page-layout
// entries with tabs.
#include "project/tables/TableTabs.h"

#include "project/items/ScriptBuilder.h"

CString TableInfo::CaptchaSettingName(int pageType) {
  switch (pageType) {
    case kLoginPage:
      return u"CaptchaEnabledOnLogin";
    case kRegisterPage:
      return u"CaptchaEnabledOnRegister";
    case kRemindPage:
      return u"CaptchaEnabledOnRemind";
    case kAddPage:
      return u"CaptchaEnabledOnAdd";
    case kEditPage:
      return u"CaptchaEnabledOnEdit";
    default:
      return CString();
  }
}

void TableInfo::SetCaptchaEnabledOnPage(int pageType, bool enabled) {
  if (pageType == kAddPage) {
    SetPropertyValue(CaptchaSettingName(pageType), enabled);
    SetCaptchaEnabledOnAdd(enabled);
  } else if (pageType == kEditPage) {
    SetPropertyValue(CaptchaSettingName(pageType), enabled);
    SetCaptchaEnabledOnEdit(enabled);
  } else if (CScriptBuilder* builder = GetBuilder()) {
    // The builder's own switch, which also sets its captcha settings' flag;
    // it ignores the page types that have no captcha.
    builder->SetCaptchaEnabledOnPage(pageType, enabled);
  }
}

TableInfo::PageLayout TableInfo::GetPageLayout(int pageType) {
  switch (pageType) {
    case kAddPage:
      return GetAddPageLayout();
    case kEditPage:
      return GetEditPageLayout();
    case kViewPage:
      return GetViewPageLayout();
    case kRegisterPage:
      return GetRegisterPageLayout();
    default:
      return GetEmptyPageLayout();
  }
}

const TableInfo::PageLayout& TableInfo::GetEmptyPageLayout() {
  static const PageLayout empty(pugi::xml_node(), TabbedPageLayoutItem::Key::search, nullptr);
  return empty;
}

void TableInfo::RemoveFieldFromTabs(const CString& field) {
  for (auto tabs : {GetAddTabsOwn(), GetEditTabsOwn(), GetViewTabsOwn(), GetRegisterTabsOwn()}) {
    bool removed = false;
    for (auto tab = tabs.Begin(); tab.IsValid() && !removed; tab.Next()) {
      auto entries = tab.Get()->GetEntries();
      for (auto entry = entries.Begin(); entry.IsValid(); entry.Next()) {
        if (entry.Get()->GetType() == TabField::kFieldEntry && entry.Get()->GetName() == field) {
          entries.Erase(entry);
          removed = true;
          break;
        }
      }
    }
  }
}

project::PropertyContainerVector<FormFieldsTab>::Iterator FindLayoutTab(
    const project::PropertyContainerVector<FormFieldsTab>& tabs, const TabbedPageLayoutItem& entry) {
  const int tabType = TabbedPageLayoutItem::TabTypeOfEntry(entry.GetType());
  if (tabType < 0) return {};
  const CString id = entry.GetId();
  for (auto tab = tabs.Begin(); tab.IsValid(); tab.Next()) {
    if (tab.Get()->GetTabId() == id && tab.Get()->GetType() == tabType) return tab;
  }
  return {};
}
