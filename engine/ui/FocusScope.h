#pragma once
// A panel that pointer-free navigation works in: menus, overlays and screens. While scopes are shown,
// the one drawn on top holds the focus, which moves only among the focusables inside it (not those of
// nested scopes), so the level's HUD buttons or the menu behind an open screen are out of reach. With
// no scope shown the navigation does nothing, and the keys it reads stay the game's.
//   firstSelected  the object focused when the scope comes on top (else its first focusable);
//                  coming back on top it focuses what was focused when it was left
//   backButton     "back" (Escape, the gamepad's east button) clicks this object; onBack is raised too

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class SceneObject;

class FocusScope : public Component {
    ROLLFIRE_COMPONENT(FocusScope)
public:
    Ref<SceneObject> firstSelected;
    Ref<SceneObject> backButton;
    bool capturing = false;

    Event<> onBack;
};

}  // namespace Engine
