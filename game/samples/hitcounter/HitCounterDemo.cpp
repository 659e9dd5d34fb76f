/*
 * Runs a small punching scene in which landed hits feed a ComboCounter shown as text and a
 * draining bar. Punch only starts the animation; the animation's hit callback reaches OnHit, which
 * adds to the combo and starts the dummy's shake. OnUpdate reads the key, lets the combo expire
 * and moves the bar and the dummy. Both sides use the engine's game time, which the combo's
 * timeout depends on.
 */
#include "game/samples/hitcounter/HitCounterDemo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Button_UI.h"
#include "game/samples/windows/DemoRig.h"
#include "game/samples/windows/DemoUi.h"

namespace KitDemos {

namespace {
// Used for the dummy's spawn, the punch direction and its resting place after a shake, so the
// three stay in agreement.
const Engine::Vector3 DUMMY_AT{6, -7, 0};
}

void HitCounterDemo::Register() { Engine::ComponentRegistry::Register<HitCounterDemo>(); }

void HitCounterDemo::OnCreate() {
    fighter = &CreateRig(&GetTransform(), "Fighter", {-6, -7, 0}, "PlayerBody");
    dummy = &CreateRig(&GetTransform(), "Dummy", DUMMY_AT, "ChargerBody");

    Engine::Canvas& canvas = CreateCanvas(&GetTransform(), "Canvas", 0);
    Engine::Transform& ui = canvas.GetTransform();
    const Engine::Color light = Engine::Color::FromBytes(0xCB, 0xF3, 0xF0);
    CreateText(ui, "Title", {0, 480}, {1400, 70}, "Hit counter", 44, light);
    countText = &CreateText(ui, "Combo", {0, 300}, {900, 140}, "", 110, Engine::Color::FromBytes(0xFF, 0xD1, 0x66));
    CreateBox(ui, "TimeoutFrame", {0, 200}, {620, 44}, Engine::Color::White(), "BarFrame");
    // The bar is 600 by 28 inside a 620 by 44 frame, leaving a border of 10 at the sides and 8
    // above and below.
    timeoutBar = &CreateBox(ui, "TimeoutBar", {0, 200}, {600, 28}, Engine::Color::FromBytes(0xFF, 0xD1, 0x66));
    timeoutBar->imageType = Engine::ImageType::Filled;
    timeoutBar->fillMethod = Engine::FillMethod::Horizontal;
    timeoutBar->fillAmount = 0.0f;
    bestText = &CreateText(ui, "Best", {0, 130}, {900, 60}, "", 34, light);
    CreateText(ui, "Hint", {0, -490}, {1600, 50}, "Space or Punch: hits within 1.5 s of the last one add to the combo.", 28, light);
    Engine::Image& button = CreateBox(ui, "Punch", {0, -380}, {260, 100}, Engine::Color::White(), "Button");
    CreateText(button.GetTransform(), "label", {0, 0}, {260, 100}, "Punch", 36, Engine::Color::FromBytes(0x14, 0x18, 0x1F));
    button.Owner().AddComponent<Quillfen::Utils::Button_UI>()->ClickFunc = [this] { Punch(); };
    ShowCombo();
}

void HitCounterDemo::Punch() {
    if (fighter->IsPlayingPunchAnimation()) return;  // one punch at a time
    // Counted when the punch starts, so the total can run ahead of the combo until the hit
    // callback comes.
    ++punches;
    Engine::Vector3 dir = DUMMY_AT - fighter->GetPosition();
    // The first callback registers the hit, the second puts the fighter back to idle.
    fighter->PlayPunchAnimation(
        dir, [this](Engine::Vector3) { OnHit(); }, [this] { fighter->PlayIdleAnim(); }, 1.0f);
}

void HitCounterDemo::OnHit() {
    combo.Hit(Engine::Time::GameTime());
    dummyShake = 0.15f;
    ShowCombo();
}

void HitCounterDemo::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) Punch();
    float now = Engine::Time::GameTime();
    // Update does not say whether it ended the combo, so the counts before and after are compared
    // and the texts are rewritten just when it did.
    int before = combo.Count();
    combo.Update(now);
    if (combo.Count() != before) ShowCombo();
    // Set each frame from the remaining share: 0.75 s after a hit, half of the 1.5 s is left and
    // the bar stands at 0.5.
    timeoutBar->fillAmount = combo.Remaining(now);
    // The dummy rocks back for a moment after each hit.
    dummyShake = std::max(0.0f, dummyShake - Engine::Time::DeltaTime());
    // The position is computed from DUMMY_AT and not added to the current one, so repeated hits
    // cannot make the dummy drift: x is 7.5 while shaking and 6 otherwise.
    dummy->GetTransform().SetPosition(DUMMY_AT + Engine::Vector3{dummyShake > 0.0f ? 1.5f : 0.0f, 0, 0});
}

void HitCounterDemo::ShowCombo() {
    countText->text = combo.Count() > 0 ? std::to_string(combo.Count()) + (combo.Count() == 1 ? " HIT" : " HITS") : "";
    bestText->text = "Best combo: " + std::to_string(combo.Best()) + "    Last combo: " + std::to_string(combo.LastCombo());
}

void HitCounterDemo::WriteReport(nlohmann::json& out) const {
    out["punches"] = punches;
    out["combo"] = combo.Count();
    out["best"] = combo.Best();
    out["lastCombo"] = combo.LastCombo();
    out["combosEnded"] = combo.CombosEnded();
}

}  // namespace KitDemos
