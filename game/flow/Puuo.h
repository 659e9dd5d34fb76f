#pragma once
// Handlers for on-screen buttons: restart the level, pause, resume. No game code calls them.
// Runs its first-frame step before the controls overlay's, so that the level still starts paused; it
// also makes the player's reaching the goal an ad break.

#include "engine/scene/Component.h"

class Puuo : public Engine::Component {
    ROLLFIRE_COMPONENT(Puuo)
public:
    int ExecutionOrder() const override { return -100; }
    void OnStart() override;

    // Reloads "GameScene" directly (not through the loading screen), after the break's interstitial
    // when one is shown.
    void showResart();
    void showPause();
    void Resume();
};
