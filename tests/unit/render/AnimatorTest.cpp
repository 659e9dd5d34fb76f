/*
 * Drives an Animator with hand-picked time steps and checks which state it is in and what that
 * state's clip writes into the objects below it. A controller is parsed from JSON text through a
 * LoadContext, handed to the animator and then advanced with Step, or in one case by whole frames
 * of a Runtime. The door cases share one controller; the others build their own scenes to count
 * allocations, to see bad data refused, and to load a controller through the component's scene
 * field. Parameters are set before the step that is expected to react to them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounter.h"

namespace Engine {
namespace {

// A door: "Open" slides the left half out over 0.5 s and switches the blocking renderer off at 0.4 s;
// "OpenFail" shakes it for 0.2 s from any state and goes back to "Closed".
const char* const DOOR = R"({
  "parameters": [{"name": "Open", "type": "bool"}, {"name": "OpenFail", "type": "trigger"}],
  "defaultState": "Closed",
  "states": [
    {"name": "Closed", "clip": {"tracks": [
        {"target": "DoorLeft", "property": "localPosition", "keys": [[0, [0, 0]]]},
        {"target": "DoorLeft", "property": "enabled:SpriteRenderer", "keys": [[0, true]]}]}},
    {"name": "Opening", "clip": {"length": 0.5, "tracks": [
        {"target": "DoorLeft", "property": "localPosition", "keys": [[0, [0, 0]], [0.5, [-8, 0]]]},
        {"target": "DoorLeft", "property": "enabled:SpriteRenderer", "keys": [[0, true], [0.4, false]]}]}},
    {"name": "OpenFail", "clip": {"length": 0.2, "tracks": [
        {"target": "DoorLeft", "property": "localScale", "keys": [[0, [1, 1]], [0.1, [1.2, 1]], [0.2, [1, 1]]]}]}}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "when": [{"bool": "Open", "is": true}]},
    {"from": "Opening", "to": "Closed", "when": [{"bool": "Open", "is": false}]},
    {"from": "*", "to": "OpenFail", "when": [{"trigger": "OpenFail"}]},
    {"from": "OpenFail", "to": "Closed", "atEnd": true}
  ]})";

// Holds the door scene that the first cases share. The runtime is a member, so it exists before
// the constructor body creates objects and lives until the case is over. The raw pointers are
// plain handles: nothing here deletes what they point to.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        door = SceneObject::Create("Door");
        // The name has to equal the "target" in DOOR, because tracks look up their object by its
        // path below the animator's own object.
        left = SceneObject::Create("DoorLeft", &door->GetTransform());
        blocker = left->AddComponent<SpriteRenderer>();
        animator = door->AddComponent<Animator>();
        LoadContext ctx("test door");
        animator->SetController(AnimatorController::Parse(Json::parse(DOOR), ctx));
    }

    Vector3 LeftPosition() const { return left->GetTransform().LocalPosition(); }

    Runtime runtime;
    SceneObject* door;
    SceneObject* left;
    SpriteRenderer* blocker;
    Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOnTheFirstStep) {
    // No state is entered by SetController alone, so the name stays empty until a step has run.
    EXPECT_EQ(animator->CurrentStateName(), "");
    // Moves the half away from the clip's value, so that reading (0, 0, 0) after the step proves
    // that the clip wrote it.
    left->GetTransform().SetLocalPosition({5, 5, 0});
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_EQ(LeftPosition(), Vector3(0, 0, 0));  // the state's clip was applied
}

TEST_F(AnimatorTest, BoolParameterOpensAndTheClipMovesAndSwitchesOverTime) {
    // A step of zero length enters "Closed" without using up any time, which keeps the sums below
    // simple.
    animator->Step(0.0f);
    animator->SetBool("Open", true);
    // The step that takes a transition leaves the new state at time 0; its 0.1 s is not counted
    // into "Opening". That is why the half has not moved yet.
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
    EXPECT_EQ(LeftPosition(), Vector3(0, 0, 0));
    // 0.25 s of the 0.5 s slide is halfway from 0 to -8, so x is -4. The switch key at 0.4 s is
    // not reached, so the renderer is still on.
    animator->Step(0.25f);
    EXPECT_NEAR(LeftPosition().x, -4.0f, 1e-5f);
    EXPECT_TRUE(blocker->Enabled());
    animator->Step(0.2f);  // 0.45 s: past the switch key, not yet the end
    EXPECT_FALSE(blocker->Enabled());
    // State time is now 1.45 s, far beyond the clip's 0.5 s. The clip does not loop and "Opening"
    // has no "atEnd" transition, so the door stays open while the bool is true.
    animator->Step(1.0f);
    EXPECT_NEAR(LeftPosition().x, -8.0f, 1e-5f);  // holds the last key
    EXPECT_TRUE(animator->GetBool("Open"));

    animator->SetBool("Open", false);
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    // "Opening" left the renderer off. It comes back on only because "Closed" has its own track
    // with the key [0, true]; without that track the old value would have no reason to change.
    EXPECT_TRUE(blocker->Enabled());
}

TEST_F(AnimatorTest, TriggerFiresFromAnyStateOnceAndTheStateReturnsAtItsEnd) {
    animator->Step(0.0f);
    animator->SetTrigger("OpenFail");
    // Takes the "*" transition and uses up the trigger. As with the bool, the new state starts at
    // time 0 and not at 0.05 s.
    animator->Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "OpenFail");
    animator->Step(0.05f);
    // At 0.05 s the scale is halfway between the keys 1 (0 s) and 1.2 (0.1 s), which gives 1.1.
    EXPECT_NEAR(left->GetTransform().LocalScale().x, 1.1f, 1e-5f);
    animator->Step(0.1f);  // 0.15 s
    EXPECT_EQ(animator->CurrentStateName(), "OpenFail");
    animator->Step(0.1f);  // 0.25 s ≥ 0.2: back, and the consumed trigger does not fire again
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
}

// The "*" transition also matches while "OpenFail" is the current state. Taking it then would set
// the state back to its beginning on a repeated trigger, so the state time is what this case
// watches.
TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    animator->Step(0.0f);
    animator->SetTrigger("OpenFail");
    animator->Step(0.0f);
    animator->Step(0.1f);
    animator->SetTrigger("OpenFail");  // set while already failing: waits, unconsumed
    animator->Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "OpenFail");
    // 0 + 0.1 + 0.05 = 0.15 s, still short of the 0.2 s end. A restart by the second trigger would
    // show here as a smaller time.
    EXPECT_NEAR(animator->StateTime(), 0.15f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedAndIgnored) {
    LogCapture log;
    // Setting an unknown name must not create the parameter: the read below still gives false, and
    // the message names the misspelt parameter so that it can be found in the data.
    animator->SetBool("Opened", true);
    animator->SetTrigger("Shoot");
    EXPECT_FALSE(animator->GetBool("Opened"));
    EXPECT_TRUE(log.Contains("parameter 'Opened' does not exist"));
    EXPECT_TRUE(log.Contains("parameter 'Shoot' does not exist"));
}

TEST_F(AnimatorTest, AdvancesWithScaledGameTimeInTheFrameLoop) {
    animator->SetBool("Open", true);
    // After this frame "Opening" stands at 0 s, since the frame that takes the transition adds
    // nothing to the new state.
    runtime.Frame(0.1f);  // enters Closed, then Opening at once
    runtime.Frame(0.1f);
    // One counted frame of 0.1 s is a fifth of the 0.5 s slide, and a fifth of -8 is -1.6.
    EXPECT_NEAR(LeftPosition().x, -1.6f, 1e-4f);
    // With a time scale of zero the next frame still runs, but it has no game time to hand to the
    // animator.
    Time::SetTimeScale(0.0f);
    runtime.Frame(0.1f);
    EXPECT_NEAR(LeftPosition().x, -1.6f, 1e-4f);  // paused doors stand still
}

// Tracks find their targets by path on every step: a playing clip allocates nothing, also with
// names too long for a string's inline buffer.
TEST(AnimatorSteadyState, AClipOnNestedLongNamedTargetsAllocatesNothingPerStep) {
    Runtime runtime;
    SceneObject* rig = SceneObject::Create("Rig");
    SceneObject* arm = SceneObject::Create("Stage lights, left side", &rig->GetTransform());
    SceneObject* glow = SceneObject::Create("Glowing strip of the lamp", &arm->GetTransform());
    Animator* animator = rig->AddComponent<Animator>();
    LoadContext ctx("test lights");
    // The target is a path below "Rig" with a slash between the two names; the comma and the
    // spaces belong to the names.
    animator->SetController(AnimatorController::Parse(Json::parse(R"({"defaultState": "Pulse", "states": [
        {"name": "Pulse", "clip": {"length": 1, "loop": true, "tracks": [
            {"target": "Stage lights, left side/Glowing strip of the lamp", "property": "localScale",
             "keys": [[0, [1, 1]], [0.5, [2, 2]], [1, [1, 1]]]}]}}]})"),
                                                      ctx));
    // Entering the state happens before counting starts, so only steady playback is measured.
    animator->Step(0.0f);
    AllocationCounter::Scope allocations;
    // 30 steps of 0.1 s make 3 s, three full loops. The scale is 1 at both ends of the loop and 2
    // in the middle, so a small rounding error to either side of the wrap still reads close to 1.
    for (int i = 0; i < 30; ++i) animator->Step(0.1f);
    EXPECT_EQ(allocations.Allocations(), 0u);
    EXPECT_NEAR(glow->GetTransform().LocalScale().x, 1.0f, 1e-4f) << "3 s into a 1 s loop: back at the start";
}

// Each row pairs a faulty controller with a piece of text that its error has to contain. The value
// 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the JSON text itself
// is valid and the controller's own check has to refuse it.
TEST(AnimatorController, BadDataFailsWithTheReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "atEnd": true}]})", "unknown state 'C'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "has no condition"},
        {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"from": "*", "to": "A", "when": [{"bool": "T"}]}]})", "'T' is not a bool"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "rotation", "keys": [[0, 1]]}]}}]})", "unknown animated property 'rotation'"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "active", "keys": [[0, 1]]}]}}]})", "true or false"},
        {R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}]})", "bool or trigger"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"target": "X", "property": "localAngle", "keys": [[0.5, 1], [0.2, 2]]}]}}]})",
         "'X': keys must be in time order"},
        // Members of the wrong kind are refused by name, never left to the library to throw.
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "'speed' must be a number"},
        {R"({"states": [{"name": "A", "speed": 1e39}]})", "'speed' must be a number"},
        {R"({"states": [{"name": "A", "clip": {"loop": 1}}]})", "'loop' must be true or false"},
        {R"({"states": [{"name": "A", "clip": {"length": "long"}}]})", "'length' must be a number"},
        {R"({"states": [{"name": "A", "clip": {"tracks": {"property": "active"}}}]})", "'tracks' must be a list"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [7]}}]})", "'property' must be a text"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"target": 3, "property": "active", "keys": [[0, true]]}]}}]})",
         "'target' must be a text"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "localAngle", "keys": [[1e39, 1]]}]}}]})",
         "a key must be [time, value]"},
        {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "localAngle", "keys": [[0, -1e39]]}]}}]})",
         "an angle key's value must be a number"},
        {R"({"parameters": [{"name": "P", "type": 1}], "states": [{"name": "A"}]})", "'type' must be a text"},
        {R"({"parameters": [{"name": "P", "default": "yes"}], "states": [{"name": "A"}]})", "'default' must be true or false"},
        {R"({"parameters": "P", "states": [{"name": "A"}]})", "'parameters' must be a list"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "atEnd": "yes"}]})", "'atEnd' must be true or false"},
        {R"({"parameters": [{"name": "B"}], "states": [{"name": "A"}],
             "transitions": [{"from": "*", "to": "A", "when": [{"bool": "B", "is": 0}]}]})", "'is' must be true or false"},
    };
    for (const auto& c : cases) {
        LoadContext ctx("animators/Bad.json");
        try {
            AnimatorController::Parse(Json::parse(c.json), ctx);
            // Reached only when Parse returned without throwing. It records the failure and lets
            // the remaining rows run; an exception of another type would leave the loop and fail
            // the whole case.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.json << " gave: " << e.what();
        }
    }
}

TEST(AnimatorController, SceneFieldTakesAnInlineController) {
    Runtime runtime;
    // Has to come before the lookup, which can only find component types that are already
    // registered.
    RegisterRenderComponents();
    const ComponentType* type = ComponentRegistry::Find("Animator");
    ASSERT_NE(type, nullptr);
    // The reader is called directly with the component, the JSON value and a context, so the field
    // is tested without building a scene.
    const ComponentType::FieldReader* field = type->FindField("controller");
    ASSERT_NE(field, nullptr);
    auto* turret = SceneObject::Create("Turret")->AddComponent<Animator>();
    LoadContext ctx("templates/pfTurret.json");
    (*field)(*turret, Json::parse(R"({"parameters": [{"name": "Shoot", "type": "trigger"}],
        "states": [{"name": "Idle"}, {"name": "Shoot", "clip": {"length": 0.1}}],
        "transitions": [{"from": "Idle", "to": "Shoot", "when": [{"trigger": "Shoot"}]},
                        {"from": "Shoot", "to": "Idle", "atEnd": true}]})"), ctx);
    // No "defaultState" is given, and the animator starts in "Idle", the first state in the list.
    // "Shoot" names both a parameter and a state; the two do not clash.
    turret->Step(0);
    turret->SetTrigger("Shoot");
    turret->Step(0.02f);
    EXPECT_TRUE(turret->IsInState("Shoot"));
    // The 0.02 s went into taking the transition, so "Shoot" reaches exactly its length of 0.1 s
    // here. Reaching the length is enough for "atEnd"; it need not be passed.
    turret->Step(0.1f);
    EXPECT_TRUE(turret->IsInState("Idle"));
}

}  // namespace
}  // namespace Engine
