#pragma once
// Show-interstitial and show-rewarded-video operations for on-screen buttons; the rewarded answer is
// logged: "Closed rewarded from: <advertiser> -> Completed True|False".

#include <string>

#include "engine/scene/Component.h"

class show_ads : public Engine::Component {
    ROLLFIRE_COMPONENT(show_ads)
public:
    void showinter();
    void showreword();
    void CompleteMethod(bool completed, const std::string& advertiser);
};
