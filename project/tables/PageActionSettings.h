// What the add and edit page settings dialogs read, offer and store for a
// table: the action after a record is saved, the details table of the
// detail actions, the popup switch and the captcha of the page, and the
// command that gives every table the chosen action.
#pragma once

#include <vector>

#include "project/tables/TableInfo.h"

class PageActionSettings {
 public:
  enum Page { kAdd, kEdit };
  struct Entry {
    int action;
    CString text;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // Reads the table's settings and corrects what the dialog cannot show: an
  // action it does not offer becomes 0, a details table that is not among
  // the table's detail tables becomes the first of them.
  PageActionSettings(TableInfo& table, Page page);

  // The caption of an action ("Return to the %s page" filled with the list
  // page's key, or the menu's when the table has no list page); empty for a
  // code outside 0 to 5.
  static CString ActionText(TableInfo& table, Page page, int action);
  // Whether the table offers the action: the view and edit actions need the
  // table's "View" and "Edit" pages, the detail actions detail tables.
  static bool IsOffered(TableInfo& table, Page page, int action);

  const std::vector<Entry>& GetEntries() const { return m_entries; }
  int GetAction() const { return m_action; }
  // Chooses an action; one the dialog does not offer chooses 0.
  void SelectAction(int action);
  // The table's detail tables in the list's order (letter case ignored), or
  // the one entry "Detail tables not found!" when it has none.
  const std::vector<CString>& GetDetailChoices() const { return m_detailChoices; }
  CString GetDetailTable() const { return m_detailTable; }
  // Chooses the first detail table that begins with the text, letter case
  // ignored; the first detail table when none does.
  void SelectDetailTable(const CString& name);
  bool GetClosePopup() const { return m_closePopup; }
  void SetClosePopup(bool close) { m_closePopup = close; }
  bool GetCaptcha() const { return m_captcha; }
  void SetCaptcha(bool captcha) { m_captcha = captcha; }

  // The details table choice is shown for a detail action of a table with
  // detail tables, and then "Apply to All tables" is unavailable.
  bool ShowsDetailChoice() const;
  bool CanApplyToAllTables() const { return !ShowsDetailChoice(); }
  // The popup switch is shown for every action but 0.
  bool ShowsClosePopup() const { return m_action != 0; }

  // OK: the captcha of the page, then the action, the details table (kept as
  // it was when the table has no detail tables) and the popup switch.
  void Store();
  // Writes the chosen action into every table of the project, this one
  // included; a table without the page an action opens gets 0. Nothing
  // (and false) while the command is unavailable.
  bool ApplyToAllTables();

 private:
  static int StoredAction(TableInfo& table, Page page);
  static void StoreAction(TableInfo& table, Page page, int action);
  int PageType() const { return m_page == kAdd ? TableInfo::kAddPage : TableInfo::kEditPage; }

  TableInfo& m_table;
  Page m_page;
  std::vector<Entry> m_entries;
  std::vector<CString> m_detailChoices;
  bool m_hasDetailTables = false;
  int m_action = 0;
  CString m_detailTable;
  bool m_closePopup = false;
  bool m_captcha = false;
};
