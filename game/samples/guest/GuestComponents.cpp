/*
 * Calls the registration of the guest sample's two component classes from one place.
 */
#include "game/samples/guest/GuestComponents.h"

#include "game/samples/guest/GuestHandler.h"
#include "game/samples/guest/Vorn_GuestSpritesheet_GameHandler.h"

void RegisterGuestComponents() {
    Vorn_GuestSpritesheet_GameHandler::Register();
    GuestHandler::Register();
}
