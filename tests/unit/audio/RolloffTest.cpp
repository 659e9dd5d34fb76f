// Distance gains of the model, and the same gains measured from OpenAL's own mix.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/Rolloff.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace AudioTest {
namespace {

using namespace Engine;

// One point on a rolloff curve: the gain expected at a distance, for the minimum of 60 and maximum
// of 400 that the test passes in.
struct GainCase {
    AudioRolloffMode mode;
    float distance;
    float expected;
};

class RolloffTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(RolloffTest, ClampedDistanceModels) {
    const GainCase& c = GetParam();
    EXPECT_NEAR(DistanceGain(c.mode, c.distance, 60.0f, 400.0f), c.expected, 1e-6f);
}

// Linear falls from 1 at 60 to 0 at 400: at 145 it is 1 - 85 / 340 = 0.75. Logarithmic is 60 /
// distance, so 120 gives 0.5. Its distance is clamped at both ends: 30 counts as 60, and 900
// counts as 400, which leaves 0.15 and not silence.
INSTANTIATE_TEST_SUITE_P(MinimumSixtyMaximumFourHundred, RolloffTest,
                         ::testing::Values(GainCase{AudioRolloffMode::Linear, 0, 1}, GainCase{AudioRolloffMode::Linear, 60, 1},
                                           GainCase{AudioRolloffMode::Linear, 145, 0.75f}, GainCase{AudioRolloffMode::Linear, 230, 0.5f},
                                           GainCase{AudioRolloffMode::Linear, 315, 0.25f}, GainCase{AudioRolloffMode::Linear, 400, 0},
                                           GainCase{AudioRolloffMode::Linear, 600, 0},
                                           GainCase{AudioRolloffMode::Logarithmic, 30, 1},
                                           GainCase{AudioRolloffMode::Logarithmic, 120, 0.5f},
                                           GainCase{AudioRolloffMode::Logarithmic, 900, 60.0f / 400.0f}));

// The blend moves the gain from 1 towards the distance gain. At 230 the latter is 0.5, so half a
// blend gives 0.75. A blend of 7 counts as 1 and gives the plain 0.5.
TEST(BlendTest, SpatialBlendMixesFlatAndPlacedGains) {
    EXPECT_FLOAT_EQ(BlendedGain(AudioRolloffMode::Linear, 0.0f, 400.0f, 60.0f, 400.0f), 1.0f);
    EXPECT_FLOAT_EQ(BlendedGain(AudioRolloffMode::Linear, 1.0f, 400.0f, 60.0f, 400.0f), 0.0f);
    EXPECT_FLOAT_EQ(BlendedGain(AudioRolloffMode::Linear, 0.5f, 230.0f, 60.0f, 400.0f), 0.75f);
    EXPECT_FLOAT_EQ(BlendedGain(AudioRolloffMode::Linear, 7.0f, 230.0f, 60.0f, 400.0f), 0.5f);  // blend clamped
}

// With the limits reversed, the linear formula would divide by 10 - 60 = -50. The expected answer
// is full gain instead.
TEST(BlendTest, MaximumBelowMinimumIsHeardFully) {
    EXPECT_FLOAT_EQ(DistanceGain(AudioRolloffMode::Linear, 100.0f, 60.0f, 10.0f), 1.0f);
}

// A placed source at a distance from the listener, mixed by OpenAL into a loopback device; the
// level of the mix relative to a source inside the minimum distance is OpenAL's gain.
class LoopbackGainTest : public ::testing::Test {
protected:
    // Equal to the default rate of ConstantClip, so the clip and the device run at the same rate.
    static constexpr int RATE = 48000;

    void SetUp() override {
        std::string error;
        auto loopback = OpenAlBackend::OpenLoopback(RATE, &error);
        // Where no loopback device can be opened, the test is skipped with the reason. The runtime
        // is then still null, but the test body doesn't run.
        if (!loopback) GTEST_SKIP() << error;
        // Taken before the move below, which hands the backend to the audio system. The pointer is
        // for rendering and owns nothing.
        device = loopback.get();
        runtime = std::make_unique<Runtime>();
        runtime->AddSystem<AudioSystem>(std::move(loopback));
        clip = ConstantClip("dc", 2.0f);
    }

    // Mean absolute level of the mix after the source has been playing a while.
    float LevelAt(Vector2 position) {
        SceneObject* object = SceneObject::Create("source");
        object->GetTransform().SetPosition({position.x, position.y, 0});
        AudioSource* source = object->AddComponent<AudioSource>();
        source->clip = clip;
        source->spatialBlend = 1.0f;
        source->rolloffMode = AudioRolloffMode::Linear;
        source->minDistance = 60.0f;
        source->maxDistance = 400.0f;
        source->Play();
        // A frame has to run first, so that the audio system passes the new source on to the
        // device before samples are pulled from it.
        runtime->Frame(1.0f / 60.0f);
        std::vector<float> frames(4096);
        device->RenderSamples(frames.data(), 4096);  // let the mixer's gain ramp settle
        // Overwrites the first block, so the ramp doesn't enter the mean. Both blocks together are
        // 8192 frames, about 0.17 seconds, far less than the 2 second clip.
        device->RenderSamples(frames.data(), 4096);
        double sum = 0.0;
        for (float f : frames) sum += std::fabs(f);
        // The source is stopped and then destroyed, with a frame after each, so that it adds
        // nothing to the level measured by the next call.
        source->Stop();
        runtime->Frame(1.0f / 60.0f);
        runtime->GetWorld().Destroy(object);
        runtime->Frame(1.0f / 60.0f);
        return static_cast<float>(sum / static_cast<double>(frames.size()));
    }

    std::unique_ptr<Runtime> runtime;
    OpenAlBackend* device = nullptr;
    AudioClipRef clip;
};

TEST_F(LoopbackGainTest, MeasuredGainsMatchTheModel) {
    // Straight up from the listener, so that every distance is panned alike.
    float reference = LevelAt({0, 10});
    // Guards the divisions below: a silent mix would make the ratios meaningless.
    ASSERT_GT(reference, 0.01f);
    for (float distance : {0.0f, 60.0f, 145.0f, 230.0f, 315.0f, 400.0f}) {
        // Dividing by the level at distance 10, inside the minimum of 60, cancels the clip's own
        // level and the panning, leaving the distance gain alone.
        float measured = LevelAt({0, distance}) / reference;
        EXPECT_NEAR(measured, DistanceGain(AudioRolloffMode::Linear, distance, 60.0f, 400.0f), 0.005f) << "at " << distance;
    }
}

// The reference is measured before a listener object exists. The listener then moves to (1000,
// 1000) with the source 230 above it, where the gain is 0.5. Measured from the origin, the source
// would be about 1585 away, past the maximum of 400, and silent.
TEST_F(LoopbackGainTest, ListenerPositionCounts) {
    float reference = LevelAt({0, 10});
    ASSERT_GT(reference, 0.01f);
    SceneObject* listener = SceneObject::Create("listener");
    listener->AddComponent<AudioListener>();
    listener->GetTransform().SetPosition({1000, 1000, 0});
    EXPECT_NEAR(LevelAt({1000, 1230}) / reference, 0.5f, 0.005f);
}

}  // namespace
}  // namespace AudioTest
