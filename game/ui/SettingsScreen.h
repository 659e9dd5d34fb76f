#pragma once
// The settings screen: a panel with one page per tab (Audio, Display/HUD, Controls, Accessibility) of
// rows (SettingsRows.h), built on the template "SettingsScreen" (a full-screen shade with a focus
// scope and this component) over the root canvas it is opened from. Every change is written with
// Engine::Settings at once (and so applied live by whatever follows Settings::Changed); closing it
// (its "closeBtn", Escape or the east button) stores the settings and removes the screen, and the
// focus goes back to where it was. The Controls page's rebinding button shows only when the template
// "RebindingPanel" exists, and opens it on top.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/SettingsRows.h"

namespace Engine {
class Choice;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

class SettingsScreen : public Engine::Component {
    ROLLFIRE_COMPONENT(SettingsScreen)
public:
    static constexpr const char* TEMPLATE = "SettingsScreen";
    static constexpr const char* REBINDING_TEMPLATE = "RebindingPanel";

    // Opens the screen over the root canvas that `from` is on; null (logged) when there is no canvas
    // or the template is missing or bad.
    static SettingsScreen* Open(Engine::Transform& from);

    void OnCreate() override;
    void OnUpdate() override;
    // Unsubscribes here rather than in OnDestroy: a world torn down deletes components without it.
    ~SettingsScreen() override;

    void ShowPage(SettingsRows::Page page);
    SettingsRows::Page CurrentPage() const { return page; }
    // Stores the settings and removes the screen (at the end of the frame).
    void Close();

private:
    struct RowView {
        const SettingsRows::Row* row;
        Engine::Ref<Engine::Slider> slider;
        Engine::Ref<Engine::Toggle> toggle;
        Engine::Ref<Engine::Choice> choice;
        Engine::Ref<Engine::Text> value;  // the slider's number or the switch's state
    };

    void Build();
    void BuildRow(Engine::Transform& pageObject, const SettingsRows::Row& row, int index);
    void BuildSlider(Engine::Transform& control, RowView& view);
    void BuildSwitch(Engine::Transform& control, RowView& view);
    void BuildChoice(Engine::Transform& control, RowView& view);
    void OpenRebinding();
    void ShowValue(const RowView& view);
    void ShowOptions(RowView& view);
    void OnLanguageChanged();
    void Layout(bool force);

    std::vector<RowView> views;
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::SceneObject> pages[SettingsRows::PAGE_COUNT];
    Engine::Ref<Engine::SceneObject> tabs[SettingsRows::PAGE_COUNT];
    SettingsRows::Page page = SettingsRows::Page::Audio;
    float laidOutWidth = -1.0f;
    float laidOutHeight = -1.0f;
    bool closing = false;
    Engine::SubscriptionId languageSubscription = 0;
};
