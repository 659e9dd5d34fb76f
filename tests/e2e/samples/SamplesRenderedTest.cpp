// The launcher and the three sample scenes drawn by the GL backend: the list's buttons and texts,
// the dressed guest and its sheet, the radar chart's fill where the statistics reach and nowhere
// beyond, and the quest pointers at the border and over their targets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/samples/guest/Vorn_GuestSpritesheet_GameHandler.h"
#include "game/samples/launcher/SampleLauncher.h"
#include "game/samples/questpointer/Window_QuestPointer.h"
#include "tests/support/RenderedGame.h"

namespace {

using TestSupport::Rgb;

class SamplesRendered : public TestSupport::RenderedGame {
protected:
    // Draws `frames` frames of `scene` and keeps the last one (as samples-<scene>.png when asked).
    void Show(const std::string& scene, int frames) {
        StartScene(scene);
        Capture(scene, frames);
    }
    void Capture(const std::string& scene, int frames) {
        Frames(frames);
        if (const char* dir = std::getenv("ROLLFIRE_SHOT_DIR")) ::setenv("ROLLFIRE_SHOT", (std::string(dir) + "/samples-" + scene + ".png").c_str(), 1);
        ReadFrame();
        ::unsetenv("ROLLFIRE_SHOT");
    }

    // The screen point (pixels from the lower left) of a UI object's pivot.
    static Engine::Vector2 ScreenOf(Engine::SceneObject& object) {
        Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
        Engine::Vector3 w = object.GetTransform().Position();
        return canvas->WorldToScreen({w.x, w.y});
    }
    static Engine::Vector2 ScreenOf(const std::string& path) {
        Engine::SceneObject* o = Engine::SceneObject::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o != nullptr ? ScreenOf(*o) : Engine::Vector2{};
    }
    // Pixels passing `test` in a square of `half` pixels around `p`.
    template <typename Test>
    int Around(Engine::Vector2 p, int half, Test test) const {
        int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        return CountScreen(x - half, y - half, x + half, y + half, test);
    }
    float Scale() const { return static_cast<float>(height) / 1080.0f; }
};

bool IsLight(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool IsInk(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 70; }
bool IsTeal(Rgb c) { return c.r > 170 && c.g > 220 && c.b > 210; }
bool IsRed(Rgb c) { return c.r > 200 && c.g < 50 && c.b < 50; }
bool IsYellow(Rgb c) { return c.r > 200 && c.g > 190 && c.b < 60; }
bool IsOrange(Rgb c) { return c.r > 180 && c.g > 110 && c.b < 110 && c.r > c.b + 100; }
bool IsGreen(Rgb c) { return c.g > 200 && c.r < 80 && c.b < 80; }
bool IsGold(Rgb c) { return c.r > 220 && c.g > 170 && c.g < 240 && c.b > 60 && c.b < 150; }
bool IsWhite(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }

TEST_F(SamplesRendered, LauncherShowsEveryEntryAndGreysOutTheMissingOnes) {
    StartScene("Samples");
    // With the game's build list, as the game runs it.
    ASSERT_TRUE(Engine::SceneManager::LoadBuildList());
    std::string error;
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Samples", error)) << error;
    Capture("Samples", 5);
    auto* launcher = Engine::SceneObject::Find("/Canvas/List")->GetComponent<Samples::SampleLauncher>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_GE(launcher->Entries().size(), 8u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(launcher->Available()[i]) << launcher->Entries()[i].scene << " is built";
    const int half = static_cast<int>(20 * Scale());
    for (std::size_t i = 0; i < launcher->Entries().size(); ++i) {
        const std::string& scene = launcher->Entries()[i].scene;
        SCOPED_TRACE(scene);
        // The button's face to the right of its text, and the dark ink of its name.
        Engine::Vector2 centre = ScreenOf("/Canvas/List/" + scene);
        Engine::Vector2 face{centre.x + 250 * Scale(), centre.y};
        int light = Around(face, half, IsLight);
        if (launcher->Available()[i]) EXPECT_GT(light, half * half) << "a bright button";
        else EXPECT_EQ(light, 0) << "a greyed-out button";
        Engine::Vector2 name = ScreenOf("/Canvas/List/" + scene + "/name");
        EXPECT_GT(Around({name.x - 150 * Scale(), name.y}, half, IsInk), 10) << "the name";
    }
    EXPECT_GT(Around(ScreenOf("/Canvas/Title"), static_cast<int>(60 * Scale()), IsTeal), 50) << "the title";
}

TEST_F(SamplesRendered, TheGuestWearsItsColours) {
    StartScene("GuestSpritesheet");
    auto* handler = Engine::SceneObject::Find("/Canvas")->GetComponent<Vorn_GuestSpritesheet_GameHandler>();
    ASSERT_NE(handler, nullptr);
    // A T-shirt (red shirt, yellow sleeves and collar), long hair, no beard.
    GuestSpritesheetData dressed;
    dressed.hairIndex = 2;
    dressed.beardIndex = GuestSpritesheetData::NONE;
    dressed.bodyIndex = 0;
    dressed.skinColor = {0.847f, 0.675f, 0.424f, 1};
    dressed.hairColor = {0.314f, 0.239f, 0.188f, 1};
    handler->guestSpritesheetData = dressed;
    handler->SetGuestSpritesheetData(dressed);
    Capture("GuestSpritesheet", 30);
    const Engine::Vector3 guest = Engine::SceneObject::Find("/Guest")->GetTransform().Position();
    // The body's two regions: red and yellow; the face in the skin colour.
    const Engine::Vector3 low = camera.WorldToScreenPoint(guest + Engine::Vector3{-2.8f, -3.8f, 0});
    const Engine::Vector3 high = camera.WorldToScreenPoint(guest + Engine::Vector3{2.8f, 1, 0});
    auto inBody = [&](auto test) {
        return CountScreen(static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x), static_cast<int>(high.y), test);
    };
    EXPECT_GT(inBody(IsRed), 2000) << "the shirt: the first region";
    EXPECT_GT(inBody(IsYellow), 200) << "sleeves and collar: the second region";
    const Engine::Color skin = handler->guestSpritesheetData.skinColor;
    auto isSkin = [skin](Rgb c) {
        return std::abs(c.r - skin.r * 255) < 12 && std::abs(c.g - skin.g * 255) < 12 && std::abs(c.b - skin.b * 255) < 12;
    };
    EXPECT_GT(CountWorld(guest + Engine::Vector3{-2, 1, 0}, guest + Engine::Vector3{2, 4, 0}, isSkin), 10) << "the face";
    // The sheet beside it shows the same body, and the three debug buttons are there.
    Engine::Vector2 sheet = ScreenOf("/Canvas/SheetPanel/Sheet");
    Engine::Vector2 bodyOnSheet{sheet.x + (-256 + 64) * Scale(), sheet.y + (-256 + 256 + 64) * Scale()};
    EXPECT_GT(Around(bodyOnSheet, static_cast<int>(40 * Scale()), IsRed), 20) << "the sheet's body";
    for (const char* button : {"Randomize", "Save", "Load"}) {
        Engine::SceneObject* b = Engine::SceneObject::Find("/Canvas/" + std::string(button));
        ASSERT_NE(b, nullptr) << button;
        EXPECT_GT(Around(ScreenOf(*b), static_cast<int>(20 * Scale()), IsInk), 5) << button << "'s label";
    }
}

TEST_F(SamplesRendered, TheRadarFillReachesEachStatistic) {
    Show("StatsRadarChart", 5);
    Engine::SceneObject* radar = Engine::SceneObject::Find("/Canvas/Radar");
    ASSERT_NE(radar, nullptr);
    const Engine::Vector2 centre = ScreenOf(*radar);
    // On screen the chart is 145 canvas units times the radar's scale times the canvas scale.
    const float unit = radar->GetTransform().LocalScale().x * Scale();
    auto along = [&](int k, float r) {
        float a = 72.0f * static_cast<float>(k) * 3.14159265f / 180.0f;
        return Engine::Vector2{centre.x + std::sin(a) * r * unit, centre.y + std::cos(a) * r * unit};
    };
    const float amounts[] = {10, 2, 5, 10, 15};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        float reach = 145.0f * amounts[k] / 20.0f;
        EXPECT_GT(Around(along(k, reach * 0.6f), 3, IsOrange), 10) << "inside the chart";
        EXPECT_EQ(Around(along(k, reach + 12), 2, IsOrange), 0) << "beyond the statistic's point";
    }
    // The values' text runs down from the top left of its box (400 x 190, its pivot at the bottom centre).
    Engine::Vector2 text = ScreenOf("/Canvas/TestPanel/text");
    Engine::Vector2 lines{text.x - 120 * Scale(), text.y + 110 * Scale()};
    EXPECT_GT(Around(lines, static_cast<int>(70 * Scale()), IsGold), 30) << "the values listed";
}

TEST_F(SamplesRendered, QuestPointersAtTheBorderAndOverTheTarget) {
    Show("QuestPointers", 30);
    auto* window = Engine::SceneObject::Find("/Canvas/Window_QuestPointer")->GetComponent<Window_QuestPointer>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->questPointerList.size(), 3u);
    const int half = static_cast<int>(30 * Scale());
    // The red quest's spot is on screen: a white cross over it.
    const auto& red = *window->questPointerList[0];
    ASSERT_TRUE(red.OnScreen());
    EXPECT_GT(Around(ScreenOf(*red.pointerGameObject), half, IsWhite), 30) << "the cross";
    // The green quest lies below the bottom border: a green arrow 100 pixels in.
    const auto& green = *window->questPointerList[1];
    ASSERT_FALSE(green.OnScreen());
    Engine::Vector2 g = ScreenOf(*green.pointerGameObject);
    EXPECT_NEAR(g.y, 100.0f, 1.0f);
    EXPECT_GT(Around(g, half, IsGreen), 30) << "the green arrow";
    // The yellow quest is far up and left: its white arrow sits in the top-left corner.
    const auto& far = *window->questPointerList[2];
    Engine::Vector2 f = ScreenOf(*far.pointerGameObject);
    EXPECT_NEAR(f.x, 100.0f, 1.0f);
    EXPECT_NEAR(f.y, static_cast<float>(height) - 100.0f, 1.0f);
    EXPECT_GT(Around(f, half, IsWhite), 30) << "the white arrow";
}

}  // namespace
