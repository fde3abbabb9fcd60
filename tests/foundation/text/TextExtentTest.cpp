#include "foundation/text/TextExtent.h"

#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "platform/ui/Dc.h"

namespace {

struct Labels {
  CWnd parent;
  CStatic small;
  CStatic large;
  CStatic plain;  // never given a font
  CFont smallFont;
  CFont largeFont;
  Labels() {
    parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    small.Create(u"", WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 1);
    large.Create(u"", WS_VISIBLE, CRect(0, 30, 200, 80), &parent, 2);
    plain.Create(u"", WS_VISIBLE, CRect(0, 90, 200, 110), &parent, 3);
    LOGFONTW lf{};
    lf.lfHeight = -11;
    smallFont.CreateFontIndirect(&lf);
    lf.lfHeight = -30;
    largeFont.CreateFontIndirect(&lf);
    small.SetFont(&smallFont);
    large.SetFont(&largeFont);
  }
  ~Labels() { parent.DestroyWindow(); }
};

// What a context with the font selected measures, for comparison.
CSize MeasureWith(CFont* font, const CString& text) {
  CClientDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  CSize s = dc.GetTextExtent(text);
  if (old) dc.SelectObject(old);
  return s;
}

TEST(TextExtentTest, MeasuresInTheWindowsOwnFont) {
  Labels w;
  CSize small = GetTextExtent(&w.small, u"change");
  CSize large = GetTextExtent(&w.large, u"change");
  EXPECT_EQ(small, MeasureWith(&w.smallFont, u"change"));
  EXPECT_EQ(large, MeasureWith(&w.largeFont, u"change"));
  EXPECT_GT(small.cx, 0);
  EXPECT_GT(large.cy, small.cy * 2);
  EXPECT_GT(large.cx, small.cx * 2);
  // Longer texts are wider on one line, and no taller.
  CSize longer = GetTextExtent(&w.small, u"change change");
  EXPECT_GT(longer.cx, small.cx);
  EXPECT_EQ(longer.cy, small.cy);
  // The window's font is still its own afterwards.
  EXPECT_EQ(w.small.GetFont()->m_hObject, w.smallFont.m_hObject);
}

TEST(TextExtentTest, AWindowWithoutAFontMeasuresInTheDefaultFont) {
  Labels w;
  CSize plain = GetTextExtent(&w.plain, u"change");
  EXPECT_EQ(plain, MeasureWith(nullptr, u"change"));
  EXPECT_GT(plain.cx, 0);
  EXPECT_GT(plain.cy, 0);
}

TEST(TextExtentTest, EmptyTextsAndMissingWindows) {
  Labels w;
  CSize empty = GetTextExtent(&w.small, u"");
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(GetTextExtent(nullptr, u"change"), CSize(0, 0));
  CStatic gone;
  gone.Create(u"", WS_VISIBLE, CRect(0, 0, 10, 10), &w.parent, 4);
  gone.DestroyWindow();
  EXPECT_EQ(GetTextExtent(&gone, u"change"), CSize(0, 0));
}

}  // namespace
