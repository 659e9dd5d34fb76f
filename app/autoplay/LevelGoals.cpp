/*
 * Turns a level's named objects into two ordered lists of closures, one to steer by and one to
 * measure progress with. All lookups by path happen while the lists are built; the closures keep
 * Refs and copied positions, so later calls only test the state of those objects. Lookups do not
 * stop at a failure: the first one is recorded in a shared error string, which is checked once at
 * the end and empties both lists.
 */
#include "app/autoplay/LevelGoals.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/BossBattle.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/ShieldField.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace Autoplay {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

// Reads the level's objects by path; remembers the first one missing.
class LevelObjects {
public:
    explicit LevelObjects(std::string& error) : error(error) { level = SceneObject::Find("/Level"); }

    // Only the first failure is kept, as a non-empty error is left alone. Without "/Level" every
    // lookup gives null, and the message names the first path asked for, the Arena 1 battle.
    SceneObject* Object(const std::string& path) {
        Engine::Transform* found = level != nullptr ? level->GetTransform().Find(path) : nullptr;
        if (found == nullptr && error.empty()) error = "the level has no object '/Level/" + path + "'";
        return found != nullptr ? &found->Owner() : nullptr;
    }
    // Where the object stands now (pickups are gone once taken, so goals keep this copy).
    Vector3 At(const std::string& path) {
        SceneObject* object = Object(path);
        // The zero position for a missing object does not reach the caller as a goal, because the
        // recorded error makes the build fail.
        return object != nullptr ? object->GetTransform().Position() : Vector3{};
    }
    template <typename T>
    Engine::Ref<T> Part(const std::string& path) {
        SceneObject* object = Object(path);
        T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (object != nullptr && part == nullptr && error.empty())
            error = "the level's object '/Level/" + path + "' lacks its " + T::TYPE_NAME;
        return part;
    }

private:
    SceneObject* level;
    std::string& error;
};

}  // namespace

// The closures are tied to the objects found now, so the lists must be built again when the level
// is restarted, as Bot::LevelFrame does when the player instance changes.
bool BuildLevelGoals(std::vector<Goal>& goals, std::vector<Milestone>& milestones, std::string& error) {
    error.clear();
    goals.clear();
    milestones.clear();
    Engine::Ref<Player> player = Player::Instance();
    if (!player) {
        error = "the level has no player";
        return false;
    }
    LevelObjects level(error);
    // The lookup runs when door() is called, not when the returned test is, so a missing door is
    // reported during the build.
    auto door = [&](const std::string& name) {
        Engine::Ref<DoorAnims> anims = level.Part<DoorAnims>("Doors/" + name);
        return [anims] { return anims && anims->IsOpen(); };
    };
    // The test turns true once the Ref is empty. A pickup missing from the start would therefore
    // count as taken at once, which is why a failed lookup has to fail the whole build.
    auto gone = [&](const std::string& path) {
        Engine::Ref<SceneObject> object = level.Object(path);
        return [object] { return !object; };
    };
    auto to = [](Vector3 where) { return [where] { return where; }; };
    Engine::Ref<BattleSystem> arena1 = level.Part<BattleSystem>("Arena 1/Battle/Arena 1");
    Engine::Ref<BattleSystem> arena2 = level.Part<BattleSystem>("Arena 2/Battle/Arena 2");
    Engine::Ref<BossBattle> boss = level.Part<BossBattle>("Boss/Battle/Boss battle");
    Engine::Ref<ShieldField> shieldWest = level.Part<ShieldField>("Boss/Battle/Shield west");
    Engine::Ref<ShieldField> shieldEast = level.Part<ShieldField>("Boss/Battle/Shield east");
    auto started = [](Engine::Ref<BattleSystem> b) {
        return [b] { return b && b->GetState() != BattleSystem::State::WaitingToSpawn; };
    };
    // A battle ends for good when its last wave is out and no revealed enemy is left alive (the state
    // stays Active: the door reopens between waves while later ones are pending).
    auto ended = [](Engine::Ref<BattleSystem> b) {
        // With three waves, two revealed and nobody alive gives 2 == 3, so the battle is not over;
        // it ends only at 3 == 3 with no one alive. An empty Ref counts as not ended.
        return [b] { return b && b->WavesRevealed() == static_cast<int>(b->waveArray.size()) && b->AliveCount() == 0; };
    };
    auto shotgun = [player] { return player && player->CanUseShotgun(); };
    auto rifle = [player] { return player && player->CanUseRifle(); };
    auto bossStarted = [boss] { return boss && boss->IsStarted(); };
    auto bossDead = [boss] { return boss && boss->IsBossDead(); };
    auto goal = [player] { return player && player->ReachedGoal(); };

    // The order matters: Bot works on one goal at a time and moves on only when its test passes,
    // so each key stands before the door of its colour. The place walked to and the object tested
    // can differ: the green room trigger is done when the green room door is open. The trailing
    // true marks the fights, where Bot goes after live targets near the goal before walking to the
    // spot itself.
    goals = {
        {"Arena 1 trigger", to(level.At("Arena 1/Battle/Arena 1 trigger")), started(arena1)},
        {"Arena 1", to(level.At("Arena 1/Battle/Arena 1")), ended(arena1), true},
        {"Shotgun", to(level.At("Pickups/Shotgun")), shotgun},
        {"Red key", to(level.At("Pickups/Red key")), gone("Pickups/Red key")},
        {"Red door", to(level.At("Doors/Red door")), door("Red door")},
        {"Arena 2 trigger", to(level.At("Arena 2/Battle/Arena 2 trigger")), started(arena2)},
        {"Arena 2", to(level.At("Arena 2/Battle/Arena 2")), ended(arena2), true},
        {"Rifle", to(level.At("Pickups/Rifle")), rifle},
        {"Health", to(level.At("Pickups/Health")), gone("Pickups/Health")},
        {"Green room trigger", to(level.At("Doors/Green room trigger")), door("Green room door")},
        {"Alcove trigger", to(level.At("Doors/Alcove trigger")), door("Alcove door")},
        {"Green key", to(level.At("Pickups/Green key")), gone("Pickups/Green key")},
        {"Green door", to(level.At("Doors/Green door")), door("Green door")},
        {"Boss trigger", to(level.At("Boss/Battle/Boss trigger")), bossStarted},
        {"Boss", to(level.At("Boss/Battle/Boss battle")), bossDead, true},
        {"Blue key", to(level.At("Pickups/Blue key")), gone("Pickups/Blue key")},
        {"Blue door", to(level.At("Doors/Blue door")), door("Blue door")},
        {"Goal star", to(level.At("Pickups/Goal star")), goal},
    };

    // In the order a player meets them.
    auto add = [&](const char* name, std::function<bool()> reached) { milestones.push_back({name, std::move(reached)}); };
    // The start and entrance doors and the corridor gunmen are milestones only; no goal waits for
    // them.
    add("start door open", door("Start door"));
    add("entrance door open", door("Entrance door"));
    add("corridor gunmen dead", [gunman1 = level.Part<Enemy>("Enemies/Gunman 1"), gunman2 = level.Part<Enemy>("Enemies/Gunman 2")] {
        // Here an empty Ref counts as dead, unlike in the battle tests, so a gunman whose object
        // has been removed still satisfies the milestone.
        return (!gunman1 || gunman1->IsDead()) && (!gunman2 || gunman2->IsDead());
    });
    add("arena 1 started", started(arena1));
    add("arena 1 ended", ended(arena1));
    add("shotgun collected", shotgun);
    add("red key collected", gone("Pickups/Red key"));
    add("red door open", door("Red door"));
    add("arena 2 started", started(arena2));
    add("arena 2 ended", ended(arena2));
    add("rifle collected", rifle);
    add("green room door open", door("Green room door"));
    add("alcove door open", door("Alcove door"));
    add("green key collected", gone("Pickups/Green key"));
    add("green door open", door("Green door"));
    add("boss battle started", bossStarted);
    // Both Refs were filled during a successful build, so this turns true only after both shield
    // objects are gone; one remaining shield keeps it false.
    add("shields down", [shieldWest, shieldEast] { return !shieldWest && !shieldEast; });
    add("boss dead", bossDead);
    add("blue key collected", gone("Pickups/Blue key"));
    add("blue door open", door("Blue door"));
    add("goal reached", goal);
    // Checked only after every lookup has run. Clearing both lists keeps the caller from using
    // closures over empty Refs, some of which would read as already done.
    if (!error.empty()) {
        goals.clear();
        milestones.clear();
        return false;
    }
    return true;
}

}  // namespace Autoplay
