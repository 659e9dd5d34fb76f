#pragma once
// The walking rig of the kit demos: a Character_Base with its "Body" child drawn with one of the
// character body materials ("PlayerBody", "ChargerBody", "ArcherBody", "MinionBody").

#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"

class Character_Base;

namespace KitDemos {

Character_Base& CreateRig(Engine::Transform* parent, const std::string& name, Engine::Vector3 position, const std::string& material);

}  // namespace KitDemos
