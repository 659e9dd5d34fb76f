#pragma once
// The rebinding panel (template "RebindingPanel"): a row per action with its key and gamepad
// binding. Selecting a row (click, or the menu's focus and confirm) waits for the next key or
// gamepad control: a key binds the row's key, a gamepad button or trigger its pad binding; Escape
// or the pad's "back" cancels. A binding another action held is swapped (PlayerSettings::Bindings).
// "resetBtn" puts every action back to its defaults, "closeBtn" closes the panel. Every change is
// stored at once. It works on its own or under another screen's canvas.

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/settings/Bindings.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

class RebindingPanel : public Engine::Component {
    ROLLFIRE_COMPONENT(RebindingPanel)
public:
    static constexpr const char* TEMPLATE = "RebindingPanel";
    // The rows' area is at most this wide (canvas units), centred on wide screens.
    static constexpr float MAX_WIDTH = 1400.0f;

    // A new panel from the template, under `parent` when given; null (logged) when it cannot be made.
    static RebindingPanel* Open(Engine::Transform* parent = nullptr);

    // Starts waiting for the action's new key or control (from the next frame).
    void Select(PlayerSettings::Action action);
    void Cancel();
    void ResetToDefaults();
    // Raises OnClosed and destroys the panel.
    void Close();
    std::optional<PlayerSettings::Action> Waiting() const { return waiting; }

    Engine::Event<> OnClosed;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Row {
        Engine::Image* background = nullptr;
        Engine::Text* label = nullptr;
        Engine::Text* key = nullptr;
        Engine::Text* pad = nullptr;
    };

    void BuildRows();
    void Refresh();
    // While a row waits for its binding, the panel's focus scope (if any) takes no navigation keys,
    // so that Escape cancels the wait instead of also closing the panel.
    void CaptureKeys(bool on);
    void Layout();
    bool TakeKey();
    bool TakePad();
    void Finish();

    std::vector<Row> rows;
    Engine::RectTransform* rowsArea = nullptr;
    Engine::Text* hint = nullptr;
    std::optional<PlayerSettings::Action> waiting;
    long selectedFrame = -1;
    Engine::SubscriptionId settingsSubscription = 0;
};
