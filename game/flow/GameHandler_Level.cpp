/*
 * Schedules the whole level intro in OnStart with one-shot timers and keeps no state of its own.
 */
#include "game/flow/GameHandler_Level.h"

#include "game/kit/FunctionTimer.h"
#include "game/player/CinematicBars.h"

void GameHandler_Level::OnStart() {
    using Quillfen::Utils::FunctionTimer;
    // The timers capture a Ref and test it, since the door may be gone when they fire.
    Engine::Ref<DoorAnims> door = entranceDoorAnims;
    FunctionTimer::Create([door] {
        if (door) door->SetColor(DoorAnims::ColorName::Green);
    }, DOOR_GREEN_AT);
    FunctionTimer::Create([door] {
        if (door) door->OpenDoor();
    }, DOOR_OPEN_AT);
    CinematicBars::Show_Static(BARS_SIZE, BARS_IN_TIME);
    FunctionTimer::Create([] { CinematicBars::Show_Static(0.0f, BARS_OUT_TIME); }, BARS_OUT_AT);
}
