/*
 * Tells the component registry which service components scene data may name and which of their
 * members it may fill. Each Field call ties a text name to a member, and types registered without
 * one take no values from here.
 */
#include "game/services/ServicesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/Implementation.h"
#include "game/services/InitializePlaymakerAds.h"
#include "game/services/TestAds.h"
#include "game/services/WebRequests.h"
#include "game/services/ads_manger.h"
#include "game/services/load_ids.h"
#include "game/services/show_ads.h"

void RegisterServicesComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<load_ids>().Field("url", &load_ids::url).Field("errorPanel", &load_ids::errorPanel);
    ComponentRegistry::Register<ads_manger>();
    ComponentRegistry::Register<show_ads>();
    ComponentRegistry::Register<InitializePlaymakerAds>();
    // The field names are plain strings, spelled as in the members, "intersttialButton" included.
    // Renaming a member does not change its string, and scene data written with the old name
    // relies on that string.
    ComponentRegistry::Register<Implementation>()
        .Field("coins", &Implementation::coins)
        .Field("coinsText", &Implementation::coinsText)
        .Field("intersttialButton", &Implementation::intersttialButton)
        .Field("rewardedButton", &Implementation::rewardedButton)
        .Field("bannerButton", &Implementation::bannerButton)
        .Field("hideBannerButton", &Implementation::hideBannerButton);
    ComponentRegistry::Register<TestAds>()
        .Field("nrOfButtons", &TestAds::nrOfButtons)
        .Field("showDetails", &TestAds::showDetails)
        .Field("bottom", &TestAds::bottom);
    ComponentRegistry::Register<Quillfen::Utils::WebRequests::WebRequestsHost>();
}
