/*
 * Each collider that enters raises the general event, and then the player event if its owner
 * carries a Player.
 */
#include "game/encounters/CaptureOnTriggerEnter2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/player/Player.h"

void CaptureOnTriggerEnter2D::OnTriggerEnter(Engine::Collider2D& other) {
    OnCapturedTriggerEnter2D.Raise(&other);
    if (Player* player = other.Owner().GetComponent<Player>()) OnPlayerTriggerEnter2D.Raise(player);
}
