#pragma once
// Copies a small UI tree (rectangles and images, with their children) under a new parent: the row
// of held keys is made of copies of one template.

#include "engine/scene/SceneObject.h"

namespace UiClone {

// The copy keeps names, active flags, layers, rectangles and images; other components are not copied.
Engine::SceneObject* Clone(const Engine::SceneObject& source, Engine::Transform* parent);

}  // namespace UiClone
