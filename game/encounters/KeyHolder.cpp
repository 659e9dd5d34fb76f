/*
 * Turns trigger contacts into changes of a list of key types and raises OnKeysChanged afterwards,
 * so that displays can redraw from GetKeyList. The list keeps the order of pick-up and may hold a
 * type several times, one entry for each key.
 */
#include "game/encounters/KeyHolder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void KeyHolder::OnTriggerEnter(Engine::Collider2D& other) {
    Engine::SceneObject& object = other.Owner();
    // Collect() decides whether the contact counts: on false neither the list nor the object is
    // touched.
    if (Key* key = object.GetComponent<Key>(); key != nullptr && key->Collect()) {
        AddKey(key->GetKeyType());
        if (Engine::World* world = Engine::World::Current()) world->Destroy(&object);
    }
    if (KeyDoor* door = object.GetComponent<KeyDoor>(); door != nullptr && !door->IsOpen()) {
        if (ContainsKey(door->GetKeyType())) {
            RemoveKey(door->GetKeyType());
            door->OpenDoor();
        } else {
            door->PlayOpenFailAnim();
        }
    }
}

void KeyHolder::WriteReport(nlohmann::json& out) const {
    nlohmann::json keys = nlohmann::json::array();
    for (Key::KeyType k : keyList) keys.push_back(Key::Name(k));
    out["keys"] = keys;
}

void KeyHolder::AddKey(Key::KeyType keyType) {
    keyList.push_back(keyType);
    OnKeysChanged.Raise(this);
}

void KeyHolder::RemoveKey(Key::KeyType keyType) {
    // Erases one entry only: with Red, Red, Green held, a red door leaves Red, Green.
    auto it = std::find(keyList.begin(), keyList.end(), keyType);
    if (it != keyList.end()) keyList.erase(it);
    OnKeysChanged.Raise(this);
}

bool KeyHolder::ContainsKey(Key::KeyType keyType) const {
    return std::find(keyList.begin(), keyList.end(), keyType) != keyList.end();
}
