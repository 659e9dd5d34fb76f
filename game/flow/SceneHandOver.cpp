/*
 * Replaces the current scene with the configured one as soon as it starts.
 */
#include "game/flow/SceneHandOver.h"

#include "engine/scene/SceneManager.h"

void SceneHandOver::OnStart() { Engine::SceneManager::LoadScene(buildIndex); }
