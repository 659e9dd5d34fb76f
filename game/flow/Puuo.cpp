/*
 * Drives pause and resume through the global time scale and restarts by loading the level scene
 * again.
 */
#include "game/flow/Puuo.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/Checkpoint.h"
#include "game/flow/LevelSpeed.h"
#include "game/player/Player.h"
#include "game/services/AdMediation.h"

void Puuo::OnStart() {
    // A restart can come while the level is paused; without this, a scale of 0 could carry over
    // into the new level.
    LevelSpeed::Resume();
    Ads::Mediation::BreakWhen([] { return Player::Instance() != nullptr && Player::Instance()->ReachedGoal(); }, 3.0f);
}
void Puuo::showResart() {
    Checkpoint::Clear();  // a restart is a fresh run
    Ads::Mediation::AtBreak([] { Engine::SceneManager::LoadScene("GameScene"); });
}
void Puuo::showPause() { Engine::Time::SetTimeScale(0.0f); }
void Puuo::Resume() { LevelSpeed::Resume(); }
