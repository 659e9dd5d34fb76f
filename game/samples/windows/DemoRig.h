#pragma once
// The walking rig of the kit demos: a Character_Base with its "Body" child drawn with one of the
// character body materials ("PlayerBody", "ChargerBody", "ArcherBody", "MinionBody"), and the
// player's walking input.

#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"

class Character_Base;

namespace KitDemos {

// The walking direction the player asks for: WASD, or the on-screen joystick when it is held; at most
// one long.
Engine::Vector3 WalkInput();

Character_Base& CreateRig(Engine::Transform* parent, const std::string& name, Engine::Vector3 position, const std::string& material);

}  // namespace KitDemos
