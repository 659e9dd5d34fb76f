#pragma once
// Our mediation layer: the one interface the game shows ads through (initialise, banners, interstitials,
// rewarded videos, availability, consent, removing ads), in front of the house-ad network. It keeps the
// promises a player and the game rely on:
//   - an ad is available when it is loaded, consent is known, the pacing and the per-launch cap allow
//     it and ads are not removed (rewarded videos stay, they are opt-in);
//   - every show answers its callback exactly once, on the main thread, after the ad closed (at once
//     on the next frame when nothing could be shown), and never once the asking component is gone;
//   - a full-screen ad pauses the game's time and silences its sound until it closes;
//   - interstitials come at breaks only (AtBreak: restart, level end); banners never show in a scene
//     with a joystick (play), so they cannot cover the joystick, the fire half or the play buttons.
// Consent and "remove ads" are stored in the settings.

#include <functional>
#include <memory>
#include <string>

#include "game/services/AdNetwork.h"
#include "game/services/AdTypes.h"

namespace Engine {
class Component;
}

namespace Ads {

class Mediation {
public:
    static constexpr float LAUNCH_GRACE_SECONDS = 10.0f;  // no full-screen ad this soon after launch
    static constexpr float MIN_GAP_SECONDS = 45.0f;       // between the end of one and the next
    static constexpr int CAP_PER_LAUNCH = 5;              // full-screen ads per launch of the game
    static constexpr const char* CONSENT_KEY = "ads.consent";
    static constexpr const char* REMOVED_KEY = "ads.removed";
    static constexpr const char* HOST_NAME = "Ads";

    using ClosedFn = std::function<void(const std::string& advertiser)>;
    using RewardFn = std::function<void(bool completed, const std::string& advertiser)>;

    // Starts the network and its loads; repeated calls change nothing.
    static void Initialize();
    static bool IsInitialized();

    static void ShowBanner(BannerPosition position, BannerType type);
    static void HideBanner();
    static bool IsBannerOnScreen();

    static bool IsInterstitialAvailable();
    static bool IsRewardedVideoAvailable();
    static bool IsBannerAvailable();
    // Full-screen ads: `asker` (may be null) must still exist when the answer comes.
    static void ShowInterstitial(Engine::Component* asker, ClosedFn closed = {});
    static void ShowRewardedVideo(Engine::Component* asker, RewardFn done);
    static bool IsShowingFullScreen();

    // A natural break of play: shows an interstitial when one is available, then runs `then` (after
    // the ad closed, or at once).
    static void AtBreak(std::function<void()> then);
    // Watches `condition` every frame of the current scene; once true, a break `delaySeconds` later.
    static void BreakWhen(std::function<bool()> condition, float delaySeconds);

    static bool UserConsentWasSet();
    static Consent GetConsent();
    static void SetUserConsent(bool personalised);
    static void RemoveAds(bool remove);
    static bool AdsRemoved();

    // Full-screen ads shown since launch.
    static int FullScreenShown();
    // Per network: which kinds are loaded ("House: banner yes, interstitial no, rewarded yes").
    static std::string Details();
    // The network behind the layer (its name is the advertiser in callbacks).
    static AdNetwork& Network();

    // Run once a frame by the layer's hidden host object.
    static void Step();
};

}  // namespace Ads
