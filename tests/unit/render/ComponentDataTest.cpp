/*
 * Loads small JSON scenes the whole way into a world and looks at the components that come out.
 * One case compares field values, one expects a LoadError that tells what was wrong, and one lets
 * an animator whose controller is written inside the scene drive its child objects. Loaded objects
 * are found again by name, and the animator is stepped by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "tests/unit/render/RenderFixture.h"

namespace Engine {
namespace {

// Adds JSON scene loading to the null-backend runtime of the base class. The component types are
// registered in the constructor, because a scene can only name types that are known when it is
// built.
class ComponentData : public NullRenderTest {
protected:
    ComponentData() { RegisterRenderComponents(); }

    // Builds the objects of `json` (a list of entries) into the world; throws LoadError on bad data.
    void Build(const char* json) {
        LoadContext ctx("scenes/Test.json");
        SceneBuilder builder(ctx);
        builder.BuildAll(Json::parse(json));
        // References are resolved while the builder still holds the objects; the next line takes
        // them out, so the order matters. If anything throws before that, Adopt is not reached and
        // the world receives nothing from the failed scene.
        ctx.ResolveReferences(builder.Roots());
        runtime.GetWorld().Adopt(builder.TakeObjects());
    }
};

TEST_F(ComponentData, SceneFieldsReachTheComponents) {
    Build(R"([
      {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 60, "depth": 2, "main": false,
                                      "rect": [0, 0, 0.5, 1], "backgroundColor": "#102030"}]},
      {"name": "Popup", "components": [{"type": "WorldText", "text": "42", "fontSize": 36, "anchor": "LowerLeft",
                                        "alignment": "Right", "bold": true, "sortingOrder": 5000, "color": "#FFC500"}]},
      {"name": "Line", "components": [{"type": "SpriteRenderer", "flipY": true, "sortingOrder": -3, "color": [1, 0, 0, 0.5]}]}
    ])");
    auto* cam = SceneObject::Find("Cam")->GetComponent<Camera>();
    EXPECT_EQ(cam->orthographicSize, 60.0f);
    EXPECT_EQ(cam->depth, 2);
    EXPECT_FALSE(cam->main);
    // The rect is read as x, y, width, height, so the width is the third number.
    EXPECT_EQ(cam->rect.width, 0.5f);
    // Colours come in two forms: hex text with two digits per channel, as here, and a list of
    // numbers with alpha last, as for the "Line" sprite below.
    EXPECT_EQ(cam->backgroundColor, Color::FromBytes(0x10, 0x20, 0x30));
    auto* text = SceneObject::Find("Popup")->GetComponent<WorldText>();
    EXPECT_EQ(text->text, "42");
    EXPECT_EQ(text->anchor, TextAnchor::LowerLeft);
    EXPECT_EQ(text->alignment, TextAlignment::Right);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->sortingOrder, 5000);
    EXPECT_NEAR(text->Style().size, 3.6f, 1e-5f);  // font size ÷ 10 world units per line
    auto* sprite = SceneObject::Find("Line")->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(sprite->flipY);
    EXPECT_EQ(sprite->sortingOrder, -3);
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 0.5f));
}

// Names that lead nowhere, such as a missing material or controller, must stop the load and not
// leave the field empty. A row passes when the message contains its text, whatever else the
// message says.
TEST_F(ComponentData, BadValuesNameTheFieldAndTheReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"([{"name": "T", "components": [{"type": "WorldText", "anchor": "Middle"}]}])", "unknown name 'Middle'"},
        {R"([{"name": "S", "components": [{"type": "SpriteRenderer", "material": "NoSuchMaterial"}]}])", "material 'NoSuchMaterial' not found"},
        {R"([{"name": "S", "components": [{"type": "SpriteRenderer", "sprite": 3}]}])", "expected a sprite name"},
        {R"([{"name": "A", "components": [{"type": "Animator", "controller": "NoSuchController"}]}])", "'NoSuchController' not found"},
        {R"([{"name": "C", "components": [{"type": "Camera", "rect": [0, 0, 1]}]}])", "rect"},
    };
    for (const auto& c : cases) {
        try {
            Build(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.json << " gave: " << e.what();
        }
    }
}

TEST_F(ComponentData, AnimatorSwitchesActiveAndColourAndLoops) {
    Build(R"([{"name": "Turret", "components": [{"type": "Animator", "controller": {
        "states": [{"name": "Blink", "clip": {"length": 1, "loop": true, "tracks": [
          {"target": "Light", "property": "active", "keys": [[0, true], [0.5, false]]},
          {"target": "Barrel", "property": "color", "keys": [[0, "#000000"], [1, "#FFFFFF"]]},
          {"target": "Barrel", "property": "localAngle", "keys": [[0, 0], [1, 90]]}]}}]}}],
      "children": [{"name": "Light"}, {"name": "Barrel", "components": [{"type": "SpriteRenderer"}]}]}])");
    auto* animator = SceneObject::Find("Turret")->GetComponent<Animator>();
    Transform& turret = animator->GetTransform();
    SceneObject& light = turret.Find("Light")->Owner();
    SceneObject& barrel = turret.Find("Barrel")->Owner();
    // Enters "Blink" at time 0, so the steps below add up to the clip time directly.
    animator->Step(0);
    animator->Step(0.25f);
    EXPECT_TRUE(light.ActiveSelf());
    // A quarter of the way from black to white gives 0.25 per channel, and a quarter of 90 degrees
    // gives 22.5. The "active" track does not blend: it keeps true until its key at 0.5 s.
    EXPECT_NEAR(barrel.GetComponent<SpriteRenderer>()->color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(barrel.GetTransform().LocalAngle(), 22.5f, 1e-4f);
    animator->Step(0.5f);  // 0.75 s
    EXPECT_FALSE(light.ActiveSelf());
    animator->Step(0.5f);  // 1.25 s: the loop starts over
    // 1.25 s wraps to 0.25 s. The light was inactive until this step, so its track has to find and
    // write to inactive objects as well; otherwise it could never come back on.
    EXPECT_TRUE(light.ActiveSelf());
    EXPECT_NEAR(barrel.GetTransform().LocalAngle(), 22.5f, 1e-3f);
}

}  // namespace
}  // namespace Engine
