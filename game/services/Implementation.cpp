/*
 * Connects the sample's buttons to the mediation layer and keeps its coin count. OnCreate starts
 * the ads and subscribes the clicks, while OnUpdate asks each frame whether the two full-screen
 * kinds are available. The answer to a rewarded video comes back through CompleteMethod, the one
 * place here where coins are added.
 */
#include "game/services/Implementation.h"

#include "game/services/AdMediation.h"

void Implementation::OnCreate() {
    Ads::Mediation::Initialize();
    // Button references that are not set are skipped, so a scene may leave out any of them.
    auto bind = [this](const Engine::Ref<Engine::Button>& button, void (Implementation::*operation)()) {
        if (Engine::Button* b = button.Get())
            b->onClick.Subscribe([this, operation](const void*, const auto&) { (this->*operation)(); });
    };
    bind(intersttialButton, &Implementation::ShowInterstitial);
    bind(rewardedButton, &Implementation::ShowRewardedVideo);
    bind(bannerButton, &Implementation::ShawBanner);
    bind(hideBannerButton, &Implementation::HideBanner);
}

void Implementation::OnStart() { ShowCoins(); }

void Implementation::OnUpdate() {
    if (Engine::Button* b = intersttialButton.Get()) b->interactable = Ads::Mediation::IsInterstitialAvailable();
    if (Engine::Button* b = rewardedButton.Get()) b->interactable = Ads::Mediation::IsRewardedVideoAvailable();
}

void Implementation::ShawBanner() { Ads::Mediation::ShowBanner(Ads::BannerPosition::Bottom, Ads::BannerType::Smart); }
void Implementation::HideBanner() { Ads::Mediation::HideBanner(); }
void Implementation::ShowInterstitial() { Ads::Mediation::ShowInterstitial(this); }

void Implementation::ShowRewardedVideo() {
    Ads::Mediation::ShowRewardedVideo(this, [this](bool completed, const std::string&) { CompleteMethod(completed); });
}

void Implementation::CompleteMethod(bool completed) {
    // A video closed early adds nothing: 200 coins stay 200, while a completed one makes them 300.
    if (completed) coins += REWARD_COINS;
    ShowCoins();
}

void Implementation::ShowCoins() {
    if (Engine::Text* text = coinsText.Get()) text->text = std::to_string(coins);
}
