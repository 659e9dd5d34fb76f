// The effects sample scene drawn by the GL backend after a scripted minute of play: clicks that
// spray blood towards the pointer, a hit on the dummy (damage popup) and a shot (tracer, flash).
// Pixels are checked with a tolerance at the places the effects must be.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "tests/support/RenderedGame.h"

namespace {

using Engine::Vector3;
using TestSupport::Rgb;

class EffectsShowcaseShot : public TestSupport::RenderedGame {
protected:
    void SetUp() override { StartScene("EffectsShowcase"); }

    void PointAt(Vector3 world) const {
        Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        Engine::Input::SetPointerPosition({screen.x, screen.y});
    }
    void Press(void (*set)(bool)) {
        for (bool down : {true, false}) {
            Engine::Input::BeginFrame();
            set(down);
            runtime.Frame(1.0f / 60.0f);
        }
    }
};

bool IsBlood(Rgb c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool IsTracer(Rgb c) { return c.r > 170 && c.g > 140 && c.b < 170 && c.r > c.b + 40; }
bool IsPopup(Rgb c) { return c.r > 200 && c.g > 120 && c.g < 230 && c.b < 90; }

TEST_F(EffectsShowcaseShot, ParticlesTracerAndPopupAreDrawnWhereTheyBelong) {
    // Three clicks: blood flies from the shooter (-60, 0) towards the pointer.
    const Vector3 aims[] = {{-60, 40, 0}, {-100, -40, 0}, {-20, -40, 0}};
    for (Vector3 aim : aims) {
        PointAt(aim);
        Press([](bool down) { Engine::Input::SetPointerButton(0, down); });
    }
    ASSERT_TRUE(BloodParticleSystemHandler::Instance);
    Frames(60);  // every drop has stopped
    // The dummy's own colours in the popup's place, before the hit.
    ReadFrame();
    const Vector3 popupFrom{38, 0, 0}, popupTo{58, 20, 0};
    int popupBefore = CountWorld(popupFrom, popupTo, IsPopup);
    Press([](bool down) { Engine::Input::SetKey(Engine::KeyCode::P, down); });
    Frames(8);
    // The shot towards the right wall (its face at x = 100), passing 20 units below the dummy so
    // that the popup's place stays clear of it.
    PointAt({90, -30, 0});
    Engine::Input::BeginFrame();
    Engine::Input::SetKey(Engine::KeyCode::Space, true);
    runtime.Frame(1.0f / 60.0f);

    ReadFrame();

    // Blood lies along the first click's line (straight up from the shooter), from about 7 to 45
    // units out, and not in the empty upper right.
    EXPECT_GT(CountWorld({-64, 10, 0}, {-56, 40, 0}, IsBlood), 8);
    EXPECT_EQ(CountWorld({20, 25, 0}, {90, 45, 0}, IsBlood), 0);
    // The tracer runs from the muzzle towards (90, -30); sample the middle of the line.
    Vector3 dir = (Vector3{90, -30, 0} - Vector3{-60, 0, 0}).Normalized();
    Vector3 mid = Vector3{-60, 0, 0} + dir * 80.0f;
    EXPECT_GT(CountWorld(mid - Vector3{3, 3, 0}, mid + Vector3{3, 3, 0}, IsTracer), 3);
    EXPECT_EQ(CountWorld({-20, 20, 0}, {20, 30, 0}, IsTracer), 0);
    // The popup has drifted up and right of the dummy (40, 0).
    EXPECT_GT(CountWorld(popupFrom, popupTo, IsPopup), popupBefore + 3);
    EXPECT_EQ(CountWorld({-40, -40, 0}, {-20, -30, 0}, IsPopup), 0);
}

}  // namespace
