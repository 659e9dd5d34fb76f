/*
 * Holds one screen state for the whole process in file-level variables, which the setters filter
 * on the way in. The safe rectangle and the density fallback are worked out from the current size
 * at each call, so a resize needs no further update.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace Engine {
namespace {
int width = 1920;
int height = 1080;
SafeAreaInsets insets;
float dpi = 0.0f;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
    if (w > 0) width = w;
    if (h > 0) height = h;
}

void Screen::SetSafeAreaInsets(SafeAreaInsets value) {
    insets.left = std::max(value.left, 0);
    insets.top = std::max(value.top, 0);
    insets.right = std::max(value.right, 0);
    insets.bottom = std::max(value.bottom, 0);
}

SafeAreaInsets Screen::Insets() { return insets; }

ScreenRect Screen::SafeArea() {
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    // Left and bottom are capped first, and right and top get what remains. At width 100 with
    // insets 80 and 50, left stays 80, right becomes 19 and one pixel is left.
    float left = std::min(static_cast<float>(insets.left), w - 1.0f);
    float bottom = std::min(static_cast<float>(insets.bottom), h - 1.0f);
    float right = std::min(static_cast<float>(insets.right), w - 1.0f - left);
    float top = std::min(static_cast<float>(insets.top), h - 1.0f - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void Screen::SetDpi(float value) { dpi = value > 0.0f ? value : 0.0f; }

float Screen::PixelsPerDp() {
    if (dpi > 0.0f) return dpi / DP_PER_INCH;
    return static_cast<float>(std::min(width, height)) / SHORT_SIDE_DP;
}

}  // namespace Engine
