#pragma once
// The ads sample: a coin count that a rewarded video watched to the end raises by 100, and buttons for
// the banner, the interstitial and the rewarded video. The interstitial and rewarded buttons are
// interactable exactly while such an ad is available.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Implementation : public Engine::Component {
    ROLLFIRE_COMPONENT(Implementation)
public:
    static constexpr int REWARD_COINS = 100;

    int coins = 0;
    Engine::Ref<Engine::Text> coinsText;
    Engine::Ref<Engine::Button> intersttialButton;
    Engine::Ref<Engine::Button> rewardedButton;
    Engine::Ref<Engine::Button> bannerButton;
    Engine::Ref<Engine::Button> hideBannerButton;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void ShawBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void CompleteMethod(bool completed);

private:
    void ShowCoins();
};
