#include "game/services/ads_manger.h"

#include "engine/scene/World.h"
#include "game/services/AdMediation.h"
#include "game/services/ConsentPrompt.h"

void ads_manger::OnStart() {
    Ads::Mediation::Initialize();
    Ads::Mediation::ShowBanner(Ads::BannerPosition::Bottom, Ads::BannerType::Standard);
    if (Ads::Mediation::UserConsentWasSet()) return;
    prompt = Ads::ConsentPrompt::Build(GetTransform(), 36.0f, [this] {
        if (Engine::SceneObject* shown = prompt.Get()) Engine::World::Current()->Destroy(shown);
    });
}
