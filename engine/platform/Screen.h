#pragma once
// The size of the screen (window or headless frame) in pixels, the part of it that is safe from
// notches, rounded corners and system bars, and how many pixels make one density-independent pixel.

namespace Engine {

// How far the safe area stays in from each edge, in pixels.
struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A pixel rectangle from the lower-left corner of the screen.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Screen {
public:
    // A density-independent pixel is 1/160 inch; without a reported density the screen's shorter
    // side counts as 360 of them (the narrowest common phone), so touch targets keep their share of it.
    static constexpr float DP_PER_INCH = 160.0f;
    static constexpr float SHORT_SIDE_DP = 360.0f;

    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    // Set by the platform where it reports them, or by the --safe-area option; negative insets
    // read as 0. The rectangle is never larger than the screen and keeps at least one pixel each way.
    static void SetSafeAreaInsets(SafeAreaInsets insets);
    static SafeAreaInsets Insets();
    static ScreenRect SafeArea();

    // Dots per inch as the platform reports them (0: unknown).
    static void SetDpi(float dpi);
    static float PixelsPerDp();
};

}  // namespace Engine
