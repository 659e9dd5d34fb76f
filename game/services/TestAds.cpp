/*
 * Builds a test screen for the ad layer from code: a consent prompt, a grid of buttons that each
 * call one Mediation operation, and two text lines below. OnCreate builds everything once, and
 * OnUpdate then switches between prompt and grid by whether consent is stored. Results of
 * full-screen ads return through InterstitialClosed and CompleteMethod, which log them and show
 * them with Write.
 */
#include "game/services/TestAds.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/services/AdMediation.h"
#include "game/services/ConsentPrompt.h"
#include "game/services/UiBuild.h"

using Ads::Mediation;
using Ads::UiBuild::Place;

void TestAds::OnCreate() {
    // Both divisions are between integers and drop the remainder: a 1920 x 1080 screen gives
    // buttons 480 wide and 83 high.
    buttonWidth = static_cast<float>(Engine::Screen::Width() / 4);
    buttonHeight = static_cast<float>(Engine::Screen::Height() / 13);
    const float fontSize = buttonHeight * 0.32f;
    const Place top{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, buttonHeight * 3.0f}};
    // No callback is passed, because OnUpdate checks the stored consent each frame and hides the
    // prompt itself.
    prompt = Ads::ConsentPrompt::Build(GetTransform(), top, fontSize * 0.85f);
    // AddButton places its buttons under this object, so it has to exist before the first call.
    buttons = Ads::UiBuild::Child(GetTransform(), "Buttons", Ads::UiBuild::Stretch());

    AddButton("Show Details", [this] { showDetails = !showDetails; });
    AddButton("Consent:\nTrue", [] { Mediation::SetUserConsent(true); });
    AddButton("Consent:\nFalse", [] { Mediation::SetUserConsent(false); });
    AddButton("Show Ads", [] { Mediation::RemoveAds(false); });
    AddButton("Remove Ads", [] { Mediation::RemoveAds(true); });
    AddButton(
        "Show Rewarded",
        [this] {
            Mediation::ShowRewardedVideo(
                this, [this](bool completed, const std::string& advertiser) { CompleteMethod(completed, advertiser); });
        },
        &rewardedButton);
    AddButton(
        "Show Interstitial",
        [this] {
            Mediation::ShowInterstitial(this,
                                        [this](const std::string& advertiser) { InterstitialClosed(advertiser); });
        },
        &interstitialButton);
    AddButton("Show Banner", [] { Mediation::ShowBanner(Ads::BannerPosition::Bottom, Ads::BannerType::Smart); });
    AddButton("On Screen?", [this] {
        Write(std::string("Banner is on screen: ") + (Mediation::IsBannerOnScreen() ? "True" : "False"));
    });
    AddButton("Hide Banner", [] { Mediation::HideBanner(); });
    AddButton("Switch Banner", [this] {
        // Shows at the current edge and then flips it, so repeated clicks alternate between bottom
        // and top.
        Mediation::ShowBanner(bottom ? Ads::BannerPosition::Bottom : Ads::BannerPosition::Top, Ads::BannerType::Smart);
        bottom = !bottom;
    });

    // Rounds up so that a partly filled last row counts: 11 buttons in 4 columns give (11 + 3) / 4
    // = 3 rows, and the texts start below the third.
    const int rows = (buttonCount + nrOfButtons - 1) / nrOfButtons;
    const float below = -buttonHeight * static_cast<float>(rows) - 8.0f;
    Engine::Transform& grid = buttons->GetTransform();
    messageText =
        Ads::UiBuild::Label(grid, "Message", {{0, 1}, {0, 1}, {0, 1}, {8.0f, below}, {buttonWidth * 4, buttonHeight}},
                            "", fontSize, Engine::TextAnchor::UpperLeft);
    detailsText = Ads::UiBuild::Label(
        grid, "Details", {{0, 1}, {0, 1}, {0, 1}, {8.0f, below - buttonHeight}, {buttonWidth * 4, buttonHeight}}, "",
        fontSize, Engine::TextAnchor::UpperLeft);
}

void TestAds::AddButton(const std::string& label, std::function<void()> onClick,
                        Engine::Ref<Engine::SceneObject>* keep) {
    // Cells fill from left to right, then down: with 4 columns, the button at index 6 lands in
    // column 2 of row 1. nrOfButtons is the divisor, so it must be above zero.
    const int column = buttonCount % nrOfButtons;
    const int row = buttonCount / nrOfButtons;
    ++buttonCount;
    const Place place{{0, 1},
                      {0, 1},
                      {0, 1},
                      {buttonWidth * static_cast<float>(column), -buttonHeight * static_cast<float>(row)},
                      {buttonWidth - 4.0f, buttonHeight - 4.0f}};
    // The object's name gets spaces for the line breaks, while the visible label keeps them.
    std::string name = label;
    for (char& c : name)
        if (c == '\n') c = ' ';
    Engine::SceneObject* button =
        Ads::UiBuild::Button(buttons->GetTransform(), name, place, label, std::move(onClick), buttonHeight * 0.3f);
    // Only buttons that OnUpdate shows and hides one by one need to be kept.
    if (keep != nullptr) *keep = button;
}

void TestAds::OnStart() {
    // Covers a choice stored earlier; a first answer given in the prompt initialises the ads
    // there.
    if (Mediation::UserConsentWasSet()) Mediation::Initialize();
}

void TestAds::OnUpdate() {
    const bool consentSet = Mediation::UserConsentWasSet();
    if (Engine::SceneObject* p = prompt.Get()) p->SetActive(!consentSet);
    if (Engine::SceneObject* b = buttons.Get()) b->SetActive(consentSet);
    // Until there is an answer the whole grid is hidden, so its parts need no update.
    if (!consentSet) return;
    // Availability can change from frame to frame as ads load or get used up, so it is asked for
    // again each time.
    if (Engine::SceneObject* b = rewardedButton.Get()) b->SetActive(Mediation::IsRewardedVideoAvailable());
    if (Engine::SceneObject* b = interstitialButton.Get()) b->SetActive(Mediation::IsInterstitialAvailable());
    if (Engine::Text* details = detailsText.Get()) details->text = showDetails ? Mediation::Details() : "";
}

void TestAds::Write(const std::string& text) {
    // The text is kept in `message` even when the label no longer exists.
    message = text;
    if (Engine::Text* label = messageText.Get()) label->text = text;
}

void TestAds::InterstitialClosed(const std::string& advertiser) {
    const std::string text = "Interstitial closed from: " + advertiser + " -> Resume Game ";
    Engine::Log::Info(text);
    Write(text);
}

void TestAds::CompleteMethod(bool completed, const std::string& advertiser) {
    const std::string text = "Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False");
    Engine::Log::Info(text);
    Write(text);
}
