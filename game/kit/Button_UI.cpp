/*
 * Looks up a button by child name for code that wires up clicks; a missing child and a child
 * without the component end in the same logged null, which callers must check.
 */
#include "game/kit/Button_UI.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Utils {

Button_UI* Button_UI::FindChild(Engine::Transform& parent, const std::string& childName) {
    Engine::Transform* child = parent.Find(childName);
    Button_UI* button = child != nullptr ? child->Owner().GetComponent<Button_UI>() : nullptr;
    if (button == nullptr)
        Engine::Log::Error("'" + parent.Owner().Path() + "' has no child '" + childName + "' with a Button_UI");
    return button;
}

}  // namespace Quillfen::Utils
