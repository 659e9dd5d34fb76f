// Doors, keys and key doors, the key displays, trigger volumes and the light ramp, in a small room.

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/GameAssets.h"
#include "game/encounters/CaptureOnTriggerEnter2D.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/EnableLights.h"
#include "game/encounters/Key.h"
#include "game/encounters/KeyHolder.h"
#include "game/encounters/UI_KeyHolder.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/scene/encounters/EncountersFixture.h"

using Engine::SceneObject;
using KeyType = Key::KeyType;

namespace {

// Plays the key, door and trigger rules in a room scene and reads the results back from holder,
// doors and displays. SetUp opens the scene, dismisses the controls overlay and then counts key
// events in keyChanges. StepOnto moves the player and lets physics report the contact over two
// frames; Touch calls the holder's handler directly, with no frame between contacts. A door or key
// list can be checked at once after Touch, while the animator state and the key row are read after
// a further frame.
class DoorsAndKeys : public EncounterScene {
protected:
    void SetUp() override {
        Open("EncountersRoom");
        Continue();
        ASSERT_NE(Holder(), nullptr);
        // Subscribed only after the null check, which returns from SetUp when the holder is
        // missing, and before a test acts, so keyChanges starts at 0 and counts just what the test
        // causes.
        Holder()->OnKeysChanged.Subscribe([this](const void*, const Engine::EventArgs&) { ++keyChanges; });
    }

    KeyHolder* Holder() const { return P().Owner().GetComponent<KeyHolder>(); }
    // The holder touching an object's collider, as a contact in the physics step would report it.
    void Touch(const std::string& objectName, int contacts = 1) {
        SceneObject* o = SceneObject::Find(objectName);
        ASSERT_NE(o, nullptr) << objectName;
        Engine::Collider2D* collider = o->GetComponent<Engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << objectName;
        // The collider is looked up once and reused, so with several contacts it must still exist
        // after the first one has been handled.
        for (int i = 0; i < contacts; ++i) Holder()->OnTriggerEnter(*collider);
    }
    std::vector<Engine::RectTransform*> RowKeys() const {
        std::vector<Engine::RectTransform*> keys;
        auto* row = Find<UI_KeyHolder>("/Canvas/UI_KeyHolder");
        // The container also holds the inactive keyTemplate, so the active filter leaves just the
        // keys on display, in child order.
        for (Engine::Transform* child : row->Container()->GetTransform().Children())
            if (child->Owner().ActiveSelf()) keys.push_back(child->Owner().GetComponent<Engine::RectTransform>());
        return keys;
    }

    int keyChanges = 0;
};

TEST_F(DoorsAndKeys, KeysAreCollectedOnContactAndUsedUpByTheirDoor) {
    ASSERT_TRUE(StepOnto("KeyRed1"));
    ASSERT_TRUE(StepOnto("KeyRed2"));
    EXPECT_EQ(Holder()->GetKeyList(), (std::vector<KeyType>{KeyType::Red, KeyType::Red}));
    EXPECT_EQ(SceneObject::Find("KeyRed1"), nullptr) << "the key object is gone";
    // One event per key picked up; the door below adds one more for the key it takes, which makes
    // 3.
    EXPECT_EQ(keyChanges, 2);

    auto* door = Find<DoorAnims>("RedDoor");
    ASSERT_TRUE(StepOnto("RedDoor"));
    EXPECT_TRUE(door->IsOpen());
    EXPECT_TRUE(door->Owner().GetComponent<Engine::Animator>()->GetBool("Open"));
    EXPECT_EQ(Holder()->GetKeyList(), (std::vector<KeyType>{KeyType::Red})) << "one red key used up";
    EXPECT_EQ(keyChanges, 3);
    EXPECT_EQ(door->GetColor(), DoorAnims::ColorName::Red) << "a key door keeps its colour";
    auto* keys = Find<UI_Keys>("/Canvas/UI_Keys");
    ASSERT_NE(keys->KeyImage(), nullptr);
    // The display stays on because one of the two red keys is left after the door has taken its
    // own.
    EXPECT_TRUE(keys->KeyImage()->Owner().ActiveSelf());
    EXPECT_EQ(keys->KeyImage()->color, Engine::Color::Red());
}

TEST_F(DoorsAndKeys, AnOpenedDoorTakesNoMoreKeysAndAKeyIsCollectedOnce) {
    // Two contacts with the same key in one step (two colliders of the holder) collect it once.
    Touch("KeyRed1", 2);
    // No frame runs between the two contacts, so the second must be refused while the first pickup
    // is still being handled.
    EXPECT_EQ(Holder()->GetKeyList().size(), 1u);
    // The spare red key makes overspending visible: two held, one taken by the door, and one must
    // remain after three more contacts.
    Touch("KeyRed2");
    Touch("RedDoor");
    ASSERT_TRUE(Find<DoorAnims>("RedDoor")->IsOpen());
    // The door's trigger still reports passes through the open door.
    Touch("RedDoor", 3);
    EXPECT_EQ(Holder()->GetKeyList(), (std::vector<KeyType>{KeyType::Red})) << "passing an open door spends nothing";
    EXPECT_EQ(Find<DoorAnims>("RedDoor")->OpenFailCount(), 0);
}

TEST_F(DoorsAndKeys, AWrongKeyPlaysTheOpenFailAndChangesNothing) {
    // Holding a red key makes this a refusal for the wrong colour instead of one for having no
    // key. Its pickup raised an event, hence the reset of keyChanges.
    Touch("KeyRed1");
    keyChanges = 0;
    auto* blue = Find<DoorAnims>("BlueDoor");
    ASSERT_EQ(blue->GetColor(), DoorAnims::ColorName::Blue);
    Touch("BlueDoor");
    EXPECT_FALSE(blue->IsOpen());
    EXPECT_EQ(blue->OpenFailCount(), 1);
    EXPECT_EQ(Holder()->GetKeyList(), (std::vector<KeyType>{KeyType::Red}));
    EXPECT_EQ(keyChanges, 0) << "no change of keys, no event";
    EXPECT_EQ(blue->GetColor(), DoorAnims::ColorName::Blue);
    Run(1);
    EXPECT_EQ(blue->Owner().GetComponent<Engine::Animator>()->CurrentStateName(), "OpenFail");
}

TEST_F(DoorsAndKeys, KeyRowIsCentredAndRebuiltOnEveryChange) {
    auto* row = Find<UI_KeyHolder>("/Canvas/UI_KeyHolder");
    ASSERT_NE(row->Container(), nullptr);
    EXPECT_TRUE(RowKeys().empty()) << "nothing before the first change";
    struct Case {
        std::vector<KeyType> keys;
        // Half the row's width to the left: -(n - 1) * 80 / 2, so one key gives 0, two give -40
        // and three give -80.
        float containerX;
    };
    for (const Case& c : {Case{{KeyType::Green}, 0.0f}, Case{{KeyType::Green, KeyType::Red}, -40.0f},
                          Case{{KeyType::Green, KeyType::Red, KeyType::Blue}, -80.0f}}) {
        // The holder keeps its keys from case to case, so each case adds only its last key and the
        // cases must stay in this order.
        Holder()->AddKey(c.keys.back());
        Run(1);
        EXPECT_FLOAT_EQ(row->Container()->AnchoredPosition().x, c.containerX) << c.keys.size() << " keys";
        EXPECT_FLOAT_EQ(row->Container()->AnchoredPosition().y, -234.0f);
        std::vector<Engine::RectTransform*> shown = RowKeys();
        ASSERT_EQ(shown.size(), c.keys.size()) << "old keys are removed, one per held key remains";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Positions count from the container: with three keys 0, 80 and 160 added to -80 give
            // -80, 0 and 80, a row centred on 0.
            EXPECT_FLOAT_EQ(shown[i]->AnchoredPosition().x, 80.0f * static_cast<float>(i));
            auto* image = shown[i]->GetTransform().Find("image")->Owner().GetComponent<Engine::Image>();
            EXPECT_EQ(image->color, Key::GetColor(c.keys[i])) << "key " << i;
        }
    }
    auto* keys = Find<UI_Keys>("/Canvas/UI_Keys");
    EXPECT_EQ(keys->KeyImage()->color, Engine::Color::Green()) << "the single display shows the first key";

    // Three changes land in one frame, so the row is rebuilt three times before the count below.
    for (KeyType k : {KeyType::Green, KeyType::Red, KeyType::Blue}) Holder()->RemoveKey(k);
    Run(1);
    // Counts inactive children as well, unlike RowKeys, so a leftover copy would be found even if
    // it were switched off.
    auto& children = row->Container()->GetTransform().Children();
    ASSERT_EQ(children.size(), 1u) << "only the template remains";
    EXPECT_EQ(children[0]->Owner().Name(), "keyTemplate");
    EXPECT_FALSE(children[0]->Owner().ActiveSelf());
    EXPECT_FALSE(keys->KeyImage()->Owner().ActiveSelf());
}

TEST_F(DoorsAndKeys, DoorColourReachesThePartsItHas) {
    GameAssets* assets = GameAssets::i();
    // The full path is needed because both doors have a part called DoorLeft. The named part must
    // exist, since the result of Find is used unchecked.
    auto partMaterial = [](const char* door, const char* part) {
        return SceneObject::Find(std::string("/") + door + "/" + part)->GetComponent<Engine::SpriteRenderer>()->SharedMaterial();
    };
    auto* plain = Find<DoorAnims>("TriggerDoor");
    plain->SetColor(DoorAnims::ColorName::Blue);
    EXPECT_EQ(partMaterial("TriggerDoor", "DoorLeft"), assets->m_DoorBlue);
    EXPECT_EQ(partMaterial("TriggerDoor", "DoorRight"), assets->m_DoorBlue);
    Find<DoorAnims>("RedDoor")->SetColor(DoorAnims::ColorName::Green);
    EXPECT_EQ(partMaterial("RedDoor", "DoorLeft"), assets->m_DoorGreen);
    // The keyhole takes a material of its own, not the one used for the door halves.
    EXPECT_EQ(partMaterial("RedDoor", "DoorKeyHoleRight"), assets->m_DoorKeyHoleGreen);
}

TEST_F(DoorsAndKeys, ADoorTriggerOpensItsDoorOnce) {
    auto* door = Find<DoorAnims>("TriggerDoor");
    auto* trigger = Find<CaptureOnTriggerEnter2D>("DoorTrigger");
    ASSERT_FALSE(door->IsOpen());
    ASSERT_TRUE(StepOnto("DoorTrigger"));
    EXPECT_TRUE(door->IsOpen());
    // Opening by trigger turns this door green, whereas the key door in the first test keeps its
    // colour.
    EXPECT_EQ(door->GetColor(), DoorAnims::ColorName::Green);
    EXPECT_FALSE(trigger->OnPlayerTriggerEnter2D.HasSubscribers()) << "acts once";
}

TEST_F(DoorsAndKeys, HandlersLeavingDuringARaiseLetTheOthersHearIt) {
    auto* trigger = Find<CaptureOnTriggerEnter2D>("LightsTrigger");
    // EnableLights subscribed first and leaves on the entry too.
    std::vector<int> heard;
    // Sized before subscribing because each handler reads its id from here when it is called. h is
    // captured by value, as the loop variable is gone by then.
    std::vector<Engine::SubscriptionId> ids(2);
    for (int h = 0; h < 2; ++h)
        ids[h] = trigger->OnPlayerTriggerEnter2D.Subscribe([&, h](const void* sender, const Engine::EventArgs&) {
            EXPECT_EQ(sender, &P());
            heard.push_back(h);
            // Leaves while the event is still being raised. If removing entry 0 moved entry 1 into
            // its place, a plain walk by index would go on to 1 and skip the second handler.
            trigger->OnPlayerTriggerEnter2D.Unsubscribe(ids[h]);
        });
    ASSERT_TRUE(StepOnto("LightsTrigger"));
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Find<EnableLights>("Lights")->Enabled()) << "the first handler heard it as well";
    // The player has to leave the volume first, since only a fresh entry raises the event again.
    // Handlers still subscribed would bring heard to 4.
    Teleport(0, 0);
    Run(2);
    ASSERT_TRUE(StepOnto("LightsTrigger"));
    EXPECT_EQ(heard.size(), 2u) << "each acted once";
}

TEST_F(DoorsAndKeys, LightsRampToTheirTargetAndStop) {
    auto* lights = Find<EnableLights>("Lights");
    EXPECT_FALSE(lights->Enabled()) << "waits for the trigger";
    ASSERT_TRUE(StepOnto("LightsTrigger"));
    RunSeconds(1.0f);
    // Half way after one second means a full ramp of about two; the tolerance of 0.05, a tenth of
    // a second, covers the frames already run by StepOnto.
    EXPECT_NEAR(lights->lightIntensity, 0.5f, 0.05f);
    RunSeconds(1.2f);
    // At that rate 2.2 seconds would reach 1.1, so the exact 1 shows that the ramp is clamped to
    // its target.
    EXPECT_FLOAT_EQ(lights->lightIntensity, 1.0f);
    EXPECT_FALSE(lights->Enabled()) << "stops at the target";
    // Already at the target: stops on its first enabled frame.
    lights->TurnLightsOn();
    Run(1);
    EXPECT_FALSE(lights->Enabled());
    EXPECT_FLOAT_EQ(lights->lightIntensity, 1.0f);
}

}  // namespace
