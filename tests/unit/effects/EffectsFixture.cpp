/*
 * Builds the world the effect tests run in: the constructor copies the build's templates,
 * materials and textures into the test's own content root, writes an asset registry beside them,
 * then registers the component types and the physics system. Tests instantiate templates with
 * Spawn, place colliders with Wall and step time with Frames. Setup problems are recorded as
 * EXPECT failures, so the test body still runs after one.
 */
#include "tests/unit/effects/EffectsFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/effects/EffectsComponents.h"
#include "game/assets/GameAssets.h"
#include "game/kit/KitComponents.h"

namespace EffectsTest {
namespace {
const char* const COPIED[] = {
    "config/layers.json",
    "Textures/Effects.png",
    "Textures/Effects.json",
    "Textures/Tracer.png",
    "Textures/Tracer.json",
    "materials/EffectsParticles.json",
    "materials/WeaponTracer.json",
    "materials/EffectsTint.json",
    "templates/BloodParticleSystem.json",
    "templates/ShellParticleSystem.json",
    "templates/DirtParticleSystem.json",
    "templates/FootprintParticleSystem.json",
    "templates/Mesh_Top.json",
    "templates/Mesh_Blood.json",
    "templates/Mesh_Dirt.json",
    "templates/pfDamagePopup.json",
    "templates/pfEnemyFlyingBody.json",
};

// A file that can't be opened gives an empty string, which the constructor reports as missing.
// With ROLLFIRE_CONTENT unset, paths start from "content" in the working directory.
std::string ReadBuildContent(const std::string& relative) {
    const char* root = std::getenv("ROLLFIRE_CONTENT");
    std::ifstream in(std::string(root != nullptr ? root : "content") + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

EffectsFixture::EffectsFixture() {
    // The fixed seed makes the shared generator's draws repeat from run to run.
    Engine::Random::Shared().SetSeed(11);
    for (const char* relative : COPIED) {
        std::string data = ReadBuildContent(relative);
        EXPECT_FALSE(data.empty()) << relative << " is missing from the build's content root";
        content.Write(relative, data);
    }
    content.Write("templates/GameAssets.json",
                  R"({"name": "GameAssets", "components": [{"type": "GameAssets", "m_WeaponTracer": "WeaponTracer",
                      "pfDamagePopup": "pfDamagePopup", "pfEnemyFlyingBody": "pfEnemyFlyingBody"}]})");
    EXPECT_TRUE(Engine::Layers::Load());
    Engine::RegisterRenderComponents();
    Engine::RegisterPhysicsComponents();
    Quillfen::Utils::RegisterKitComponents();
    GameAssets::Register();
    RegisterEffectsComponents();
    runtime.AddSystem<Engine::PhysicsSystem>();
}

EffectsFixture::~EffectsFixture() = default;

// A failed load records the loader's error text and returns null, so callers that use the object
// have to check it.
Engine::SceneObject* EffectsFixture::Spawn(const std::string& templateName, Engine::Vector3 position) {
    std::string error;
    Engine::TemplateRef made = Engine::ObjectTemplate::Load(templateName, &error);
    EXPECT_NE(made, nullptr) << error;
    if (made == nullptr) return nullptr;
    Engine::SceneObject* object = made->Instantiate(position);
    EXPECT_NE(object, nullptr) << templateName;
    return object;
}

Engine::SceneObject* EffectsFixture::Wall(Engine::Vector2 center, Engine::Vector2 size) {
    Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
    wall->SetLayer(WALL_LAYER);
    wall->GetTransform().SetPosition(center);
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    return wall;
}

// A count of zero runs no frame, which the sliding-drop test uses for walls present from the
// start.
void EffectsFixture::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) runtime.Frame(dt);
}

}  // namespace EffectsTest
