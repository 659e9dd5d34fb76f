/*
 * Plays voices through OpenAL, on the default device or on a loopback device that renders into
 * memory. Both open functions fill a Native, whose Begin makes the context and a fixed set of
 * sources, one per voice. Start attaches a clip's buffer, made on first use, and Update sets the
 * source's properties. Native owns the OpenAL objects and its destructor releases them, also after
 * a failed opening.
 */
#include "engine/audio/OpenAlBackend.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlHeaders.h"

namespace Engine {
namespace {

// Counts from 1, so a clip's initial owner 0 matches no backend.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

struct OpenAlBackend::Native {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Stays null on an ordinary device; RenderSamples uses that to tell the two kinds apart.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool sourceDistanceModel = false;
    std::uint64_t serial = NextSerial();
    ALuint sources[VOICES] = {};
    std::vector<ALuint> buffers;

    ~Native() {
        if (context != nullptr) {
            // The al calls below act on the current context, so this one is made current first.
            alcMakeContextCurrent(context);
            alSourceStopv(VOICES, sources);
            // OpenAL refuses to delete a buffer that is still attached to a source, so sources let
            // go before the buffers are deleted.
            for (ALuint s : sources) alSourcei(s, AL_BUFFER, 0);
            alDeleteSources(VOICES, sources);
            if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            // A context must not be current when it is destroyed, and the device can be closed
            // only once its contexts are gone.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }

    // Makes the context and the voices; false when the device cannot.
    bool Begin(const ALCint* attributes, std::string* error) {
        context = alcCreateContext(device, attributes);
        if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
            if (error != nullptr) *error = "cannot create an OpenAL context";
            return false;
        }
        // Drops any older error, so the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(VOICES, sources);
        if (alGetError() != AL_NO_ERROR) {
            if (error != nullptr) *error = "cannot create OpenAL sources";
            return false;
        }
        // With the extension each source picks its own distance curve in Update; without it one
        // model serves the whole context, whatever rolloff a voice asks for.
        sourceDistanceModel = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
        if (sourceDistanceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
        else alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);  // the model the game's placed sounds use
        alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
        return true;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Native> n) : native(std::move(n)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string* error) {
    auto n = std::make_unique<Native>();
    n->device = alcOpenDevice(nullptr);
    if (n->device == nullptr) {
        if (error != nullptr) *error = "no audio device";
        return nullptr;
    }
    // On failure `n` goes out of scope and closes the device.
    if (!n->Begin(nullptr, error)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(n)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string* error) {
#if !ROLLFIRE_AL_LOOPBACK
    (void)sampleRate;
    if (error != nullptr) *error = "ALC_SOFT_loopback is not available";
    return nullptr;
#else
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        if (error != nullptr) *error = "ALC_SOFT_loopback is not available";
        return nullptr;
    }
    // Extension functions are looked up by name at run time.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto n = std::make_unique<Native>();
    n->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    n->device = open != nullptr ? open(nullptr) : nullptr;
    if (n->device == nullptr || n->renderSamples == nullptr) {
        if (error != nullptr) *error = "cannot open a loopback device";
        return nullptr;
    }
    // Mono float output, so RenderSamples writes one float per frame. HRTF is off, which keeps
    // head filtering out of the rendered samples.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (!n->Begin(attributes, error)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(n)));
#endif
}

bool OpenAlBackend::RenderSamples(float* out, int frames) {
    if (native->renderSamples == nullptr) return false;
    native->renderSamples(native->device, out, frames);
    return true;
}

void OpenAlBackend::SetListener(Vector2 position) { alListener3f(AL_POSITION, position.x, position.y, 0.0f); }

std::uint32_t OpenAlBackend::BufferFor(const AudioClip& clip) {
    auto& mutableClip = const_cast<AudioClip&>(clip);  // the buffer handle is backend bookkeeping
    // A buffer handle means something only to the backend that made it. If a clip was buffered by
    // backend 1 and backend 2 now plays it, the serials differ and a new buffer is made.
    if (mutableClip.backendOwner == native->serial) return mutableClip.backendBuffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip.Samples();
    // The size is in bytes over both channels: 100 stereo frames are 200 samples, or 400 bytes.
    // OpenAL copies the data.
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip.Frequency());
    // Remembered here because the backend, not the clip, deletes the buffer.
    native->buffers.push_back(buffer);
    mutableClip.backendBuffer = buffer;
    mutableClip.backendOwner = native->serial;
    return buffer;
}

void OpenAlBackend::Start(int voice, const AudioClip& clip, const VoiceSettings& settings, float offset) {
    if (voice < 0 || voice >= VOICES) return;
    ALuint s = native->sources[voice];
    // The buffer of a playing source cannot be changed, so the voice stops first. Settings and
    // offset are in place before play, so no sound comes out with the previous clip's gain or
    // position.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Update(voice, settings);
    alSourcef(s, AL_SEC_OFFSET, offset);
    alSourcePlay(s);
}

void OpenAlBackend::Update(int voice, const VoiceSettings& settings) {
    if (voice < 0 || voice >= VOICES) return;
    ALuint s = native->sources[voice];
    alSourcef(s, AL_GAIN, settings.gain);
    alSourcef(s, AL_PITCH, settings.pitch > 0.0f ? settings.pitch : 1.0f);
    alSourcei(s, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (settings.placed) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s, AL_POSITION, settings.position.x, settings.position.y, 0.0f);
        // Up to this distance the sound keeps its full gain; beyond the maximum distance it gets
        // no quieter.
        alSourcef(s, AL_REFERENCE_DISTANCE, settings.minDistance);
        alSourcef(s, AL_MAX_DISTANCE, settings.maxDistance);
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
        if (native->sourceDistanceModel)
            alSourcei(s, AL_DISTANCE_MODEL,
                      settings.rolloff == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    } else {
        // Position zero relative to the listener and no rolloff leave the gain as given. They are
        // set on each update because the voice may have played a placed sound before.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void OpenAlBackend::Stop(int voice) {
    if (voice >= 0 && voice < VOICES) alSourceStop(native->sources[voice]);
}

}  // namespace Engine
