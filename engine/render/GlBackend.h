#pragma once
// The OpenGL backend: GL 3.3 core or GLES 3.0 (one code path through libepoxy), drawing into an
// offscreen framebuffer that is copied to the window, so the last frame can be read back at any time.
// Needs a current GL context (Window).

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace Engine {

// Null (with `error` set) when shaders or buffers cannot be made.
std::unique_ptr<RenderBackend> CreateGlBackend(bool gles, std::string* error);

}  // namespace Engine
