/*
 * Spawns and steps blood drops, shells, dirt puffs and footprints, each drawn as a quad of the
 * handler's MeshParticleSystem. A spawn adds the quad first and keeps its index in a record;
 * OnUpdate then runs the records through StepAll, which drops the finished ones. Blood and shells
 * share SlideParticle and leave their quads on the floor, while dirt has its own step and destroys
 * its quad. Footprints are written once and not stepped. Spawning uses the mesh system looked up
 * in OnCreate, so it must come after that call.
 */
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/DirtParticleSystemHandler.h"
#include "game/effects/FootprintParticleSystemHandler.h"
#include "game/effects/HitLayerMask.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "game/effects/SlidingParticle.h"
#include "game/effects/StepAll.h"
#include "game/kit/UtilsClass.h"

using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

namespace {
constexpr Vector3 BLOOD_QUAD_SIZE{2.5f, 2.5f, 0.0f};
constexpr Vector3 SHELL_QUAD_SIZE{0.4f, 0.8f, 0.0f};
constexpr Vector3 DIRT_QUAD_SIZE{2.5f, 2.5f, 0.0f};
constexpr Vector3 FOOTPRINT_QUAD_SIZE{3.0f, 3.0f, 0.0f};
// Largest turn to either side of the given direction, so the drops of one burst fan out around it.
constexpr float BLOOD_SPREAD = 15.0f;
constexpr int BLOOD_UV_COUNT = 8;
// Last UV index of the puff animation; a puff that reaches index 8 is done.
constexpr int DIRT_LAST_FRAME = 7;

// Registers the type with a custom reader for its mask, because the value has to pass through
// ReadLayerMask with the load context. THandler needs a hitLayerMask that the lambda can assign.
template <typename THandler>
void RegisterWithHitMask() {
    Engine::ComponentRegistry::Register<THandler>().Custom(
        "hitLayerMask", [](THandler& handler, const Engine::Json& v, Engine::LoadContext& ctx) {
            handler.hitLayerMask = Effects::ReadLayerMask(v, ctx);
        });
}
}  // namespace

void BloodParticleSystemHandler::Register() { RegisterWithHitMask<BloodParticleSystemHandler>(); }

void BloodParticleSystemHandler::SpawnBlood(int bloodParticleCount, Vector3 position, Vector3 direction) {
    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < bloodParticleCount; ++i) {
        Single drop;
        drop.meshParticleSystem = meshParticleSystem;
        drop.hitLayerMask = hitLayerMask;
        drop.position = position;
        drop.direction = UtilsClass::ApplyRotationToVector(direction, random.Range(-BLOOD_SPREAD, BLOOD_SPREAD));
        drop.quadSize = BLOOD_QUAD_SIZE;
        drop.rotation = random.Range(0.0f, 360.0f);
        drop.moveSpeed = random.Range(50.0f, 70.0f);
        // The upper bound is excluded, so a count of 8 gives 0 to 7.
        drop.uvIndex = random.Range(0, BLOOD_UV_COUNT);
        drop.quadIndex = meshParticleSystem->AddQuad(drop.position, drop.rotation, drop.quadSize, false, drop.uvIndex);
        // Without a quad there is nothing to step, so the drop gets no record.
        if (drop.quadIndex != MeshParticleSystem::NO_QUAD) singleList.push_back(drop);
    }
}

void BloodParticleSystemHandler::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    // The last argument is the skew flag; it repeats the one given to AddQuad, so the quad keeps
    // its shape when rewritten.
    Effects::StepAll(singleList, [dt](Single& drop) { return Effects::SlideParticle(drop, dt, false); });
}

void ShellParticleSystemHandler::Register() { RegisterWithHitMask<ShellParticleSystemHandler>(); }

void ShellParticleSystemHandler::SpawnShell(Vector3 position, Vector3 direction) {
    Engine::Random& random = Engine::Random::Shared();
    Single shell;
    shell.meshParticleSystem = meshParticleSystem;
    shell.hitLayerMask = hitLayerMask;
    shell.position = position;
    shell.direction = direction;
    shell.quadSize = SHELL_QUAD_SIZE;
    shell.rotation = random.Range(0.0f, 360.0f);
    shell.moveSpeed = random.Range(30.0f, 50.0f);
    // Shells are skewed here and in OnUpdate, and their UV index 0 is the record's default.
    shell.quadIndex = meshParticleSystem->AddQuad(shell.position, shell.rotation, shell.quadSize, true, 0);
    if (shell.quadIndex != MeshParticleSystem::NO_QUAD) singleList.push_back(shell);
}

void ShellParticleSystemHandler::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    Effects::StepAll(singleList, [dt](Single& shell) { return Effects::SlideParticle(shell, dt, true); });
}

void DirtParticleSystemHandler::Register() { Engine::ComponentRegistry::Register<DirtParticleSystemHandler>(); }

// A puff gets no hit mask and no rotation: its step casts no ray, so walls do not stop it.
void DirtParticleSystemHandler::SpawnDirt(Vector3 position, Vector3 direction) {
    Single puff;
    puff.meshParticleSystem = meshParticleSystem;
    puff.position = position;
    puff.direction = direction;
    puff.quadSize = DIRT_QUAD_SIZE;
    puff.moveSpeed = Engine::Random::Shared().Range(20.0f, 30.0f);
    puff.quadIndex = meshParticleSystem->AddQuad(puff.position, 0.0f, puff.quadSize, false, 0);
    if (puff.quadIndex != MeshParticleSystem::NO_QUAD) singleList.push_back(puff);
}

void DirtParticleSystemHandler::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    Effects::StepAll(singleList, [dt](Single& puff) {
        puff.uvIndexTimer += dt;
        if (puff.uvIndexTimer >= puff.uvIndexTimerMax) {
            // Carries the remainder over so the animation keeps its pace; a step advances one UV
            // index at most, however long dt is.
            puff.uvIndexTimer -= puff.uvIndexTimerMax;
            ++puff.uvIndex;
        }
        puff.position += puff.direction * puff.moveSpeed * dt;
        puff.meshParticleSystem->UpdateQuad(puff.quadIndex, puff.position, 0.0f, puff.quadSize, false, puff.uvIndex);
        // Slows down after the move has used the old speed: at speed 20 and dt 0.02 the puff moves
        // 0.4 times its direction, then drops to 18.6.
        puff.moveSpeed += puff.moveSpeed * Effects::SLIDE_DECELERATION * dt;
        bool done = puff.uvIndex > DIRT_LAST_FRAME || puff.moveSpeed < Effects::SLIDE_DONE_SPEED;
        // The quad has to go in this step, because returning true makes StepAll drop the record
        // that holds its index.
        if (done) puff.meshParticleSystem->DestroyQuad(puff.quadIndex);
        return done;
    });
}

void FootprintParticleSystemHandler::Register() { Engine::ComponentRegistry::Register<FootprintParticleSystemHandler>(); }

void FootprintParticleSystemHandler::SpawnFootprint(Vector3 position, Vector3 direction) {
    // The returned index is not kept, as nothing updates a footprint later. The quad is turned 90
    // degrees on from the direction's angle.
    meshParticleSystem->AddQuad(position, UtilsClass::GetAngleFromVectorFloat(direction) + 90.0f, FOOTPRINT_QUAD_SIZE, false, 0);
}
