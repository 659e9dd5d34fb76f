/*
 * Keeps the enabled listeners in the order they were enabled, and one master volume for the
 * program. Position reads the list afresh on each call, so enabling, disabling or destroying a
 * listener shows at once.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

float& MasterVolume() {
    static float volume = 1.0f;
    return volume;
}

}  // namespace

AudioListener::~AudioListener() { std::erase(Listeners(), this); }

void AudioListener::OnEnable() { Listeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(Listeners(), this); }

Vector2 AudioListener::Position() {
    Vector3 p;
    // The listener enabled longest wins; a second one takes over when the first leaves the list.
    if (!Listeners().empty()) p = Listeners().front()->GetTransform().Position();
    else if (Camera* camera = Camera::Main()) p = camera->GetTransform().Position();
    return {p.x, p.y};
}

float AudioListener::Volume() { return MasterVolume(); }

void AudioListener::SetVolume(float volume) {
    // Infinities are ignored as well as NaN, which std::clamp would let through.
    if (std::isfinite(volume)) MasterVolume() = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace Engine
