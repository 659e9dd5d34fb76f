#pragma once
// One ad network behind the mediation layer: it loads ads of each kind and shows what it has loaded.
// The mediation layer decides whether an ad may be shown (consent, pacing, cap, removed ads).

#include <functional>
#include <string>

#include "game/services/AdTypes.h"

namespace Ads {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual const std::string& Name() const = 0;
    // Starts loading one ad of that kind (nothing when one is loaded or loading).
    virtual void Load(AdKind kind) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;

    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerOnScreen() const = 0;

    // Shows the loaded interstitial or rewarded ad full screen; `closed(completed)` runs once, when
    // the player closes it (completed: a rewarded ad ran to its end). The loaded ad is used up.
    virtual void ShowFullScreen(AdKind kind, std::function<void(bool completed)> closed) = 0;
    virtual bool IsShowingFullScreen() const = 0;

    // Once a frame, on the main thread.
    virtual void Step() = 0;
};

}  // namespace Ads
