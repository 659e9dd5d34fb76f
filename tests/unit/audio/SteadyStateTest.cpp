// Audio frames with playing, looping and voiceless sources allocate nothing.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace AudioTest {
namespace {

using namespace Engine;

TEST(AudioSteadyStateTest, FramesDoNotAllocate) {
    Runtime runtime;
    runtime.AddSystem<AudioSystem>(std::make_unique<NullAudioBackend>());
    AudioClipRef clip = ConstantClip("c", 0.1f);
    std::vector<AudioSource*> sources;
    // There are eight more sources than the backend has VOICES, so some must go without one.
    for (int i = 0; i < NullAudioBackend::VOICES + 8; ++i) {
        AudioSource* s = SceneObject::Create("s")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = i % 2 == 0;
        s->spatialBlend = 1.0f;
        s->GetTransform().SetPosition({static_cast<float>(i * 10), 0, 0});
        sources.push_back(s);
    }
    auto frame = [&](int n) {
        // A stopped source restarts only when i + n is divisible by 3: source 4 may start on
        // frames 2, 5 and 8. Starts are thus spread over the frames.
        for (std::size_t i = 0; i < sources.size(); ++i)
            if (!sources[i]->IsPlaying() && (i + static_cast<std::size_t>(n)) % 3 == 0) sources[i]->Play();
        runtime.Frame(1.0f / 60.0f);
    };
    // Ten warm-up frames let buffers grow before the counter's scope opens. The measured frames
    // continue from 10, so the restart pattern carries on unbroken.
    for (int n = 0; n < 10; ++n) frame(n);
    AllocationCounter::Scope scope;
    for (int n = 10; n < 70; ++n) frame(n);
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace AudioTest
