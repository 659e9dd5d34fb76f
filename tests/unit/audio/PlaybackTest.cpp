// Playing state in real time on the silent backend: clip ends, loops, stops, voices by priority.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace AudioTest {
namespace {

using namespace Engine;

// Runs a real audio system without sound. Tests pass in the time of each frame themselves, so clip
// ends are reached without waiting.
class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        // The runtime owns the system; this pointer is valid as long as the runtime is.
        audio = &runtime->AddSystem<AudioSystem>(std::make_unique<NullAudioBackend>());
        // Half a second long, the length against which the frame times in the tests are chosen.
        clip = ConstantClip("Pistol_Fire", 0.5f);
    }

    // The source comes back silent, so a test can set its fields before calling Play.
    AudioSource* MakeSource(const std::string& name = "source") {
        SceneObject* object = SceneObject::Create(name);
        AudioSource* source = object->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }

    // A frame ending at `realtime` seconds since start-up.
    void FrameAt(double realtime) { runtime->Frame(1.0f / 60.0f, realtime); }

    std::unique_ptr<Runtime> runtime;
    AudioSystem* audio = nullptr;
    AudioClipRef clip;
};

// The first frame sets the clock to 1.0 before Play, and the second, at the same time, hands out
// the voice without using up any of the clip. The end is then due at 1.5: 1.49 is just before it
// and 1.51 just after, when the voice must be free again.
TEST_F(PlaybackTest, ClipEndsAfterItsLengthInRealTime) {
    FrameAt(1.0);
    AudioSource* source = MakeSource();
    source->Play();
    FrameAt(1.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio->VoicesInUse(), 1);
    FrameAt(1.49);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.49f, 1e-3f);
    FrameAt(1.51);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->VoicesInUse(), 0);
}

// With a time scale of 0 scaled time stands still, yet 0.6 real seconds outlast the 0.5 second
// clip.
TEST_F(PlaybackTest, TimeScaleDoesNotSlowTheClip) {
    FrameAt(0.0);
    AudioSource* source = MakeSource();
    source->Play();
    Time::SetTimeScale(0.0f);
    FrameAt(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

// At 2.2 seconds four passes of 0.5 are over, leaving a position of 0.2. Stop changes the playing
// state at once, while the voice count is checked after another frame.
TEST_F(PlaybackTest, LoopPlaysUntilStopped) {
    FrameAt(0.0);
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    FrameAt(2.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    FrameAt(2.3);
    EXPECT_EQ(audio->VoicesInUse(), 0);
}

// Restarting at 0.4 moves the end from 0.5 to 0.9. Still playing at 0.8 proves the restart, and
// silence at 0.91 proves that the clip began from its start and was not merely extended by a full
// length.
TEST_F(PlaybackTest, PlayAgainRestartsFromTheBeginning) {
    FrameAt(0.0);
    AudioSource* source = MakeSource();
    source->Play();
    FrameAt(0.4);
    source->Play();
    FrameAt(0.8);
    EXPECT_TRUE(source->IsPlaying());
    FrameAt(0.91);
    EXPECT_FALSE(source->IsPlaying());
}

// Activating the object again must not resume the sound. The last check comes at 0.1, well before
// the clip would have ended by itself.
TEST_F(PlaybackTest, DeactivatingTheObjectStopsIt) {
    FrameAt(0.0);
    AudioSource* source = MakeSource();
    source->Play();
    source->Owner().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Owner().SetActive(true);
    FrameAt(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

// A Play call on an inactive source is dropped, not kept for later: activating the object
// afterwards starts nothing.
TEST_F(PlaybackTest, NoClipOrAnInactiveSourcePlaysNothing) {
    AudioSource* source = MakeSource();
    source->clip = nullptr;
    source->Play();
    FrameAt(0.1);
    EXPECT_FALSE(source->IsPlaying());
    AudioSource* hidden = MakeSource("hidden");
    hidden->Owner().SetActive(false);
    hidden->Play();
    hidden->Owner().SetActive(true);
    FrameAt(0.2);
    EXPECT_FALSE(hidden->IsPlaying());
    EXPECT_EQ(audio->VoicesInUse(), 0);
}

TEST_F(PlaybackTest, DestroyedSourceFreesItsVoice) {
    FrameAt(0.0);
    AudioSource* source = MakeSource();
    // Looping rules out the clip's own end as the reason for the freed voice.
    source->loop = true;
    source->Play();
    FrameAt(0.1);
    EXPECT_EQ(audio->VoicesInUse(), 1);
    runtime->GetWorld().Destroy(&source->Owner());
    // Two frames pass before the count is read, so the test doesn't depend on which of them
    // releases the voice.
    FrameAt(0.2);
    FrameAt(0.3);
    EXPECT_EQ(audio->VoicesInUse(), 0);
}

// A lower number means more important. Once sources of priority 200 hold all the voices, a 10 must
// push one of them out and a 250 must get none. When the 10 stops, its voice goes back to the
// waiting 200, not to the 250.
TEST_F(PlaybackTest, MoreImportantSourcesTakeTheVoices) {
    FrameAt(0.0);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < NullAudioBackend::VOICES; ++i) {
        sources.push_back(MakeSource());
        sources.back()->priority = 200;
        sources.back()->loop = true;
        sources.back()->Play();
    }
    FrameAt(0.1);
    EXPECT_EQ(audio->VoicesInUse(), NullAudioBackend::VOICES);
    AudioSource* important = MakeSource("important");
    important->priority = 10;
    important->loop = true;
    important->Play();
    AudioSource* unimportant = MakeSource("unimportant");
    unimportant->priority = 250;
    unimportant->loop = true;
    unimportant->Play();
    FrameAt(0.2);
    EXPECT_TRUE(important->IsAudible());
    EXPECT_FALSE(unimportant->IsAudible());
    EXPECT_TRUE(unimportant->IsPlaying());  // without a voice, still playing
    // The number of voiced sources is checked and not which one lost out, since they all share one
    // priority.
    int voicedOthers = 0;
    for (AudioSource* s : sources) voicedOthers += s->IsAudible() ? 1 : 0;
    EXPECT_EQ(voicedOthers, NullAudioBackend::VOICES - 1);
    important->Stop();
    FrameAt(0.3);
    voicedOthers = 0;
    for (AudioSource* s : sources) voicedOthers += s->IsAudible() ? 1 : 0;
    EXPECT_EQ(voicedOthers, NullAudioBackend::VOICES);
}

// Calls the gain directly, without a frame. Linear rolloff at 230 gives (400 - 230) / (400 - 60) =
// 0.5, times volume 0.2 = 0.1. The tolerance is tight enough to show that the z of 5 doesn't count
// towards the distance. With blend 0 the distance drops out and the volume remains.
TEST_F(PlaybackTest, GainFollowsTheListenerDistanceAndBlend) {
    AudioSource* source = MakeSource();
    source->GetTransform().SetPosition({230, 0, 5});
    source->volume = 0.2f;
    source->spatialBlend = 1.0f;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->minDistance = 60.0f;
    source->maxDistance = 400.0f;
    EXPECT_NEAR(source->Gain({0, 0}), 0.1f, 1e-6f);
    source->spatialBlend = 0.0f;
    EXPECT_NEAR(source->Gain({0, 0}), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace AudioTest
