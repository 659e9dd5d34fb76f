#pragma once
// The ads test overlay, for trying every call of the ads by hand: the consent question until it is
// answered, then a grid of `nrOfButtons` buttons a row (consent, show or remove ads, rewarded and
// interstitial while available, banner show/hide/switch/on-screen), a line of what happened and, with
// "Show Details", what each network has loaded. Sizes are screen pixels (its canvas has a constant
// pixel size).

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

class TestAds : public Engine::Component {
    ROLLFIRE_COMPONENT(TestAds)
public:
    float buttonWidth = 0.0f;
    float buttonHeight = 0.0f;
    int nrOfButtons = 4;
    bool showDetails = false;
    bool bottom = true;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void InterstitialClosed(const std::string& advertiser);
    void CompleteMethod(bool completed, const std::string& advertiser);
    const std::string& Message() const { return message; }

private:
    void AddButton(const std::string& label, std::function<void()> onClick,
                   Engine::Ref<Engine::SceneObject>* keep = nullptr);
    void Write(const std::string& text);

    Engine::Ref<Engine::SceneObject> prompt;
    Engine::Ref<Engine::SceneObject> buttons;
    Engine::Ref<Engine::SceneObject> rewardedButton;
    Engine::Ref<Engine::SceneObject> interstitialButton;
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::Text> detailsText;
    int buttonCount = 0;
    std::string message;
};
