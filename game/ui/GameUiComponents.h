#pragma once
// Registers the game's UI components (LocalizedText, SettingsScreen, OpenSettings) for scene data and
// installs the live application of the audio settings.

void RegisterGameUiComponents();
