// The music: the menu's loop fades in, the level's crossfades over it in about a second when the
// level loads (paused behind its overlay, so the fade runs on unscaled time) and back again for the
// menu; what is heard follows the music and master volumes the moment they change.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/SceneMusic.h"
#include "game/settings/GameSettings.h"
#include "tests/scene/services/ScopedDataFolder.h"
#include "tests/support/GameSession.h"

namespace {

using Engine::MusicPlayer;

constexpr float DT = 1.0f / 60.0f;
constexpr float EPS = 1e-3f;

class MusicTest : public ::testing::Test {
protected:
    // The clip the scene's SceneMusic names.
    static const Engine::AudioClip* SceneClip() {
        const auto* music = Engine::SceneObject::Find("/Music")->GetComponent<SceneMusic>();
        return music != nullptr ? music->clip.get() : nullptr;
    }
    // The volume the music source of this clip plays at.
    static float SourceVolume(const Engine::AudioClip* clip) {
        for (const Engine::AudioSource* source : Engine::AudioSource::Live())
            if (source->clip.get() == clip && source->IsPlaying()) return source->volume;
        return 0.0f;
    }

    TestSupport::ScopedDataFolder settings;  // what a test sets stays with it
    TestSupport::GameSession session;
};

TEST_F(MusicTest, MenuAndLevelLoopsCrossfadeOverASecondEachWay) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(1);
    MusicPlayer* player = SceneMusic::Player();
    ASSERT_NE(player, nullptr);
    const Engine::AudioClip* menu = SceneClip();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(player->Current().get(), menu);
    EXPECT_GT(menu->Length(), 15.0f);
    session.Frames(90);
    EXPECT_FLOAT_EQ(player->FadeGain(menu), 1.0f);

    ASSERT_TRUE(session.Load("GameScene"));
    session.Frames(1);
    ASSERT_EQ(SceneMusic::Player(), player) << "the music player is kept across scene loads";
    const Engine::AudioClip* level = SceneClip();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level, menu);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the level starts paused";
    // Halfway: each at about half, together always one.
    session.Frames(29);
    EXPECT_NEAR(player->FadeGain(level), 0.5f, 0.02f);
    EXPECT_NEAR(player->FadeGain(menu) + player->FadeGain(level), 1.0f, EPS);
    session.Frames(35);
    EXPECT_FLOAT_EQ(player->FadeGain(level), 1.0f);
    EXPECT_EQ(player->FadeGain(menu), 0.0f);
    EXPECT_EQ(SourceVolume(menu), 0.0f) << "the faded-out track stops";

    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(31);
    EXPECT_NEAR(player->FadeGain(menu), 0.5f, 0.02f);
    EXPECT_NEAR(player->FadeGain(level), 0.5f, 0.02f);
    session.Frames(40);
    EXPECT_EQ(player->Current().get(), menu);
    EXPECT_EQ(player->FadeGain(level), 0.0f);
}

TEST_F(MusicTest, TheMusicAndMasterVolumesApplyLive) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(90);
    const Engine::AudioClip* menu = SceneClip();
    EXPECT_NEAR(SourceVolume(menu), PlayerSettings::MusicVolume(), EPS);  // the default master volume is 1
    struct Case {
        float music, master;
    };
    for (Case c : {Case{0.5f, 1.0f}, Case{0.5f, 0.4f}, Case{0.0f, 1.0f}, Case{1.0f, 1.0f}}) {
        Engine::Settings::SetFloat(PlayerSettings::MUSIC_VOLUME, c.music);
        Engine::Settings::SetFloat(PlayerSettings::MASTER_VOLUME, c.master);
        session.Frames(1);
        EXPECT_NEAR(SourceVolume(menu), c.music * c.master, EPS) << c.music << " × " << c.master;
    }
}

}  // namespace
