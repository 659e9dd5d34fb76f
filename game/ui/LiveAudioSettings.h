#pragma once
// Applies the player's master and sound volumes live: the listener's volume (every voice) and the
// sound service's volume follow each change of the settings. Music volume is the music player's.

namespace LiveAudioSettings {

// Applies the stored values now and from then on every change; installing again only applies.
void Install();
// Applies the stored values now (after the settings were read anew).
void Apply();

}  // namespace LiveAudioSettings
