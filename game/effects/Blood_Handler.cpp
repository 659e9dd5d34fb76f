/*
 * Throws blood drops and moves them until their time is up. SpawnBlood makes sure the scene has
 * its driver, writes one quad per drop to the shared mesh and lists the drop; the driver's hook
 * then runs UpdateAll, which moves each listed drop and rewrites its quad. A drop finds its quad
 * again through the script and index it stored when spawned.
 */
#include "game/effects/Blood_Handler.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/effects/Generic_Mesh_Script.h"
#include "game/effects/StepAll.h"
#include "game/kit/UpdateHook.h"

using Engine::Vector3;

namespace {
constexpr const char* MESH_NAME = "Mesh_Blood";
constexpr float SPREAD = 0.4f;
constexpr float SPEED_FACTOR = 20.0f;
constexpr std::size_t LIST_RESERVE = 1024;
}  // namespace

void Blood_Handler::EnsureDriver() {
    State& s = *state;
    // A living marker means the hook is in place; a second one would step every drop twice per
    // frame.
    if (s.initObject) return;
    // The marker was destroyed with a scene object of its own: its drops go with it.
    s.instanceList.clear();
    s.instanceList.reserve(LIST_RESERVE);
    Engine::SceneObject* marker = Engine::SceneObject::Create("Blood_Handler");
    marker->AddComponent<Quillfen::Utils::UpdateHook>()->onUpdate = [] { UpdateAll(); };
    s.initObject = marker;
}

// The marker stays, so the next spawn goes on with the same driver.
void Blood_Handler::ResetStatic() { state->instanceList.clear(); }

void Blood_Handler::SpawnBlood(int amt, Vector3 loc, Vector3 dir) {
    EnsureDriver();
    dir = dir.Normalized();
    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < amt; ++i) {
        Blood_Handler drop;
        drop.material = random.Range(0, MATERIAL_COUNT);
        drop.pos = {loc.x, loc.y, 0.0f};
        // A hand-over to a fresh mesh during this loop registers the new script under the name.
        Generic_Mesh_Script* script = Generic_Mesh_Script::GetMeshScript(MESH_NAME);
        if (script == nullptr) return;
        // Read before addGeneric, so that it names the slot this drop's quad is about to take;
        // updateGeneric needs that number later.
        drop.index = script->Index();
        drop.meshScript = script;
        float spreadX = random.Range(-SPREAD, SPREAD);
        float spreadY = random.Range(-SPREAD, SPREAD);
        // The spread is added to a unit vector, so it bends the path by a similar amount whatever
        // length the caller's dir had. For dir (1, 0, 0) the drop strays at most about 34° to
        // either side.
        drop.velocity = (dir + Vector3{spreadX, spreadY, 0.0f}).Normalized();
        drop.speed = random.Range(3.0f, 6.0f) * SPEED_FACTOR;
        drop.eulerY = static_cast<float>(random.Range(0, 360));
        script->addGeneric(drop.pos, drop.eulerY, drop.material, 0.0f, baseSize, false);
        state->instanceList.push_back(drop);
    }
}

void Blood_Handler::UpdateAll() {
    State& s = *state;
    s.deltaTime = Engine::Time::DeltaTime();
    s.deltaTime5 = s.deltaTime * 5.0f;
    const float deltaTime = s.deltaTime;
    const float deltaTime5 = s.deltaTime5;
    Effects::StepAll(s.instanceList, [deltaTime, deltaTime5](Blood_Handler& drop) {
        // Position moves before the speed drops. At a speed of 100 and a frame of 0.02 s the drop
        // travels 2 units and slows to 90. Over its life it covers about a fifth of its starting
        // speed: 12 to 24 units for speeds of 60 to 120.
        drop.pos += drop.velocity * drop.speed * deltaTime;
        drop.speed -= drop.speed * deltaTime5;
        // With its mesh script gone the drop is no longer drawn, but its timer still runs out.
        if (Generic_Mesh_Script* script = drop.meshScript.Get())
            script->updateGeneric(drop.index, drop.pos, drop.eulerY, drop.material, 0.0f, baseSize, false);
        drop.timer -= deltaTime;
        return drop.timer < 0.0f;
    });
}
