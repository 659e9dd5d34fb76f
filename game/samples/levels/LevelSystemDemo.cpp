/*
 * Shows a level system on screen: an experience bar, texts, three grant buttons with matching
 * keys, and a banner for level-ups. Buttons and keys only call AddExperience; the display follows
 * from its two events, the first refreshing the bar and texts, the second counting the level and
 * showing the banner. The widgets are built before the events are subscribed, because the handlers
 * use them unchecked.
 */
#include "game/samples/levels/LevelSystemDemo.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/FunctionTimer.h"
#include "game/kit/Sound_Manager.h"
#include "game/services/UiBuild.h"

namespace Samples {

namespace UiBuild = Ads::UiBuild;
using Engine::Vector2;

namespace {
const Engine::Color TEXT_COLOR = Engine::Color::FromBytes(203, 243, 240);
const Engine::Color GOLD = Engine::Color::FromBytes(255, 209, 102);
constexpr int GRANTS[] = {10, 50, 250};
// Paired with GRANTS by index; the loops over both count to 3, so a new amount needs a key and a
// new loop bound too.
constexpr Engine::KeyCode GRANT_KEYS[] = {Engine::KeyCode::X, Engine::KeyCode::C, Engine::KeyCode::V};
}  // namespace

void LevelSystemDemo::Register() { Engine::ComponentRegistry::Register<LevelSystemDemo>(); }

void LevelSystemDemo::OnCreate() {
    Engine::Transform& root = GetTransform();
    UiBuild::Label(root, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1400, 70}}, "Level system", 54)->color = TEXT_COLOR;
    UiBuild::Label(root, "Help", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {1400, 50}},
                   "Gain experience with the buttons or X, C, V; every level needs 50 more than the last.", 30)
        ->color = TEXT_COLOR;
    UiBuild::Picture(root, "Star", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-520, 60}, {170, 170}}, Engine::Color::White(),
                     "Demos2#LevelStar");
    levelText = UiBuild::Label(root, "LevelText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-520, 60}, {170, 80}}, "", 48);
    levelText->color = Engine::Color::FromBytes(20, 24, 31);
    levelText->bold = true;
    UiBuild::Picture(root, "BarFrame", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 60}, {960, 80}}, Engine::Color::White(),
                     "Demos2#BarFrame");
    barFill = UiBuild::Picture(root, "BarFill", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 60}, {960, 80}}, Engine::Color::White(),
                               "Demos2#BarFill");
    barFill->imageType = Engine::ImageType::Filled;
    barFill->fillMethod = Engine::FillMethod::Horizontal;
    experienceText = UiBuild::Label(root, "ExperienceText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, -20}, {960, 50}}, "", 34);
    experienceText->color = TEXT_COLOR;
    for (int k = 0; k < 3; ++k) {
        // Copied so that the click handler holds the amount itself. The buttons stand at x = -300,
        // 0 and 300.
        int amount = GRANTS[k];
        UiBuild::Button(root, "Grant" + std::to_string(amount), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f + 300.0f * k, -200}, {240, 90}},
                        "+" + std::to_string(amount) + " XP", [this, amount] { levelSystem.AddExperience(amount); }, 36);
    }
    Engine::Text* bannerText = UiBuild::Label(root, "Banner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 220}, {900, 110}}, "LEVEL UP!", 88);
    bannerText->color = GOLD;
    bannerText->bold = true;
    banner = &bannerText->Owner();
    banner->SetActive(false);

    // Raised once per accepted grant, after level and experience are final. At the last level
    // AddExperience raises nothing, so there is no sound either.
    levelSystem.OnExperienceChanged.Subscribe([this](const void*, const Engine::EventArgs&) {
        Sound_Manager::PlaySound(Sound_Manager::Sound::ExperienceTick);
        Refresh();
    });
    // Raised once per level gained. From level 1 with 0 experience, +250 uses 100 and then 150, so
    // this runs twice and the texts already show level 3 with "0 / 200 XP".
    levelSystem.OnLevelChanged.Subscribe([this](const void*, const Engine::EventArgs&) {
        ++levelUps;
        Sound_Manager::PlaySound(Sound_Manager::Sound::Ding);
        ShowBanner();
    });
    // No event has been raised yet, so the first values are drawn by hand.
    Refresh();
}

void LevelSystemDemo::OnStart() { Sound_Manager::Init(); }

void LevelSystemDemo::OnUpdate() {
    for (int k = 0; k < 3; ++k)
        if (Engine::Input::GetKeyDown(GRANT_KEYS[k])) levelSystem.AddExperience(GRANTS[k]);
}

// The bar shows the share of the current level's need, so 75 of 150 at level 2 fills half; at the
// last level it is full and the numbers give way to a fixed text.
void LevelSystemDemo::Refresh() {
    barFill->fillAmount = levelSystem.GetExperienceNormalized();
    levelText->text = std::to_string(levelSystem.GetLevel());
    experienceText->text = levelSystem.IsMaxLevel()
                               ? "MAX LEVEL"
                               : std::to_string(levelSystem.GetExperience()) + " / " +
                                     std::to_string(LevelSystem::ExperienceToNextLevel(levelSystem.GetLevel())) + " XP";
}

// Each call starts a timer of its own, and only the latest may hide the banner. After two
// level-ups in one grant the first timer holds 1 while `bannerShows` is 2, so it does nothing and
// the second one hides it.
void LevelSystemDemo::ShowBanner() {
    banner->SetActive(true);
    int show = ++bannerShows;
    // The timer can fire after this component is gone, so it holds a Ref that is tested before
    // use, not a bare `this`.
    Engine::Ref<LevelSystemDemo> self = this;
    Quillfen::Utils::FunctionTimer::Create(
        [self, show] {
            if (self && self->bannerShows == show) self->banner->SetActive(false);
        },
        BANNER_SECONDS);
}

bool LevelSystemDemo::BannerShown() const { return banner->ActiveSelf(); }

void LevelSystemDemo::WriteReport(nlohmann::json& out) const {
    out["level"] = levelSystem.GetLevel();
    out["experience"] = levelSystem.GetExperience();
    // Reports 0 at the last level, where nothing more is needed.
    out["experienceToNext"] = LevelSystem::ExperienceToNextLevel(levelSystem.GetLevel());
    out["levelUps"] = levelUps;
    out["barFill"] = barFill->fillAmount;
    out["bannerShown"] = BannerShown();
}

}  // namespace Samples
