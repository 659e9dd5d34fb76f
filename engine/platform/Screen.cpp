#include "engine/platform/Screen.h"

namespace Engine {
namespace {
int width = 1920;
int height = 1080;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
    if (w > 0) width = w;
    if (h > 0) height = h;
}

}  // namespace Engine
