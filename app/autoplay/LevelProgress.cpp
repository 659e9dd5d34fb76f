/*
 * Keeps a running record of a level by comparing the world with what was noted on earlier frames.
 * Observe drives it: a changed player object means a new level and resets the per-level notes,
 * then health, keys, battles, the boss, milestones and visited cells are updated. Report and the
 * queries combine those notes with the goal and fall state read live from the player. Progress is
 * one game-time stamp, moved on by a new milestone or a new cell.
 */
#include "app/autoplay/LevelProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/BossBattle.h"
#include "game/encounters/KeyHolder.h"
#include "game/encounters/PlayerFall.h"
#include "game/player/Player.h"

namespace Autoplay {

void LevelProgress::TakeUpLevel() {
    // Remembering this player keeps Observe from taking up the same level again next frame.
    // `deaths` is not reset here, so it adds up over restarts.
    player = Player::Instance();
    sawLevel = true;
    std::vector<Goal> goals;
    std::string error;
    levelBroken = !BuildLevelGoals(goals, milestones, error);
    if (levelBroken) Engine::Log::Warning("Level progress: not tracked: " + error);
    battles.clear();
    std::vector<BattleSystem*> found;
    if (Engine::SceneObject* level = Engine::SceneObject::Find("/Level")) {
        level->GetComponentsInChildren(found, true);
        std::vector<BossBattle*> bosses;
        level->GetComponentsInChildren(bosses, true);
        boss = bosses.empty() ? nullptr : bosses.front();
    }
    for (BattleSystem* b : found) battles.emplace_back(b);
    // Runs parallel to `battles`: the same index means the same battle in both.
    battleEnded.assign(battles.size(), false);
    bossDead = false;
    keys.clear();
    visitedCells.clear();
    lastHealth = -1;
    damageSinceMilestone = 0;
    lastProgressTime = Engine::Time::GameTime();
}

void LevelProgress::Observe() {
    if (Engine::SceneManager::ActiveSceneName() != "GameScene" || Player::Instance() == nullptr) return;
    if (player.Get() != Player::Instance()) TakeUpLevel();
    const float now = Engine::Time::GameTime();
    int health = player->GetHealthSystem().GetHealth();
    // Only drops count, so healing takes nothing back: 100, 70, 90, 80 adds 30 + 10 = 40. The -1
    // set for a new level keeps its first reading from counting as damage.
    if (lastHealth >= 0 && health < lastHealth) damageSinceMilestone += lastHealth - health;
    // Counted on the change to 0, so a player who stays at 0 for many frames is one death.
    if (health == 0 && lastHealth != 0) ++deaths;
    lastHealth = health;

    if (const KeyHolder* holder = player->Owner().GetComponent<KeyHolder>())
        for (Key::KeyType key : holder->GetKeyList())
            if (std::find(keys.begin(), keys.end(), Key::Name(key)) == keys.end()) keys.emplace_back(Key::Name(key));
    for (std::size_t i = 0; i < battles.size(); ++i) {
        // The flag is only ever set here, so an ended battle stays ended even if its object goes
        // away later.
        const BattleSystem* b = battles[i].Get();
        // Ended for good: the last wave out and no revealed enemy alive (the state stays Active).
        if (b != nullptr && b->WavesRevealed() == static_cast<int>(b->waveArray.size()) && b->AliveCount() == 0)
            battleEnded[i] = true;
    }
    if (boss && boss->IsBossDead()) bossDead = true;

    for (Milestone& m : milestones) {
        if (m.seenAt >= 0.0f || !m.reached()) continue;
        m.seenAt = now;
        // When two milestones are reached in the same frame, the first in the list takes all the
        // damage and the second gets 0.
        m.damageBefore = damageSinceMilestone;
        damageSinceMilestone = 0;
        lastProgressTime = now;
        char text[160];
        std::snprintf(text, sizeof text, "Level progress: %.1f s %s (damage taken since the previous milestone %d, health %d)",
                      m.seenAt, m.name.c_str(), m.damageBefore, health);
        Engine::Log::Info(text);
    }
    Engine::Vector3 at = player->GetPosition();
    // Packs both cell indices into one key, x in the upper 32 bits and y in the lower. The
    // unsigned step keeps a negative y out of the upper half: (40, -5) is cell (2, -1), key
    // 0x00000002FFFFFFFF.
    long long cell = (static_cast<long long>(std::floor(at.x / CELL_SIZE)) << 32) ^
                     static_cast<long long>(static_cast<std::uint32_t>(static_cast<int>(std::floor(at.y / CELL_SIZE))));
    if (std::find(visitedCells.begin(), visitedCells.end(), cell) == visitedCells.end()) {
        visitedCells.push_back(cell);
        lastProgressTime = now;
    }
}

bool LevelProgress::GoalReached() const { return player && player->ReachedGoal(); }

// A player without a PlayerFall component cannot have fallen, so it counts as in play until the
// goal is reached.
bool LevelProgress::InPlay() const {
    if (!player || GoalReached()) return false;
    const PlayerFall* fall = player->Owner().GetComponent<PlayerFall>();
    return fall == nullptr || !fall->HasFallen();
}

float LevelProgress::SecondsWithoutProgress() const {
    return InPlay() ? Engine::Time::GameTime() - lastProgressTime : 0.0f;
}

nlohmann::json LevelProgress::Report() const {
    using nlohmann::json;
    json out;
    out["goalReached"] = GoalReached();
    out["keys"] = keys;
    int ended = static_cast<int>(std::count(battleEnded.begin(), battleEnded.end(), true));
    out["battles"] = {{"ended", ended}, {"total", static_cast<int>(battles.size())}};
    out["bossDead"] = bossDead;
    out["deaths"] = deaths;
    json passed = json::array();
    for (const Milestone& m : milestones)
        if (m.seenAt >= 0.0f) passed.push_back({{"name", m.name}, {"gameTime", m.seenAt}});
    out["milestones"] = std::move(passed);
    out["milestonesTotal"] = static_cast<int>(milestones.size());
    // The key appears only when tracking failed; its absence means the level was tracked or none
    // was seen.
    if (levelBroken) out["tracked"] = false;
    return out;
}

}  // namespace Autoplay
