#pragma once
// A trigger volume that reports what enters it: every collider, and the player on its own event.
// Handlers may unsubscribe themselves while the event is raised; the others still hear it.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class CaptureOnTriggerEnter2D : public Engine::Component {
    ROLLFIRE_COMPONENT(CaptureOnTriggerEnter2D)
public:
    // Sender: the entering Engine::Collider2D.
    Engine::Event<> OnCapturedTriggerEnter2D;
    // Sender: the entering Player.
    Engine::Event<> OnPlayerTriggerEnter2D;

    void OnTriggerEnter(Engine::Collider2D& other) override;
};
