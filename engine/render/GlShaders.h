#pragma once
// GLSL sources of the built-in shaders, written once for GL 3.3 core and GLES 3.0; the backend puts
// the matching #version line in front.

#include "engine/render/Shader.h"

namespace Engine {

const char* GlVertexShaderSource();
const char* GlFragmentShaderSource(ShaderKind kind);

}  // namespace Engine
