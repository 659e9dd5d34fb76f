/*
 * Sets the door open or closed and then its colour, or does nothing without DoorAnims on the same
 * object.
 */
#include "game/encounters/DoorStartState.h"

#include "engine/scene/SceneObject.h"

void DoorStartState::OnStart() {
    DoorAnims* doorAnims = Owner().GetComponent<DoorAnims>();
    if (doorAnims == nullptr) return;
    if (startOpen) doorAnims->OpenDoor();
    else doorAnims->CloseDoor();
    doorAnims->SetColor(doorColor);
}
