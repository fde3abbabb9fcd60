#include "ui/layouts/LayoutEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/MessageQueue.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "project/startup/RegisteredMessages.h"
#include "ui/common/DialogResources.h"

namespace {

// The window that holds the editor: it records what the editor tells it.
class HostWindow : public CWnd {
 public:
  std::vector<std::string> events;
  std::vector<LayoutEditorSelection> selections;
  std::vector<WPARAM> hostKeys;

  int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
  LRESULT OnRefresh(WPARAM, LPARAM) {
    events.push_back("refresh");
    return 0;
  }
  LRESULT OnLeave(WPARAM, LPARAM) {
    events.push_back("leave");
    return 0;
  }
  LRESULT OnSelect(WPARAM wParam, LPARAM) {
    selections.push_back(*reinterpret_cast<const LayoutEditorSelection*>(wParam));
    return 0;
  }
  // The host's own shortcuts.
  BOOL PreTranslateMessage(MSG* msg) override {
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam != VK_CONTROL &&
        GetKeyState(VK_CONTROL) < 0) {
      hostKeys.push_back(msg->wParam);
      return TRUE;
    }
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

const platform::MessageMap* HostWindow::GetThisMessageMap() {
  using T = HostWindow;
  static const platform::MessageMap map{CWnd::GetThisMessageMap(),
                                        {
                                            platform::on::Registered(registered::BRENIK_WM_REFRESH_LAYOUT_EDITOR, &T::OnRefresh),
                                            platform::on::Registered(registered::BRENIK_WM_LEAVE_LAYOUT_EDITOR, &T::OnLeave),
                                            platform::on::Registered(registered::BRENIK_WM_SELECT_LAYOUT_EDITOR, &T::OnSelect),
                                        }};
  return &map;
}

const char16_t kLayout[] =
    u"@version=2\r\n"
    u"beginblock top\r\n"
    u"begincontainer horizontal bar\r\n"
    u"brick logo\r\n"
    u"brick menu\r\n"
    u"endcontainer\r\n"
    u"endblock\r\n";

const char16_t kNewBlock[] = u"beginblock left\rbegincontainer vertical side\rbrick search\rendcontainer\rendblock\r";

class LayoutEditorTest : public ::testing::Test {
 protected:
  HostWindow host;
  std::unique_ptr<CLayoutEditor> editor;

  void SetUp() override {
    ASSERT_TRUE(EnsureProgramResources());
    platform::UseManualClock(true);
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 0));
    editor = std::make_unique<CLayoutEditor>(&host);
    ASSERT_TRUE(editor->Create());
    editor->ShowWindow(SW_SHOW);
    editor->SetLayoutText(kLayout, 11);
    Advance(5000);  // the load itself changes the text: its reading finds it unchanged
    host.events.clear();
    host.selections.clear();
  }
  void TearDown() override {
    editor.reset();
    host.DestroyWindow();
    platform::UseManualClock(false);
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) platform::ProcessMessage(msg);
  }
  static void Advance(ULONGLONG ms) {
    platform::AdvanceClock(ms);
    Pump();
  }
  CTextView& Text() { return editor->GetCodeEditor().GetTextView(); }
  // Types at the end of the text, as the user would.
  void TypeAtEnd(const CString& text) {
    Text().SetFocus();
    int end = Text().GetText().GetLength();
    Text().SetSelection(end, end);
    platform::input::Type(text);
    Pump();
  }
  void Key(UINT key) {
    platform::input::Key(key);
    Pump();
  }
  void Command(UINT id) { editor->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(LayoutEditorTest, OpensWithTheStripAboveTheCodeEditor) {
  CWnd* strip = editor->GetDlgItem(1001);
  CWnd* code = editor->GetDlgItem(1000);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(code, nullptr);
  CRect stripRect;
  strip->GetWindowRect(&stripRect);
  editor->ScreenToClient(&stripRect);
  CRect codeRect;
  code->GetWindowRect(&codeRect);
  editor->ScreenToClient(&codeRect);
  EXPECT_EQ(stripRect.top, 0);
  EXPECT_EQ(stripRect.Height(), 24);
  EXPECT_EQ(codeRect.top, 26);
  CRect client;
  editor->GetClientRect(&client);
  EXPECT_EQ(codeRect.bottom, client.bottom);
  CWnd* done = editor->GetStrip().GetItemWindow(2743);
  CWnd* reset = editor->GetStrip().GetItemWindow(1879);
  CWnd* find = editor->GetStrip().GetItemWindow(1039);
  ASSERT_TRUE(done && reset && find);
  CString text;
  done->GetWindowText(text);
  EXPECT_EQ(text, u"Done");
  reset->GetWindowText(text);
  EXPECT_EQ(text, u"Reset");
  EXPECT_EQ(static_cast<CButtonST*>(find)->GetTooltipText(), u"Find... (Ctrl+F)");
  EXPECT_TRUE(static_cast<CButtonST*>(done)->GetFlat());
  // The buttons stand left to right with 5 pixels before each.
  CRect d;
  CRect r;
  CRect f;
  done->GetWindowRect(&d);
  reset->GetWindowRect(&r);
  find->GetWindowRect(&f);
  strip->ScreenToClient(&d);
  strip->ScreenToClient(&r);
  strip->ScreenToClient(&f);
  EXPECT_EQ(d.left, 5);
  EXPECT_EQ(r.left, d.right + 5);
  EXPECT_EQ(f.left, r.right + 5);
  EXPECT_EQ(d.top, 1);
  EXPECT_EQ(editor->GetCodeEditor().GetLexer(), 900);
  EXPECT_FALSE(editor->GetCodeEditor().GetDlgItem(CScriptEditDlg::kCheckSyntaxButton)->IsWindowVisible());
  EXPECT_EQ(editor->GetLayoutText(), kLayout);
  EXPECT_FALSE(editor->IsModified());
}

TEST_F(LayoutEditorTest, ReadsOnceOneSecondAfterTheLastKeystroke) {
  TypeAtEnd(kNewBlock);
  Advance(600);
  EXPECT_EQ(host.Count("refresh"), 0);
  TypeAtEnd(u"\r");  // the second keystroke moves the reading on
  Advance(999);
  EXPECT_EQ(host.Count("refresh"), 0) << "read one second after the first keystroke";
  EXPECT_TRUE(editor->IsReparsePending());
  Advance(1);
  EXPECT_EQ(host.Count("refresh"), 1);
  EXPECT_FALSE(editor->IsReparsePending());
  Advance(10000);
  EXPECT_EQ(host.Count("refresh"), 1);
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(editor->GetLayoutText(), editor->GetCodeEditor().GetCode());
  EXPECT_EQ(editor->GetLayout().blocks.size(), 2u);
}

TEST_F(LayoutEditorTest, TextThatDoesNotReadMarksItsLineAndKeepsTheLayout) {
  TypeAtEnd(u"endcontainer\r");
  Advance(1000);
  EXPECT_EQ(host.Count("refresh"), 0);
  EXPECT_EQ(editor->GetErrorLine(), 7);
  EXPECT_EQ(editor->GetLayoutText(), kLayout);
  EXPECT_FALSE(editor->IsModified());
  ASSERT_EQ(Text().GetIndicators().size(), 1u);
  EXPECT_EQ(Text().GetIndicators()[0].start, Text().PositionFromLine(7));
  EXPECT_EQ(Text().GetIndicators()[0].end, Text().LineEndPosition(7));

  // Mending the text to a changed layout clears the mark and is taken.
  for (int i = 0; i < 13; ++i) Key(VK_BACK);
  TypeAtEnd(kNewBlock);
  Advance(1000);
  EXPECT_EQ(host.Count("refresh"), 1);
  EXPECT_EQ(editor->GetErrorLine(), -1);
  EXPECT_TRUE(Text().GetIndicators().empty());
}

TEST_F(LayoutEditorTest, TextBackToTheAcceptedTextLosesItsErrorMark) {
  TypeAtEnd(u"endcontainer\r");
  Advance(1000);
  ASSERT_EQ(Text().GetIndicators().size(), 1u);
  for (int i = 0; i < 13; ++i) Key(VK_BACK);
  ASSERT_EQ(editor->GetCodeEditor().GetCode(), kLayout);
  Advance(1000);
  EXPECT_TRUE(Text().GetIndicators().empty());
  EXPECT_EQ(editor->GetErrorLine(), -1);
  EXPECT_EQ(host.Count("refresh"), 0);
}

TEST_F(LayoutEditorTest, AnEqualLayoutKeepsTheOldTextAndIsReadAgainLater) {
  TypeAtEnd(u"   ");
  Advance(1000);
  EXPECT_EQ(host.Count("refresh"), 0);
  EXPECT_FALSE(editor->IsModified());
  EXPECT_EQ(editor->GetLayoutText(), kLayout);
  EXPECT_FALSE(editor->ApplyText()) << "read again, still equal";
  Command(2743);
  EXPECT_EQ(host.events, std::vector<std::string>{"leave"});
}

TEST_F(LayoutEditorTest, DoneTakesPendingTypingFirst) {
  TypeAtEnd(kNewBlock);
  Command(2743);
  EXPECT_EQ(host.events, (std::vector<std::string>{"refresh", "leave"}));
  EXPECT_TRUE(editor->IsModified());
}

TEST_F(LayoutEditorTest, ResetReturnsToTheInitialText) {
  TypeAtEnd(kNewBlock);
  Advance(1000);
  ASSERT_TRUE(editor->IsModified());
  Command(1879);
  EXPECT_EQ(host.Count("refresh"), 2);
  EXPECT_FALSE(editor->IsModified());
  EXPECT_EQ(editor->GetLayoutText(), kLayout);
  EXPECT_EQ(editor->GetCodeEditor().GetCode(), kLayout);
  EXPECT_EQ(editor->GetLayout().blocks.size(), 1u);
}

TEST_F(LayoutEditorTest, ReadOnlyRefusesTypingAndResetButStillLeaves) {
  editor->SetReadOnly(true);
  EXPECT_FALSE(editor->GetStrip().GetItemWindow(1879)->IsWindowEnabled());
  EXPECT_TRUE(editor->GetStrip().GetItemWindow(2743)->IsWindowEnabled());
  TypeAtEnd(kNewBlock);
  EXPECT_EQ(editor->GetCodeEditor().GetCode(), kLayout);
  // The button is disabled: a click on it does nothing.
  platform::input::Click(platform::input::CenterOf(editor->GetStrip().GetItemWindow(1879)->m_hWnd));
  Pump();
  platform::input::Click(platform::input::CenterOf(editor->GetStrip().GetItemWindow(2743)->m_hWnd));
  Pump();
  EXPECT_EQ(host.events, std::vector<std::string>{"leave"});
  editor->SetReadOnly(false);
  EXPECT_TRUE(editor->GetStrip().GetItemWindow(1879)->IsWindowEnabled());
}

TEST_F(LayoutEditorTest, HostShortcutsPassAndEscapeIsIgnored) {
  // Which key messages the editor hands to its host.
  struct Case {
    UINT message;
    WPARAM key;
    bool ctrl;
    bool handed;
  };
  const Case cases[] = {
      {WM_KEYDOWN, 'S', true, true},         {WM_KEYDOWN, VK_F1, true, true},
      {WM_KEYDOWN, VK_F12, true, true},      {WM_SYSKEYDOWN, VK_F4, true, true},
      {WM_KEYDOWN, 'S', false, false},       {WM_KEYDOWN, 'A', true, false},
      {WM_KEYUP, 'S', true, false},          {WM_KEYDOWN, VK_F1 - 1, true, false},
      {WM_KEYDOWN, VK_F12 + 1, true, false},
  };
  Text().SetFocus();
  for (const Case& c : cases) {
    if (c.ctrl) platform::input::KeyDown(VK_CONTROL);
    Pump();
    host.hostKeys.clear();
    MSG msg;
    msg.hwnd = Text().m_hWnd;
    msg.message = c.message;
    msg.wParam = c.key;
    BOOL used = editor->PreTranslateMessage(&msg);
    EXPECT_EQ(host.hostKeys.size(), c.handed ? 1u : 0u) << c.key;
    if (c.handed) {
      EXPECT_TRUE(used) << c.key;
    }
    if (c.ctrl) platform::input::KeyUp(VK_CONTROL);
    Pump();
  }
  // Ctrl+S typed in the code editor reaches the host and types nothing.
  host.hostKeys.clear();
  platform::input::KeyDown(VK_CONTROL);
  platform::input::Key('S');
  platform::input::KeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(std::count(host.hostKeys.begin(), host.hostKeys.end(), WPARAM{'S'}), 1);
  EXPECT_EQ(editor->GetCodeEditor().GetCode(), kLayout);

  Key(VK_ESCAPE);
  Command(34038);
  EXPECT_TRUE(editor->IsWindowVisible());
  EXPECT_TRUE(editor->GetCodeEditor().IsWindowVisible());
  EXPECT_TRUE(host.events.empty());
}

TEST_F(LayoutEditorTest, CaretMovesReportWhereTheCaretStands) {
  CString block = kNewBlock;
  block.Replace(u"\r", u"\r\n");
  editor->SetLayoutText(CString(kLayout) + block, 11);
  Advance(1000);
  struct Case {
    int line;
    const char16_t* block;
    const char16_t* container;
    const char16_t* brick;
  };
  const Case cases[] = {
      {0, u"", u"", u""},
      {2, u"top", u"bar", u""},
      {4, u"top", u"bar", u"menu-1"},
      {5, u"top", u"", u""},  // the end of a top-level container
      {9, u"left", u"side", u"search-1"},
  };
  for (const Case& c : cases) {
    host.selections.clear();
    int start = Text().PositionFromLine(c.line) + 1;
    Text().SetSelection(start, start + 2);
    ASSERT_EQ(host.selections.size(), 1u) << c.line;
    LayoutEditorSelection want(c.block, c.container, c.brick);
    EXPECT_EQ(host.selections[0], want) << c.line;
  }
  // Moving with the keys reports too.
  Text().SetFocus();
  Text().SetSelection(Text().PositionFromLine(3), Text().PositionFromLine(3));
  host.selections.clear();
  Key(VK_DOWN);
  ASSERT_EQ(host.selections.size(), 1u);
  EXPECT_EQ(host.selections[0].brick, u"menu-1");
}

TEST_F(LayoutEditorTest, ShowElementSelectsTheElementsLines) {
  LayoutEditorSelection brick(u"top", u"bar", u"menu");
  brick.number = 1;
  editor->ShowElement(brick);
  int start = 0;
  int end = 0;
  editor->GetCodeEditor().GetSelection(start, end);
  EXPECT_EQ(start, Text().PositionFromLine(4));
  EXPECT_EQ(end, Text().LineEndPosition(4));
  EXPECT_EQ(CWnd::GetFocus(), &Text());

  editor->ShowElement(LayoutEditorSelection(u"top", u"bar", u""));
  editor->GetCodeEditor().GetSelection(start, end);
  EXPECT_EQ(start, Text().PositionFromLine(2));
  EXPECT_EQ(end, Text().LineEndPosition(5));

  // Nothing changes for a block no line begins, or without a container.
  editor->ShowElement(LayoutEditorSelection(u"bottom", u"bar", u""));
  editor->ShowElement(LayoutEditorSelection(u"top", u"", u"logo"));
  int after = 0;
  int afterEnd = 0;
  editor->GetCodeEditor().GetSelection(after, afterEnd);
  EXPECT_EQ(after, start);
  EXPECT_EQ(afterEnd, end);
}

TEST_F(LayoutEditorTest, BricksAreOfferedOnlyAtTheEndOfALine) {
  editor->GetCodeEditor().GetIsense().SetCompletionArrays({{u"Bricks", {u"menu", u"message", u"search"}}});
  TypeAtEnd(u"brick me");
  EXPECT_EQ(editor->GetCodeEditor().GetIsense().GetLastOffer(), (std::vector<CString>{u"menu", u"message"}));
  // In the middle of a line nothing is offered.
  Text().SetSelection(Text().PositionFromLine(3) + 6, Text().PositionFromLine(3) + 6);
  platform::input::Type(u"m");
  Pump();
  EXPECT_TRUE(editor->GetCodeEditor().GetIsense().GetLastOffer().empty());
}

TEST_F(LayoutEditorTest, FindCommandsSearchTheText) {
  editor->GetCodeEditor().SetFindText(u"BRICK", false);
  editor->FindNext();
  int start = 0;
  int end = 0;
  editor->GetCodeEditor().GetSelection(start, end);
  EXPECT_EQ(start, Text().PositionFromLine(3));
  editor->FindNext();
  editor->GetCodeEditor().GetSelection(start, end);
  EXPECT_EQ(start, Text().PositionFromLine(4));
  editor->FindPrevious();
  editor->GetCodeEditor().GetSelection(start, end);
  EXPECT_EQ(start, Text().PositionFromLine(3));
  EXPECT_EQ(end - start, 5);
}

}  // namespace
