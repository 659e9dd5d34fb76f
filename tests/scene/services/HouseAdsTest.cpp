// The house-ad network behind the mediation layer, in the ads sample scene: availability and pacing,
// the per-launch cap, one answer per rewarded show (completed only after the countdown), the game's
// time and sound held during a full-screen ad, remove ads, consent kept across runs, no banner in play.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/flow/Puuo.h"
#include "game/services/AdMediation.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/Implementation.h"
#include "game/services/TestAds.h"
#include "tests/scene/services/ServicesFixture.h"

using Ads::Mediation;
using Engine::SceneObject;
using Engine::Time;

namespace {

// One second takes ten frames at this step. Waits are exact only to about a frame, which is why
// the tests add margins such as 0.2f or 0.5f to the limits they wait for.
constexpr float DT = 0.1f;

// Something that asks for an ad and may be gone before the answer.
class Probe : public Engine::Component {
    ROLLFIRE_COMPONENT(Probe)
};  // coarse frames: pacing is counted in tens of seconds

// Each test drives the mediation layer through a whole game session. RunSeconds counts from now
// and suits loading, close delays and gaps; RunUntil counts from launch and suits the grace
// period. Restart stands for a new launch that keeps the stored settings.
class HouseAds : public TestSupport::ServicesFixture {
protected:
    // Consent is given before the scene loads, so the sample starts without its prompt. With
    // false, whatever is stored decides: a first run asks, while a run after Restart uses the
    // earlier answer.
    void StartDemo(bool consent = true) {
        if (consent) Mediation::SetUserConsent(true);
        ASSERT_TRUE(session->Load("AdsDemo"));
        session->Frames(1, DT);
    }
    // The added 0.5 rounds to the nearest frame, so a quotient such as 19.9999 gives 20 frames and
    // not 19.
    void RunSeconds(float seconds) { session->Frames(static_cast<int>(seconds / DT + 0.5f), DT); }
    // Until `seconds` after launch (real time of the run).
    void RunUntil(float seconds) {
        while (Time::RealtimeSinceStartup() < seconds) session->Frames(1, DT);
    }
    // Goes by the name of a scene object, so renaming the ad's or the sample's objects breaks
    // these tests.
    static bool Shown(const char* name) { return SceneObject::Find(name) != nullptr; }
    static std::string Coins() { return SceneObject::Find("/Canvas/Coins")->GetComponent<Engine::Text>()->text; }
    void CloseAd() { ASSERT_TRUE(session->Click("AdClose")) << "no close button on screen"; }
};

TEST_F(HouseAds, NothingFullScreenSoonAfterLaunchThenAGapBetweenAds) {
    StartDemo();
    // The wait covers loading but not the grace period, so the refusal can only come from the
    // pacing after launch.
    RunSeconds(Ads::HouseAdNetwork::LOAD_SECONDS + 0.5f);
    EXPECT_FALSE(Mediation::IsInterstitialAvailable()) << "loaded, but too soon after launch";
    EXPECT_FALSE(Mediation::IsRewardedVideoAvailable());
    auto* demo = SceneObject::Find("Canvas")->GetComponent<Implementation>();
    EXPECT_FALSE(demo->intersttialButton->interactable) << "the sample's button follows availability";

    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.2f);
    session->Frames(1, DT);
    ASSERT_TRUE(Mediation::IsInterstitialAvailable());
    EXPECT_TRUE(demo->intersttialButton->interactable);
    EXPECT_TRUE(demo->rewardedButton->interactable);

    int closed = 0;
    std::string advertiser;
    // The callback counts its calls as well as keeping the name, so a second answer for one ad
    // would show up.
    Mediation::ShowInterstitial(demo, [&](const std::string& who) { ++closed, advertiser = who; });
    session->Frames(1, DT);
    ASSERT_TRUE(Shown("AdFullScreen"));
    EXPECT_TRUE(Shown("AdLabel")) << "a full-screen ad is labelled";
    EXPECT_FALSE(Shown("AdClose")) << "the close button waits a moment";
    RunSeconds(Ads::HouseAdNetwork::CLOSE_DELAY_SECONDS + 0.2f);
    CloseAd();
    session->Frames(2, DT);
    EXPECT_FALSE(Shown("AdFullScreen"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(advertiser, "House");

    // The next ad has had time to load again, which leaves the gap as the reason for the refusal.
    RunSeconds(Ads::HouseAdNetwork::LOAD_SECONDS + 1.0f);
    EXPECT_FALSE(Mediation::IsInterstitialAvailable()) << "reloaded, but inside the gap";
    EXPECT_FALSE(Mediation::IsRewardedVideoAvailable()) << "the gap holds for every full-screen ad";
    // Comes on top of the loading wait above, so the gap is over by now.
    RunSeconds(Mediation::MIN_GAP_SECONDS);
    EXPECT_TRUE(Mediation::IsInterstitialAvailable());
}

TEST_F(HouseAds, ShowingWhatIsNotAvailableShowsNothingAndStillAnswersOnce) {
    StartDemo();
    int closed = 0, rewarded = 0;
    // Starts as true so that the false at the end must have been written by the answer.
    bool completed = true;
    // A null owner does not suppress the answer, unlike an owner that was destroyed while the ad
    // was up.
    Mediation::ShowInterstitial(nullptr, [&](const std::string&) { ++closed; });
    Mediation::ShowRewardedVideo(nullptr, [&](bool done, const std::string&) { ++rewarded, completed = done; });
    EXPECT_EQ(closed + rewarded, 0) << "answers come on a later frame, not inside the call";
    session->Frames(3, DT);
    EXPECT_FALSE(Shown("AdFullScreen"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(completed);
}

TEST_F(HouseAds, ThereIsACapOfFullScreenAdsPerLaunch) {
    StartDemo();
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    int shown = 0;
    // Three attempts more than the cap allows, so a missing cap would give a count that is too
    // high.
    for (int attempt = 0; attempt < Mediation::CAP_PER_LAUNCH + 3; ++attempt) {
        if (Mediation::IsInterstitialAvailable()) {
            Mediation::ShowInterstitial(nullptr);
            session->Frames(1, DT);
            ASSERT_TRUE(Shown("AdFullScreen"));
            ++shown;
            RunSeconds(Ads::HouseAdNetwork::CLOSE_DELAY_SECONDS + 0.2f);
            CloseAd();
        }
        // Waited after every attempt, shown or not, so that neither the gap nor loading can be
        // what stops the later ones.
        RunSeconds(Mediation::MIN_GAP_SECONDS + 2.0f);
    }
    EXPECT_EQ(shown, Mediation::CAP_PER_LAUNCH);
    EXPECT_EQ(Mediation::FullScreenShown(), Mediation::CAP_PER_LAUNCH);
    EXPECT_FALSE(Mediation::IsRewardedVideoAvailable()) << "the cap counts every full-screen ad";

    Restart();  // a new launch of the game starts a new count
    StartDemo();
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    EXPECT_TRUE(Mediation::IsInterstitialAvailable());
}

TEST_F(HouseAds, ARewardedVideoPaysOnlyWhenItsCountdownRanOutAndAnswersOnce) {
    StartDemo();
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    EXPECT_EQ(Coins(), "0");

    // Closed early: no coins, the label refreshed, one answer.
    ASSERT_TRUE(session->Click("ShowRewarded"));
    session->Frames(1, DT);
    ASSERT_TRUE(Shown("AdCountdown"));
    EXPECT_NE(SceneObject::Find("AdCountdown")->GetComponent<Engine::Text>()->text.find("Reward in"),
              std::string::npos);
    RunSeconds(2.0f);
    auto* demo = SceneObject::Find("Canvas")->GetComponent<Implementation>();
    // The coins are 0 before and after, so only a planted text can tell a rewritten label from an
    // untouched one.
    demo->coinsText->text = "stale";
    CloseAd();
    session->Frames(3, DT);
    EXPECT_EQ(Coins(), "0") << "closed early: not completed, but the label shows the coins again";
    EXPECT_EQ(demo->coins, 0);

    // Watched to the end: exactly 100, once.
    RunSeconds(Mediation::MIN_GAP_SECONDS + Ads::HouseAdNetwork::LOAD_SECONDS + 1.0f);
    ASSERT_TRUE(Mediation::IsRewardedVideoAvailable());
    int answers = 0;
    bool completed = false;
    // This callback takes the place of the sample's own, so it passes the result on to
    // CompleteMethod, which adds the coins and rewrites the label.
    Mediation::ShowRewardedVideo(demo, [&](bool done, const std::string&) {
        ++answers, completed = done;
        demo->CompleteMethod(done);
    });
    RunSeconds(Ads::HouseAdNetwork::REWARD_SECONDS + 0.5f);
    EXPECT_EQ(answers, 0) << "the answer comes after the close, not when the countdown ends";
    CloseAd();
    session->Frames(5, DT);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(completed);
    // The count was 0 after the ad that was closed early, so the whole amount comes from this one
    // answer.
    EXPECT_EQ(demo->coins, Implementation::REWARD_COINS);
    EXPECT_EQ(Coins(), "100");
}

TEST_F(HouseAds, AnAnswerForAComponentThatIsGoneIsDropped) {
    StartDemo();
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    SceneObject* asker = SceneObject::Create("Asker");
    auto* component = asker->AddComponent<Probe>();
    int answers = 0;
    Mediation::ShowRewardedVideo(component, [&](bool, const std::string&) { ++answers; });
    // The ad has to be up before its asker goes; the case here is an owner lost while the ad is
    // showing.
    session->Frames(1, DT);
    Engine::World::Current()->Destroy(asker);
    session->Frames(2, DT);
    // The ad outlives its asker and must still close normally; only the answer is dropped.
    CloseAd();
    session->Frames(3, DT);
    EXPECT_EQ(answers, 0);
}

TEST_F(HouseAds, AFullScreenAdHoldsTheGamesTimeAndSoundUntilItCloses) {
    StartDemo();
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    SceneObject* speaker = SceneObject::Create("Speaker");
    auto* source = speaker->AddComponent<Engine::AudioSource>();
    source->clip = Engine::AudioClip::Load("Sounds/Coins.wav");
    ASSERT_TRUE(source->clip);
    // Looped so that the sound is still playing when the ad opens and after it closes.
    source->loop = true;
    // Not 1, so that bringing back the earlier volume differs from simply setting full volume.
    source->volume = 0.8f;
    source->Play();
    ASSERT_EQ(Time::TimeScale(), 1.0f);

    Mediation::ShowInterstitial(nullptr);
    session->Frames(1, DT);
    ASSERT_TRUE(Mediation::IsShowingFullScreen());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(source->volume, 0.0f);
    const float gameTime = Time::GameTime();
    Time::SetTimeScale(1.0f);  // game code resuming meanwhile (a resume button) does not end the hold
    session->Frames(5, DT);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // Five frames of 0.1 s would add 0.5 s if time ran, so the limit leaves room for a single
    // frame at most.
    EXPECT_LT(Time::GameTime() - gameTime, 0.11f) << "game time ran on behind the ad";

    RunSeconds(Ads::HouseAdNetwork::CLOSE_DELAY_SECONDS);
    CloseAd();
    session->Frames(1, DT);
    EXPECT_FALSE(Mediation::IsShowingFullScreen());
    // The scale is 1 again although the hold had forced it back to 0 after the game code set it.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

TEST_F(HouseAds, RemoveAdsHidesBannersAndInterstitialsKeepsRewardedAndIsStored) {
    StartDemo();
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    ASSERT_TRUE(session->Click("ShowBanner"));
    session->Frames(2, DT);
    ASSERT_TRUE(Mediation::IsBannerOnScreen());

    Mediation::RemoveAds(true);
    session->Frames(2, DT);
    EXPECT_FALSE(Mediation::IsBannerOnScreen());
    // The rewarded video is available at the same moment, so neither the grace period nor the gap
    // explains this refusal.
    EXPECT_FALSE(Mediation::IsInterstitialAvailable());
    EXPECT_TRUE(Mediation::IsRewardedVideoAvailable()) << "rewarded videos stay: the player asks for them";
    // Asking anew must not bring a banner back while ads are removed.
    ASSERT_TRUE(session->Click("ShowBanner"));
    session->Frames(2, DT);
    EXPECT_FALSE(Mediation::IsBannerOnScreen());

    Restart();
    // Neither consent nor remove ads is set again here; both have to come from the settings stored
    // before the restart.
    StartDemo(false);
    EXPECT_TRUE(Mediation::AdsRemoved()) << "remove ads is kept in the settings";
    Mediation::RemoveAds(false);
    // Time for a banner to load once ads are allowed again.
    RunSeconds(Ads::HouseAdNetwork::LOAD_SECONDS + 0.2f);
    ASSERT_TRUE(session->Click("ShowBanner"));
    session->Frames(2, DT);
    EXPECT_TRUE(Mediation::IsBannerOnScreen());
}

TEST_F(HouseAds, ConsentIsAskedOnceAndKeptAcrossRuns) {
    StartDemo(false);
    EXPECT_TRUE(Shown("ConsentPrompt"));
    EXPECT_FALSE(Shown("Buttons"));
    // The prompt's button named "Random" is the one that refuses, as the check for Denied shows.
    ASSERT_TRUE(session->Click("Random"));
    session->Frames(2, DT);
    EXPECT_EQ(Mediation::GetConsent(), Ads::Consent::Denied);
    EXPECT_FALSE(Shown("ConsentPrompt"));
    EXPECT_TRUE(Shown("Buttons"));

    Restart();
    ASSERT_TRUE(session->Load("AdsDemo"));
    session->Frames(2, DT);
    // A refusal is stored as an answer in its own right; were it taken for no answer, the prompt
    // would return.
    EXPECT_EQ(Mediation::GetConsent(), Ads::Consent::Denied);
    EXPECT_FALSE(Shown("ConsentPrompt")) << "asked again after a restart";
    // The answer can still be changed later from the sample's own buttons.
    ASSERT_TRUE(session->Click("Consent: True"));
    EXPECT_EQ(Mediation::GetConsent(), Ads::Consent::Granted);
}

TEST_F(HouseAds, WithoutConsentNothingIsAvailable) {
    StartDemo(false);
    // Past the grace period with time to load, so the lack of consent is the only thing left to
    // stop an ad.
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 2.0f);
    EXPECT_FALSE(Mediation::IsInterstitialAvailable());
    EXPECT_FALSE(Mediation::IsRewardedVideoAvailable());
    // Asks the mediation layer directly, so the refusal does not depend on which buttons the
    // sample shows.
    Mediation::ShowBanner(Ads::BannerPosition::Bottom, Ads::BannerType::Smart);
    session->Frames(2, DT);
    EXPECT_FALSE(Mediation::IsBannerOnScreen());
}

TEST_F(HouseAds, BannersStayOutOfPlayScenesAndComeBackInTheMenu) {
    Mediation::SetUserConsent(true);
    ASSERT_TRUE(session->Load("MainMenu"));
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    ASSERT_TRUE(Mediation::IsBannerOnScreen()) << "the menu asks for a bottom banner";
    // Shows that an interstitial is ready in the menu, so the refusal after the scene change comes
    // from being in play.
    ASSERT_TRUE(Mediation::IsInterstitialAvailable());
    Engine::SceneManager::LoadScene("PlayerTestRoom");
    session->Frames(2, DT);
    ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "PlayerTestRoom");
    EXPECT_FALSE(Mediation::IsBannerOnScreen()) << "a banner over the joystick and the fire half";
    Mediation::ShowInterstitial(nullptr);
    session->Frames(2, DT);
    EXPECT_FALSE(Mediation::IsShowingFullScreen()) << "an interstitial during play, outside a break";
    Engine::SceneManager::LoadScene("MainMenu");
    session->Frames(2, DT);
    // The test never asks for a banner itself, so it must come back with the menu.
    EXPECT_TRUE(Mediation::IsBannerOnScreen());
}

TEST_F(HouseAds, RestartIsABreakAndTheLevelReloadsWhenTheInterstitialCloses) {
    Mediation::SetUserConsent(true);
    ASSERT_TRUE(session->Load("GameScene"));
    Mediation::Initialize();  // as the start scene did
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    // Consent, loading and the grace period are all settled by now; what is missing is a break.
    EXPECT_FALSE(Mediation::IsInterstitialAvailable()) << "during play only at a break";
    int loads = 0;
    // Subscribed after the first load, so `loads` counts reloads only.
    const auto id = Engine::SceneManager::SceneLoaded().Subscribe(
        [&](const void*, const Engine::SceneLoadedArgs& args) { loads += args.name == "GameScene" ? 1 : 0; });
    // The restart opens the break and must wait with loading the level until the ad has closed.
    SceneObject::Find("Puuo")->GetComponent<Puuo>()->showResart();
    session->Frames(2, DT);
    EXPECT_TRUE(Mediation::IsShowingFullScreen());
    EXPECT_EQ(loads, 0) << "the level reloaded behind the ad";
    RunSeconds(Ads::HouseAdNetwork::CLOSE_DELAY_SECONDS + 0.2f);
    CloseAd();
    session->Frames(2, DT);
    EXPECT_FALSE(Mediation::IsShowingFullScreen());
    EXPECT_EQ(loads, 1);
    // The handler refers to the local `loads`, so it must not stay subscribed after this test
    // ends.
    Engine::SceneManager::SceneLoaded().Unsubscribe(id);

    // Without an available ad (inside the gap now) a restart reloads at once.
    SceneObject::Find("Puuo")->GetComponent<Puuo>()->showResart();
    session->Frames(1, DT);
    EXPECT_FALSE(Mediation::IsShowingFullScreen());
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "GameScene");
}

TEST_F(HouseAds, AWatchedEventBecomesABreakAfterItsDelay) {
    StartDemo();
    RunUntil(Mediation::LAUNCH_GRACE_SECONDS + 0.5f);
    bool reached = false;
    // The delay runs from the moment the condition turns true, not from this call: after `reached`
    // is set, 2 s show nothing, and 3.5 s are past the 3 s delay.
    Mediation::BreakWhen([&] { return reached; }, 3.0f);
    RunSeconds(2.0f);
    EXPECT_FALSE(Mediation::IsShowingFullScreen());
    reached = true;
    RunSeconds(2.0f);
    EXPECT_FALSE(Mediation::IsShowingFullScreen()) << "the break came before its delay";
    RunSeconds(1.5f);
    EXPECT_TRUE(Mediation::IsShowingFullScreen());
    RunSeconds(Ads::HouseAdNetwork::CLOSE_DELAY_SECONDS + 0.2f);
    CloseAd();
    // `reached` is still true and the gap has passed, so a watch that stayed armed would open a
    // second ad here.
    RunSeconds(Mediation::MIN_GAP_SECONDS + 2.0f);
    EXPECT_FALSE(Mediation::IsShowingFullScreen()) << "one break per watched event";
}

}  // namespace
