// The listener's volume scales every voice, flat and placed, playing ones included from the next pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace AudioTest {
namespace {

using namespace Engine;

// Remembers the gain each voice was last given.
class GainRecorder : public NullAudioBackend {
public:
    // A voice's gain arrives here when it starts and through Update afterwards. Both write the
    // same map entry, so the map holds the latest value whichever call brought it.
    void Start(int voice, const AudioClip&, const VoiceSettings& settings, float) override { gains[voice] = settings.gain; }
    void Update(int voice, const VoiceSettings& settings) override { gains[voice] = settings.gain; }
    std::map<int, float> gains;
};

class MasterVolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before any test changes it, so that TearDown can restore it.
        previous = AudioListener::Volume();
        runtime = std::make_unique<Runtime>();
        auto backend = std::make_unique<GainRecorder>();
        // The raw pointer is taken before the move empties `backend`. It doesn't own the recorder
        // and must not be used once the runtime is gone.
        recorder = backend.get();
        runtime->AddSystem<AudioSystem>(std::move(backend));
        clip = ConstantClip("Loop", 1.0f);
    }
    // The volume belongs to the program: put back what the test found.
    void TearDown() override {
        runtime.reset();
        AudioListener::SetVolume(previous);
    }

    AudioSource* Play(float volume, float blend) {
        AudioSource* source = SceneObject::Create("source")->AddComponent<AudioSource>();
        source->clip = clip;
        source->volume = volume;
        source->spatialBlend = blend;
        source->loop = true;
        source->Play();
        return source;
    }
    // The voices' gains, smallest first.
    std::vector<float> Gains() const {
        // Sorting makes the result independent of which voice number each source was given.
        std::vector<float> out;
        for (const auto& [voice, gain] : recorder->gains) out.push_back(gain);
        std::sort(out.begin(), out.end());
        return out;
    }

    float previous = 1.0f;
    std::unique_ptr<Runtime> runtime;
    GainRecorder* recorder = nullptr;
    AudioClipRef clip;
};

// Flat: 0.5 x 0.25 = 0.125. Placed: 0.8 x 0.25 = 0.2, with no distance factor in the gain handed
// to the backend. Both sources loop, so they are still playing when the volume drops to 0 and the
// second frame has to update their running voices.
TEST_F(MasterVolumeTest, ScalesFlatAndPlacedVoicesAndFollowsChangesWhilePlaying) {
    Play(0.5f, 0.0f);  // flat
    Play(0.8f, 1.0f);  // placed: the device attenuates
    AudioListener::SetVolume(0.25f);
    runtime->Frame(1.0f / 60.0f, 0.0);
    std::vector<float> gains = Gains();
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_NEAR(gains[0], 0.125f, 1e-6f);
    EXPECT_NEAR(gains[1], 0.2f, 1e-6f);
    AudioListener::SetVolume(0.0f);
    runtime->Frame(1.0f / 60.0f, 0.1);
    EXPECT_EQ(Gains(), (std::vector<float>{0.0f, 0.0f}));
}

// Values outside 0 to 1 go to the nearer end, so 3 becomes 1 and -1 becomes 0. NaN needs its own
// case because it compares false with both bounds and can slip through an ordinary clamp; the
// expected result is silence.
TEST_F(MasterVolumeTest, IsClampedAndIgnoresNonNumbers) {
    const struct {
        float set;
        float expected;
    } cases[] = {{0.6f, 0.6f}, {3.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::Volume(), c.expected) << c.set;
    }
}

}  // namespace
}  // namespace AudioTest
