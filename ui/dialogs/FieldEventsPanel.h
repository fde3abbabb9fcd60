// The field events panel of the field settings dialogs: a "Field events..."
// button that opens the field events dialog, and the list of the events
// already assigned to the field for the page in hand.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/ButtonST.h"
#include "ui/common/MyDialog.h"

// What the panel reads of a field (the tables model's CField provides it).
class IFieldEventsSource {
 public:
  virtual ~IFieldEventsSource() = default;
  // The names of the events assigned in the field's view format (viewFormat
  // set) or edit format for the page type, in order.
  virtual std::vector<CString> AssignedEvents(int pageType, bool viewFormat) const = 0;
};

// Page types whose category is an edit page (the business-template layer's
// IsEditPageCategory); until it is installed no page type is one.
void SetEditPageCategoryTest(std::function<bool(int)> test);
// The field events dialog (the HTML dialog framework's CDHTMLFieldEventDlg):
// IDOK when the field's events may have changed.
using FieldEventsDialogOpener =
    std::function<INT_PTR(std::shared_ptr<IFieldEventsSource>, int pageType, bool viewFormat, CWnd* parent)>;
void SetFieldEventsDialogOpener(FieldEventsDialogOpener opener);

class CFieldEventsButtonDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 10314;
  static constexpr int kButtonId = 1082;
  static constexpr int kListId = -1;
  static constexpr UINT kIconWithEvents = 10320;
  static constexpr UINT kIconWithout = 10321;

  CFieldEventsButtonDlg(CWnd* parent, std::shared_ptr<IFieldEventsSource> field, int pageType);

  void SetPageType(int pageType);
  void SetCompact(bool compact) { m_bCompact = compact; }
  bool ReplacePlaceholder(CWnd* placeholder, bool visible);
  void Refresh();
  // The text of the list for the static's current size.
  CString BuildListText();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  std::shared_ptr<IFieldEventsSource> m_pField;
  int m_nPageType = 0;
  bool m_bViewFormat = true;
  bool m_bCompact = false;
  CButtonST m_button;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnButtonClicked();
  void OnTimer(UINT_PTR id);
  void OnEnable(BOOL enable);
};
