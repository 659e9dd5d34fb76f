/*
 * Gives keys their colour, name and one-time collection, and lets key doors pass open and fail
 * requests to their DoorAnims.
 */
#include "game/encounters/Key.h"

#include "engine/scene/SceneObject.h"

Engine::Color Key::GetColor(KeyType keyType) {
    switch (keyType) {
        case KeyType::Red: return Engine::Color::Red();
        case KeyType::Blue: return Engine::Color::Blue();
        default: return Engine::Color::Green();
    }
}

const char* Key::Name(KeyType keyType) {
    switch (keyType) {
        case KeyType::Green: return "Green";
        case KeyType::Blue: return "Blue";
        default: return "Red";
    }
}

bool Key::Collect() {
    // Nothing resets the flag, so one call at most returns true for a key.
    if (collected) return false;
    collected = true;
    return true;
}

// Looked up once on creation. Without a DoorAnims on the same object the door calls do nothing and
// IsOpen stays false.
void KeyDoor::OnCreate() { doorAnims = Owner().GetComponent<DoorAnims>(); }

void KeyDoor::OpenDoor() {
    if (doorAnims) doorAnims->OpenDoor();
}

void KeyDoor::PlayOpenFailAnim() {
    if (doorAnims) doorAnims->PlayOpenFailAnim();
}
