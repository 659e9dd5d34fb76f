#pragma once
// A headless runtime with physics, the effect components registered, and a content root holding
// the build's effect templates, materials and textures (plus an asset registry naming them).

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TempContent.h"

namespace EffectsTest {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WALL_LAYER = 10;

class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture();
    ~EffectsFixture() override;

    // A live copy of a content template.
    Engine::SceneObject* Spawn(const std::string& templateName, Engine::Vector3 position = {});
    // A static box on the wall layer.
    Engine::SceneObject* Wall(Engine::Vector2 center, Engine::Vector2 size);
    void Frames(int count, float dt = FRAME);

    TestSupport::TempContent content;
    Engine::Runtime runtime;
};

}  // namespace EffectsTest
