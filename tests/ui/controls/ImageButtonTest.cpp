#include <memory>

#include "ui/controls/ImageHelpers.h"
#include "ui/controls/ThreeStateButton.h"
#include "platform/ui/Resources.h"
#include "tests/ui/controls/ControlsFixture.h"

namespace {

// PNG bytes of a width by height image, each 32-pixel square its own colour.
std::string StripPng(int width, int height) {
  std::vector<DWORD> pixels(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y * width + x)] = 0xFF000000u | static_cast<DWORD>(0x10 * (x / 32 + 1));
  }
  HBITMAP b = CreateBitmap(width, height, 1, 32, pixels.data());
  std::string png = platform::EncodePng(b);
  DeleteObject(b);
  return png;
}

using dialog_test::Host;

TEST(ImageHelpersTest, PngAndHtmlResources) {
  platform::RegisterResource(u"PNG", 7001, StripPng(20, 10));
  std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(7001));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetWidth(), 20u);
  EXPECT_EQ(bitmap->GetHeight(), 10u);
  EXPECT_EQ(LoadPngResource(7002), nullptr);  // no such resource
  platform::RegisterResource(u"PNG", 7003, "not a png");
  EXPECT_EQ(LoadPngResource(7003), nullptr);

  platform::RegisterResource(platform::ResourceTypeName(RT_HTML), 7010, "<p>caf\xC3\xA9</p>");
  CString text = u"unchanged";
  EXPECT_FALSE(LoadHtmlResourceText(7011, text));
  EXPECT_EQ(text, u"unchanged");
  EXPECT_TRUE(LoadHtmlResourceText(7010, text));
  EXPECT_EQ(text, u"<p>caf\u00E9</p>");
  platform::RegisterResource(platform::ResourceTypeName(RT_HTML), 7012, "bad \xFF byte");
  EXPECT_TRUE(LoadHtmlResourceText(7012, text));  // decoded by the UTF-8 rules, still true
  EXPECT_EQ(GetHtmlResourceText(7011), u"");
}

TEST(ImageHelpersTest, ImageFileUrlKeepsPathSyntaxAndEscapesTheRest) {
  EXPECT_EQ(GetImageFileUrl(u"C:\\Program Files\\App", u"key_up.png"),
            u"file:///C:/Program%20Files/App/images/key%5Fup%2Epng");
  EXPECT_EQ(GetImageFileUrl(u"C:\\A+B", u"x-y.gif"), u"file:///C:/A%2BB/images/x%2Dy%2Egif");
  EXPECT_EQ(GetImageFileUrl(u"C:\\App\\", u"a"), u"file:///C:/App//images/a");
}

TEST(ImageHelpersTest, MenuBitmapIsSixteenSquareOnTheMenuColour) {
  platform::RegisterResource(platform::ResourceTypeName(RT_GROUP_ICON), 7020, StripPng(32, 32));
  HBITMAP b = CreateMenuBitmapFromIcon(7020, nullptr);
  SIZE s{};
  ASSERT_TRUE(GetImageSize(b, &s));
  EXPECT_EQ(s.cx, 16);
  EXPECT_EQ(s.cy, 16);
  DeleteObject(b);
  HBITMAP missing = CreateMenuBitmapFromIcon(7021, nullptr);
  std::vector<DWORD> pixels;
  platform::ReadImagePixels(missing, &s, &pixels);
  COLORREF menu = GetSysColor(COLOR_MENU);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, (DWORD{GetRValue(menu)} << 16) | (DWORD{GetGValue(menu)} << 8) | GetBValue(menu));
  DeleteObject(missing);
}

TEST(ThreeStateButtonTest, ClicksToggleOrCycleByTheCreationStyle) {
  struct Case {
    DWORD style;
    std::vector<int> states;
  };
  const Case cases[] = {{BS_AUTOCHECKBOX, {1, 0, 1}}, {BS_AUTO3STATE, {1, 2, 0, 1}}};
  for (const Case& c : cases) {
    Host host;
    C3StateButton button;
    ASSERT_TRUE(button.Create(u"Show", WS_VISIBLE | c.style, CRect(10, 10, 110, 50), &host.parent, 9));
    EXPECT_EQ(button.m_bThreeState, c.style == BS_AUTO3STATE);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    for (int expected : c.states) {
      button.SendMessage(BM_CLICK);
      EXPECT_EQ(button.GetCheck(), expected);
    }
  }
}

TEST(ThreeStateButtonTest, ABitmapStripGivesOneImagePerStateAndAnIconFallsBack) {
  platform::RegisterResource(platform::ResourceTypeName(RT_BITMAP), 7030, StripPng(96, 32));
  platform::RegisterResource(platform::ResourceTypeName(RT_GROUP_ICON), 7031, StripPng(32, 32));
  Host host;
  C3StateButton button;
  button.Create(u"x", WS_VISIBLE | BS_AUTO3STATE, CRect(0, 0, 40, 40), &host.parent, 9);
  EXPECT_EQ(button.SetImage(7030), 0u);
  EXPECT_EQ(button.m_imageList.GetImageCount(), 3);
  // The icon shown is the state's image: the third square for state 2.
  button.SetCheck(2);
  std::vector<DWORD> pixels;
  SIZE s{};
  platform::ReadImagePixels(button.GetIconHandle(), &s, &pixels);
  EXPECT_EQ(pixels[0] & 0xFF, 0x30u);
  EXPECT_EQ(button.SetImage(7031), 0u);
  EXPECT_EQ(button.m_imageList.GetImageCount(), 1);  // the base's single image
  EXPECT_NE(button.GetIconHandle(), nullptr);
  EXPECT_EQ(button.SetImage(7039), CButtonST::BTNST_INVALIDRESOURCE);
}

TEST(ThreeStateButtonTest, StateTextsFollowTheState) {
  Host host;
  C3StateButton button;
  button.Create(u"Show individual pages", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 200, 30), &host.parent, 9);
  EXPECT_EQ(button.m_strUncheckedCaption, u"Show individual pages");
  button.SetStateCaptions(u"", u"");  // an empty checked text takes the unchecked caption
  button.SetCheck(1);
  CString text;
  button.GetWindowText(text);
  EXPECT_EQ(text, u"Show individual pages");
  button.SetStateCaptions(u"Hide individual pages", u"");
  button.SetStateTooltips(u"Hide them", u"Show them");
  button.SendMessage(BM_SETCHECK, 2);  // a two-state button stores 2 and shows the checked texts
  EXPECT_EQ(button.GetCheck(), 2);
  button.GetWindowText(text);
  EXPECT_EQ(text, u"Hide individual pages");
  EXPECT_EQ(button.GetTooltipText(), u"Hide them");
  button.SetCheck(0);
  button.GetWindowText(text);
  EXPECT_EQ(text, u"Show individual pages");
  EXPECT_EQ(button.GetTooltipText(), u"Show them");
  // The click reaches the parent too.
  struct Parent : CWnd {
    int clicks = 0;
    BOOL OnCommand(WPARAM w, LPARAM l) override {
      if (HIWORD(w) == BN_CLICKED) ++clicks;
      return CWnd::OnCommand(w, l);
    }
  } parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
  C3StateButton inner;
  inner.Create(u"y", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &parent, 3);
  inner.SendMessage(BM_CLICK);
  EXPECT_EQ(parent.clicks, 1);
  EXPECT_EQ(inner.GetCheck(), 1);
  parent.DestroyWindow();
}

}  // namespace
