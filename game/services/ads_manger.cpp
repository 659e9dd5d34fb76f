/*
 * Starts the ads with the menu and adds a consent strip if one is still needed.
 */
#include "game/services/ads_manger.h"

#include "engine/scene/World.h"
#include "game/services/AdMediation.h"
#include "game/services/ConsentPrompt.h"

void ads_manger::OnStart() {
    Ads::Mediation::Initialize();
    Ads::Mediation::ShowBanner(Ads::BannerPosition::Bottom, Ads::BannerType::Standard);
    if (Ads::Mediation::UserConsentWasSet()) return;
    // In the banner's place at the bottom, clear of the menu's buttons.
    const Ads::UiBuild::Place strip{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 130.0f}};
    // The callback looks `prompt` up when it runs; the Ref is empty if the strip has already gone,
    // and then nothing is destroyed.
    prompt = Ads::ConsentPrompt::Build(GetTransform(), strip, 22.0f, [this] {
        if (Engine::SceneObject* shown = prompt.Get()) Engine::World::Current()->Destroy(shown);
    });
}
