#include "game/flow/Puuo.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

void Puuo::OnStart() { Engine::Time::SetTimeScale(1.0f); }
void Puuo::showResart() { Engine::SceneManager::LoadScene("GameScene"); }
void Puuo::showPause() { Engine::Time::SetTimeScale(0.0f); }
void Puuo::Resume() { Engine::Time::SetTimeScale(1.0f); }
