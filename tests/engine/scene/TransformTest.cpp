/*
 * Checks how a child transform combines its local values with those of its parent, and how
 * rotations survive conversion to angles and back. The fixture builds a parent that is moved,
 * turned and scaled, with a child one unit along the parent's x axis. The tests then write on one
 * side, local or world, and read the other, so both directions of the conversion are covered.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace engine {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    World world;
    // Members are built in declaration order, so the world must come before the two references
    // into it.
    GameObject& parent = world.createObject("P");
    GameObject& child = parent.createChild("C");
    void SetUp() override {
        Transform& p = parent.transform();
        p.setLocalPosition({10, 5, 0});
        p.setLocalEulerZ(90);
        p.setLocalScale({2, 2, 1});
        child.transform().setLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    Transform& c = child.transform();
    // (1,0) scaled by 2 -> (2,0), rotated 90 -> (0,2), moved -> (10,7)
    expectNear(c.position(), {10, 7, 0});
    EXPECT_NEAR(c.eulerZ(), 90.0f, 1e-3f);
    expectNear(c.lossyScale(), {2, 2, 1});
    expectNear(c.right(), {0, 1, 0});

    c.setEulerZ(-30);
    // The parent already contributes 90 degrees, so a world angle of -30 needs a local angle of
    // -30 - 90 = -120.
    EXPECT_NEAR(c.localEulerZ(), -120.0f, 1e-3f);
    EXPECT_NEAR(c.eulerZ(), -30.0f, 1e-3f);

    c.setPosition({12, 5, 0});
    // The offset from the parent is (2,0); turned back by 90 it is (0,-2), and divided by the
    // scale of 2 it is (0,-1).
    expectNear(c.localPosition(), {0, -1, 0});
    expectNear(c.position(), {12, 5, 0});
}

TEST_F(TransformTest, PointConversionsAreInverse) {
    Transform& c = child.transform();
    c.setLocalEulerZ(33);
    // Unequal scales on x and y show up an inverse that undoes rotation and scale in the wrong
    // order.
    c.setLocalScale({0.5f, 3, 1});
    const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 0}, {100, -7, 0}};
    for (Vec3 p : points) {
        expectNear(c.inverseTransformPoint(c.transformPoint(p)), p, 1e-3f);
        expectNear(c.inverseTransformVector(c.transformVector(p)), p, 1e-3f);
        expectNear(c.inverseTransformDirection(c.transformDirection(p)), p, 1e-3f);
    }
    expectNear(c.transformPoint({0, 0, 0}), c.position());
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocal) {
    GameObject& other = world.createObject("Other");
    other.transform().setLocalPosition({-3, 0, 0});
    other.transform().setLocalEulerZ(45);
    Transform& c = child.transform();
    const Vec3 worldBefore = c.position();
    const float angleBefore = c.eulerZ();

    c.setParent(&other.transform(), true);
    expectNear(c.position(), worldBefore);
    EXPECT_NEAR(c.eulerZ(), angleBefore, 1e-3f);
    // The new parent has scale 1, so the child's own local scale must take over the old parent's
    // factor of 2.
    expectNear(c.lossyScale(), {2, 2, 1});

    // With false the local values stay as they are and the world position changes instead.
    const Vec3 local = c.localPosition();
    c.setParent(&parent.transform(), false);
    expectNear(c.localPosition(), local);

    c.setParent(nullptr, true);
    EXPECT_EQ(c.parent(), nullptr);
    expectNear(c.localPosition(), c.position());
}

TEST(QuatTest, EulerRoundTrip) {
    const Vec3 angles[] = {{0, 0, 0}, {0, 0, 270}, {10, 20, 30}, {80, 200, 350}, {0, 90, 45}};
    for (Vec3 a : angles) {
        Quat q = Quat::euler(a);
        // Different angle triples can describe one orientation, so the rotations are compared, not
        // the angles.
        Quat back = Quat::euler(q.eulerAngles());
        EXPECT_LT(Quat::angle(q, back), 0.05f) << a.x << " " << a.y << " " << a.z;
    }
    // The angle comes back signed: 270 is read as -90.
    EXPECT_NEAR(Quat::fromEulerZ(270).eulerZ(), -90.0f, 1e-3f);
    EXPECT_NEAR(Quat::slerp(Quat::fromEulerZ(0), Quat::fromEulerZ(90), 0.5f).eulerZ(), 45.0f,
                1e-3f);
}

}  // namespace
}  // namespace engine
