#pragma once
// Opens a door (turned green) the first time the player walks into a trigger volume.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/encounters/CaptureOnTriggerEnter2D.h"
#include "game/encounters/DoorAnims.h"

class DoorOpenTrigger : public Engine::Component {
    ROLLFIRE_COMPONENT(DoorOpenTrigger)
public:
    Engine::Ref<CaptureOnTriggerEnter2D> captureOnTriggerEnter2D;
    Engine::Ref<DoorAnims> doorAnims;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    Engine::SubscriptionId subscription = 0;
};
