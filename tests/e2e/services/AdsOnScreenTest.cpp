// What a player sees of the services: the main menu's bottom banner, a full-screen interstitial whose
// close button comes after a delay, the rewarded countdown, and the start scene's message with Retry.

#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/services/AdMediation.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/load_ids.h"
#include "tests/scene/services/ScopedDataFolder.h"
#include "tests/support/RenderedGame.h"

using Ads::Mediation;
using TestSupport::Rgb;

namespace {

bool Gold(Rgb c) { return c.r > 215 && c.g > 170 && c.g < 235 && c.b > 60 && c.b < 150; }
bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool NearBlack(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 45; }

class AdsOnScreen : public TestSupport::RenderedGame {
protected:
    void SetUp() override { Mediation::SetUserConsent(true); }
    void Shot(const std::string& name) {
        ReadFrame();
        if (const char* dir = std::getenv("ROLLFIRE_SHOT_DIR"))
            render->CaptureScreenshot(std::string(dir) + "/" + name);
    }
    void PastLaunchGrace() {
        while (Engine::Time::RealtimeSinceStartup() < Mediation::LAUNCH_GRACE_SECONDS + 0.5f) Frames(1);
    }

    // Settings of this test's own. At 1280 × 720 the 1920 × 1080 reference canvas is drawn at two
    // thirds.
    TestSupport::ScopedDataFolder dataFolder;
};

TEST_F(AdsOnScreen, TheMenuShowsItsBannerAtTheBottomCentre) {
    StartScene("MainMenu");
    Frames(120);
    Shot("services-menu.png");
    ASSERT_TRUE(Mediation::IsBannerOnScreen());
    // The standard banner, 960 × 120 reference units: x 320…960, y 0…80.
    EXPECT_GT(CountScreen(320, 0, 960, 80, Gold), 2000) << "the banner's gold rim and PLAY button";
    EXPECT_LT(CountScreen(0, 0, 300, 80, Gold), 50) << "the banner is centred, not stretched";
    EXPECT_LT(CountScreen(320, 90, 960, 200, Gold), 200) << "nothing of the banner above its strip";
    EXPECT_GT(CountScreen(525, 285, 755, 340, Gold), 2000) << "the menu's play button stays visible";
}

TEST_F(AdsOnScreen, AnInterstitialCoversTheScreenAndItsCloseButtonComesLater) {
    StartScene("AdsDemo");
    PastLaunchGrace();
    ASSERT_TRUE(Mediation::IsInterstitialAvailable());
    Mediation::ShowInterstitial(nullptr);
    Frames(10);
    Shot("services-interstitial-opened.png");
    // The art is 1280 × 720 reference units: x 213…1067, y 120…600; the backdrop around it.
    EXPECT_GT(CountScreen(0, 0, 180, 720, NearBlack), 180 * 720 * 9 / 10) << "the backdrop hides the sample";
    EXPECT_GT(CountScreen(300, 200, 980, 360, White), 3000) << "the ad's title";
    EXPECT_GT(CountScreen(213, 600, 380, 635, Gold), 250) << "the \"Advertisement\" label above the art";
    const int closeBefore = CountScreen(1030, 565, 1075, 610, White);
    EXPECT_LT(closeBefore, 100) << "the close button showed at once";

    Frames(static_cast<int>(Ads::HouseAdNetwork::CLOSE_DELAY_SECONDS * 60) + 10);
    Shot("services-interstitial.png");
    EXPECT_GT(CountScreen(1030, 565, 1075, 610, White), 600) << "no close button after the delay";
}

TEST_F(AdsOnScreen, ARewardedVideoCountsDown) {
    StartScene("AdsDemo");
    PastLaunchGrace();
    ASSERT_TRUE(Mediation::IsRewardedVideoAvailable());
    Mediation::ShowRewardedVideo(nullptr, [](bool, const std::string&) {});
    Frames(60);
    Shot("services-rewarded.png");
    EXPECT_GT(CountScreen(400, 120, 880, 600, Gold), 5000) << "the coins of the rewarded art";
    EXPECT_GT(CountScreen(400, 65, 880, 112, White), 300) << "the countdown under the art";
    EXPECT_NE(Engine::SceneObject::Find("AdCountdown"), nullptr);
}

TEST_F(AdsOnScreen, TheStartSceneShowsWhyItStaysAndARetryButton) {
    StartScene("Start");  // the shipped configuration loads; this test has no build list to go on with
    auto* loader = Engine::SceneObject::Find("Start")->GetComponent<load_ids>();
    loader->url = "config/NoSuchConfiguration.json";
    loader->Fetch();
    Frames(10);
    Shot("services-start-error.png");
    ASSERT_NE(Engine::SceneObject::Find("ErrorPanel"), nullptr);
    // The panel, 1100 × 420 reference units: x 273…1007, y 220…500; Retry at its bottom.
    EXPECT_GT(CountScreen(520, 255, 760, 325, Gold), 10000) << "the Retry button";
    EXPECT_GT(CountScreen(300, 400, 980, 490, [](Rgb c) { return c.g > 200 && c.b > 200; }), 500) << "the message";
    EXPECT_LT(CountScreen(0, 0, 250, 720, Gold), 50) << "the panel is centred";
}

}  // namespace
