/*
 * Simulates an ad network with art from the game's own sheet. Load only starts a timer on a slot,
 * and Step, run once a frame, turns the finished timer into a loaded ad. ShowFullScreen uses up
 * that ad, builds the picture on a shared overlay and keeps the callback until Close runs, either
 * from the close button or from Step when the picture has disappeared. In between, Step drives the
 * delayed close button or the reward countdown from the time the ad was shown. All timing uses
 * real time since startup, so it does not depend on the game's own clock.
 */
#include "game/services/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/UiBuild.h"
#include "game/settings/Strings.h"

namespace Ads {
namespace {

using UiBuild::Place;

// Indexed by AdKind, like the slots, so the order has to stay banner, interstitial, rewarded.
const char* const ART[] = {"Ads#Banner", "Ads#Interstitial", "Ads#Rewarded"};
const Engine::Color BACKDROP = Engine::Color::FromBytes(11, 14, 19, 235);
const Engine::Color LABEL = Engine::Color::FromBytes(255, 209, 102);

float Now() { return Engine::Time::RealtimeSinceStartup(); }

Place BannerPlace(BannerPosition position, BannerType type) {
    const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    Place place{{0.5f, edge}, {0.5f, edge}, {0.5f, edge}, {0.0f, 0.0f}, {960.0f, 120.0f}};
    if (type == BannerType::Smart) {  // the whole width of the screen
        place.anchorMin.x = 0.0f;
        place.anchorMax.x = 1.0f;
        // The size is added to the span between the anchors, so with anchors at both screen edges
        // 0 means exactly the full width.
        place.size.x = 0.0f;
    } else if (type == BannerType::Adaptive) {
        place.size = {1280.0f, 150.0f};
    }
    return place;
}

// "Reward in 3 s" in the player's language: the table's text with "{seconds}" replaced (a text, never
// a format string, since the table is read from outside).
std::string CountdownText(int seconds) {
    std::string text = PlayerSettings::Strings::Get("ads.reward.countdown");
    const std::string field = "{seconds}";
    // Only the first "{seconds}" is replaced; a text without it is returned unchanged.
    if (std::size_t at = text.find(field); at != std::string::npos) text.replace(at, field.size(), std::to_string(seconds));
    return text;
}

}  // namespace

const std::string& HouseAdNetwork::Name() const {
    static const std::string NAME = "House";
    return NAME;
}

void HouseAdNetwork::Load(AdKind kind) {
    Slot& slot = SlotOf(kind);
    // A second request must not push readyAt further back, and a loaded ad stays until it is shown
    // full screen.
    if (slot.loaded || slot.loading) return;
    slot.loading = true;
    slot.readyAt = Now() + LOAD_SECONDS;
}

bool HouseAdNetwork::IsLoaded(AdKind kind) const { return SlotOf(kind).loaded; }

Engine::Transform& HouseAdNetwork::Overlay() {
    // The overlay is made on first use and made again if the earlier one has been destroyed, so
    // callers should ask for it each time rather than keep the reference.
    if (Engine::SceneObject* existing = overlay.Get()) return existing->GetTransform();
    Engine::SceneObject* object = Engine::SceneObject::Create(OVERLAY_NAME);
    object->KeepAcrossLoads();
    object->AddComponent<Engine::RectTransform>();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = OVERLAY_SORTING_ORDER;
    canvas->matchWidthOrHeight = 0.5f;
    overlay = object;
    return object->GetTransform();
}

bool HouseAdNetwork::IsBannerOnScreen() const { return banner.Get() != nullptr; }

void HouseAdNetwork::ShowBanner(BannerPosition position, BannerType type) {
    // The old banner goes first, so there is one at most, and a call with nothing loaded leaves
    // none on screen. Showing a banner does not empty its slot, so it can be shown again without
    // another Load.
    HideBanner();
    if (!IsLoaded(AdKind::Banner)) return;
    Engine::Image* image =
        UiBuild::Picture(Overlay(), "AdBanner", BannerPlace(position, type), Engine::Color::White(), ART[0]);
    banner = &image->Owner();
}

void HouseAdNetwork::HideBanner() {
    if (Engine::SceneObject* shown = banner.Get()) Engine::World::Current()->Destroy(shown);
    banner.Reset();
}

void HouseAdNetwork::ShowFullScreen(AdKind kind, std::function<void(bool completed)> closed) {
    Slot& slot = SlotOf(kind);
    // A refused call answers at once with false and leaves a running ad and its stored callback
    // untouched.
    if (showing || !slot.loaded) {
        if (closed) closed(false);
        return;
    }
    slot.loaded = false;
    showing = true;
    showingKind = kind;
    shownAt = Now();
    onClosed = std::move(closed);

    Engine::Image* backdrop = UiBuild::Picture(Overlay(), "AdFullScreen", UiBuild::Stretch(), BACKDROP);
    Engine::Transform& root = backdrop->Owner().GetTransform();
    fullScreen = &backdrop->Owner();
    const Place art{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f}};
    Engine::Transform& picture =
        UiBuild::Picture(root, "AdArt", art, Engine::Color::White(), ART[static_cast<int>(kind)])
            ->Owner()
            .GetTransform();
    UiBuild::Label(picture, "AdLabel", {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 8.0f}, {600.0f, 44.0f}},
                   "Advertisement", 36.0f, Engine::TextAnchor::LowerLeft)
        ->color = LABEL;
    const Place close{{1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-20.0f, -20.0f}, {96.0f, 96.0f}};
    Engine::SceneObject* button = UiBuild::Button(picture, "AdClose", close, "", [this] { Close(); });
    if (auto* image = button->GetComponent<Engine::Image>()) {
        image->color = Engine::Color::White();
        image->sprite = Engine::SpriteAtlas::FindSprite("Ads#Close");
    }
    closeButton = button;
    if (kind == AdKind::Rewarded) {
        // No real count is -1, so the first Step is sure to write the text.
        countdownShown = -1;
        countdown = UiBuild::Label(picture, "AdCountdown",
                                   {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {1200.0f, 60.0f}}, "",
                                   44.0f, Engine::TextAnchor::UpperCenter);
    } else {
        button->SetActive(false);  // the close button appears after CLOSE_DELAY_SECONDS
    }
    // Fills in the countdown right away instead of leaving it empty until the next frame.
    Step();
}

void HouseAdNetwork::Close() {
    if (!showing) return;
    // An interstitial never counts as completed. A rewarded ad closed after 4.9 s reports false,
    // after 5 s true.
    const bool completed = showingKind == AdKind::Rewarded && Now() - shownAt >= REWARD_SECONDS;
    showing = false;
    if (Engine::SceneObject* shown = fullScreen.Get()) Engine::World::Current()->Destroy(shown);
    fullScreen.Reset();
    closeButton.Reset();
    countdown.Reset();
    // The callback is moved out and the state cleared before it runs, so it may start another
    // full-screen ad without this call wiping the new ad's callback.
    std::function<void(bool)> closed = std::move(onClosed);
    onClosed = nullptr;
    if (closed) closed(completed);
}

void HouseAdNetwork::Step() {
    for (int i = 0; i < 3; ++i) {
        Slot& slot = slots[i];
        if (!slot.loading || Now() < slot.readyAt) continue;
        slot.loading = false;
        // Without its sprite the slot ends up neither loaded nor loading, so a later Load can try
        // again.
        slot.loaded = Engine::SpriteAtlas::FindSprite(ART[i]) != nullptr;
        if (!slot.loaded) Engine::Log::Warning(std::string("[Ads] the house network has no art ") + ART[i]);
    }
    if (!showing) return;
    if (!fullScreen) {  // the overlay went with its world: the ad counts as closed early
        Close();
        return;
    }
    const float elapsed = Now() - shownAt;
    if (showingKind == AdKind::Interstitial) {
        if (Engine::SceneObject* button = closeButton.Get(); button != nullptr && elapsed >= CLOSE_DELAY_SECONDS)
            button->SetActive(true);
    } else if (Engine::Text* text = countdown.Get()) {
        // Rounding up keeps a started second on display: at 2.3 s elapsed, 2.7 s remain and the
        // text says 3. It reaches 0 at 5 s, the same limit Close uses for the reward.
        const int left = std::max(static_cast<int>(std::ceil(REWARD_SECONDS - elapsed)), 0);
        // The text is looked up and set only when the whole second changes, not every frame.
        if (left != countdownShown) {
            countdownShown = left;
            text->text = left > 0 ? CountdownText(left) : PlayerSettings::Strings::Get("ads.reward.earned");
        }
    }
}

}  // namespace Ads
