/*
 * Exercises the sound service from loading to pooled playback, using half-second silent clips in a
 * temporary content folder. Init fills a dictionary of sounds and a pool of scene objects; a play
 * then picks a clip, checks any cool-down, and borrows an object that is switched off again when
 * the clip has run its length in real time. The tests step the Runtime in small frames to move
 * that clock and look directly into the service's shared state. Further tests cover volumes, full
 * pools, loops, disabling, scene changes and new runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/Sound_Manager.h"
#include "tests/unit/kit_helpers/SoundContent.h"

using Engine::AudioSource;
using Engine::SceneObject;
using Engine::Time;
using S = Sound_Manager::Sound;

namespace {

// Thirty frames of 1/60 s. The frame counts in the pool tests are chosen around this length, so
// changing it means recalculating them.
constexpr float CLIP_SECONDS = 0.5f;

class SoundManager : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random draws in these tests repeat from run to run.
        Engine::Random::Shared().SetSeed(7);
        // Clips must be on disk before a test calls Init. Gong is left out to provide a sound
        // whose clip is absent.
        KitHelpersTest::WriteSoundClips(content, CLIP_SECONDS, {S::Gong});
        // Real time starts above 0, so that sounds with a timer of 0 may play.
        runtime.Frame(1.0f / 60.0f);
    }

    static int ActivePooled() {
        int busy = 0;
        // A slot's reference is empty once its object has been destroyed, so it is tested before
        // use.
        for (const auto& ref : Sound_Manager::state->poolArr)
            if (ref && ref->ActiveSelf()) ++busy;
        return busy;
    }

    // Members are destroyed in reverse order, so the runtime goes first while the content folder
    // still exists.
    TestSupport::TempContent content;
    Engine::Runtime runtime;
};

TEST_F(SoundManager, InitLoadsEverySoundOnceAndBuildsThirtyPooledObjects) {
    Engine::LogCapture log;
    Sound_Manager::Init();
    // The second Init has no effect: the log shows one load, and the volume stays at the default
    // 0.2 and does not become 1.
    Sound_Manager::Init([](Sound_Manager::AudioType) { return 1.0f; });
    EXPECT_EQ(log.Count("Loading Sounds..."), 1);
    EXPECT_FLOAT_EQ(Sound_Manager::GetAudio(Sound_Manager::AudioType::Sound), 0.2f);
    // Gong is counted too, because a sound with no clip file still gets an entry.
    EXPECT_EQ(Sound_Manager::state->dictionary->size(), 99u);
    EXPECT_FALSE(Sound_Manager::state->dictionary->contains(S::None));
    ASSERT_EQ(Sound_Manager::state->poolArr.size(), 30u);
    EXPECT_EQ(Sound_Manager::state->poolArr[0]->Name(), "Pooled_Audio_0");
    EXPECT_EQ(Sound_Manager::state->poolArr[29]->Name(), "Pooled_Audio_29");
    // Pooled objects are created inactive; an active one counts as busy.
    EXPECT_EQ(ActivePooled(), 0);
    ASSERT_TRUE(Sound_Manager::state->globalObject);
    EXPECT_TRUE(Sound_Manager::state->globalObject->IsKeptAcrossLoads());
    EXPECT_FLOAT_EQ(Sound_Manager::GetSoundLength(S::Pistol_Fire), CLIP_SECONDS);
}

TEST_F(SoundManager, UnknownAndMissingSounds) {
    Sound_Manager::Init();
    Engine::LogCapture log;
    EXPECT_EQ(Sound_Manager::PlaySound(S::None, {5, 5, 0}), nullptr);
    EXPECT_TRUE(log.Contains("Sound not found: None"));
    // Asking for a length logs the same message as playing, which brings the count below to 2.
    EXPECT_FLOAT_EQ(Sound_Manager::GetSoundLength(S::None), 0.0f);
    EXPECT_EQ(log.Count("Sound not found: None"), 2);
    log.Clear();
    // A member whose clip resource is absent has an entry without a clip: silently nothing.
    EXPECT_TRUE(Sound_Manager::state->dictionary->contains(S::Gong));
    EXPECT_EQ(Sound_Manager::PlaySound(S::Gong), nullptr);
    EXPECT_FALSE(log.Contains("Sound not found"));
    EXPECT_EQ(ActivePooled(), 0);
}

TEST_F(SoundManager, BeforeInitEverySoundIsNotFound) {
    Engine::LogCapture log;
    // The dictionary is not loaded yet, so the call logs and returns null just as for an unknown
    // sound.
    EXPECT_EQ(Sound_Manager::PlaySound(S::Pistol_Fire), nullptr);
    EXPECT_TRUE(log.Contains("Sound not found: Pistol_Fire"));
}

// One row of expected playback settings. `placed` means the sound sits at the given position with
// a spatial blend of 1; otherwise it plays flat from the origin.
struct VolumeCase {
    S sound;
    float volume;
    bool placed;
    int priority;
    bool loop;
};

TEST_F(SoundManager, PlaysTheTableVolumesWithTheDefaultCallback) {
    Sound_Manager::Init();
    const VolumeCase cases[] = {
        {S::Victory, 0.04f, false, 90, false},       {S::Footstep_Minion, 0.02f, true, 140, false},
        {S::Dash, 0.06f, true, 90, false},           {S::Axe_1, 0.02f, true, 100, false},
        {S::Footsteps_Hero, 1.0f, true, 128, true},  {S::Pistol_Reload, 0.2f, false, 128, false},
        {S::Player_Hit, 0.2f, true, 100, false},     {S::Talking, 0.2f, false, 128, true},
        {S::Sword, 0.2f, false, 128, false},         {S::Pistol_Fire_3, 0.2f, false, 128, false},
    };
    // Passed for every row, including sounds that are not placed; those must ignore it.
    Engine::Vector3 pos{120, -40, 0};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(Sound_Manager::SoundName(c.sound));
        AudioSource* source = Sound_Manager::PlaySound(c.sound, pos);
        ASSERT_NE(source, nullptr);
        EXPECT_NEAR(source->volume, c.volume, 1e-6f);
        EXPECT_EQ(source->spatialBlend, c.placed ? 1.0f : 0.0f);
        EXPECT_EQ(source->Owner().GetTransform().Position(), c.placed ? pos : Engine::Vector3{});
        EXPECT_EQ(source->priority, c.priority);
        EXPECT_EQ(source->loop, c.loop);
        EXPECT_EQ(source->rolloffMode, Engine::AudioRolloffMode::Linear);
        EXPECT_EQ(source->minDistance, 60.0f);
        EXPECT_EQ(source->maxDistance, 400.0f);
        EXPECT_TRUE(source->IsPlaying());
    }
}

TEST_F(SoundManager, AVolumeCallbackScalesEveryPlay) {
    // Returns 0 for other audio types, so asking for the wrong type would show up as silence.
    // Victory follows the square of the value, 0.2 giving 0.04 and 0.5 giving 0.25, while Dash
    // takes 0.3 times it, 0.06 becoming 0.15.
    Sound_Manager::Init([](Sound_Manager::AudioType type) { return type == Sound_Manager::AudioType::Sound ? 0.5f : 0.0f; });
    EXPECT_FLOAT_EQ(Sound_Manager::PlaySound(S::Victory)->volume, 0.25f);
    EXPECT_FLOAT_EQ(Sound_Manager::PlaySound(S::Dash)->volume, 0.15f);
}

TEST_F(SoundManager, VariantsAreDrawnFromTheirFamily) {
    Sound_Manager::Init();
    std::set<std::string> drawn;
    // Two hundred draws are ample for all five variants to turn up. Each source is stopped at once
    // so that its object is free for the next play and the pool does not fill.
    for (int i = 0; i < 200; ++i) {
        AudioSource* source = Sound_Manager::PlaySound(S::Player_Hit);
        ASSERT_NE(source, nullptr);
        drawn.insert(source->clip->Name());
        Sound_Manager::StopSound(source);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Player_Hit", "Player_Hit_2", "Player_Hit_3", "Player_Hit_4", "Player_Hit_5"}));
}

TEST_F(SoundManager, GunfireCoolsDownOnRealTimeEvenWhilePaused) {
    Sound_Manager::Init();
    float first = Time::RealtimeSinceStartup();
    AudioSource* shot = Sound_Manager::PlaySound(S::Pistol_Fire, {1, 2, 0});
    ASSERT_NE(shot, nullptr);
    // rfind with position 0 tests for a prefix, because the clip played may be a numbered variant.
    EXPECT_EQ(shot->clip->Name().rfind("Pistol_Fire", 0), 0u);
    EXPECT_EQ(Sound_Manager::PlaySound(S::Pistol_Fire), nullptr);
    // The stored timer is the real time from which the sound may play again, drawn between 0.05
    // and 0.1 s after the shot.
    float until = Sound_Manager::state->timers->at(S::Pistol_Fire);
    EXPECT_GE(until, first + 0.05f - 1e-6f);
    EXPECT_LE(until, first + 0.1f + 1e-6f);
    // A variant has no timer of its own and plays at once.
    EXPECT_NE(Sound_Manager::PlaySound(S::Pistol_Fire_2), nullptr);

    Time::SetTimeScale(0.0f);
    // Game time stands still, but real time advances by the frame length. The two frames add up to
    // 0.11 s, beyond the longest cool-down.
    runtime.Frame(0.04f);
    EXPECT_EQ(Sound_Manager::PlaySound(S::Pistol_Fire), nullptr) << "0.04 s is inside every cool-down";
    runtime.Frame(0.07f);
    EXPECT_NE(Sound_Manager::PlaySound(S::Pistol_Fire), nullptr) << "0.11 s of real time is past every cool-down";
}

TEST_F(SoundManager, SwordKillAllowsABurstOfThreeThenOneStepEach) {
    Sound_Manager::Init();
    // A quiet stretch before the first kill, so that the timer has fallen well behind the clock.
    runtime.Frame(0.5f);
    float now = Time::RealtimeSinceStartup();
    // The first play sets the timer 0.02 s behind the clock and each further one moves it on by
    // 0.01 s. After the third it equals the clock, and a play needs it to be earlier, so the
    // fourth is refused.
    const float expected[] = {now - 0.02f, now - 0.01f, now};
    for (float timer : expected) {
        ASSERT_NE(Sound_Manager::PlaySound(S::Sword_Kill), nullptr);
        EXPECT_NEAR(Sound_Manager::state->timers->at(S::Sword_Kill), timer, 1e-5f);
    }
    EXPECT_EQ(Sound_Manager::PlaySound(S::Sword_Kill), nullptr);
    // 5 ms puts the clock just past the timer, which allows one play. That play pushes the timer
    // to now + 0.01, ahead of the clock again.
    runtime.Frame(0.005f);
    ASSERT_NE(Sound_Manager::PlaySound(S::Sword_Kill), nullptr);
    EXPECT_NEAR(Sound_Manager::state->timers->at(S::Sword_Kill), now + 0.01f, 1e-5f);
}

TEST_F(SoundManager, ThePoolGrowsToFiftyThenTakesOverBusyObjects) {
    Sound_Manager::Init();
    std::vector<AudioSource*> sources;
    // No frame runs between the plays, so no object is freed: 30 come from the initial pool, 20
    // from growth, and the last finds all 50 busy.
    for (int i = 0; i < 51; ++i) sources.push_back(Sound_Manager::PlaySound(S::Pistol_Reload));
    EXPECT_EQ(Sound_Manager::state->poolAmount, 50);
    ASSERT_EQ(Sound_Manager::state->poolArr.size(), 50u);
    for (int i = 30; i < 50; ++i) EXPECT_EQ(Sound_Manager::state->poolArr[i]->Name(), "Pooled_Audio_" + std::to_string(i));
    EXPECT_EQ(ActivePooled(), 50);
    std::set<AudioSource*> distinct(sources.begin(), sources.begin() + 50);
    EXPECT_EQ(distinct.size(), 50u);
    EXPECT_TRUE(distinct.contains(sources[50])) << "the 51st play takes over one of the busy objects";
    EXPECT_EQ(SceneObject::Find("Pooled_Audio_50"), nullptr);

    // Every object is freed once its clip length has passed in real time.
    for (int i = 0; i < 40; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(ActivePooled(), 0);
}

// A switch-off belongs to the play it was made for: an object stopped, or taken over while busy,
// and played again keeps its newer sound to that sound's own end.
TEST_F(SoundManager, AReusedObjectPlaysItsNewerSoundToTheEnd) {
    Sound_Manager::Init();
    AudioSource* first = Sound_Manager::PlaySound(S::Pistol_Reload);
    Sound_Manager::StopSound(first);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    for (int i = 0; i < 15; ++i) runtime.Frame(1.0f / 60.0f);  // 0.25 s
    // The stopped object is handed out again at 0.25 s. The first play's end would fall at 0.5 s
    // and the second's falls at 0.75 s; the checks at about 0.52, 0.72 and 0.78 s tell the two
    // apart.
    AudioSource* second = Sound_Manager::PlaySound(S::Pistol_Reload);
    EXPECT_EQ(second, first);
    for (int i = 0; i < 16; ++i) runtime.Frame(1.0f / 60.0f);  // 0.52 s after the first play
    EXPECT_TRUE(second->Owner().ActiveSelf()) << "the first play's switch-off must not cut the second short";
    for (int i = 0; i < 12; ++i) runtime.Frame(1.0f / 60.0f);  // 0.47 s after the second play
    EXPECT_TRUE(second->Owner().ActiveSelf());
    for (int i = 0; i < 4; ++i) runtime.Frame(1.0f / 60.0f);  // 0.53 s
    EXPECT_FALSE(second->Owner().ActiveSelf()) << "its own switch-off frees it";
}

TEST_F(SoundManager, AnObjectTakenOverWhileBusyIsFreedAtTheNewPlaysEnd) {
    Sound_Manager::Init();
    std::vector<AudioSource*> sources;
    // Fills the pool to its limit, so the next play has no free object and must take a busy one.
    for (int i = 0; i < 50; ++i) sources.push_back(Sound_Manager::PlaySound(S::Pistol_Reload));
    for (int i = 0; i < 18; ++i) runtime.Frame(1.0f / 60.0f);  // 0.3 s: all fifty still busy
    // Starts at 0.3 s and so ends at 0.8 s, while the object's earlier play would have ended at
    // 0.5 s. The check at 0.55 s lies between the two.
    AudioSource* taken = Sound_Manager::PlaySound(S::Player_Hit);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(std::find(sources.begin(), sources.end(), taken), sources.end()) << "one of the busy fifty";
    for (int i = 0; i < 15; ++i) runtime.Frame(1.0f / 60.0f);  // 0.55 s: the first plays are over
    EXPECT_TRUE(taken->Owner().ActiveSelf()) << "the newer hit plays on";
    EXPECT_EQ(taken->clip->Name().rfind("Player_Hit", 0), 0u);
    int busy = 0;
    for (AudioSource* s : sources) busy += s->Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(busy, 1) << "every other object was freed at its own play's end";
    for (int i = 0; i < 15; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(taken->Owner().ActiveSelf());
}

TEST_F(SoundManager, ALoopOnAnObjectWithAnEarlierPlayIsNotSwitchedOff) {
    Sound_Manager::Init();
    AudioSource* shot = Sound_Manager::PlaySound(S::Pistol_Reload);
    // Stopped at once, yet its clip would have ended at 0.5 s. The loop takes the same object, and
    // the 60 frames below run well past that moment.
    Sound_Manager::StopSound(shot);
    AudioSource* loop = Sound_Manager::PlaySound(S::Talking);
    ASSERT_EQ(loop, shot);
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(loop->Owner().ActiveSelf());
}

TEST_F(SoundManager, LoopsHoldTheirObjectUntilStopped) {
    Sound_Manager::Init();
    AudioSource* loop = Sound_Manager::PlaySound(S::Talking);
    // One second is twice the clip length, so a sound that does not loop would have been freed by
    // now.
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(loop->Owner().ActiveSelf());
    Sound_Manager::StopSound(loop, "talking");
    EXPECT_TRUE(loop->Owner().ActiveSelf()) << "clip names compare case-sensitively";
    // With a name given, the source is stopped only if that is the name of its current clip.
    Sound_Manager::StopSound(loop, "Talking");
    EXPECT_FALSE(loop->Owner().ActiveSelf());
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(SoundManager, DisablingSilencesNamedSoundsOnly) {
    Sound_Manager::Init();
    Sound_Manager::DisableAllSounds();
    EXPECT_EQ(Sound_Manager::PlaySound(S::Pistol_Reload), nullptr);
    // This overload takes the dictionary entry itself and does not consult the disabled switch;
    // the true asks for playback at the position.
    AudioSource* direct = Sound_Manager::PlaySound(Sound_Manager::state->dictionary->at(S::Ding), true, {3, 4, 0});
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->spatialBlend, 1.0f);
    Sound_Manager::EnableAllSounds();
    EXPECT_NE(Sound_Manager::PlaySound(S::Pistol_Reload), nullptr);
}

TEST_F(SoundManager, AfterASceneChangeThePoolIsMadeAgainFromIndexZero) {
    Sound_Manager::Init();
    // With no frames in between, the 35 plays outgrow the initial 30 objects by five.
    for (int i = 0; i < 35; ++i) Sound_Manager::PlaySound(S::Pistol_Reload);
    EXPECT_EQ(Sound_Manager::state->poolAmount, 35);
    // Destroys the pooled objects but not the kept global one. The array keeps its 35 slots, whose
    // references are now empty, and the next play fills slot 0 with a new object.
    runtime.GetWorld().DestroyAllExceptKept();
    EXPECT_EQ(SceneObject::Find("Pooled_Audio_0"), nullptr);
    ASSERT_TRUE(Sound_Manager::state->globalObject) << "the global object survives scene loads";
    AudioSource* source = Sound_Manager::PlaySound(S::Pistol_Reload);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Owner().Name(), "Pooled_Audio_0");
    EXPECT_EQ(Sound_Manager::state->poolArr.size(), 35u) << "the grown size stays";
    // The old scene's objects are gone; switching off their replacements still works.
    for (int i = 0; i < 40; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(source->Owner().ActiveSelf());
}

// The service's state belongs to the run: a scene load keeps it, a new runtime starts without it.
TEST_F(SoundManager, StateLastsForTheRunNotForTheScene) {
    // A value other than the default 0.2, so that a callback surviving the scene load can be told
    // from a reset one.
    Sound_Manager::Init([](Sound_Manager::AudioType) { return 0.7f; });
    Sound_Manager::DisableAllSounds();
    content.Write("scenes/Next.json", R"({"objects": []})");
    std::string error;
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Next", error)) << error;
    EXPECT_TRUE(Sound_Manager::state->isInit);
    EXPECT_TRUE(Sound_Manager::state->globalObject);
    EXPECT_FLOAT_EQ(Sound_Manager::GetAudio(Sound_Manager::AudioType::Sound), 0.7f);
    EXPECT_EQ(Sound_Manager::PlaySound(S::Pistol_Reload), nullptr) << "still disabled";
    {
        // Created while the fixture's runtime still exists, and destroyed at the end of this
        // block, before it. The state seen from here is back to its defaults: not initialised, not
        // disabled, volume 0.2.
        Engine::Runtime next;
        EXPECT_FALSE(Sound_Manager::state->isInit);
        EXPECT_FALSE(Sound_Manager::state->disableAllSounds);
        EXPECT_FLOAT_EQ(Sound_Manager::GetAudio(Sound_Manager::AudioType::Sound), 0.2f);
        Engine::LogCapture log;
        Sound_Manager::Init();
        EXPECT_EQ(log.Count("Loading Sounds..."), 1) << "a new run loads again";
    }
}

}  // namespace
