/*
 * Plays sounds through a pool of reusable audio objects. Init must run first: it stores the volume
 * callback, loads the clips and fills the pool. A named play checks the sound's rule for cooldown,
 * variant and volume, then PlayClipAtPoint claims a slot, sets up its source and notes when to
 * switch it off. RoutineHost polls those times and deactivates finished objects, which frees them.
 * Three arrays share one index per slot: the object, its switch-off time and its volume before the
 * service volume.
 */
#include "game/kit/Sound_Manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/kit/Sound_ManagerRules.h"

using Engine::AudioClipRef;
using Engine::AudioSource;
using Engine::SceneObject;
using Engine::Vector3;

namespace {
constexpr float DEFAULT_VOLUME = 0.2f;
constexpr float MIN_DISTANCE = 60.0f;
constexpr float MAX_DISTANCE = 400.0f;
// After this long without a Sword_Kill a burst of three may play at one instant.
constexpr float BURST_GAP = 0.1f;
// The lead is three steps long, which is what lets exactly three plays through at one instant.
constexpr float BURST_LEAD = 0.03f;
constexpr float BURST_STEP = 0.01f;
constexpr float BURST_SNAP = 1e-5f;

float Now() { return Engine::Time::RealtimeSinceStartup(); }

float& ServiceVolume() {
    static float volume = 1.0f;
    return volume;
}
}  // namespace

float Sound_Manager::Volume() { return ServiceVolume(); }

void Sound_Manager::SetVolume(float volume) {
    // NaN would pass through the clamp unchanged and spoil every volume computed from it.
    if (!std::isfinite(volume)) return;
    ServiceVolume() = std::clamp(volume, 0.0f, 1.0f);
    State& s = *state;
    // Rescales from the stored play volume, not from the current one, so changes do not pile up: a
    // play at 0.2 goes to 0.1 at service volume 0.5 and back to 0.2 at 1.
    for (std::size_t i = 0; i < s.poolArr.size() && i < s.playVolume.size(); ++i) {
        SceneObject* object = s.poolArr[i].Get();
        if (AudioSource* source = object != nullptr ? object->GetComponent<AudioSource>() : nullptr)
            source->volume = s.playVolume[i] * ServiceVolume();
    }
}

void Sound_Manager::Init() {
    Init([](AudioType) { return DEFAULT_VOLUME; });
}

void Sound_Manager::Init(DelGetAudio getAudioFunc) {
    State& s = *state;
    // Only the first call counts; a callback passed later is ignored.
    if (s.isInit) return;
    Engine::Log::Info("Loading Sounds...");
    s.isInit = true;
    s.GetAudioFunc = std::move(getAudioFunc);
    CreateGlobalObject();
    s.dictionary.emplace();
    s.timers.emplace();
    // Starts at 1, so the Sound with value 0 gets neither a clip nor a timer.
    for (int i = 1; i < SOUND_COUNT; ++i) Load(static_cast<Sound>(i), "");
    PoolObjects();
}

void Sound_Manager::CreateGlobalObject() {
    SceneObject* object = SceneObject::Create("");
    object->KeepAcrossLoads();
    object->AddComponent<RoutineHost>();
    state->globalObject = object;
}

SceneObject& Sound_Manager::Host() {
    // A new runtime has no global object any more: make another one.
    if (!state->globalObject) CreateGlobalObject();
    return *state->globalObject;
}

void Sound_Manager::Load(Sound sound, const std::string& folder) {
    auto& dictionary = state->dictionary;
    auto& timers = state->timers;
    // Does nothing until Init has created both maps.
    if (!dictionary || !timers) return;
    std::string path = (folder.empty() ? std::string("Sounds/") : folder) + SoundName(sound);
    (*dictionary)[sound] = Engine::AudioClip::Load(path);
    (*timers)[sound] = 0.0f;
}

float Sound_Manager::GetSoundLength(Sound sound) {
    const auto& dictionary = state->dictionary;
    if (!dictionary || !dictionary->contains(sound)) {
        Engine::Log::Info(std::string("Sound not found: ") + SoundName(sound));
        return 0.0f;
    }
    const AudioClipRef& clip = dictionary->at(sound);
    return clip != nullptr ? clip->Length() : 0.0f;
}

void Sound_Manager::DisableAllSounds() { state->disableAllSounds = true; }
void Sound_Manager::EnableAllSounds() { state->disableAllSounds = false; }

float Sound_Manager::GetAudio(AudioType audioType) {
    const DelGetAudio& get = state->GetAudioFunc;
    return get ? get(audioType) : DEFAULT_VOLUME;
}

bool Sound_Manager::CanPlay(Sound sound) {
    const auto& timers = state->timers;
    if (!timers) return false;
    auto found = timers->find(sound);
    // The timer holds the moment that must have passed, and the comparison is strict: a timer
    // equal to now still blocks.
    return found == timers->end() || Now() > found->second;
}

AudioSource* Sound_Manager::PlaySound(const AudioClipRef& audioClip, bool usePosition, Vector3 pos) {
    if (usePosition) return PlayClipAtPoint(audioClip, pos, AudioSource::DEFAULT_PRIORITY, GetAudio(AudioType::Sound), false);
    return PlayClip(audioClip);
}

AudioSource* Sound_Manager::PlaySound(Sound sound, Vector3 pos, SceneObject* /*obj*/) {
    const auto& dictionary = state->dictionary;
    if (state->disableAllSounds) return nullptr;
    if (!dictionary || !dictionary->contains(sound)) {
        Engine::Log::Info(std::string("Sound not found: ") + SoundName(sound));
        return nullptr;
    }
    return PlayNamed(sound, pos);
}

// Expects a sound that is in the dictionary, as PlaySound has checked; at() throws otherwise. A
// sound without a rule plays flat at the normal volume.
AudioSource* Sound_Manager::PlayNamed(Sound sound, Vector3 pos) {
    const SoundRules::Rule* rule = SoundRules::Find(sound);
    auto& dictionary = state->dictionary;
    if (rule == nullptr) return PlayClip(dictionary->at(sound));

    Engine::Random& random = Engine::Random::Shared();
    // A reference, so the changes below are written straight back to the map.
    float& timer = (*state->timers)[sound];
    switch (rule->cooldown) {
        case SoundRules::Cooldown::None: break;
        case SoundRules::Cooldown::Range:
            if (!CanPlay(sound)) return nullptr;
            timer = Now() + random.Range(rule->cooldownMin, rule->cooldownMax);
            break;
        case SoundRules::Cooldown::SwordKillBurst:
            if (!CanPlay(sound)) return nullptr;
            // With now at 10 and an old timer, the plays leave 9.98, 9.99 and 10.00 behind, and a
            // fourth at that instant is refused.
            if (Now() - timer > BURST_GAP) timer = Now() - BURST_LEAD;
            timer += BURST_STEP;
            // Three steps from the lead land on now itself; rounding must not let a fourth through.
            if (std::fabs(timer - Now()) < BURST_SNAP) timer = Now();
            break;
    }

    // Variants are consecutive Sound values starting at the sound itself. The cooldown was booked
    // under the base sound, so they share it.
    Sound variant = rule->variantCount > 1
                        ? static_cast<Sound>(static_cast<int>(sound) + random.Range(0, rule->variantCount))
                        : sound;
    auto found = dictionary->find(variant);
    AudioClipRef clip = found != dictionary->end() ? found->second : nullptr;

    float gain = GetAudio(AudioType::Sound);
    // For example, gain 0.5 with gainPower 2 and multiplier 0.8 gives 0.25 * 0.8 = 0.2; a
    // gainPower of 0 leaves the multiplier alone.
    float volume = std::pow(gain, static_cast<float>(rule->volume.gainPower)) * rule->volume.multiplier;
    if (rule->positioned) return PlayClipAtPoint(clip, pos, rule->priority, volume, rule->loop);
    AudioSource* source = PlayClipAtPoint(clip, Vector3::Zero(), rule->priority, volume, rule->loop);
    // Has to follow the call, which sets the blend to 1 for its positioned sounds.
    if (source != nullptr) source->spatialBlend = 0.0f;
    return source;
}

AudioSource* Sound_Manager::PlayClip(const AudioClipRef& clip) {
    AudioSource* source = PlayClipAtPoint(clip, Vector3::Zero(), AudioSource::DEFAULT_PRIORITY, GetAudio(AudioType::Sound), false);
    if (source != nullptr) source->spatialBlend = 0.0f;
    return source;
}

AudioSource* Sound_Manager::PlayClipAtPoint(const AudioClipRef& clip, Vector3 pos, int priority, float vol, bool loop) {
    if (clip == nullptr) return nullptr;
    int index = GetPooledObject();
    State& s = *state;
    SceneObject* object = s.poolArr[static_cast<std::size_t>(index)].Get();
    // A slot taken at random from a full pool may have lost its object.
    if (object == nullptr) return nullptr;
    AudioSource* source = object->GetComponent<AudioSource>();
    object->GetTransform().SetPosition(pos);
    source->clip = clip;
    source->priority = priority;
    source->spatialBlend = 1.0f;
    source->dopplerLevel = 0.0f;
    source->minDistance = MIN_DISTANCE;
    source->maxDistance = MAX_DISTANCE;
    source->rolloffMode = Engine::AudioRolloffMode::Linear;
    // Kept without the service volume, so that SetVolume can rescale this play later.
    s.playVolume[static_cast<std::size_t>(index)] = vol;
    source->volume = vol * ServiceVolume();
    source->loop = loop;
    // Also marks the slot as taken, since GetPooledObject looks for inactive objects.
    object->SetActive(true);
    Host();  // makes sure the switch-off pass runs
    // This play's own switch-off replaces whatever an earlier play of the object had pending.
    s.switchOffAt[static_cast<std::size_t>(index)] = loop ? NO_SWITCH_OFF : Now() + clip->Length();
    source->Play();
    return source;
}

void Sound_Manager::StopSound(AudioSource* audioSource) {
    if (audioSource == nullptr) return;
    audioSource->Stop();
    // Deactivating hands the object back to the pool; a looping sound has no switch-off time, so
    // this is how it gives up its slot.
    audioSource->Owner().SetActive(false);
}

void Sound_Manager::StopSound(AudioSource* audioSource, const std::string& clipName) {
    // Sources are reused, so the name check spares one that has since been given a different clip.
    if (audioSource == nullptr || audioSource->clip == nullptr || audioSource->clip->Name() != clipName) return;
    StopSound(audioSource);
}

void Sound_Manager::RoutineHost::OnUpdate() {
    State& s = *state;
    float now = Now();
    for (std::size_t i = 0; i < s.poolArr.size(); ++i) {
        // NO_SWITCH_OFF must compare greater than any time for idle and looping slots to be
        // skipped.
        if (s.switchOffAt[i] > now) continue;
        s.switchOffAt[i] = NO_SWITCH_OFF;
        if (SceneObject* object = s.poolArr[i].Get()) object->SetActive(false);
    }
}

SceneObject* Sound_Manager::MakePooledObject(int index) {
    SceneObject* object = SceneObject::Create("Pooled_Audio_" + std::to_string(index));
    object->AddComponent<AudioSource>();
    object->SetActive(false);
    return object;
}

// Replaces all three arrays together to keep their indexes matched, and makes as many objects as
// the pool had grown to.
void Sound_Manager::PoolObjects() {
    State& s = *state;
    std::vector<Engine::Ref<SceneObject>> made;
    made.reserve(static_cast<std::size_t>(s.poolAmountMax));
    for (int i = 0; i < s.poolAmount; ++i) made.emplace_back(MakePooledObject(i));
    s.poolArr = std::move(made);
    s.switchOffAt.reserve(static_cast<std::size_t>(s.poolAmountMax));
    s.switchOffAt.assign(s.poolArr.size(), NO_SWITCH_OFF);
    s.playVolume.reserve(static_cast<std::size_t>(s.poolAmountMax));
    s.playVolume.assign(s.poolArr.size(), 0.0f);
}

int Sound_Manager::GetPooledObject() {
    State& s = *state;
    // A dead first object means the pooled objects are gone, and the whole pool is rebuilt. The
    // size test comes first so that front() is not read from an empty list while poolAmount is
    // positive.
    if (s.poolArr.size() < static_cast<std::size_t>(s.poolAmount) || !s.poolArr.front()) PoolObjects();
    for (int i = 0; i < s.poolAmount; ++i) {
        SceneObject* object = s.poolArr[static_cast<std::size_t>(i)].Get();
        if (object != nullptr && !object->ActiveSelf()) return i;
    }
    if (s.poolAmount < s.poolAmountMax) {
        // Grows by one slot: with poolAmount 10 the new object has index 10, which is returned as
        // the count becomes 11.
        s.poolArr.emplace_back(MakePooledObject(s.poolAmount));
        s.switchOffAt.push_back(NO_SWITCH_OFF);
        s.playVolume.push_back(0.0f);
        return s.poolAmount++;
    }
    // At the maximum with every slot busy, a random one is reused, cutting off its current sound.
    return Engine::Random::Shared().Range(0, static_cast<int>(s.poolArr.size()));
}
