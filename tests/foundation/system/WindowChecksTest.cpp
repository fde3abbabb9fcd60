// Remembered window rectangles against a described screen of two monitors.
#include "foundation/system/WindowChecks.h"

#include <gtest/gtest.h>

#include "platform/Screen.h"

namespace {

class WindowChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A monitor of 1920 x 1080 and one of 1280 x 1024 to its left.
    platform::Monitor primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, u"primary"};
    platform::Monitor left{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, u"left"};
    platform::SetMonitors({primary, left});
  }
  void TearDown() override { platform::SetMonitors({}); }
};

TEST_F(WindowChecksTest, RectanglesOnTheVirtualScreen) {
  struct Case {
    RECT rect;
    bool checkSize;
    bool expected;
  } cases[] = {
      {{100, 100, 600, 800}, true, false},       // 500 x 700: too narrow
      {{100, 100, 600, 800}, false, true},       // the same without the size check
      {{100, 100, 900, 450}, true, false},       // too low
      {{-1200, 10, 1800, 900}, true, true},      // across both monitors
      {{-1290, -10, 1930, 1090}, false, true},   // 10 pixels beyond every side
      {{-1291, 0, 100, 100}, false, false},      // 11 beyond the left
      {{0, 0, 1931, 100}, false, false},         // 11 beyond the right
      {{0, 0, 100, 1091}, false, false},         // beyond the bottom
      {{3000, 3000, 3800, 3500}, true, false},   // on a monitor that is gone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRectOnScreen(c.rect, c.checkSize), c.expected)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
  }
}

TEST_F(WindowChecksTest, NoThemeLibraryHere) { EXPECT_FALSE(EnableDialogTheme(nullptr)); }

}  // namespace
