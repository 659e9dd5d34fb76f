#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/WorldText.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/KitComponents.h"
#include "game/kit/UtilsClass.h"

using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

namespace {

// A popup time that is not a positive number cannot be divided by: the text shows at its final
// position for one frame and goes, with no NaN or infinite position on the way.
TEST(WorldTextPopup, ATimeOfZeroOrLessShowsTheTextAtItsEndForOneFrame) {
    const float times[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (float time : times) {
        SCOPED_TRACE(time);
        Engine::Runtime runtime;
        Quillfen::Utils::RegisterKitComponents();
        UtilsClass::CreateWorldTextPopup(nullptr, "0", {5, 7, 0}, 40, Engine::Color::White(), {5, 27, 0}, time);
        Engine::SceneObject* text = Engine::SceneObject::Find("World_Text");
        ASSERT_NE(text, nullptr);
        Engine::Ref<Engine::SceneObject> ref = text;
        EXPECT_EQ(text->GetTransform().Position(), (Vector3{5, 27, 0}));
        runtime.Frame(1.0f / 60.0f);
        EXPECT_FALSE(ref) << "gone after its one frame";
    }
}

TEST(WorldTextPopup, APositiveTimeStillMovesAtConstantSpeed) {
    Engine::Runtime runtime;
    Quillfen::Utils::RegisterKitComponents();
    UtilsClass::CreateWorldTextPopup(nullptr, "9", {0, 0, 0}, 40, Engine::Color::White(), {0, 10, 0}, 0.5f);
    Engine::Ref<Engine::SceneObject> ref = Engine::SceneObject::Find("World_Text");
    ASSERT_TRUE(ref);
    runtime.Frame(0.25f);
    EXPECT_EQ(ref->GetTransform().Position(), (Vector3{0, 5, 0}));
    runtime.Frame(0.25f);
    EXPECT_FALSE(ref);
}

}  // namespace
