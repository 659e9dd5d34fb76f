#pragma once
// Our house-ad network: ads for the game itself, drawn from the "Ads" sheet on an overlay canvas kept
// across scene loads: a banner strip at the top or bottom edge, a full-screen interstitial whose close
// button appears after a short delay, and a rewarded "video" that counts down before it pays. Every ad
// is labelled "Advertisement". Loading takes a moment of real time, like a real network.

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/services/AdNetwork.h"

namespace Ads {

class HouseAdNetwork : public AdNetwork {
public:
    static constexpr float LOAD_SECONDS = 1.0f;
    static constexpr float CLOSE_DELAY_SECONDS = 3.0f;  // interstitial close button
    static constexpr float REWARD_SECONDS = 5.0f;       // rewarded countdown
    static constexpr const char* OVERLAY_NAME = "HouseAds";
    static constexpr int OVERLAY_SORTING_ORDER = 1000;

    const std::string& Name() const override;
    void Load(AdKind kind) override;
    bool IsLoaded(AdKind kind) const override;
    void ShowBanner(BannerPosition position, BannerType type) override;
    void HideBanner() override;
    bool IsBannerOnScreen() const override;
    void ShowFullScreen(AdKind kind, std::function<void(bool completed)> closed) override;
    bool IsShowingFullScreen() const override { return showing; }
    void Step() override;

private:
    struct Slot {
        bool loaded = false;
        bool loading = false;
        float readyAt = 0.0f;
    };
    Slot& SlotOf(AdKind kind) { return slots[static_cast<int>(kind)]; }
    const Slot& SlotOf(AdKind kind) const { return slots[static_cast<int>(kind)]; }
    Engine::Transform& Overlay();
    void Close();

    Slot slots[3];
    Engine::Ref<Engine::SceneObject> overlay;
    Engine::Ref<Engine::SceneObject> banner;
    Engine::Ref<Engine::SceneObject> fullScreen;
    Engine::Ref<Engine::SceneObject> closeButton;
    Engine::Ref<Engine::Text> countdown;
    int countdownShown = -1;  // the seconds the countdown text shows (−1: none yet)
    bool showing = false;
    AdKind showingKind = AdKind::Interstitial;
    float shownAt = 0.0f;
    std::function<void(bool)> onClosed;
};

}  // namespace Ads
