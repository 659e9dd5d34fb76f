/*
 * Describes the audio components to the component registry, pairing scene-data field names with
 * the members they fill.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

// Stands before the registration because a specialization must be declared ahead of any use that
// would instantiate the template. COUNT must match the number of strings in NAMES.
template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr const char* const NAMES[] = {"Logarithmic", "Linear"};
    static constexpr int COUNT = 2;
};

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("priority", &AudioSource::priority)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("dopplerLevel", &AudioSource::dopplerLevel);
    // No fields: the listener's volume is program-wide and its position comes from the object's
    // transform.
    ComponentRegistry::Register<AudioListener>();
    ComponentRegistry::Register<MusicPlayer>()
        .Field("volume", &MusicPlayer::volume)
        .Field("fadeSeconds", &MusicPlayer::fadeSeconds);
}

}  // namespace Engine
