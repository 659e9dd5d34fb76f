/*
 * Checks how a transform hierarchy turns local poses into world poses and back, and how objects
 * are found by name or path. Each test constructs a Runtime before creating its SceneObjects, then
 * works on them through GetTransform(). Expected vectors are compared with a small tolerance,
 * because rotations leave rounding errors, while parents and search results are compared as
 * pointers.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildPositionsFollowParentRotationAndScale) {
    Runtime runtime;
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalAngle(90);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // (10, 0) to (10, 2).
    ExpectNear(child->GetTransform().Position(), {10, 2, 0});
    EXPECT_NEAR(child->GetTransform().Angle(), 90.0f, 1e-4f);
    ExpectNear(child->GetTransform().Right(), {0, 1, 0});
    ExpectNear(parent->GetTransform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    // The reverse path: (10, 4) minus (10, 0) is (0, 4), turned back it is (4, 0), and halved it
    // is (2, 0).
    child->GetTransform().SetPosition({10, 4, 0});
    ExpectNear(child->GetTransform().LocalPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Runtime runtime;
    SceneObject* a = SceneObject::Create("a");
    a->GetTransform().SetLocalPosition({5, 5, 0});
    SceneObject* o = SceneObject::Create("o");
    o->GetTransform().SetLocalPosition({1, 1, 0});
    o->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(o->GetTransform().Position(), {1, 1, 0});
    ExpectNear(o->GetTransform().LocalPosition(), {-4, -4, 0});
    // With false the local numbers stay, so (-4, -4) now counts from the world origin.
    o->GetTransform().SetParent(nullptr, false);
    ExpectNear(o->GetTransform().Position(), {-4, -4, 0});
    // No cycles: a parent cannot become its own descendant's child.
    o->GetTransform().SetParent(&a->GetTransform(), true);
    a->GetTransform().SetParent(&o->GetTransform(), true);
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
}

TEST(Transform, FindWalksNamesAndPaths) {
    Runtime runtime;
    SceneObject* root = SceneObject::Create("Canvas");
    SceneObject* panel = SceneObject::Create("Panel", &root->GetTransform());
    SceneObject* button = SceneObject::Create("playBtn", &panel->GetTransform());
    button->SetActive(false);
    EXPECT_EQ(root->GetTransform().Find("Panel/playBtn"), &button->GetTransform());
    EXPECT_EQ(panel->GetTransform().Find("playBtn"), &button->GetTransform());
    // A bare name matches direct children, not grandchildren.
    EXPECT_EQ(root->GetTransform().Find("playBtn"), nullptr);
    EXPECT_EQ(root->GetTransform().Find("Panel/missing"), nullptr);
    EXPECT_EQ(button->Path(), "/Canvas/Panel/playBtn");
    EXPECT_EQ(SceneObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(SceneObject::Find("playBtn"), nullptr) << "Find skips inactive objects";
}

}  // namespace
