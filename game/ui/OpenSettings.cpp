/*
 * Passes the clicked object's transform to SettingsScreen::Open, which finds the canvas.
 */
#include "game/ui/OpenSettings.h"

#include "game/ui/SettingsScreen.h"

void OpenSettings::OnClick() { SettingsScreen::Open(GetTransform()); }
