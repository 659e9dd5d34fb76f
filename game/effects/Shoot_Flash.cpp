/*
 * Shows short flashes as quads of a shared named mesh and hides each when its timer runs out.
 * AddFlash asks the flash limit for a strength, makes sure the scene's driver exists and records
 * the quad; the driver then calls UpdateAll, which steps the list.
 */
#include "game/effects/Shoot_Flash.h"

#include "engine/core/Time.h"
#include "game/effects/FlashLimit.h"
#include "game/effects/Generic_Mesh_Script.h"
#include "game/effects/StepAll.h"
#include "game/kit/FunctionUpdater.h"

namespace {
constexpr const char* MESH_NAME = "Mesh_Top";
constexpr std::size_t LIST_RESERVE = 64;
}  // namespace

void Shoot_Flash::EnsureDriver() {
    State& s = *state;
    // A driver whose hook was destroyed took its flashes' updates with it.
    if (s.functionUpdater && s.functionUpdater->hookObject) return;
    s.shootList.clear();
    s.shootList.reserve(LIST_RESERVE);
    s.functionUpdater = Quillfen::Utils::FunctionUpdater::Create([] { UpdateAll(); });
}

void Shoot_Flash::ResetStatic() {
    State& s = *state;
    s.shootList.clear();
    // The pointer is cleared afterwards, so the next AddFlash makes a new driver.
    if (s.functionUpdater) Quillfen::Utils::FunctionUpdater::DestroyUpdater(s.functionUpdater);
    s.functionUpdater = nullptr;
}

void Shoot_Flash::AddFlash(Engine::Vector3 pos) {
    const float strength = FlashLimit::Request();
    if (strength <= 0.0f) return;
    EnsureDriver();
    Shoot_Flash flash;
    // Taken before AddGeneric, since UpdateAll later uses this index for the quad added next; keep
    // the two calls in this order.
    flash.index = Generic_Mesh_Script::GetIndex(MESH_NAME);
    Generic_Mesh_Script::AddGeneric(MESH_NAME, pos, 0.0f, 0, 0.0f, baseSize * strength, false);
    state->shootList.push_back(flash);
}

void Shoot_Flash::UpdateAll() {
    State& s = *state;
    s.deltaTime = Engine::Time::DeltaTime();
    const float deltaTime = s.deltaTime;
    Effects::StepAll(s.shootList, [deltaTime](Shoot_Flash& flash) {
        flash.timer -= deltaTime;
        // With 0.016 s frames, 0.05 falls to 0.034, 0.018, 0.002 and then below zero, so the
        // fourth update ends the flash.
        if (flash.timer >= 0.0f) return false;
        // Hides the quad by writing it with zero size.
        Generic_Mesh_Script::UpdateGeneric(MESH_NAME, flash.index, Engine::Vector3{}, 0.0f, 0, 0.0f, Engine::Vector3{}, false);
        return true;
    });
}
