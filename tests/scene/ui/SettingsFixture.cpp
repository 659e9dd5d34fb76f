/*
 * Finds objects, texts and the focus of the running session for the settings and menu tests. A
 * path is resolved name by name: the first through the scene or, failing that, the open settings
 * screen, and each further one anywhere below the object found before. Key taps and focus go
 * through the fixture's session.
 */
#include "tests/scene/ui/SettingsFixture.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace SettingsTest {

// Depth first and parent before child; the root itself can match, and the first of several equal
// names wins.
Engine::SceneObject* FindUnder(Engine::SceneObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (Engine::Transform* child : root.GetTransform().Children())
        if (Engine::SceneObject* found = FindUnder(child->Owner(), name)) return found;
    return nullptr;
}

SettingsScreen* SettingsFixture::Screen() const {
    Engine::SceneObject* object = Engine::SceneObject::Find(SettingsScreen::TEMPLATE);
    // A screen that is already being destroyed counts as closed.
    return object != nullptr && !object->IsDestroyRequested() ? object->GetComponent<SettingsScreen>() : nullptr;
}

std::string SettingsFixture::TextOf(const std::string& objectPath) const {
    // The first name by name (inactive pages of the open screen too), each further one below it.
    std::size_t slash = objectPath.find('/');
    std::string first = objectPath.substr(0, slash);
    Engine::SceneObject* object = Engine::SceneObject::Find(first);
    if (object == nullptr && Screen() != nullptr) object = FindUnder(Screen()->Owner(), first);
    while (object != nullptr && slash != std::string::npos) {
        std::size_t next = objectPath.find('/', slash + 1);
        // For "a/b/c" the slashes are at 1 and 3, so the middle name has 3 - 1 - 1 = 1 character.
        object = FindUnder(*object, objectPath.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
        slash = next;
    }
    const Engine::Text* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->text : "(no text at " + objectPath + ")";
}

Engine::FocusNavigator& SettingsFixture::Focus() {
    return session.GetRuntime().FindSystem<Engine::UiSystem>()->Focus();
}

void SettingsFixture::Tap(Engine::KeyCode key, int times) {
    for (int i = 0; i < times; ++i) session.Tap(key);
}

}  // namespace SettingsTest
