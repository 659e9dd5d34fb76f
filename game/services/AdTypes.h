#pragma once
// The words shared by the mediation layer, its networks and the components that show ads.

namespace Ads {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart, Adaptive };
enum class Consent { Unknown, Granted, Denied };
enum class AdKind { Banner, Interstitial, Rewarded };

}  // namespace Ads
