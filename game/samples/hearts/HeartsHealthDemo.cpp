/*
 * Shows a health system as a row of heart pictures and a line of text, and changes it by half a
 * heart at a time. Buttons and keys call Damage or Heal on the health system and do not touch the
 * pictures themselves. Its change event runs Refresh, which redraws everything from the current
 * health, while other events count deaths and play sounds. HeartAt holds the rule for splitting
 * points into hearts, shared by the pictures and the report's letters.
 */
#include "game/samples/hearts/HeartsHealthDemo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/Sound_Manager.h"
#include "game/services/UiBuild.h"

namespace Samples {

namespace UiBuild = Ads::UiBuild;

namespace {
const Engine::Color TEXT_COLOR = Engine::Color::FromBytes(203, 243, 240);
// The order must follow the Heart values 0, 1 and 2, because Refresh uses HeartAt's result as the
// index into the sprites found from these names.
constexpr const char* HEART_SPRITES[] = {"Demos2#HeartEmpty", "Demos2#HeartHalf", "Demos2#HeartFull"};
constexpr float HEART_SIZE = 120.0f;
}  // namespace

void HeartsHealthDemo::Register() { Engine::ComponentRegistry::Register<HeartsHealthDemo>().Field("hearts", &HeartsHealthDemo::hearts); }

// Takes off the points used by the hearts to the left and clamps the rest to 0..2. With 5 points,
// hearts 0 and 1 have 5 and 3 left and are full, heart 2 has 1 and is half, and heart 3 has -1 and
// is empty.
HeartsHealthDemo::Heart HeartsHealthDemo::HeartAt(int health, int index) {
    int left = health - index * POINTS_PER_HEART;
    return static_cast<Heart>(std::clamp(left, 0, POINTS_PER_HEART));
}

std::string HeartsHealthDemo::HeartsText(int health, int heartCount) {
    // Indexed by the Heart value, so the order is empty, half, full; 5 points over 4 hearts give
    // "FFHE".
    static constexpr char LETTERS[] = {'E', 'H', 'F'};
    std::string text;
    for (int k = 0; k < heartCount; ++k) text += LETTERS[static_cast<int>(HeartAt(health, k))];
    return text;
}

void HeartsHealthDemo::OnCreate() {
    if (hearts < 1 || hearts > MAX_HEARTS) {
        Engine::Log::Error("HeartsHealthDemo on " + Owner().Path() + ": hearts " + std::to_string(hearts) + " is outside 1.." +
                           std::to_string(MAX_HEARTS) + "; 5 are used");
        // The field itself is corrected, since the row layout, Refresh and WriteReport read it
        // again later.
        hearts = 5;
    }
    // Made before the buttons and subscriptions that use it; OnUpdate also dereferences it without
    // a check.
    health = std::make_unique<HealthSystem>(hearts * POINTS_PER_HEART);
    for (int k = 0; k < 3; ++k) sprites[k] = Engine::SpriteAtlas::FindSprite(HEART_SPRITES[k]);
    Engine::Transform& root = GetTransform();
    UiBuild::Label(root, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1400, 70}}, "Heart-based health", 54)->color = TEXT_COLOR;
    UiBuild::Label(root, "Help", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {1400, 50}},
                   "Damage and Heal take or give half a heart (keys D and H).", 30)
        ->color = TEXT_COLOR;
    float spacing = HEART_SIZE + 16.0f;
    // Centres the row on x 0. Five hearts at a spacing of 136 start at -0.5 * 136 * 4 = -272 and
    // end at 272.
    float first = -0.5f * spacing * static_cast<float>(hearts - 1);
    for (int k = 0; k < hearts; ++k)
        heartImages.push_back(UiBuild::Picture(root, "Heart" + std::to_string(k),
                                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {first + spacing * k, 80}, {HEART_SIZE, HEART_SIZE}},
                                               Engine::Color::White(), HEART_SPRITES[2]));
    stateText = UiBuild::Label(root, "State", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1000, 60}}, "", 38);
    stateText->color = TEXT_COLOR;
    UiBuild::Button(root, "Damage", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-170, -190}, {280, 100}}, "Damage", [this] { health->Damage(1); }, 40);
    UiBuild::Button(root, "Heal", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {170, -190}, {280, 100}}, "Heal", [this] { health->Heal(1); }, 40);
    health->OnHealthChanged.Subscribe([this](const void*, const Engine::EventArgs&) { Refresh(); });
    health->OnDead.Subscribe([this](const void*, const Engine::EventArgs&) { ++deaths; });
    health->OnDamaged.Subscribe([](const void*, const Engine::EventArgs&) { Sound_Manager::PlaySound(Sound_Manager::Sound::Player_Hit); });
    health->OnHealed.Subscribe([](const void*, const Engine::EventArgs&) { Sound_Manager::PlaySound(Sound_Manager::Sound::Combo_Healing); });
    // The first draw is asked for directly, because the text was created empty and has no change
    // event to fill it yet.
    Refresh();
}

void HeartsHealthDemo::OnStart() { Sound_Manager::Init(); }

void HeartsHealthDemo::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::D)) health->Damage(1);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::H)) health->Heal(1);
}

void HeartsHealthDemo::Refresh() {
    for (int k = 0; k < hearts; ++k)
        heartImages[static_cast<std::size_t>(k)]->sprite = sprites[static_cast<int>(HeartAt(health->GetHealth(), k))];
    int points = health->GetHealth();
    // Integer division gives the whole hearts and an odd point adds the half: 7 points read "3.5",
    // 6 read "3".
    std::string amount = std::to_string(points / POINTS_PER_HEART) + (points % POINTS_PER_HEART != 0 ? ".5" : "");
    stateText->text = health->IsDead() ? "Out of hearts: heal to come back" : amount + " of " + std::to_string(hearts) + " hearts";
}

void HeartsHealthDemo::WriteReport(nlohmann::json& out) const {
    out["health"] = health->GetHealth();
    out["healthMax"] = health->GetHealthMax();
    out["hearts"] = HeartsText(health->GetHealth(), hearts);
    out["dead"] = health->IsDead();
    out["deathEvents"] = deaths;
}

}  // namespace Samples
