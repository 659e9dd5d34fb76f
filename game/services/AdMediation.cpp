/*
 * Decides when ads may show and holds the game while a full-screen one does. Callers ask through
 * Mediation; FullScreenAllowed checks consent, caps and timing, and the network does the showing.
 * A host object that outlives scene loads calls Step each frame, which steps the network, matches
 * the banner to what is wanted and allowed, keeps time and sound held, checks the watches for
 * breaks and last runs the queued answers. Answers to ShowInterstitial and ShowRewardedVideo go
 * through that queue, so they arrive from Step and not inside the caller's own call.
 */
#include "game/services/AdMediation.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneState.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "game/services/HouseAdNetwork.h"

namespace Ads {
namespace {

// Steps the layer once a frame; kept across scene loads like the ads it shows. Late, so that it sees
// the time scale the frame's game code left.
class AdHost : public Engine::Component {
    ROLLFIRE_COMPONENT(AdHost)
public:
    int ExecutionOrder() const override { return 10000; }
    void OnLateUpdate() override { Mediation::Step(); }
};

// A reply waiting for the next Step. The owned flag tells a request made without an asker, whose
// reply runs regardless, from one whose asker has gone since, whose reply is dropped; the
// reference is empty in both cases.
struct Answer {
    Engine::Ref<Engine::Component> asker;
    bool owned = false;
    std::function<void()> run;
};

// Time and sound held while a full-screen ad shows.
struct Hold {
    bool active = false;
    float timeScale = 1.0f;
    std::vector<std::pair<Engine::Ref<Engine::AudioSource>, float>> muted;
};

struct State {
    bool initialized = false;
    std::unique_ptr<AdNetwork> network;
    Engine::Ref<AdHost> host;
    int shown = 0;
    bool closedOnce = false;
    float lastClosedAt = 0.0f;
    bool bannerWanted = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerType bannerType = BannerType::Standard;
    std::vector<Answer> answers;
    Hold hold;
};

// Goes from waiting for its condition, to fired with the delay running, to done. Done entries stay
// in the list.
struct Watch {
    std::function<bool()> condition;
    float delay = 0.0f;
    bool fired = false;
    float firedAt = 0.0f;
    bool done = false;
};

Engine::SessionLocal<State> state;
Engine::SceneLocal<std::vector<Watch>> watches;

// Whether the loaded scene has a joystick, looked up once per scene.
struct SceneKind {
    bool checked = false;
    bool joystick = false;
};
Engine::SceneLocal<SceneKind> sceneKind;

float Now() { return Engine::Time::RealtimeSinceStartup(); }

void EnsureHost() {
    if (state->host) return;
    Engine::SceneObject* object = Engine::SceneObject::Create(Mediation::HOST_NAME);
    object->KeepAcrossLoads();
    state->host = object->AddComponent<AdHost>();
}

// Replies later even when the result is known now, so a caller sees the same order of events for a
// refused ad as for a shown one. The host is needed because its update runs the queue.
void Defer(Engine::Component* asker, std::function<void()> run) {
    EnsureHost();
    state->answers.push_back({Engine::Ref<Engine::Component>(asker), asker != nullptr, std::move(run)});
}

void MuteNewSources() {
    for (Engine::AudioSource* source : Engine::AudioSource::Live()) {
        bool known = false;
        // A source must be recorded once only: a second entry would store the muted volume 0, and
        // ReleaseGame, going through the list in order, would leave the source silent.
        for (const auto& [ref, volume] : state->hold.muted) known = known || ref.Get() == source;
        if (known) continue;
        state->hold.muted.push_back({Engine::Ref<Engine::AudioSource>(source), source->volume});
        source->volume = 0.0f;
    }
}

void HoldGame() {
    state->hold.active = true;
    // Read before it is set to zero, as this is the scale ReleaseGame returns to.
    state->hold.timeScale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.0f);
    MuteNewSources();
}

void ReleaseGame() {
    // Without a hold the saved scale is stale or just the default, so it must not be applied.
    if (!state->hold.active) return;
    state->hold.active = false;
    Engine::Time::SetTimeScale(state->hold.timeScale);
    for (const auto& [ref, volume] : state->hold.muted)
        if (Engine::AudioSource* source = ref.Get()) source->volume = volume;
    state->hold.muted.clear();
}

// Keeps the game held while the ad shows: whatever game code set this frame becomes the scale to
// return to, and sources that started meanwhile are silenced too.
void KeepHolding() {
    if (Engine::Time::TimeScale() != 0.0f) {
        state->hold.timeScale = Engine::Time::TimeScale();
        Engine::Time::SetTimeScale(0.0f);
    }
    MuteNewSources();
}

// A play scene has a joystick or watches for a break (the level's end): no banners there, and
// interstitials only at its breaks.
bool InPlayScene() {
    if (!sceneKind->checked) {
        // Set before the search, so the objects are gone through once per scene; a joystick added
        // afterwards is not noticed.
        sceneKind->checked = true;
        if (Engine::World* world = Engine::World::Current())
            for (const auto& object : world->Objects())
                sceneKind->joystick = sceneKind->joystick || object->GetComponent<Engine::Joystick>() != nullptr;
    }
    // The watches are checked anew each time, and finished ones still count, so a scene that has
    // had its break remains a play scene.
    return sceneKind->joystick || !watches->empty();
}

// Interstitials interrupt nobody's play: in a play scene only at a break.
bool FullScreenAllowed(AdKind kind, bool atBreak = false) {
    if (kind == AdKind::Interstitial && !atBreak && InPlayScene()) return false;
    if (!state->initialized || !state->network || Mediation::GetConsent() == Consent::Unknown) return false;
    // Removing ads stops interstitials but not rewarded videos.
    if (kind == AdKind::Interstitial && Mediation::AdsRemoved()) return false;
    if (state->network->IsShowingFullScreen() || !state->network->IsLoaded(kind)) return false;
    // The cap and the grace time after launch apply to both kinds, and both add to the same count.
    if (state->shown >= Mediation::CAP_PER_LAUNCH || Now() < Mediation::LAUNCH_GRACE_SECONDS) return false;
    // The gap runs from the last closing, not from the showing, and before the first closing it
    // does not apply.
    return !state->closedOnce || Now() - state->lastClosedAt >= Mediation::MIN_GAP_SECONDS;
}

void ShowFullScreen(AdKind kind, Engine::Component* asker, std::function<void(bool, const std::string&)> answer,
                    bool atBreak = false) {
    if (!FullScreenAllowed(kind, atBreak)) {
        Defer(asker, [answer] { answer(false, ""); });
        return;
    }
    EnsureHost();
    // The count and the hold come before the network call, so a callback that came straight away
    // would find a hold to release.
    ++state->shown;
    HoldGame();
    Engine::Ref<Engine::Component> owner(asker);
    const bool owned = asker != nullptr;
    // The callback carries a reference and the owned flag in place of the raw pointer, since the
    // asker may be destroyed while the ad shows.
    state->network->ShowFullScreen(kind, [kind, owner, owned, answer](bool completed) {
        ReleaseGame();
        state->closedOnce = true;
        state->lastClosedAt = Now();
        state->network->Load(kind);
        const std::string advertiser = state->network->Name();
        // Queued after the game is released and the next ad requested, so the answer meets normal
        // time and sound when Step runs it.
        state->answers.push_back({owner, owned, [answer, completed, advertiser] { answer(completed, advertiser); }});
    });
}

}  // namespace

void Mediation::Initialize() {
    EnsureHost();
    // A repeated call keeps the existing network, but has still made sure of the host above.
    if (state->initialized) return;
    state->initialized = true;
    state->network = std::make_unique<HouseAdNetwork>();
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) state->network->Load(kind);
    Engine::Log::Info("[Ads] initialised the " + state->network->Name() + " network");
}

bool Mediation::IsInitialized() { return state->initialized; }

// Records the wish; Step brings the banner up once consent, loading and the scene allow it. Only a
// banner already on screen is changed at once.
void Mediation::ShowBanner(BannerPosition position, BannerType type) {
    state->bannerWanted = true;
    state->bannerPosition = position;
    state->bannerType = type;
    if (state->network && state->network->IsBannerOnScreen()) state->network->ShowBanner(position, type);
}

void Mediation::HideBanner() {
    // The wish must be cleared too, or Step would show the banner again on the next frame.
    state->bannerWanted = false;
    if (state->network) state->network->HideBanner();
}

bool Mediation::IsBannerOnScreen() { return state->network && state->network->IsBannerOnScreen(); }

bool Mediation::IsBannerAvailable() {
    return state->initialized && state->network && GetConsent() != Consent::Unknown && !AdsRemoved() &&
           state->network->IsLoaded(AdKind::Banner);
}

// Asked without a break, so this is false throughout a play scene even where AtBreak could show an
// ad.
bool Mediation::IsInterstitialAvailable() { return FullScreenAllowed(AdKind::Interstitial); }
bool Mediation::IsRewardedVideoAvailable() { return FullScreenAllowed(AdKind::Rewarded); }
bool Mediation::IsShowingFullScreen() { return state->network && state->network->IsShowingFullScreen(); }

void Mediation::ShowInterstitial(Engine::Component* asker, ClosedFn closed) {
    ShowFullScreen(AdKind::Interstitial, asker, [closed](bool, const std::string& advertiser) {
        if (closed) closed(advertiser);
    });
}

void Mediation::ShowRewardedVideo(Engine::Component* asker, RewardFn done) {
    ShowFullScreen(AdKind::Rewarded, asker, [done](bool completed, const std::string& advertiser) {
        if (done) done(completed, advertiser);
    });
}

void Mediation::AtBreak(std::function<void()> then) {
    // With no ad to show, the continuation runs inside this call. Otherwise it runs from Step
    // after the ad has closed, so callers must cope with both.
    if (!FullScreenAllowed(AdKind::Interstitial, true)) {
        if (then) then();
        return;
    }
    ShowFullScreen(
        AdKind::Interstitial, nullptr,
        [then](bool, const std::string&) {
            if (then) then();
        },
        true);
}

void Mediation::BreakWhen(std::function<bool()> condition, float delaySeconds) {
    EnsureHost();
    watches->push_back({std::move(condition), delaySeconds});
}

bool Mediation::UserConsentWasSet() { return GetConsent() != Consent::Unknown; }

Consent Mediation::GetConsent() {
    const std::string value = Engine::Settings::GetString(CONSENT_KEY);
    if (value == "granted") return Consent::Granted;
    if (value == "denied") return Consent::Denied;
    // Any other stored value counts as not asked yet, which blocks all ads. A denied consent does
    // not block them.
    return Consent::Unknown;
}

void Mediation::SetUserConsent(bool personalised) {
    Engine::Settings::SetString(CONSENT_KEY, personalised ? "granted" : "denied");
    if (!Engine::Settings::Save()) Engine::Log::Warning("[Ads] could not store the consent in the settings");
}

void Mediation::RemoveAds(bool remove) {
    Engine::Settings::SetInt(REMOVED_KEY, remove ? 1 : 0);
    if (!Engine::Settings::Save()) Engine::Log::Warning("[Ads] could not store \"remove ads\" in the settings");
    // The wish for a banner is kept, so it can return if ads are switched on again.
    if (remove && state->network) state->network->HideBanner();
}

bool Mediation::AdsRemoved() { return Engine::Settings::GetInt(REMOVED_KEY, 0) != 0; }

int Mediation::FullScreenShown() { return state->shown; }

std::string Mediation::Details() {
    if (!state->network) return "no network initialised";
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    return state->network->Name() + ": banner " + yes(state->network->IsLoaded(AdKind::Banner)) + ", interstitial " +
           yes(state->network->IsLoaded(AdKind::Interstitial)) + ", rewarded " +
           yes(state->network->IsLoaded(AdKind::Rewarded));
}

AdNetwork& Mediation::Network() {
    Initialize();
    return *state->network;
}

void Mediation::Step() {
    if (state->network) {
        // The network steps first, so an ad that closes in this call has released the hold before
        // KeepHolding is considered, and its answer runs at the end of this same Step.
        state->network->Step();
        const bool bannerAllowed = state->bannerWanted && IsBannerAvailable() && !InPlayScene();
        if (bannerAllowed && !state->network->IsBannerOnScreen())
            state->network->ShowBanner(state->bannerPosition, state->bannerType);
        else if (!bannerAllowed && state->network->IsBannerOnScreen()) state->network->HideBanner();
    }
    if (state->hold.active) KeepHolding();
    for (Watch& watch : *watches) {
        if (watch.done) continue;
        // The condition is not asked again once it has held, so it need only be true for one Step.
        // With a delay of 2 and firing at 10 s, the break comes at the first Step from 12 s on, in
        // real time.
        if (!watch.fired && watch.condition()) {
            watch.fired = true;
            watch.firedAt = Now();
        }
        if (watch.fired && Now() - watch.firedAt >= watch.delay) {
            // Done whether or not an ad could show; a refused break is not tried again.
            watch.done = true;
            AtBreak({});
        }
    }
    std::vector<Answer> due;
    // Taken out before running: an answer may ask for another ad and so add to the list, and that
    // reply then waits for the next Step.
    due.swap(state->answers);
    for (Answer& answer : due)
        if (!answer.owned || answer.asker) answer.run();
}

}  // namespace Ads
