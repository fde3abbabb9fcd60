// The grid layout dialog: how the records of a list or print grid are
// arranged (one record per row, stacked, fields in columns or responsive)
// and how many records per row or fields per column, offering only the
// arrangements the page type supports.
#pragma once

#include "ui/common/MyDialog.h"

class CGridLayoutDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 10163;
  // The arrangements, counted as the radio group counts its buttons.
  static constexpr int kHorizontal = 0;
  static constexpr int kVertical = 1;
  static constexpr int kColumns = 2;
  static constexpr int kResponsive = 3;

  CGridLayoutDlg(int gridLayout, int fieldsPerColumn, int recordsPerRow, int pageType, CWnd* parent = nullptr);

  // The values of the last exchange from the controls (after OK).
  int GetGridLayout() const { return m_nGridLayout; }
  int GetFieldsPerColumn() const { return m_nFieldsPerColumn; }
  int GetRecordsPerRow() const { return m_nRecordsPerRow; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnLayoutClicked();

  DECLARE_MESSAGE_MAP()

 private:
  void HideColumnsOption();
  void EnableNumberEdits();

  int m_nGridLayout;
  int m_nFieldsPerColumn;
  int m_nRecordsPerRow;
  int m_nPageType;
};
