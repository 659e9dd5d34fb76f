// Each kit demo scene driven headless through the real input path: the workers take the urgent job
// first and drop a cancelled one, the inventory picks up, stacks, drops, saves and loads (and
// refuses a damaged save), the ability bar's keys and dials, the combo from real punches, the
// portrait camera under its window, and tooltips and windows under the pointer.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/FunctionTimer.h"
#include "game/samples/abilities/HotkeyAbilityBarDemo.h"
#include "game/samples/hitcounter/HitCounterDemo.h"
#include "game/samples/inventory/InventoryDemo.h"
#include "game/samples/portrait/CharacterPortraitDemo.h"
#include "game/samples/windows/DraggableWindow.h"
#include "game/samples/windows/Tooltip.h"
#include "game/samples/workers/WorkerTaskQueueDemo.h"
#include "game/services/SaveSystem.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Engine::Input;
using Engine::Vector2;

// Drives a demo scene the way a player would: LoadDemo loads it and runs its first frames, Where
// turns a widget's name into a pointer position, and PointerFrame and Drag feed button and
// movement changes through the global Input state. The tests then advance the shared session frame
// by frame and read the demo component. Time here is counted in frames of a sixtieth of a second,
// so 60 * 12 frames are twelve seconds of play. A scene must be loaded before Where or Drag can be
// used.
class KitDemoScene : public SamplesTest::SamplesFixture {
protected:
    // The scene needs a root object named Demo that carries T. The checks are EXPECT rather than
    // ASSERT because an ASSERT can only return from a void function, and this one returns a
    // reference.
    template <typename T>
    T& LoadDemo(const char* scene) {
        EXPECT_TRUE(session.Load(scene));
        // Tests first see the scene after these two frames; the worker tests count on the first
        // three jobs having been started by then.
        session.Frames(2);
        Engine::SceneObject* demo = Engine::SceneObject::Find("/Demo");
        EXPECT_NE(demo, nullptr);
        T* component = demo != nullptr ? demo->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr);
        return *component;
    }

    // The screen centre of a named UI target.
    Vector2 Where(const std::string& name) {
        // When the lookup fails, the test is marked failed with the target's name and this default
        // value is returned.
        Vector2 at;
        auto* ui = session.GetRuntime().FindSystem<Engine::UiSystem>();
        EXPECT_TRUE(ui != nullptr && ui->LocateClickTarget(name, at)) << name;
        return at;
    }

    // One frame with the pointer's button going down or up at its start.
    void PointerFrame(bool down) {
        // The button changes after BeginFrame and before the runtime's frame, so exactly that
        // frame sees the press or release as new.
        Input::BeginFrame();
        Input::SetPointerButton(0, down);
        session.GetRuntime().Frame(1.0f / 60.0f);
    }

    // Presses on `from`, moves to `to` over a few frames, releases.
    void Drag(Vector2 from, Vector2 to) {
        // The pointer is put in place before the press, so the press lands on whatever is under
        // `from`.
        Input::SetPointerPosition(from);
        PointerFrame(true);
        for (int k = 1; k <= 4; ++k) {
            // Dividing by 4.0f keeps the fraction; an integer k / 4 would be 0 until the last
            // step. A drag of -400 in x passes -100, -200 and -300, and reaches -400 before the
            // button is released.
            Input::SetPointerPosition(from + (to - from) * (k / 4.0f));
            session.Frames(1);
        }
        PointerFrame(false);
    }
};

TEST_F(KitDemoScene, WorkersTakeTheUrgentJobFirstAndFinishEveryOne) {
    auto& demo = LoadDemo<KitDemos::WorkerTaskQueueDemo>("WorkerTaskQueue");
    // Jobs 1-3 and 5 are normal, 4 urgent: three workers start 4, 1, 2; 3 and 5 follow.
    EXPECT_EQ(demo.Started(), (std::vector<int>{4, 1, 2}));
    session.Frames(60 * 12);
    EXPECT_EQ(demo.Started(), (std::vector<int>{4, 1, 2, 3, 5}));
    std::vector<int> finished = demo.Finished();
    // Jobs may finish in a different order from the one they started in, so a sorted copy is
    // compared; only the starting order is fixed.
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(demo.Queue().Pending().empty());
    for (const auto& w : demo.Workers()) {
        EXPECT_EQ(w.state, KitDemos::WorkerTaskQueueDemo::State::Idle);
        EXPECT_EQ(w.rig->GetPosition(), w.home) << "idle workers walk home";
    }
}

TEST_F(KitDemoScene, ACancelledJobIsDroppedWaitingOrUnderWay) {
    auto& demo = LoadDemo<KitDemos::WorkerTaskQueueDemo>("WorkerTaskQueue");
    // Waiting: job 5 is the newest; the key cancels it before anyone starts it.
    session.Tap(Engine::KeyCode::C);
    // Of the five jobs three have started, which leaves 3 and 5 waiting; cancelling 5 leaves just
    // 3.
    ASSERT_EQ(demo.Queue().Pending().size(), 1u);
    EXPECT_EQ(demo.Queue().Pending()[0].id, 3);
    session.Frames(60 * 12);
    EXPECT_EQ(std::count(demo.Started().begin(), demo.Started().end(), 5), 0);

    // Under way: an urgent job from the button is taken at once; cancelling it stops its worker and
    // its kit timer, so it never finishes.
    ASSERT_TRUE(session.Click("Urgent"));
    session.Frames(30);
    // The id is read back from the newest start instead of being assumed, so the test does not
    // depend on how the demo numbers its jobs.
    int id = demo.Started().back();
    // `busy` is an iterator that is used again after more frames and a click, so the demo must not
    // add or remove workers meanwhile.
    auto busy = std::find_if(demo.Workers().begin(), demo.Workers().end(), [id](const auto& w) { return w.task && w.task->id == id; });
    ASSERT_NE(busy, demo.Workers().end());
    session.Frames(60 * 2);  // at the station by now
    ASSERT_EQ(busy->state, KitDemos::WorkerTaskQueueDemo::State::Working);
    ASSERT_TRUE(session.Click("Cancel"));
    EXPECT_FALSE(busy->task);
    // Four more seconds give a timer that was still running time to report the job as finished,
    // which would fail the next check.
    session.Frames(60 * 4);
    EXPECT_EQ(std::count(demo.Finished().begin(), demo.Finished().end(), id), 0);
    nlohmann::json report;
    demo.WriteReport(report);
    // The two are job 5, dropped while waiting, and the urgent job, dropped at the station.
    EXPECT_EQ(report["cancelled"], 2);
}

class InventoryScene : public KitDemoScene {
protected:
    void SetUp() override {
        KitDemoScene::SetUp();
        demo = &LoadDemo<KitDemos::InventoryDemo>("InventoryWorldItems");
        hero = Engine::SceneObject::Find("/Demo/Hero");
        ASSERT_NE(hero, nullptr);
    }

    // Walks the hero (the real keys) until it is over the first world item of `type`.
    void WalkTo(ItemType type) {
        // The first match is taken from the current list, so calling this again after a pickup
        // leads to the next stack of the same type.
        auto it = std::find_if(demo->World().begin(), demo->World().end(), [type](const auto& w) { return w.stack.type == type; });
        ASSERT_NE(it, demo->World().end());
        // The position is copied before walking because the pickup can remove the item, after
        // which `it` must not be used.
        Engine::Vector3 target = it->object->GetTransform().Position();
        // The cap of 600 frames, ten seconds, keeps a blocked hero from hanging the test. The loop
        // then just ends, and the caller's own checks tell whether the item was reached.
        for (int frame = 0; frame < 600; ++frame) {
            Engine::Vector3 d = target - hero->GetTransform().Position();
            // The distance is compared squared: under 4.0 means within 2 units of the item's
            // centre.
            if (d.x * d.x + d.y * d.y < 4.0f) break;
            // Each axis has a dead band of half a unit, so opposite keys are never held together
            // and the hero does not jitter about the line. With d = (3, 0.2) only D is held.
            Input::SetKey(Engine::KeyCode::D, d.x > 0.5f);
            Input::SetKey(Engine::KeyCode::A, d.x < -0.5f);
            Input::SetKey(Engine::KeyCode::W, d.y > 0.5f);
            Input::SetKey(Engine::KeyCode::S, d.y < -0.5f);
            session.Frames(1);
        }
        // Keys stay down until they are released, so without this the hero would keep walking
        // through the frames that follow.
        for (auto key : {Engine::KeyCode::A, Engine::KeyCode::D, Engine::KeyCode::W, Engine::KeyCode::S}) Input::SetKey(key, false);
        session.Frames(1);
    }

    int WorldAmount(ItemType type) const {
        int n = 0;
        for (const auto& w : demo->World()) n += w.stack.type == type ? w.stack.amount : 0;
        return n;
    }

    KitDemos::InventoryDemo* demo = nullptr;
    Engine::SceneObject* hero = nullptr;
};

TEST_F(InventoryScene, WalkingOverItemsStacksThemAndADroppedStackStaysUntilTheHeroReturns) {
    // The 65 coins lie in more than one stack, hence the two walks below.
    ASSERT_EQ(WorldAmount(ItemType::Coin), 65);
    WalkTo(ItemType::Coin);
    WalkTo(ItemType::Coin);
    EXPECT_EQ(WorldAmount(ItemType::Coin), 0);
    // A coin stack is full at 50, so 65 coins fill slot 0 and the other 15 spill into slot 1.
    EXPECT_EQ(demo->Items().Slot(0).amount, 50);
    EXPECT_EQ(demo->Items().Slot(1).amount, 15);

    ASSERT_TRUE(session.Click("slot0"));
    EXPECT_TRUE(demo->Items().Slot(0).Empty());
    EXPECT_EQ(WorldAmount(ItemType::Coin), 50);
    // The hero stands still on the dropped stack for half a second, long enough for a wrong pickup
    // to show.
    session.Frames(30);
    EXPECT_EQ(WorldAmount(ItemType::Coin), 50) << "not picked straight back up";
    // The trip to the potion takes the hero away from the stack, which is what allows it to be
    // picked up again.
    WalkTo(ItemType::Potion);
    WalkTo(ItemType::Coin);
    EXPECT_EQ(WorldAmount(ItemType::Coin), 0) << "picked up again after stepping away";
    // The 15 that stayed in slot 1 and the 50 picked up again: nothing was lost or doubled.
    EXPECT_EQ(demo->Items().Total(ItemType::Coin), 65);
}

TEST_F(InventoryScene, SaveAndLoadPutBackTheBagAndTheWorld) {
    WalkTo(ItemType::Gem);
    ASSERT_TRUE(session.Click("Save"));
    nlohmann::json saved;
    demo->WriteReport(saved);
    ASSERT_TRUE(Quillfen::Utils::SaveSystem::Load(KitDemos::InventoryDemo::SAVE_NAME));

    WalkTo(ItemType::Key);
    ASSERT_TRUE(session.Click("slot0"));  // the gems go back on the floor
    nlohmann::json changed;
    demo->WriteReport(changed);
    // Makes sure the bag really differs from the save, or the comparison after loading would pass
    // even if loading did nothing.
    EXPECT_NE(changed["inventory"], saved["inventory"]);

    session.Tap(Engine::KeyCode::F9);
    nlohmann::json loaded;
    demo->WriteReport(loaded);
    EXPECT_EQ(loaded["inventory"], saved["inventory"]);
    EXPECT_EQ(loaded["world"], saved["world"]);
    EXPECT_EQ(loaded["loads"], 1);
    // One scene object per world item: the ones before the load are gone.
    int itemObjects = 0;
    // The children of Demo include more than items, so they are picked out by whether their name
    // is an item's name. Objects already asked to be destroyed are left out, since they can still
    // be listed until the destruction is carried out.
    for (Engine::Transform* child : Engine::SceneObject::Find("/Demo")->GetTransform().Children()) {
        const std::string& name = child->Owner().Name();
        itemObjects += Inventory::FromName(name) && !child->Owner().IsDestroyRequested() ? 1 : 0;
    }
    EXPECT_EQ(itemObjects, static_cast<int>(demo->World().size()));
}

TEST_F(InventoryScene, ADamagedSaveIsRefusedAndChangesNothing) {
    // The sword makes the bag non-empty. The later texts describe an empty bag, so a save applied
    // only in part would show up as a missing sword.
    WalkTo(ItemType::Sword);
    nlohmann::json before;
    demo->WriteReport(before);
    // Each text is broken in a different way: it does not parse, it has no slots instead of
    // twelve, it places an item at x = 1e30, or it gives the hero's position one number.
    const char* saves[] = {
        "{not json",
        R"({"inventory": {"slots": []}, "world": []})",
        R"({"inventory": {"slots": [null,null,null,null,null,null,null,null,null,null,null,null]}, "world": [{"item": "Coin", "amount": 5, "x": 1e30, "y": 0}]})",
        R"({"inventory": {"slots": [null,null,null,null,null,null,null,null,null,null,null,null]}, "world": [], "hero": [0]})",
    };
    for (const char* text : saves) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Quillfen::Utils::SaveSystem::Save(KitDemos::InventoryDemo::SAVE_NAME, text, true));
        // Clearing the log first ties the "refused" message to this text and not to the one before
        // it.
        ClearLog();
        EXPECT_FALSE(demo->Load());
        EXPECT_TRUE(Logged("refused"));
        nlohmann::json after;
        demo->WriteReport(after);
        // The whole report is compared, so the bag, the world and the counters in it must all be
        // as they were.
        EXPECT_EQ(after, before);
    }
}

TEST_F(KitDemoScene, HotkeysAndSlotsUseAbilitiesAndTheDialsShowTheCooldown) {
    auto& demo = LoadDemo<KitDemos::HotkeyAbilityBarDemo>("HotkeyAbilityBar");
    session.Tap(Engine::KeyCode::Alpha1);
    EXPECT_EQ(demo.Bar().Uses(0), 1);
    // The dial starts full and empties as the cooldown runs, so just after the key it is still
    // close to 1.
    EXPECT_GT(demo.Dial(0).fillAmount, 0.95f);
    session.Tap(Engine::KeyCode::Alpha1);
    EXPECT_EQ(demo.Bar().Uses(0), 1) << "still cooling down";
    session.Frames(90);  // 1.5 of Fireball's 3 s
    // The margin of 0.03 is 0.09 s of the 3 s, about five frames, which leaves room for the frames
    // the key taps take.
    EXPECT_NEAR(demo.Dial(0).fillAmount, 0.5f, 0.03f);
    EXPECT_EQ(demo.Dial(0).fillMethod, Engine::FillMethod::Radial360);
    ASSERT_TRUE(session.Click("Slot9"));
    // Slot names count from 1 and the bar's indices from 0, so Slot9 is ability 8.
    EXPECT_EQ(demo.Bar().Uses(8), 1);
    EXPECT_EQ(demo.Dial(4).fillAmount, 0.0f) << "unused slots stay clear";
    // Together with the 90 frames above this passes the 180 frames of the 3 s cooldown.
    session.Frames(100);
    EXPECT_EQ(demo.Dial(0).fillAmount, 0.0f);
    session.Tap(Engine::KeyCode::Alpha1);
    EXPECT_EQ(demo.Bar().Uses(0), 2);
    nlohmann::json report;
    demo.WriteReport(report);
    // Only the second press of the key, made during the cooldown, was refused.
    EXPECT_EQ(report["refused"], 1);
}

TEST_F(KitDemoScene, PunchesThatLandBuildTheComboWhichEndsAfterTheTimeout) {
    auto& demo = LoadDemo<KitDemos::HitCounterDemo>("HitCounter");
    // Each round takes about 40 frames, two thirds of a second, which is short enough to keep the
    // combo alive from one punch to the next.
    for (int i = 0; i < 3; ++i) {
        session.Tap(Engine::KeyCode::Space);
        session.Frames(40);  // the punch plays out, its "HIT" on the way
    }
    EXPECT_EQ(demo.Punches(), 3);
    EXPECT_EQ(demo.Combo().Count(), 3);
    ASSERT_TRUE(session.Click("Punch"));
    session.Frames(40);
    EXPECT_EQ(demo.Combo().Count(), 4);
    // Two seconds without a punch outlast the timeout: the count returns to 0 while the ended
    // combo's 4 is kept as the last one.
    session.Frames(60 * 2);
    EXPECT_EQ(demo.Combo().Count(), 0);
    EXPECT_EQ(demo.Combo().LastCombo(), 4);
    session.Tap(Engine::KeyCode::Space);
    session.Frames(40);
    EXPECT_EQ(demo.Combo().Count(), 1) << "a new combo";
    // The new combo of 1 does not replace the best of 4.
    EXPECT_EQ(demo.Combo().Best(), 4);
}

TEST_F(KitDemoScene, ThePortraitCameraFollowsTheHeroUnderTheDraggedWindow) {
    auto& demo = LoadDemo<KitDemos::CharacterPortraitDemo>("CharacterPortrait");
    session.Frames(30);
    // A reference, so reading camera.rect later gives the moved viewport, while `before` below is
    // a copy that keeps the old one.
    const Engine::Camera& camera = demo.PortraitCamera();
    Engine::Vector3 hero = demo.Hero().GetPosition();
    EXPECT_NEAR(camera.GetTransform().Position().x, hero.x, 1e-3f);
    std::vector<Engine::Camera*> cameras;
    Engine::Camera::AllCameras(cameras);
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras.back(), &camera) << "drawn after the room";
    Engine::ViewportRect before = camera.rect;
    EXPECT_GT(before.x, 0.5f) << "the window starts on the right";
    EXPECT_GT(before.width, 0.1f);

    Vector2 at = Where("Portrait");
    Drag(at, at + Vector2{-400, 100});
    Engine::ViewportRect after = camera.rect;
    float screenW = static_cast<float>(Engine::Screen::Width()), screenH = static_cast<float>(Engine::Screen::Height());
    // The viewport is stored as fractions of the screen, so the difference is multiplied by the
    // screen's size to compare it with the drag in pixels.
    EXPECT_NEAR((after.x - before.x) * screenW, -400.0f, 1.0f);
    EXPECT_NEAR((after.y - before.y) * screenH, 100.0f, 1.0f);
    EXPECT_NEAR(after.width, before.width, 1e-4f);

    session.Tap(Engine::KeyCode::P);
    EXPECT_FALSE(demo.Shown());
    EXPECT_FALSE(camera.Enabled());
    ASSERT_TRUE(session.Click("PortraitButton"));
    EXPECT_TRUE(demo.Shown());
    EXPECT_TRUE(camera.Enabled());
}

TEST_F(KitDemoScene, TooltipsFollowThePointerAndStayOnScreenWindowsComeToTheFront) {
    ASSERT_TRUE(session.Load("TooltipsWindows"));
    session.Frames(2);
    auto* tooltip = Engine::SceneObject::Find("/Demo/Tooltip")->GetComponent<KitDemos::Tooltip>();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->Visible());

    Input::SetPointerPosition(Where("Potion"));
    session.Frames(2);
    EXPECT_TRUE(tooltip->Visible());
    EXPECT_EQ(tooltip->Shown(), "Red potion\nHeals 20 health.");

    struct Edge {
        const char* icon;
        bool leftOfPointer;
        // Near the right edge the box must flip to the pointer's left, and near the bottom edge to
        // above it; the other flag is false because only the side that lacks room may flip.
        bool abovePointer;
    } edges[] = {{"EdgeRight", true, false}, {"EdgeBottom", false, true}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.icon);
        Vector2 pointer = Where(e.icon);
        Input::SetPointerPosition(pointer);
        session.Frames(2);
        ASSERT_TRUE(tooltip->Visible());
        nlohmann::json report;
        tooltip->WriteReport(report);
        EXPECT_TRUE(report["onScreen"].get<bool>());
        float scale = Engine::SceneObject::Find("/Demo/Tooltip/TooltipCanvas")->GetComponent<Engine::Canvas>()->ScaleFactor();
        // The pointer is in screen pixels and the box in canvas units. At a scale of 2, a pointer
        // at 800 is at 400 on the canvas.
        Vector2 p = pointer * (1.0f / scale);
        EXPECT_EQ(tooltip->BoxMax().x <= p.x, e.leftOfPointer);
        EXPECT_EQ(tooltip->BoxMin().y >= p.y, e.abovePointer);
    }
    Input::SetPointerPosition({5, 5});
    session.Frames(2);
    EXPECT_FALSE(tooltip->Visible()) << "gone once the pointer leaves";

    // "Treasure" was made last and is in front; pressing "Backpack" (here its coin icon) brings it
    // forward, and dragging it moves it.
    auto window = [](const char* title) { return Engine::SceneObject::Find(std::string("/Demo/") + title + " window/" + title)->GetComponent<KitDemos::DraggableWindow>(); };
    ASSERT_NE(window("Backpack"), nullptr);
    EXPECT_GT(window("Treasure")->Order(), window("Backpack")->Order());
    Vector2 coin = Where("Coin");
    Vector2 start = window("Backpack")->Panel().AnchoredPosition();
    Drag(coin, coin + Vector2{300, -150});
    EXPECT_GT(window("Backpack")->Order(), window("Treasure")->Order());
    EXPECT_GT(window("Backpack")->Order(), window("Spells")->Order());
    Vector2 moved = window("Backpack")->Panel().AnchoredPosition() - start;
    // The panel's position is in canvas units, so the movement is multiplied by the scale to give
    // the pixels of the drag.
    float scale = window("Backpack")->GetCanvas().ScaleFactor();
    EXPECT_NEAR(moved.x * scale, 300.0f, 1.0f);
    EXPECT_NEAR(moved.y * scale, -150.0f, 1.0f);
    // Dragged far past the corner: the window stops at the screen's edge.
    Vector2 here = Where("Backpack");
    Drag(here, here + Vector2{-5000, 5000});
    // The position is measured from the canvas centre to the panel's centre, so the furthest it
    // can go is half the canvas less half the panel. On a 1280 by 720 canvas, a 200 by 100 window
    // would stop at (-540, 310).
    Vector2 half = window("Backpack")->Panel().SizeDelta() * 0.5f;
    Vector2 canvasSize = window("Backpack")->GetCanvas().Rect().Rect().size;
    EXPECT_NEAR(window("Backpack")->Panel().AnchoredPosition().x, -(canvasSize.x * 0.5f - half.x), 0.5f);
    EXPECT_NEAR(window("Backpack")->Panel().AnchoredPosition().y, canvasSize.y * 0.5f - half.y, 0.5f);
}

}  // namespace
