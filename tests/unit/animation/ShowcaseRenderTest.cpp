// The "AnimationShowcase" scene drawn with real GL: the characters show up in their sheets' colours
// where the scene puts them, and the screenshot is kept for a look.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/animation/V_Animation.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/samples/animation/AnimationShowcase.h"
#include "game/samples/launcher/BackToSamples.h"

namespace {
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

struct Rgb {
    int r, g, b;
};

class ShowcaseRender : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Window::UseOffscreenWithoutDisplay();
        Engine::RegisterRenderComponents();
        AnimationShowcase::Register();
        Samples::BackToSamples::Register();  // the scene's way back to the sample list
        V_AnimationSystem::V_Animation::Shutdown();
        Engine::WindowSettings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        settings.resizable = false;
        std::string error;
        auto window = Engine::Window::Create(settings, &error);
        ASSERT_NE(window, nullptr) << error;
        window->SetVsync(false);
        auto backend = Engine::CreateGlBackend(window->IsGles(), &error);
        ASSERT_NE(backend, nullptr) << error;
        system = &runtime.AddSystem<Engine::RenderSystem>(std::move(backend), std::move(window));
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("AnimationShowcase", error)) << error;
        for (int i = 0; i < 20; ++i) runtime.Frame(1.0f / 60.0f);
        ASSERT_TRUE(system->Backend().ReadPixels(pixels, readWidth, readHeight));
        Engine::WritePng((std::filesystem::temp_directory_path() / "AnimationShowcase.png").string(), pixels, readWidth, readHeight);
    }
    void TearDown() override {
        V_AnimationSystem::V_Animation::Shutdown();
    }

    Rgb At(float x, float y) const {
        Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint({x, y, 0});
        int px = static_cast<int>(s.x), py = static_cast<int>(s.y);
        if (px < 0 || py < 0 || px >= readWidth || py >= readHeight) return {0, 0, 0};
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(readHeight - 1 - py) * readWidth + px) * 4];
        return {p[0], p[1], p[2]};
    }

    // Pixels within 6 units of a point that are close to a colour.
    int Near(float cx, float cy, Rgb colour, int tolerance) const {
        int n = 0;
        for (float y = cy - 6; y <= cy + 6; y += 0.33f)
            for (float x = cx - 6; x <= cx + 6; x += 0.33f) {
                Rgb p = At(x, y);
                n += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                     std::abs(p.b - colour.b) <= tolerance;
            }
        return n;
    }

    Engine::Runtime runtime;
    Engine::RenderSystem* system = nullptr;
    std::vector<std::uint8_t> pixels;
    int readWidth = 0, readHeight = 0;
};
}  // namespace

TEST_F(ShowcaseRender, CharactersAreDrawnInTheirSheetsColours) {
    const Rgb background{0x2B, 0x2F, 0x3A};
    const Rgb playerArmour{0x2E, 0xC4, 0xB6}, minionArmour{0xE4, 0x57, 0x2E}, archerArmour{0x8E, 0x44, 0xAD},
        chargerArmour{0xF2, 0xA5, 0x41};
    EXPECT_GT(Near(15, 15, playerArmour, 40), 10) << "the aiming character";
    EXPECT_GT(Near(-45, 20, chargerArmour, 40), 10) << "the walking character";
    EXPECT_GT(Near(-70, -35, minionArmour, 40), 10) << "the row, facing down";
    EXPECT_GT(Near(-50, -35, archerArmour, 40), 10) << "the row, facing down-right";
    // Away from every character the floor colour shows.
    EXPECT_GT(Near(-20, 48, background, 4), 1000);
    EXPECT_EQ(Near(-20, 48, playerArmour, 40), 0);
}

// Every walking rig carries a label next to it naming the type it plays; the melee row shows the
// eleven melee sets.
TEST_F(ShowcaseRender, EveryMeleeRigIsLabelledWithTheTypeItPlays) {
    Engine::SceneObject* showcase = Engine::SceneObject::Find("Showcase");
    ASSERT_NE(showcase, nullptr);
    std::vector<Character_Base*> rigs;
    showcase->GetComponentsInChildren(rigs);
    std::vector<Engine::WorldText*> labels;
    showcase->GetComponentsInChildren(labels);
    // A label of the rig: right above or below it (within a row's spacing), naming the animation.
    auto labelled = [&labels](const Character_Base& rig, const std::string& name) {
        Engine::Vector3 at = rig.GetTransform().Position();
        for (const Engine::WorldText* label : labels) {
            Engine::Vector3 l = label->GetTransform().Position();
            if (std::abs(l.x - at.x) > 8.0f || std::abs(l.y - at.y) > 16.0f) continue;
            std::string text = label->text;
            // Long names are broken before their "_Action" part.
            if (auto cut = text.find("\n_"); cut != std::string::npos) text.erase(cut, 1);
            if (text.find(name) != std::string::npos) return true;
        }
        return false;
    };
    int melee = 0;
    for (Character_Base* rig : rigs) {
        const auto& type = rig->GetUnitAnimation()->GetActiveAnimType();
        ASSERT_TRUE(type) << rig->Owner().Name();
        EXPECT_TRUE(labelled(*rig, type->name)) << type->name << " has no label";
        if (type->name == rig->Owner().Name()) ++melee;
    }
    EXPECT_EQ(melee, 11);  // the eleven melee sets, each on a rig named after it
}
