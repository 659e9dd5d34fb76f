#pragma once
// The enemy test room with a fresh data folder, so that the accessibility settings a test sets
// are its own; helpers to set a setting live and to count the player's shots.

#include <vector>

#include "engine/platform/Settings.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerSwapAimNormal.h"
#include "tests/scene/enemies/EnemyRoomFixture.h"
#include "tests/scene/services/ScopedDataFolder.h"

class AccessRoom : public EnemyRoom {
protected:
    void SetUp() override {
        EnemyRoom::SetUp();
        // A still camera: a pointer given as a world point stays on that point.
        if (auto* follow = Quillfen::Components::CameraFollow::Instance()) follow->SetEnabled(false);
        Main().GetPlayerSwapAimNormal()->OnShoot.Subscribe(
            [this](const void*, const CharacterAim_Base::OnShootEventArgs&) { ++playerShots; });
    }
    static void Set(const char* key, int value) { Engine::Settings::SetInt(key, value); }
    static void SetFloat(const char* key, float value) { Engine::Settings::SetFloat(key, value); }

    TestSupport::ScopedDataFolder data;  // constructed before SetUp loads the room
    int playerShots = 0;
};
