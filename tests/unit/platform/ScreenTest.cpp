// The safe area stays on the screen whatever insets it is given (a hostile --safe-area included), and
// touch sizes scale with the screen's density or, without one, its shorter side.

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace {

using Engine::SafeAreaInsets;
using Engine::Screen;

class ScreenTest : public ::testing::Test {
protected:
    // Screen keeps its values in static state shared by the whole process, so each test puts back
    // a plain screen with no insets and no known density.
    ~ScreenTest() override {
        Screen::SetSize(1920, 1080);
        Screen::SetSafeAreaInsets({});
        Screen::SetDpi(0.0f);
    }
};

TEST_F(ScreenTest, SafeAreaIsTheScreenLessItsInsetsAndNeverLeavesIt) {
    struct Case {
        const char* name;
        int width, height;
        SafeAreaInsets insets;
        float x, y, w, h;
    };
    // Insets are left, top, right, bottom, and y counts from the bottom edge: a bottom inset of 80
    // gives y = 80 and a height of 1920 - 110 - 80 = 1730. Where insets are too wide the left and
    // bottom ones win: 500 from the left of 800 stays, and the right one is cut to leave one
    // pixel.
    const Case cases[] = {
        {"none", 2340, 1080, {}, 0, 0, 2340, 1080},
        {"notch left and right, bar below", 2340, 1080, {132, 0, 132, 63}, 132, 63, 2076, 1017},
        {"portrait notch on top", 1080, 1920, {0, 110, 0, 80}, 0, 80, 1080, 1730},
        {"negative insets read as none", 1024, 768, {-50, -1, -7, -9}, 0, 0, 1024, 768},
        {"insets wider than the screen keep one pixel", 800, 600, {16384, 16384, 16384, 16384}, 799, 599, 1, 1},
        {"left and right together too wide", 800, 600, {500, 0, 500, 0}, 500, 0, 1, 600},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeAreaInsets(c.insets);
        Engine::ScreenRect r = Screen::SafeArea();
        EXPECT_EQ(r.x, c.x) << c.name;
        EXPECT_EQ(r.y, c.y) << c.name;
        EXPECT_EQ(r.width, c.w) << c.name;
        EXPECT_EQ(r.height, c.h) << c.name;
    }
}

TEST_F(ScreenTest, ADensityIndependentPixelFollowsTheDensityOrTheShorterSide) {
    // Both orientations have a shorter side of 1080, which gives 3 pixels, or one for every 360 of
    // that side.
    Screen::SetSize(2340, 1080);
    EXPECT_FLOAT_EQ(Screen::PixelsPerDp(), 3.0f);
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(Screen::PixelsPerDp(), 3.0f);
    Screen::SetDpi(420.0f);
    // A known density takes over from the size: 420 / 160 = 2.625, with 160 dots per inch as the
    // base of one pixel per dp.
    EXPECT_FLOAT_EQ(Screen::PixelsPerDp(), 2.625f);
    Screen::SetDpi(-5.0f);  // unknown again
    EXPECT_FLOAT_EQ(Screen::PixelsPerDp(), 3.0f);
}

}  // namespace
