/*
 * Checks when trigger entries are reported, to which components and in what order. Recorders
 * attached to the objects count entries and note the names of the others. A log shared between
 * recorders gets lines of the form receiver<other, which makes the order across objects visible.
 * Entries arrive within the same Step call that made the overlap, and the handlers may destroy or
 * deactivate objects while further entries are still waiting.
 */
#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, EnterIsRaisedOncePerEntryOnBothObjects) {
    // The zone spans x = 40 to 60, so a ball of radius 5 overlaps it while its centre is between
    // 35 and 65.
    SceneObject* zone = TriggerBox("zone", {50, 0}, {20, 20});
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    auto* ballLog = ball->AddComponent<TriggerRecorder>();
    auto* driver = Drive(ball, {60, 0});
    Step(30);  // x = 30: touching since x = 35 - 5... not yet
    EXPECT_EQ(zoneLog->count, 0);
    Step(20);  // x = 50: inside
    EXPECT_EQ(zoneLog->count, 1);
    EXPECT_EQ(ballLog->count, 1);
    ASSERT_EQ(zoneLog->others.size(), 1u);
    EXPECT_EQ(zoneLog->others[0], "ball");
    EXPECT_EQ(ballLog->others[0], "zone");
    Step(60);  // through and out at x = 110
    // Leaving the zone must not count as an entry.
    EXPECT_EQ(zoneLog->count, 1);
    // The driver applies its current velocity on every step, so changing the field turns the ball
    // round.
    driver->velocity = {-60, 0};
    Step(60);  // back in, at x = 50
    EXPECT_EQ(zoneLog->count, 2);
    EXPECT_EQ(ballLog->count, 2);
    driver->velocity = {0, 0};
    Step(30);  // resting inside: no more entries
    EXPECT_EQ(zoneLog->count, 2);
}

TEST_F(TriggerTest, EnterComesRightAfterTheStepThatMadeTheOverlap) {
    SceneObject* zone = TriggerBox("zone", {0, 0}, {10, 10});
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    SceneObject* ball = Ball("ball", {100, 0}, 2);
    // The ball jumps from far outside to the zone's centre. One step has to both carry out the
    // move and report the entry.
    ball->GetComponent<Rigidbody2D>()->MovePosition({0, 0});
    Step();
    EXPECT_EQ(zoneLog->count, 1);
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsIsCalled) {
    SceneObject* zone = TriggerBox("zone", {0, 0}, {10, 10});
    auto* first = zone->AddComponent<TriggerRecorder>();
    auto* second = zone->AddComponent<TriggerRecorder>();
    second->SetEnabled(false);  // disabled components hear trigger contacts too
    SceneObject* ball = Ball("ball", {0, 30}, 2);
    auto* ballLog = ball->AddComponent<TriggerRecorder>();
    // Recorders are in place before the ball is moved in, so none of them can miss the entry.
    ball->GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->count, 1);
    EXPECT_EQ(ballLog->count, 1);
}

TEST_F(TriggerTest, TwoStaticCollidersRaiseNothing) {
    SceneObject* zone = TriggerBox("zone", {0, 0}, {10, 10});
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    // Wall and zone overlap but neither has a body, and an entry needs a body on at least one
    // side.
    Wall("wall", {0, 0}, {4, 4});
    Step(3);
    EXPECT_EQ(zoneLog->count, 0);
}

TEST_F(TriggerTest, MovingTriggerAgainstAStaticWall) {
    // The shuriken: a trigger on a moving body touching a static wall, dynamic and kinematic alike.
    Wall("wall", {40, 0}, {10, 100});
    // The two stars fly 20 units apart in y, so they meet the wall and not each other.
    SceneObject* dynamicStar = Ball("star", {0, 10}, 2);
    dynamicStar->GetComponent<CircleCollider2D>()->SetTrigger(true);
    dynamicStar->GetComponent<Rigidbody2D>()->SetVelocity({90, 0});
    auto* starLog = dynamicStar->AddComponent<TriggerRecorder>();
    // Box2D makes no ordinary contacts between kinematic and static bodies, so this star is the
    // harder of the two cases.
    SceneObject* kinematicStar = Ball("kstar", {0, -10}, 2, 0, RigidbodyType2D::Kinematic);
    kinematicStar->GetComponent<CircleCollider2D>()->SetTrigger(true);
    kinematicStar->GetComponent<Rigidbody2D>()->SetVelocity({90, 0});
    auto* kLog = kinematicStar->AddComponent<TriggerRecorder>();
    // 90 units per second for half a second ends at x = 45. The overlap starts at x = 33, where
    // the radius of 2 meets the wall's face at 35.
    Step(30);
    EXPECT_EQ(starLog->count, 1);
    EXPECT_EQ(kLog->count, 1);
    // A trigger does not block: both flew on into the wall.
    EXPECT_GT(dynamicStar->GetTransform().Position().x, 40.0f);
}

TEST_F(TriggerTest, OrderIsDeterministicByColliderCreation) {
    std::vector<std::string> log;
    SceneObject* zone = TriggerBox("zone", {0, 0}, {40, 40});
    zone->AddComponent<TriggerRecorder>()->log = &log;
    SceneObject* c = Ball("c", {100, 0}, 2);
    SceneObject* a = Ball("a", {100, 10}, 2);
    SceneObject* b = Ball("b", {100, -10}, 2);
    // Recorders are added in the order a, b, c and the balls are moved in the order b, a, c. Both
    // differ from the creation order c, a, b, so only the latter can explain the expected log.
    for (SceneObject* o : {a, b, c}) o->AddComponent<TriggerRecorder>()->log = &log;
    // All three arrive in the same step.
    b->GetTransform().SetPosition({0, -10, 0});
    a->GetTransform().SetPosition({0, 10, 0});
    c->GetTransform().SetPosition({0, 0, 0});
    Step();
    // Pairs follow the creation of the balls' colliders, and within a pair the zone hears first
    // because its collider is older.
    std::vector<std::string> expected = {"zone<c", "c<zone", "zone<a", "a<zone", "zone<b", "b<zone"};
    EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, DestroyingObjectsInsideTheCallbackIsSafe) {
    std::vector<std::string> log;  // outlives the destroyed objects
    SceneObject* zone = TriggerBox("zone", {0, 0}, {40, 40});
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    SceneObject* a = Ball("a", {100, 10}, 2);
    SceneObject* b = Ball("b", {100, -10}, 2);
    SceneObject* c = Ball("c", {100, 0}, 2);
    auto* aLog = a->AddComponent<TriggerRecorder>();
    for (SceneObject* o : {b, c}) o->AddComponent<TriggerRecorder>();
    for (SceneObject* o : {zone, a, b, c}) o->GetComponent<TriggerRecorder>()->log = &log;
    // a's handler destroys b (whose pair comes later); the zone destroys c before c hears of it.
    aLog->onEnter = [this, b](Collider2D&) { World().Destroy(b); };
    // Runs in the first half of the pair zone and c, so c is already marked for destruction when
    // its own turn comes.
    zoneLog->onEnter = [this, c](Collider2D& other) {
        if (&other.Owner() == c) World().Destroy(c);
    };
    for (SceneObject* o : {a, b, c}) {
        Vector3 p = o->GetTransform().Position();
        o->GetTransform().SetPosition({0, p.y, 0});
    }
    Step();
    // The pair of zone and b is missing altogether because a destroyed b before it came up. Of the
    // pair with c only the zone's half is delivered.
    std::vector<std::string> expected = {"zone<a", "a<zone", "zone<c"};
    EXPECT_EQ(log, expected);
    // Further steps must neither report the dropped entries late nor repeat the delivered ones.
    Step(3);
    EXPECT_EQ(Physics().BodyCount(), 1u);  // a is left
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TriggerTest, DestroyingItselfInsideTheCallbackStillLetsTheOtherHearIt) {
    std::vector<std::string> log;
    SceneObject* star = Ball("star", {100, 0}, 2);
    star->GetComponent<CircleCollider2D>()->SetTrigger(true);
    auto* starLog = star->AddComponent<TriggerRecorder>();
    starLog->log = &log;
    // The star is older than the player and so hears first, which means it is already marked for
    // destruction when the player's turn comes.
    starLog->onEnter = [this, star](Collider2D&) { World().Destroy(star); };
    SceneObject* player = Ball("player", {0, 0}, 5);
    player->AddComponent<TriggerRecorder>()->log = &log;
    star->GetTransform().SetPosition({0, 0, 0});
    Step();
    // The star is still readable until the end of the frame, so the player hears of it.
    std::vector<std::string> expected = {"star<player", "player<star"};
    EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, DeactivatingInsideTheCallbackIsSafe) {
    SceneObject* zone = TriggerBox("zone", {0, 0}, {40, 40});
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    SceneObject* a = Ball("a", {100, 10}, 2);
    SceneObject* b = Ball("b", {100, -10}, 2);
    auto* aLog = a->AddComponent<TriggerRecorder>();
    auto* bLog = b->AddComponent<TriggerRecorder>();
    // The zone hears first and switches the other object off, so a and b never get their half.
    // Deactivating a must not cost the zone its entry for b.
    zoneLog->onEnter = [](Collider2D& other) { other.Owner().SetActive(false); };
    a->GetTransform().SetPosition({0, 10, 0});
    b->GetTransform().SetPosition({0, -10, 0});
    Step();
    EXPECT_EQ(zoneLog->count, 2);
    EXPECT_EQ(aLog->count, 0);
    EXPECT_EQ(bLog->count, 0);
    // Back again: a new entry.
    zoneLog->onEnter = nullptr;
    // The handler was cleared first, or it would switch a off again before a could hear anything.
    // b stays inactive, so only one entry is added.
    a->SetActive(true);
    Step();
    EXPECT_EQ(zoneLog->count, 3);
    EXPECT_EQ(aLog->count, 1);
}

TEST_F(TriggerTest, ZoneDisabledAndEnabledAgainReportsANewEntry) {
    SceneObject* zone = TriggerBox("zone", {0, 0}, {40, 40});
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    Ball("ball", {0, 0}, 2);
    Step();
    EXPECT_EQ(zoneLog->count, 1);
    zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // This step runs without the zone, which ends the old overlap. The ball never moves, so the
    // second entry comes from enabling alone.
    Step();
    zone->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(zoneLog->count, 2);
}

TEST_F(TriggerTest, LayerMatrixFiltersTriggerContacts) {
    constexpr int PLAYER = 8, ENEMY = 9, TRIGGER = 13;
    Physics2D::IgnoreLayerCollision(TRIGGER, ENEMY);
    SceneObject* zone = TriggerBox("zone", {0, 0}, {40, 40}, TRIGGER);
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    Ball("enemy", {0, 0}, 2, ENEMY);
    Step(2);
    EXPECT_EQ(zoneLog->count, 0);
    // The same zone reports a ball on another layer, which shows that the silence before came from
    // the layer matrix and not from a deaf zone.
    Ball("player", {0, 0}, 2, PLAYER);
    Step();
    EXPECT_EQ(zoneLog->count, 1);
    EXPECT_EQ(zoneLog->others[0], "player");
}

TEST_F(TriggerTest, CollidersOnTheSameBodyDoNotTriggerEachOther) {
    SceneObject* player = Ball("player", {0, 0}, 5);
    auto* log = player->AddComponent<TriggerRecorder>();
    // The sensor has no body of its own, so its collider joins the player's body, right on top of
    // the player's circle.
    SceneObject* sensor = World().CreateObject("sensor", &player->GetTransform());
    sensor->AddComponent<CircleCollider2D>()->SetTrigger(true);
    Step(3);
    EXPECT_EQ(log->count, 0);
}

TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    std::vector<std::string> log;
    SceneObject* zone = TriggerBox("zone", {0, 0}, {10, 10});
    zone->AddComponent<TriggerRecorder>()->log = &log;
    SceneObject* player = Object("player", {100, 0});
    // The player has a body and no collider. The only shape on that body belongs to the child.
    player->AddComponent<Rigidbody2D>();
    player->AddComponent<TriggerRecorder>()->log = &log;
    SceneObject* feet = World().CreateObject("feet", &player->GetTransform());
    feet->AddComponent<CircleCollider2D>()->SetRadius(2);
    feet->AddComponent<TriggerRecorder>()->log = &log;
    player->GetTransform().SetPosition({0, 0, 0});
    Step();
    // The zone is told once, with the collider's own object as the other. On the far side the
    // collider's object hears before the body's object.
    std::vector<std::string> expected = {"zone<feet", "feet<zone", "player<zone"};
    EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, TriggersDoNotBlockBodies) {
    TriggerBox("zone", {30, 0}, {10, 100});
    SceneObject* ball = Ball("ball", {0, 0}, 2);
    Drive(ball, {120, 0});
    // The ball passes the zone from x = 25 to 35 and covers the full 120 units of an unhindered
    // second.
    Step(60);
    EXPECT_NEAR(ball->GetTransform().Position().x, 120.0f, 0.01f);
}

}  // namespace
}  // namespace PhysicsTest
