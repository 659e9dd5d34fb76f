#pragma once
// Keys and key doors: a coloured key pickup, and a door that a held key of its colour opens.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/encounters/DoorAnims.h"

class Key : public Engine::Component {
    ROLLFIRE_COMPONENT(Key)
public:
    enum class KeyType { Red = 0, Green = 1, Blue = 2 };

    KeyType keyType = KeyType::Red;

    KeyType GetKeyType() const { return keyType; }
    static Engine::Color GetColor(KeyType keyType);
    static const char* Name(KeyType keyType);

    // Marks the key as taken; false when it was taken already (two contacts in one step).
    bool Collect();

private:
    bool collected = false;
};

class KeyDoor : public Engine::Component {
    ROLLFIRE_COMPONENT(KeyDoor)
public:
    Key::KeyType keyType = Key::KeyType::Red;

    void OnCreate() override;
    Key::KeyType GetKeyType() const { return keyType; }
    void OpenDoor();
    void PlayOpenFailAnim();
    // An opened door takes no more keys.
    bool IsOpen() const { return doorAnims && doorAnims->IsOpen(); }
    DoorAnims* GetDoorAnims() const { return doorAnims.Get(); }

private:
    Engine::Ref<DoorAnims> doorAnims;
};
