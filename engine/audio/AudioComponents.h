#pragma once
// Registers the audio components (AudioSource, AudioListener) with their scene-data fields, named
// as the members.

namespace Engine {

void RegisterAudioComponents();

}  // namespace Engine
