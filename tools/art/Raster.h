#pragma once
// Pixels between cairo and the files: premultiplied cairo surfaces to straight RGBA and back, and
// the edge bleeding that keeps bilinear filtering free of dark fringes.

#include <cairo.h>

#include "tools/art/ArtTool.h"

namespace ArtTool {

// Straight RGBA of an ARGB32 surface.
Image ToImage(cairo_surface_t* surface);

// A new ARGB32 surface of the image (the caller destroys it).
cairo_surface_t* ToSurface(const Image& image);

// Gives fully transparent pixels next to drawn ones the colour of their neighbours, `passes` pixels
// deep, so that bilinear filtering of straight-alpha textures shows no dark fringes.
void Bleed(Image& image, int passes);

}  // namespace ArtTool
