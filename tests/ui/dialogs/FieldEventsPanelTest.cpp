#include "ui/dialogs/FieldEventsPanel.h"

#include <gtest/gtest.h>

#include "ui/controls/WindowFunctions.h"
#include "platform/MessageQueue.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Resources.h"
#include "tests/ui/DialogTesting.h"
#include "ui/common/DialogResources.h"

namespace {

// A field whose assigned events the test sets, per format.
struct MemoryField : IFieldEventsSource {
  std::vector<CString> viewEvents;
  std::vector<CString> editEvents;
  mutable std::vector<std::pair<int, bool>> asked;
  std::vector<CString> AssignedEvents(int pageType, bool viewFormat) const override {
    asked.emplace_back(pageType, viewFormat);
    return viewFormat ? viewEvents : editEvents;
  }
};

constexpr char kHost[] = R"(
DIALOG 9801 "Field format"
SIZE 240 160
LTEXT 77 "placeholder" @ 10 10 120 70
PUSHBUTTON 78 "Other" @ 150 10 60 14
PUSHBUTTON 2 "Cancel" @ 150 30 60 14
END
)";

// PNG bytes of a square icon of the given size.
std::string SquarePng(int side) {
  std::vector<DWORD> pixels(static_cast<size_t>(side * side), 0xFF2050A0u);
  HBITMAP b = CreateBitmap(side, side, 1, 32, pixels.data());
  std::string png = platform::EncodePng(b);
  DeleteObject(b);
  return png;
}

// The side of the button's icon (the two icons differ in size), 0 for none.
int IconSide(const CButtonST& button) {
  ICONINFO info{};
  if (!button.GetIconHandle() || !GetIconInfo(button.GetIconHandle(), &info)) return 0;
  SIZE s{};
  GetImageSize(info.hbmColor, &s);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return s.cx;
}

LONG ButtonWeight(CButtonST& button) {
  LOGFONTW lf{};
  CFont* font = button.GetFont();
  if (!font || !font->m_hObject) return 0;
  font->GetLogFont(&lf);
  return lf.lfWeight;
}

class FieldEventsPanelTest : public ::testing::Test {
 protected:
  std::shared_ptr<MemoryField> field = std::make_shared<MemoryField>();
  void SetUp() override {
    ASSERT_TRUE(EnsureProgramResources());
    dialog_test::AddTemplates(kHost);
    platform::RegisterResource(platform::ResourceTypeName(RT_GROUP_ICON), CFieldEventsButtonDlg::kIconWithEvents,
                               SquarePng(16));
    platform::RegisterResource(platform::ResourceTypeName(RT_GROUP_ICON), CFieldEventsButtonDlg::kIconWithout,
                               SquarePng(24));
    platform::UseManualClock(true);
    // Page type 7 is an edit page; every other type is a view page.
    SetEditPageCategoryTest([](int pageType) { return pageType == 7; });
  }
  void TearDown() override {
    SetEditPageCategoryTest(nullptr);
    SetFieldEventsDialogOpener(nullptr);
    platform::UseManualClock(false);
  }
};

// Runs the host dialog with the panel put in place of control 77.
// The check gets the placeholder's rectangle in the host's client coordinates.
void RunInHost(CFieldEventsButtonDlg& panel, std::function<void(HWND host, CRect placeholder)> check,
               bool visible = true) {
  platform::ScriptedDialogDriver driver;
  CMyDialog host(9801);
  driver.Inspect([&](HWND d) {
    host.SetControlAnchors(77, 0, 0, 1, 1);
    CWnd* placeholder = host.GetDlgItem(77);
    CRect where = dialog_test::RectIn(d, placeholder->m_hWnd);
    ASSERT_TRUE(panel.ReplacePlaceholder(placeholder, visible));
    check(d, where);
  });
  driver.Click(IDCANCEL);
  host.DoModal();
}

CString Text(CWnd* window) { return GetWindowTextString(window->m_hWnd); }

TEST_F(FieldEventsPanelTest, PageTypeChoosesTheFormat) {
  CFieldEventsButtonDlg view(nullptr, field, 3);
  EXPECT_TRUE(view.m_bViewFormat);
  view.SetPageType(7);
  EXPECT_FALSE(view.m_bViewFormat);
  EXPECT_EQ(view.m_nPageType, 7);
  // Before the page categories are known no page is an edit page.
  SetEditPageCategoryTest(nullptr);
  CFieldEventsButtonDlg unknown(nullptr, field, 7);
  EXPECT_TRUE(unknown.m_bViewFormat);
  EXPECT_FALSE(unknown.m_bCompact);
}

TEST_F(FieldEventsPanelTest, TakesThePlaceholdersPlaceAndIdAndLeavesItsResizing) {
  field->viewEvents = {u"change"};
  CFieldEventsButtonDlg panel(nullptr, field, 3);
  RunInHost(panel, [&](HWND d, CRect where) {
    // The placeholder is gone, from the window tree and from the host's resizing.
    EXPECT_EQ(GetDlgItem(d, 77), panel.m_hWnd);
    EXPECT_EQ(GetParent(panel.m_hWnd), d);
    EXPECT_TRUE(IsWindowVisible(panel.m_hWnd));
    auto* host = dynamic_cast<CMyDialog*>(CWnd::FromHandlePermanent(d));
    ASSERT_NE(host, nullptr);
    for (const auto& item : host->Items()) EXPECT_TRUE(IsWindow(item->m_hWnd));
    EXPECT_EQ(dialog_test::RectIn(d, panel.m_hWnd), where);
    EXPECT_GT(where.Width(), 100);
    // The button and the list keep their anchors inside the panel.
    CRect list;
    ::GetWindowRect(GetDlgItem(panel.m_hWnd, -1), &list);
    EXPECT_GT(list.Height(), 0);
  });
  EXPECT_EQ(panel.m_hWnd, nullptr);

  CFieldEventsButtonDlg hidden(nullptr, field, 3);
  RunInHost(hidden, [&](HWND, CRect) { EXPECT_FALSE(IsWindowVisible(hidden.m_hWnd)); }, false);

  CFieldEventsButtonDlg none(nullptr, field, 3);
  EXPECT_FALSE(none.ReplacePlaceholder(nullptr, true));
  CWnd notAWindow;
  EXPECT_FALSE(none.ReplacePlaceholder(&notAWindow, true));
}

TEST_F(FieldEventsPanelTest, ListIsBuiltOnceTheTimerFiresAndFitsTheStatic) {
  field->viewEvents = {u"change", u"click", u"blur", u"focus", u"keyup", u"keydown", u"mouseover", u"mouseout",
                       u"select", u"dblclick", u"paste", u"cut", u"copy", u"input"};
  CFieldEventsButtonDlg panel(nullptr, field, 3);
  RunInHost(panel, [&](HWND, CRect) {
    CWnd* list = panel.GetDlgItem(-1);
    ASSERT_NE(list, nullptr);
    // Until the timer fires the placeholder text stays.
    EXPECT_EQ(Text(list), u"change\nclick\nblur\nmouseover\nmouseout");
    EXPECT_EQ(IconSide(panel.m_button), 16);
    platform::AdvanceClock(99);
    platform::PumpWaitingMessages();
    EXPECT_EQ(Text(list), u"change\nclick\nblur\nmouseover\nmouseout");
    platform::AdvanceClock(1);
    platform::PumpWaitingMessages();
    // As many lines as the static's height holds, the last one "..." for the rest.
    CRect r;
    list->GetClientRect(&r);
    CClientDC dc(list);
    CFont* old = dc.SelectObject(list->GetFont());
    int line = dc.GetTextExtent(u"change").cy;
    dc.SelectObject(old);
    int lines = r.Height() / line;
    ASSERT_GE(lines, 2);
    ASSERT_LT(lines, 14);
    CString expected;
    for (int i = 0; i < lines - 1; ++i) expected += field->viewEvents[static_cast<size_t>(i)] + u"\r\n";
    expected += u"...";
    EXPECT_EQ(Text(list), expected);
    EXPECT_EQ(ButtonWeight(panel.m_button), FW_BOLD);
    EXPECT_EQ(IconSide(panel.m_button), 16);
    // The timer ran once only.
    size_t asked = field->asked.size();
    platform::AdvanceClock(500);
    platform::PumpWaitingMessages();
    EXPECT_EQ(field->asked.size(), asked);
    EXPECT_EQ(field->asked.back(), std::make_pair(3, true));
  });
}

TEST_F(FieldEventsPanelTest, TwoLineStaticShowsTheFirstEventAndDotsOrBothEvents) {
  CFieldEventsButtonDlg panel(nullptr, field, 7);
  RunInHost(panel, [&](HWND, CRect) {
    CWnd* list = panel.GetDlgItem(-1);
    CClientDC dc(list);
    CFont* old = dc.SelectObject(list->GetFont());
    int line = dc.GetTextExtent(u"change").cy;
    dc.SelectObject(old);
    CRect r;
    list->GetWindowRect(&r);
    panel.ScreenToClient(&r);
    // Room for two lines and a little more.
    list->MoveWindow(r.left, r.top, r.Width(), 2 * line + line / 2);
    field->editEvents = {u"blur", u"focus", u"change"};
    panel.Refresh();
    EXPECT_EQ(Text(list), u"blur\r\n...");
    field->editEvents = {u"blur", u"focus"};
    panel.Refresh();
    EXPECT_EQ(Text(list), u"blur\r\nfocus");
    EXPECT_EQ(field->asked.back(), std::make_pair(7, false));
    // No events: empty list, the other icon and a normal font.
    field->editEvents.clear();
    panel.Refresh();
    EXPECT_EQ(Text(list), u"");
    EXPECT_EQ(ButtonWeight(panel.m_button), FW_NORMAL);
    EXPECT_EQ(IconSide(panel.m_button), 24);
    // A static too low for one line shows nothing.
    field->editEvents = {u"blur"};
    list->MoveWindow(r.left, r.top, r.Width(), line - 1);
    panel.Refresh();
    EXPECT_EQ(Text(list), u"");
  });
}

TEST_F(FieldEventsPanelTest, CompactPanelPutsTheListInTheTooltip) {
  field->viewEvents = {u"change", u"click"};
  CFieldEventsButtonDlg panel(nullptr, field, 1);
  panel.SetCompact(true);
  RunInHost(panel, [&](HWND, CRect) {
    EXPECT_FALSE(panel.GetDlgItem(-1)->IsWindowVisible());
    platform::AdvanceClock(100);
    platform::PumpWaitingMessages();
    EXPECT_EQ(panel.m_button.GetTooltipText(), u"Assigned events:\r\nchange\r\nclick");
    EXPECT_EQ(ButtonWeight(panel.m_button), FW_BOLD);
    // Ten at most; the tenth line says there are more.
    field->viewEvents.clear();
    for (int i = 0; i < 12; ++i) field->viewEvents.push_back(CString(u"e") + CString(std::to_string(i).c_str()));
    panel.Refresh();
    EXPECT_EQ(panel.m_button.GetTooltipText(),
              u"Assigned events:\r\ne0\r\ne1\r\ne2\r\ne3\r\ne4\r\ne5\r\ne6\r\ne7\r\ne8\r\n...");
    field->viewEvents.resize(10);
    panel.Refresh();
    EXPECT_EQ(panel.m_button.GetTooltipText(),
              u"Assigned events:\r\ne0\r\ne1\r\ne2\r\ne3\r\ne4\r\ne5\r\ne6\r\ne7\r\ne8\r\ne9");
    field->viewEvents.clear();
    panel.Refresh();
    EXPECT_EQ(panel.m_button.GetTooltipText(), u"");
    EXPECT_EQ(ButtonWeight(panel.m_button), FW_NORMAL);
  });
}

TEST_F(FieldEventsPanelTest, ButtonOpensTheEventsDialogAndRefreshesOnOk) {
  field->viewEvents = {u"change"};
  CFieldEventsButtonDlg panel(nullptr, field, 4);
  int opened = 0;
  INT_PTR answer = IDCANCEL;
  SetFieldEventsDialogOpener([&](std::shared_ptr<IFieldEventsSource> f, int pageType, bool viewFormat, CWnd* parent) {
    ++opened;
    EXPECT_EQ(f.get(), field.get());
    EXPECT_EQ(pageType, 4);
    EXPECT_TRUE(viewFormat);
    EXPECT_EQ(parent, &panel);
    field->viewEvents = {u"click", u"blur"};
    return answer;
  });
  RunInHost(panel, [&](HWND, CRect) {
    CWnd* list = panel.GetDlgItem(-1);
    panel.Refresh();
    EXPECT_EQ(Text(list), u"change");
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CFieldEventsButtonDlg::kButtonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(panel.m_button.m_hWnd));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Text(list), u"change");  // cancelled: not rebuilt
    answer = IDOK;
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CFieldEventsButtonDlg::kButtonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(panel.m_button.m_hWnd));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Text(list), u"click\r\nblur");
  });
}

TEST_F(FieldEventsPanelTest, DisablingThePanelDisablesItsControls) {
  CFieldEventsButtonDlg panel(nullptr, field, 4);
  RunInHost(panel, [&](HWND, CRect) {
    panel.EnableWindow(FALSE);
    EXPECT_FALSE(panel.m_button.IsWindowEnabled());
    EXPECT_FALSE(panel.GetDlgItem(-1)->IsWindowEnabled());
    panel.EnableWindow(TRUE);
    EXPECT_TRUE(panel.m_button.IsWindowEnabled());
    EXPECT_TRUE(panel.GetDlgItem(-1)->IsWindowEnabled());
  });
}

TEST_F(FieldEventsPanelTest, WithoutAFieldTheListIsEmpty) {
  CFieldEventsButtonDlg panel(nullptr, nullptr, 4);
  EXPECT_EQ(panel.BuildListText(), u"");
  RunInHost(panel, [&](HWND, CRect) {
    panel.Refresh();
    EXPECT_EQ(Text(panel.GetDlgItem(-1)), u"");
    EXPECT_EQ(IconSide(panel.m_button), 24);
  });
}

}  // namespace
