/*
 * Creates two black bars at the top and bottom edges and changes their height at a constant rate.
 * Show only records the target and the rate; OnUpdate applies them to both bars until the target
 * is reached, then goes idle. The top bar's height is the one read back, and the bottom bar copies
 * it.
 */
#include "game/player/CinematicBars.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

void CinematicBars::Show_Static(float targetSize, float time) {
    if (CinematicBars* bars = instance.Get()) bars->Show(targetSize, time);
}

void CinematicBars::Hide_Static(float time) {
    if (CinematicBars* bars = instance.Get()) bars->Hide(time);
}

Engine::RectTransform* CinematicBars::CreateBar(const char* name, Engine::Vector2 anchor, Engine::Vector2 pivot) {
    Engine::SceneObject* bar = Engine::SceneObject::Create(name, &GetTransform());
    auto* rect = bar->AddComponent<Engine::RectTransform>();
    auto* image = bar->AddComponent<Engine::Image>();
    image->color = Engine::Color::Black();
    // The bars do not catch pointer input meant for what lies beneath them.
    image->raycastTarget = false;
    // The anchors span the parent's full width, so a size delta of 0 in x means full width, while
    // y is the bar's height.
    rect->SetAnchorMin({0.0f, anchor.y});
    rect->SetAnchorMax({1.0f, anchor.y});
    rect->SetPivot(pivot);
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

void CinematicBars::OnCreate() {
    instance = this;
    topBar = CreateBar("topBar", {0.0f, 1.0f}, {0.1f, 1.0f});
    bottomBar = CreateBar("bottomBar", {0.0f, 0.0f}, {0.1f, 0.0f});
    Hide(0.0f);
}

void CinematicBars::OnDestroy() {
    if (instance == this) instance.Reset();
}

float CinematicBars::CurrentSize() const {
    Engine::RectTransform* top = topBar.Get();
    return top != nullptr ? top->SizeDelta().y : 0.0f;
}

void CinematicBars::Show(float size, float time) {
    targetSize = size;
    instant = time <= 0.0f;
    // The rate starts from the present height, so a call in mid-change carries on without a jump.
    // From 0 to 100 in 0.5 s gives 200 per second. The instant case avoids dividing by zero.
    changeSizeAmount = instant ? 0.0f : (targetSize - CurrentSize()) / time;
    isActive = true;
}

void CinematicBars::OnUpdate() {
    if (!isActive) return;
    Engine::RectTransform* top = topBar.Get();
    Engine::RectTransform* bottom = bottomBar.Get();
    if (top == nullptr || bottom == nullptr) return;
    Engine::Vector2 h = top->SizeDelta();
    float y = h.y + changeSizeAmount * Engine::Time::DeltaTime();
    // The rate's sign tells which side the target is reached from; a zero rate at the target ends
    // at once. `instant` is needed for shrinking, where a zero rate would never bring the height
    // down.
    if (instant || (changeSizeAmount > 0.0f && y >= targetSize) || (changeSizeAmount <= 0.0f && y <= targetSize)) {
        y = targetSize;
        isActive = false;
    }
    top->SetSizeDelta({h.x, y});
    bottom->SetSizeDelta({h.x, y});
}
