/*
 * Subscribes to a volume's player event on creation; the first entry colours and opens the door,
 * then ends the subscription.
 */
#include "game/encounters/DoorOpenTrigger.h"

#include "engine/scene/SceneObject.h"

void DoorOpenTrigger::OnCreate() {
    // A trigger placed on the same object is the default volume.
    if (!captureOnTriggerEnter2D) captureOnTriggerEnter2D = Owner().GetComponent<CaptureOnTriggerEnter2D>();
    if (!captureOnTriggerEnter2D) return;
    subscription = captureOnTriggerEnter2D->OnPlayerTriggerEnter2D.Subscribe([this](const void*, const Engine::EventArgs&) {
        if (doorAnims) {
            doorAnims->SetColor(DoorAnims::ColorName::Green);
            doorAnims->OpenDoor();
        }
        Unsubscribe();
    });
}

void DoorOpenTrigger::OnDestroy() { Unsubscribe(); }

// Id 0 means no subscription, so the call from OnDestroy after the handler has already run does
// nothing.
void DoorOpenTrigger::Unsubscribe() {
    if (subscription != 0 && captureOnTriggerEnter2D) captureOnTriggerEnter2D->OnPlayerTriggerEnter2D.Unsubscribe(subscription);
    subscription = 0;
}
