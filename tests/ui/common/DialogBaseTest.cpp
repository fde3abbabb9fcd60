#include <gtest/gtest.h>

#include <vector>

#include "platform/App.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Input.h"
#include "tests/support/OwnRegistry.h"
#include "tests/ui/DialogTesting.h"
#include "ui/common/MyDialog.h"

namespace {

constexpr char kTemplates[] = R"(
DIALOG 9601 "Base"
SIZE 200 100
LTEXT 10 "##APPNAME## makes ##PAGE## pages with ##SCRIPT##" @ 5 5 190 10
LTEXT 11 "no placeholder" @ 5 20 190 10
EDITTEXT 12 "" @ 5 35 100 14
CONTROL "Edit" 13 "##CUSTOM##" ES_MULTILINE | WS_BORDER @ 5 55 190 20
DEFPUSHBUTTON 1 "OK" @ 90 80 50 14
PUSHBUTTON 2 "Cancel" @ 145 80 50 14
END
)";

// Settings go to a registry of the test's own.
class DialogBaseTest : public ::testing::Test {
 protected:
  testing_support::OwnRegistry m_registry;
  void SetUp() override { dialog_test::AddTemplates(kTemplates); }
  void TearDown() override { platform::SetMonitors({}); }
  static std::vector<BYTE> StoredPlacement(const CString& name) {
    HKEY key = nullptr;
    std::vector<BYTE> data(64);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Tandrelix\\Quarnelle10.3", 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return {};
    }
    DWORD size = static_cast<DWORD>(data.size());
    LSTATUS s = RegQueryValueExW(key, (name + u"DialogWindowPosition").GetString(), nullptr, nullptr, data.data(), &size);
    RegCloseKey(key);
    if (s != ERROR_SUCCESS) return {};
    data.resize(size);
    return data;
  }
  static void StorePlacement(const CString& name, std::vector<BYTE> data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Tandrelix\\Quarnelle10.3", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, (name + u"DialogWindowPosition").GetString(), 0, REG_BINARY, data.data(),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(key);
  }
  static int GetLeft(const std::vector<BYTE>& r) {
    return static_cast<int>(static_cast<uint32_t>(r[0]) | (static_cast<uint32_t>(r[1]) << 8) |
                            (static_cast<uint32_t>(r[2]) << 16) | (static_cast<uint32_t>(r[3]) << 24));
  }
  static std::vector<BYTE> Record(int left, int top, int width, int height, int maximized) {
    std::vector<BYTE> out;
    for (int v : {left, top, width, height, maximized}) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    return out;
  }
};

TEST_F(DialogBaseTest, PlaceholdersAreReplacedWhenTheDialogOpens) {
  CMyDialog dlg(9601);
  dialog_test::InspectOpen(dlg, [](HWND d) {
    EXPECT_EQ(dialog_test::Text(d, 10), u"Quarnelle makes PHP pages with PHP");
    EXPECT_EQ(dialog_test::Text(d, 11), u"no placeholder");
    EXPECT_EQ(dialog_test::Text(d, 13), u"Example of usage:\r\n\r\n$value = strtoupper($value);");
  });
}

TEST_F(DialogBaseTest, PlaceholderReplacementRules) {
  EXPECT_EQ(ReplaceDialogPlaceholders(u"##SCRIPT## and ##SCRIPT##"), u"PHP and PHP");
  EXPECT_EQ(ReplaceDialogPlaceholders(u"##DEFAULT2##"),
            u"Examples:\nNumber: 35\nText: \"ABCDEF\"\nFunction: now()\n(inserts current date/time)");
  // A replacement is not scanned again.
  EXPECT_EQ(ReplaceDialogPlaceholders(u"####APPNAME##APPNAME##"), u"##QuarnelleAPPNAME##");
}

TEST_F(DialogBaseTest, ClosingSavesThePlacementAndOpeningRestoresIt) {
  {
    platform::ScriptedDialogDriver driver;
    driver.Do([](HWND d) { SetWindowPos(d, nullptr, 100, 120, 420, 260, SWP_NOZORDER); }).Click(IDOK);
    CMyDialog dlg(9601, nullptr, FALSE, u"CTestDlg");
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(StoredPlacement(u"CTestDlg"), Record(100, 120, 420, 260, 0));
  {
    platform::ScriptedDialogDriver driver;
    RECT seen{};
    driver.Inspect([&](HWND d) { GetWindowRect(d, &seen); }).Key(VK_ESCAPE);
    CMyDialog dlg(9601, nullptr, FALSE, u"CTestDlg");
    dlg.DoModal();
    EXPECT_EQ(seen.left, 100);
    EXPECT_EQ(seen.top, 120);
    EXPECT_EQ(seen.right - seen.left, 420);
  }
  // A dialog without a name writes nothing.
  platform::ScriptedDialogDriver driver;
  driver.Click(IDOK);
  CMyDialog unnamed(9601);
  unnamed.DoModal();
  EXPECT_TRUE(StoredPlacement(u"").empty());
}

TEST_F(DialogBaseTest, StoredPlacementsOfTheWrongSizeOrOffTheScreensAreIgnored) {
  struct Case {
    std::vector<BYTE> stored;
    bool applied;
  };
  std::vector<BYTE> tooLong = Record(10, 10, 300, 200, 0);
  tooLong.push_back(0);
  const Case cases[] = {
      {tooLong, false},
      {Record(-10, -10, 300, 200, 0), true},   // up to 10 pixels beyond the screen
      {Record(-11, 0, 300, 200, 0), false},    // more than 10
      {Record(1700, 900, 230, 190, 0), true},  // right edge 1930, bottom 1090
  };
  for (const Case& c : cases) {
    StorePlacement(u"CPlaced", c.stored);
    platform::ScriptedDialogDriver driver;
    RECT seen{};
    driver.Inspect([&](HWND d) { GetWindowRect(d, &seen); }).Key(VK_ESCAPE);
    CPositionDialog dlg(9601, nullptr, u"CPlaced");
    dlg.DoModal();
    if (c.applied) {
      EXPECT_EQ(seen.left, GetLeft(c.stored));
    } else {
      EXPECT_NE(seen.left, GetLeft(c.stored));
    }
  }
}

TEST_F(DialogBaseTest, APlacementOnAnotherMonitorIsCentredOnTheReferenceMonitor) {
  platform::Monitor first{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, u"one"};
  platform::Monitor second{RECT{1920, 0, 3840, 1080}, RECT{1920, 0, 3840, 1040}, u"two"};
  platform::SetMonitors({first, second});
  StorePlacement(u"CAway", Record(2000, 100, 301, 201, 0));
  platform::WindowCreateParams p;
  p.style = WS_VISIBLE;
  p.rect = RECT{100, 100, 900, 700};
  HWND main = platform::CreateWindowHandle(p);
  platform::SetMainWindow(main);
  platform::ScriptedDialogDriver driver;
  RECT seen{};
  driver.Inspect([&](HWND d) { GetWindowRect(d, &seen); }).Key(VK_ESCAPE);
  CPositionDialog dlg(9601, nullptr, u"CAway");
  dlg.DoModal();
  platform::SetMainWindow(nullptr);
  DestroyWindow(main);
  EXPECT_EQ(seen.left, (1920 - 301) / 2);
  EXPECT_EQ(seen.top, (1040 - 201) / 2);
  EXPECT_EQ(seen.right - seen.left, 301);
}

TEST_F(DialogBaseTest, EscCancelsUnlessCancelIsIgnored) {
  {
    platform::ScriptedDialogDriver driver;
    driver.Key(VK_ESCAPE).Inspect([](HWND) { ADD_FAILURE() << "Esc did not close the dialog"; });
    CMyDialog dlg(9601);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  platform::ScriptedDialogDriver driver;
  bool stillOpen = false;
  CMyDialog dlg(9601);
  dlg.SetIgnoreCancel(true);
  driver.Key(VK_ESCAPE).Inspect([&](HWND d) { stillOpen = IsWindow(d); }).Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(stillOpen);
}

TEST_F(DialogBaseTest, SharedKeysNeverReachTheControls) {
  // Ctrl+Z in an edit field becomes the dialog's command 1341.
  struct UndoDlg : CMyDialog {
    UndoDlg() : CMyDialog(9601) {}
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM w, LPARAM l) override {
      commands.push_back(LOWORD(w));
      return CMyDialog::OnCommand(w, l);
    }
  };
  platform::ScriptedDialogDriver driver;
  UndoDlg dlg;
  driver.Type(12, u"abc")
      .Do([](HWND) {
        platform::input::KeyDown(VK_CONTROL);
        platform::input::Key('Z');
        platform::input::KeyUp(VK_CONTROL);
      })
      .Inspect([&](HWND d) {
        EXPECT_EQ(dialog_test::Text(d, 12), u"abc");
        EXPECT_NE(std::find(dlg.commands.begin(), dlg.commands.end(), 1341u), dlg.commands.end());
      })
      .Key(VK_ESCAPE);
  dlg.DoModal();
}

TEST_F(DialogBaseTest, HelpGoesToTheOwner) {
  struct Owner : CWnd {
    int helps = 0;
    BOOL OnCommand(WPARAM w, LPARAM l) override {
      if (LOWORD(w) == ID_DIALOG_HELP) ++helps;
      return CWnd::OnCommand(w, l);
    }
  } owner;
  owner.CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
  platform::ScriptedDialogDriver driver;
  driver.Key(VK_F1).Key(VK_ESCAPE);
  CMyDialog dlg(9601, &owner);
  dlg.DoModal();
  EXPECT_EQ(owner.helps, 1);
  owner.DestroyWindow();
}

TEST_F(DialogBaseTest, MinimumSizeIsTheOpeningSize) {
  CMyDialog dlg(9601);
  dialog_test::InspectOpen(dlg, [&](HWND d) {
    RECT r{};
    GetWindowRect(d, &r);
    MINMAXINFO info;
    SendMessageW(d, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, r.right - r.left);
    EXPECT_EQ(info.ptMinTrackSize.y, r.bottom - r.top);
    EXPECT_EQ(dlg.GetMinWidth(), r.right - r.left);
  });
}

TEST_F(DialogBaseTest, ScrollingMovesTheContentByLinesAndPages) {
  struct ScrollDlg : CMyDialog {
    ScrollDlg() : CMyDialog(9601, nullptr, TRUE) {}
  };
  ScrollDlg dlg;
  dialog_test::InspectOpen(dlg, [&](HWND d) {
    RECT r{};
    GetWindowRect(d, &r);
    dlg.SetScrollHeight((r.bottom - r.top) + 250);
    RECT edit{};
    GetWindowRect(GetDlgItem(d, 12), &edit);
    SendMessageW(d, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(dlg.GetScrollPosition(), 2);
    SendMessageW(d, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(dlg.GetScrollPosition(), 27);
    SendMessageW(d, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 249), 0);
    EXPECT_EQ(dlg.GetScrollPosition(), 249);
    SendMessageW(d, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(dlg.GetScrollPosition(), 250);
    SendMessageW(d, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(dlg.GetScrollPosition(), 250);
    RECT moved{};
    GetWindowRect(GetDlgItem(d, 12), &moved);
    EXPECT_EQ(moved.top, edit.top - 250);
  });
}

}  // namespace
