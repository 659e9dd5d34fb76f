/*
 * Holds the fixed table of built-in shaders and looks them up by exact name.
 */
#include "engine/render/Shader.h"

namespace Engine {
namespace {
const Shader SHADERS[] = {
    {"Sprites/Default", ShaderKind::Sprite, BlendMode::Alpha},
    {"Rollfire/Tint", ShaderKind::Tint, BlendMode::Alpha},
    {"Rollfire/Dissolve", ShaderKind::Dissolve, BlendMode::Alpha},
    {"Rollfire/EmissiveLine", ShaderKind::EmissiveLine, BlendMode::Additive},
};
}  // namespace

const Shader* Shader::Find(const std::string& name) {
    for (const Shader& s : SHADERS)
        if (s.Name() == name) return &s;
    return nullptr;
}

// Relies on the default sprite shader staying first in the table.
const Shader& Shader::Default() { return SHADERS[0]; }

}  // namespace Engine
