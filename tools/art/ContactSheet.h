#pragma once
// The contact sheet: every generated texture with its name, size and sprite count on a
// checkerboard, in one PNG to look at all the art at once.

#include <vector>

#include "tools/art/SheetRenderer.h"

namespace ArtTool {

Image DrawContactSheet(const std::vector<GeneratedSheet>& sheets);

}  // namespace ArtTool
