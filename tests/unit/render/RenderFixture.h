#pragma once
// A runtime whose render system draws with the null backend, and small helpers for render tests.

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class NullRenderTest : public ::testing::Test {
protected:
    NullRenderTest() {
        Screen::SetSize(1920, 1080);
        auto owned = std::make_unique<NullBackend>();
        backend = owned.get();
        system = &runtime.AddSystem<RenderSystem>(std::move(owned), nullptr);
    }

    // A texture of one colour with a sprite covering it, 20 pixels per unit.
    static SpriteRef MakeSprite(int width, int height, Vector2 pivot = {0.5f, 0.5f}) {
        auto texture = std::make_shared<Texture>(width, height, Color::White());
        return std::make_shared<Sprite>(texture, PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)}, pivot, 20.0f);
    }

    Runtime runtime;
    NullBackend* backend = nullptr;
    RenderSystem* system = nullptr;
};

}  // namespace Engine
