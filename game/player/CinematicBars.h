#pragma once
// Two black bars at the top and bottom of the screen (children of this screen-space UI object)
// that slide to a height over a time, at a constant rate computed from the current height.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class CinematicBars : public Engine::Component {
    ROLLFIRE_COMPONENT(CinematicBars)
public:
    // The bars of the current scene; nothing happens without them.
    static void Show_Static(float targetSize, float time);
    static void Hide_Static(float time);
    static CinematicBars* Instance() { return instance.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Show(float targetSize, float time);
    void Hide(float time) { Show(0.0f, time); }

    float CurrentSize() const;
    bool IsActive() const { return isActive; }
    Engine::RectTransform* TopBar() const { return topBar.Get(); }
    Engine::RectTransform* BottomBar() const { return bottomBar.Get(); }

private:
    static inline Engine::Ref<CinematicBars> instance;

    Engine::RectTransform* CreateBar(const char* name, Engine::Vector2 anchor, Engine::Vector2 pivot);

    Engine::Ref<Engine::RectTransform> topBar;
    Engine::Ref<Engine::RectTransform> bottomBar;
    float changeSizeAmount = 0.0f;
    float targetSize = 0.0f;
    bool isActive = false;
    // A change over no time completes at the next frame.
    bool instant = false;
};
