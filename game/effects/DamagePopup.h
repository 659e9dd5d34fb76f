#pragma once
// A floating damage number (component on the popup template, beside a world text): it drifts up
// and right while slowing down, grows for half a second, shrinks, then fades out and goes away.
// Each popup draws above the earlier ones. Popups come from a pool of the template's instances: a
// faded one goes back to the pool and the next hit reuses it. A fight readies a pool of them as it
// starts (Ready), so that its bursts of hits (a popup lives 1.3 s) reuse popups instead of building
// new ones in the middle of the fight.

#include "engine/core/Color.h"
#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplatePool.h"

class DamagePopup : public Engine::Component {
    ROLLFIRE_COMPONENT(DamagePopup)
public:
    static constexpr int NORMAL_FONT_SIZE = 36;
    static constexpr int CRITICAL_FONT_SIZE = 45;
    static constexpr const char* NORMAL_COLOR = "FFC500";
    static constexpr const char* CRITICAL_COLOR = "FF2B00";
    // Popups a fight readies: the boss fight's last stage has up to about 25 in the air at once.
    static constexpr int FIGHT_POPUPS = 32;

    // Null when the asset registry has no popup template.
    static DamagePopup* Create(Engine::Vector3 position, int damageAmount, bool isCriticalHit);
    // At least `count` popups (at most FIGHT_POPUPS) wait in the pool afterwards, made at `position`.
    static void Ready(int count, Engine::Vector3 position);
    static void Register();

    void Setup(int damageAmount, bool isCriticalHit);
    void OnCreate() override;
    void OnUpdate() override;

    float DisappearTimer() const { return disappearTimer; }
    Engine::Color TextColor() const { return textColor; }
    Engine::Vector3 MoveVector() const { return moveVector; }

private:
    // Popups of the scene so far (scene state): each draws above the earlier ones.
    static Engine::SceneLocal<int> sortingOrder;
    static Engine::TemplatePool pool;
    // The template's own sorting order: popups count up from it, above the characters.
    int baseSortingOrder = 0;

    Engine::WorldText* textMesh = nullptr;
    float disappearTimer = 0.0f;
    Engine::Color textColor;
    Engine::Vector3 moveVector;
};

inline Engine::SceneLocal<int> DamagePopup::sortingOrder;
inline Engine::TemplatePool DamagePopup::pool;
