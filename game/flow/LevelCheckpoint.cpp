/*
 * Collects the level's doors, battles, bosses and removable objects by path at the start, then
 * polls them each frame and stores a snapshot when one of them advances. Collect has to run before
 * the first update, which does nothing while the map or its version is empty. The first working
 * update applies a requested record, if there is one, and takes the resulting state as the
 * baseline. Capture and Apply mirror each other over the same path lists, so state added to one
 * needs adding to the other.
 */
#include "game/flow/LevelCheckpoint.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/BossBattle.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/Key.h"
#include "game/encounters/KeyHolder.h"
#include "game/encounters/ShieldField.h"
#include "game/encounters/ShieldFieldTransformer.h"
#include "game/enemies/Enemy.h"
#include "game/level/LevelMap.h"
#include "game/player/Pickups.h"
#include "game/player/Player.h"
#include "game/player/PlayerMain.h"

namespace {
// Decides what can be recorded as gone. An object with none of these components is not tracked, so
// its removal is not stored and it is back after a resume.
bool IsRemovable(const Engine::SceneObject& object) {
    return object.GetComponent<Key>() != nullptr || object.GetComponent<PickupHealth>() != nullptr ||
           object.GetComponent<PickupShotgun>() != nullptr || object.GetComponent<PickupRifle>() != nullptr ||
           object.GetComponent<ShieldField>() != nullptr || object.GetComponent<ShieldFieldTransformer>() != nullptr ||
           object.GetComponent<Enemy>() != nullptr;
}

// A name other than the two tested gives the pistol, so an unknown name still yields a usable
// weapon.
Weapon& WeaponNamed(Player& player, const std::string& name) {
    if (name == "Shotgun") return player.GetWeaponShotgun();
    if (name == "Rifle") return player.GetWeaponRifle();
    return player.GetWeaponPistol();
}
}  // namespace

void LevelCheckpoint::OnStart() { Collect(); }

// Everything the checkpoint names, by object path, as the level was built (hidden wave enemies and
// the boss's key included: the walk covers inactive objects). Paths that are not unique are left out.
void LevelCheckpoint::Collect() {
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) return;
    for (const auto& owned : world->Objects()) {
        Engine::SceneObject& object = *owned;
        if (object.IsDestroyRequested()) continue;
        // The first LevelMap that names a map wins; the `map.empty()` test keeps later ones from
        // replacing it.
        if (const LevelMap* level = object.GetComponent<LevelMap>(); level != nullptr && map.empty()) map = level->map;
        if (auto* door = object.GetComponent<DoorAnims>()) doors.push_back({object.Path(), door, door->IsOpen()});
        if (auto* battle = object.GetComponent<BattleSystem>()) battles.push_back({object.Path(), battle, false});
        if (auto* boss = object.GetComponent<BossBattle>()) bosses.push_back({object.Path(), boss, boss->IsBossDead()});
        if (IsRemovable(object)) tracked.push_back({object.Path(), &object, object.GetComponent<Enemy>() != nullptr});
    }
    // Counting comes before erasing so that all copies of a repeated path go: two objects at one
    // path give a count of 2 and neither stays, since the path could not tell which of them to
    // remove.
    std::map<std::string, int> uses;
    for (const Tracked& t : tracked) ++uses[t.path];
    std::erase_if(tracked, [&](const Tracked& t) { return uses[t.path] > 1; });
    std::string bytes;
    // If the map cannot be read, `mapVersion` stays empty and OnUpdate returns at its first test,
    // so the level runs without checkpoints.
    if (!map.empty() && Engine::Resources::ReadText(map, bytes)) mapVersion = Checkpoint::MapVersion(bytes);
}

void LevelCheckpoint::OnUpdate() {
    Player* player = Player::Instance();
    // While there is no player yet, `started` stays false, so the first-frame work below is put
    // off, not lost.
    if (map.empty() || mapVersion.empty() || player == nullptr || finished) return;
    if (!started) {
        // The first frame, after every OnStart: the doors have their start state, the player its weapon.
        started = true;
        if (Checkpoint::TakeResumeRequest()) {
            // With no record for this map and version, or one that Apply refuses, `resumed` stays
            // false and the level plays as built.
            if (std::optional<Checkpoint::Record> record = Checkpoint::LoadFor(map, mapVersion))
                resumed = Apply(*record);
        }
        // The result is dropped: without this call, state reached during setup or restoring could
        // look new on the next frame and cause a save.
        ProgressMade();  // takes the state as it is now as the base
        return;
    }
    // Tested before progress, so a door opening in the same frame as the goal cannot store a
    // checkpoint again after the clear; `finished` blocks later saves.
    if (player->ReachedGoal()) {
        finished = true;
        Checkpoint::Clear();
        return;
    }
    if (ProgressMade()) Save();
}

// True when a door opened, a battle was won or a boss died since the last look.
bool LevelCheckpoint::ProgressMade() {
    // The loops run to the end even after progress is found, because every `last` must be
    // refreshed or a change would be reported again. Only a step from false to true counts, so a
    // door that closes and opens again is progress a second time.
    bool progress = false;
    for (auto& door : doors) {
        const bool open = door.component && door.component->IsOpen();
        progress = progress || (open && !door.last);
        door.last = open;
    }
    for (auto& battle : battles) {
        const bool over = battle.component && battle.component->IsOver();
        progress = progress || (over && !battle.last);
        battle.last = over;
    }
    for (auto& boss : bosses) {
        const bool dead = boss.component && boss.component->IsBossDead();
        progress = progress || (dead && !boss.last);
        boss.last = dead;
    }
    return progress;
}

// A dead enemy counts as gone even while its object still exists, so a save made in between does
// not bring it back. Other kinds count only once their object is gone or marked for destruction.
bool LevelCheckpoint::IsGone(const Tracked& t) const {
    if (!t.object || t.object->IsDestroyRequested()) return true;
    if (!t.enemy) return false;
    const Enemy* enemy = t.object->GetComponent<Enemy>();
    return enemy == nullptr || enemy->IsDead();
}

Checkpoint::Record LevelCheckpoint::Capture() const {
    Checkpoint::Record r;
    r.map = map;
    r.mapVersion = mapVersion;
    if (Player* player = Player::Instance()) {
        const Engine::Vector3 p = player->GetPosition();
        r.playerX = p.x;
        r.playerY = p.y;
        // Stored as at least 1: a save in a frame where health is 0 would otherwise restore a dead
        // player.
        r.health = std::max(1, player->GetHealthSystem().GetHealth());
        // No weapon and the Punch type are both stored as "Pistol", the weapon WeaponNamed falls
        // back to.
        r.weapon = player->GetWeapon() != nullptr && player->GetWeapon()->GetWeaponType() != Weapon::WeaponType::Punch
                       ? Weapon::TypeName(player->GetWeapon()->GetWeaponType())
                       : "Pistol";
        r.shotgun = player->CanUseShotgun();
        r.rifle = player->CanUseRifle();
        if (const KeyHolder* holder = player->Owner().GetComponent<KeyHolder>())
            for (Key::KeyType key : holder->GetKeyList()) r.keys.push_back(Key::Name(key));
    }
    // Doors are stored with their state, open or closed, while battles and bosses are listed only
    // once they are over or dead.
    for (const auto& door : doors)
        if (door.component) r.doors[door.path] = door.component->IsOpen();
    for (const auto& battle : battles)
        if (battle.component && battle.component->IsOver()) r.battlesOver.push_back(battle.path);
    for (const auto& boss : bosses)
        if (boss.component && boss.component->IsBossDead()) r.bossesDead.push_back(boss.path);
    for (const Tracked& t : tracked)
        if (IsGone(t)) r.gone.push_back(t.path);
    return r;
}

void LevelCheckpoint::Save() {
    if (Checkpoint::Store(Capture())) {
        ++savedCount;
        Engine::Log::Info("Checkpoint saved");
    }
}

bool LevelCheckpoint::Apply(const Checkpoint::Record& r) {
    Player* player = Player::Instance();
    if (player == nullptr) return false;
    // Checked in full before anything changes: every name must be one of this level's.
    auto find = [](auto& list, const std::string& path) -> decltype(&list[0]) {
        for (auto& entry : list)
            if (entry.path == path) return &entry;
        return nullptr;
    };
    std::string missing;
    // `missing` keeps the last unmatched path, so the warning names one object even when several
    // are absent.
    for (const auto& [path, open] : r.doors)
        if (find(doors, path) == nullptr) missing = path;
    for (const std::string& path : r.battlesOver)
        if (find(battles, path) == nullptr) missing = path;
    for (const std::string& path : r.bossesDead)
        if (find(bosses, path) == nullptr) missing = path;
    for (const std::string& path : r.gone)
        if (find(tracked, path) == nullptr) missing = path;
    if (!missing.empty()) {
        Engine::Log::Warning("Checkpoint refused: the level has no '" + missing + "'; the level starts fresh");
        return false;
    }
    // The results of `find` are used without a null test from here on, because the check above
    // proved that every path is present. The components behind them may still be gone and are
    // tested.
    for (const std::string& path : r.bossesDead)
        if (auto* boss = find(bosses, path); boss->component) boss->component->RestoreBossDead();
    for (const std::string& path : r.battlesOver)
        if (auto* battle = find(battles, path); battle->component) battle->component->RestoreOver();
    // Doors follow the bosses and battles, so the recorded door state stands even if restoring one
    // of those moved a door. A door already in the right state is left alone.
    for (const auto& [path, open] : r.doors) {
        DoorAnims* door = find(doors, path)->component.Get();
        if (door == nullptr || door->IsOpen() == open) continue;
        if (open) door->OpenDoor();
        else door->CloseDoor();
    }
    for (const std::string& path : r.gone)
        if (auto* t = find(tracked, path); t->object) Engine::World::Current()->Destroy(t->object.Get());

    if (r.shotgun && !player->CanUseShotgun()) player->SetCanUseShotgun();
    if (r.rifle && !player->CanUseRifle()) player->SetCanUseRifle();
    // Raised for each recorded weapon, also one the player could already use. SetWeapon comes
    // afterwards, so the recorded choice holds even if a listener switches weapons.
    for (Weapon::WeaponType type : {Weapon::WeaponType::Shotgun, Weapon::WeaponType::Rifle})
        if ((type == Weapon::WeaponType::Shotgun ? r.shotgun : r.rifle)) player->OnPickedUpWeapon.Raise(player, type);
    player->SetWeapon(WeaponNamed(*player, r.weapon));
    if (KeyHolder* holder = player->Owner().GetComponent<KeyHolder>())
        for (const std::string& name : r.keys)
            for (Key::KeyType key : {Key::KeyType::Red, Key::KeyType::Green, Key::KeyType::Blue})
                if (name == Key::Name(key)) holder->AddKey(key);
    // The recorded health is reached by healing first and then dealing the difference: with a
    // maximum of 100 and a record of 30, the damage is 70. A record at or above the maximum deals
    // none.
    HealthSystem& health = player->GetHealthSystem();
    health.Heal(health.GetHealthMax());
    if (r.health < health.GetHealthMax()) health.Damage(health.GetHealthMax() - r.health);
    const Engine::Vector3 at{r.playerX, r.playerY, 0.0f};
    player->GetTransform().SetPosition(at);
    // The body is moved along with the transform, since a body left at the start point could pull
    // the player back.
    if (Engine::Rigidbody2D* body = player->Owner().GetComponent<Engine::Rigidbody2D>()) body->SetPosition(at.XY());
    Engine::Log::Info("Checkpoint restored");
    return true;
}

void LevelCheckpoint::WriteReport(nlohmann::json& out) const {
    out["map"] = map;
    out["mapVersion"] = mapVersion;
    out["saved"] = savedCount;
    out["resumed"] = resumed;
}
