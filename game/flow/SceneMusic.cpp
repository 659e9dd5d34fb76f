/*
 * Hands each scene's clip to a single music player that outlives the scenes. The session-wide
 * reference lets the next scene find that player instead of making a second one, and each update
 * copies the current settings volume to it.
 */
#include "game/flow/SceneMusic.h"

#include "engine/audio/MusicPlayer.h"
#include "engine/core/SceneState.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/settings/GameSettings.h"

namespace {
Engine::SessionLocal<Engine::Ref<Engine::MusicPlayer>> musicPlayer;

Engine::MusicPlayer& EnsurePlayer() {
    if (Engine::MusicPlayer* player = musicPlayer->Get()) return *player;
    Engine::SceneObject* object = Engine::SceneObject::Create("Music Player");
    object->KeepAcrossLoads();
    auto* player = object->AddComponent<Engine::MusicPlayer>();
    *musicPlayer = player;
    return *player;
}
}  // namespace

Engine::MusicPlayer* SceneMusic::Player() { return musicPlayer->Get(); }

float SceneMusic::Volume() { return PlayerSettings::MusicVolume() * PlayerSettings::MasterVolume(); }

void SceneMusic::OnStart() {
    Engine::MusicPlayer& player = EnsurePlayer();
    // Set before Play, so the new clip does not start at an outdated volume.
    player.volume = Volume();
    player.Play(clip);
}

void SceneMusic::OnUpdate() {
    if (Engine::MusicPlayer* player = Player()) player->volume = Volume();
}
