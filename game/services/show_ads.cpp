/*
 * Passes the ad buttons' requests on to the mediation, naming this component as the one that asks;
 * the rewarded video's answer comes back through CompleteMethod.
 */
#include "game/services/show_ads.h"

#include "engine/core/Log.h"
#include "game/services/AdMediation.h"

void show_ads::showinter() { Ads::Mediation::ShowInterstitial(this); }

void show_ads::showreword() {
    Ads::Mediation::ShowRewardedVideo(
        this, [this](bool completed, const std::string& advertiser) { CompleteMethod(completed, advertiser); });
}

void show_ads::CompleteMethod(bool completed, const std::string& advertiser) {
    Engine::Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}
