/*
 * Repositions and scales touch controls, touch areas and HUD items to follow the player's settings
 * and the screen. OnCreate records each item's designed placement, and Apply recomputes every item
 * from that record, when a relevant setting changes or when OnUpdate sees a new canvas scale.
 */
#include "game/level/TouchControlsLayout.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/GameSettings.h"

using Engine::RectTransform;
using Engine::Vector2;

void TouchControlsLayout::Register() {
    Engine::ComponentRegistry::Register<TouchControlsLayout>()
        .Field("controls", &TouchControlsLayout::controls)
        .Field("areas", &TouchControlsLayout::areas)
        .Field("hud", &TouchControlsLayout::hud);
}

void TouchControlsLayout::OnCreate() {
    // Recorded once and never overwritten, so repeated mirroring or scaling does not build up.
    // Empty references are skipped.
    auto take = [this](const std::vector<Engine::Ref<RectTransform>>& list, Kind kind) {
        for (const auto& ref : list) {
            const RectTransform* rect = ref.Get();
            if (rect == nullptr) continue;
            bases.push_back({ref, rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(), kind});
        }
    };
    take(controls, Kind::Control);
    take(areas, Kind::Area);
    take(hud, Kind::Hud);
    // Only the keys this layout reads: other settings change often (volumes while a slider moves).
    subscription = Engine::Settings::Changed().Subscribe([this](const void*, const Engine::SettingChange& change) {
        if (change.key == PlayerSettings::LEFT_HANDED || change.key == PlayerSettings::BUTTON_SCALE ||
            change.key == PlayerSettings::BUTTON_OPACITY || change.key == PlayerSettings::HUD_SCALE)
            Apply();
    });
}

// The handler captures this object, so it must be removed before the object goes.
TouchControlsLayout::~TouchControlsLayout() { Engine::Settings::Changed().Unsubscribe(subscription); }

// The screen's size or density decides the smallest size in canvas units: follow it.
void TouchControlsLayout::OnUpdate() {
    if (CanvasScale() != appliedCanvasScale) Apply();
}

// Gives dp per canvas unit, taken from the root canvas; nested canvases are passed over. At 2
// pixels per unit and 4 pixels per dp the result is 0.5.
float TouchControlsLayout::CanvasScale() const {
    for (Engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
        if (const auto* canvas = t->Owner().GetComponent<Engine::Canvas>(); canvas != nullptr && canvas->IsRoot())
            return canvas->ScaleFactor() / Engine::Screen::PixelsPerDp();
    return 1.0f / Engine::Screen::PixelsPerDp();
}

void TouchControlsLayout::Apply() {
    // Set first, because Place divides by it.
    appliedCanvasScale = CanvasScale();
    for (const Base& base : bases) Place(base);
}

void TouchControlsLayout::Place(const Base& base) const {
    RectTransform* rect = base.rect.Get();
    if (rect == nullptr) return;
    Vector2 anchorMin = base.anchorMin, anchorMax = base.anchorMax, pivot = base.pivot, position = base.position;
    if (base.kind != Kind::Hud && PlayerSettings::LeftHanded()) {
        // Mirroring swaps the two anchors so that the minimum stays below the maximum: 0.7 to 0.9
        // becomes 0.1 to 0.3.
        anchorMin.x = 1.0f - base.anchorMax.x;
        anchorMax.x = 1.0f - base.anchorMin.x;
        pivot.x = 1.0f - base.pivot.x;
        position.x = -base.position.x;
    }
    // Positions grow with the scale, so that margins and the gaps between stacked items grow too.
    float factor = 1.0f;
    // Areas match neither branch: they are mirrored but keep a factor of 1.
    if (base.kind == Kind::Hud) {
        factor = PlayerSettings::HudScale();
    } else if (base.kind == Kind::Control) {
        // Canvas units of the smallest target.
        float minimum = MIN_TOUCH_DP / appliedCanvasScale;
        Vector2 size = rect->SizeDelta();
        float shorter = std::min(size.x, size.y);
        // The larger factor wins: a minimum of 96 units on a shorter side of 80 gives at least
        // 1.2, even with a button scale of 1. A side of zero leaves the setting to decide.
        factor = std::max(PlayerSettings::ButtonScale(), shorter > 0.0f ? minimum / shorter : 0.0f);
        Engine::SceneObject& object = rect->Owner();
        auto* group = object.GetComponent<Engine::CanvasGroup>();
        if (group == nullptr) group = object.AddComponent<Engine::CanvasGroup>();
        group->alpha = PlayerSettings::ButtonOpacity();
    }
    position = position * factor;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    // Scaled rather than resized, so that the knob, icons and labels inside grow with it.
    Engine::Vector3 local = rect->GetTransform().LocalScale();
    rect->GetTransform().SetLocalScale({factor, factor, local.z});
}
