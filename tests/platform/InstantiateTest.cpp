/*
 * Copies templates and live objects with Engine::instantiate and checks what the copies carry
 * over. Linker lists its fields in describe, and the tests set those fields on a source,
 * instantiate it, then compare the copy's values and references. References to something inside
 * the copied tree must point at the matching part of the copy, while outside references stay.
 * Creation runs after the tree is complete, and for an inactive copy it waits until activation.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace wildhop {
namespace {

/// A behaviour with references of every kind, as the game's prefabs hold them.
class Linker final : public Behaviour {
    WILDHOP_COMPONENT(Linker)

public:
    float speed = 10;
    std::string label = "x";
    Ref<SceneObject> target;
    Ref<Transform> point;
    Ref<Linker> peer;
    std::vector<Ref<SceneObject>> list;
    // This counter and the flag below are left out of describe, so they record what happened to
    // this instance rather than to its source.
    int created = 0;
    bool sawChildOnCreate = false;

    void describe(Fields& f) override {
        f("speed", speed);
        f("label", label);
        f("target", target);
        f("point", point);
        f("peer", peer);
        f("list", list);
    }
    void onCreate() override {
        ++created;
        // Both halves depend on the rest of the tree: the child must be attached and the reference
        // to it already filled in.
        sawChildOnCreate = object().transform().childCount() > 0 && point.get() != nullptr;
    }
};

TEST(Instantiate, CopiesNamesFieldsAndRemapsInternalReferences) {
    Engine e;
    SceneObject& outside = e.createObject("outside");
    SceneObject& prefab = e.createTemplate("Coin");
    prefab.setTag("Item");
    prefab.setLayer(9);
    SceneObject& child = e.createObject("Spark", &prefab.transform());
    // A local offset, so it adds to the root: with the root moved to 2, 3, 0 below, the copied
    // child is expected at 2, 4, 0.
    child.transform().setLocalPosition({0, 1, 0});
    auto& link = prefab.add<Linker>();
    link.speed = 3.5f;
    link.label = "gold";
    link.target = &child;
    link.point = &child.transform();
    link.peer = &link;
    // One reference inside the template and one outside in the same list, so both rules are tested
    // on list elements too.
    link.list = {&prefab, &outside};
    EXPECT_EQ(link.created, 0) << "templates never run";

    prefab.transform().setPosition({2, 3, 0});
    SceneObject& copy = e.instantiate(prefab);
    EXPECT_EQ(copy.name(), "Coin(Clone)");
    EXPECT_EQ(copy.tag(), "Item");
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.transform().position(), (Vec3{2, 3, 0}));
    // Stops the test if the child is missing, since the next line dereferences it.
    ASSERT_EQ(copy.transform().childCount(), 1u);
    SceneObject& copyChild = copy.transform().child(0)->object();
    EXPECT_EQ(copyChild.name(), "Spark") << "only the root gets the suffix";
    EXPECT_EQ(copyChild.transform().position(), (Vec3{2, 4, 0}));

    auto* c = copy.get<Linker>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->speed, 3.5f);
    EXPECT_EQ(c->label, "gold");
    EXPECT_EQ(c->target.get(), &copyChild);
    EXPECT_EQ(c->point.get(), &copyChild.transform());
    EXPECT_EQ(c->peer.get(), c);
    ASSERT_EQ(c->list.size(), 2u);
    EXPECT_EQ(c->list[0].get(), &copy);
    EXPECT_EQ(c->list[1].get(), &outside) << "references leaving the copy stay as they are";
    EXPECT_EQ(c->created, 1);
    EXPECT_TRUE(c->sawChildOnCreate) << "creation runs once the whole copy is built";
}

TEST(Instantiate, ChangingTheTemplateReachesLaterCopies) {
    Engine e;
    SceneObject& prefab = e.createTemplate("Coin");
    auto& link = prefab.add<Linker>();
    SceneObject& first = e.instantiate(prefab);
    // Changed after the first copy was made: that copy must keep the default 10, and the second
    // must pick up 99.
    link.speed = 99;
    prefab.setLayer(4);
    SceneObject& second = e.instantiate(prefab);
    EXPECT_EQ(first.get<Linker>()->speed, 10);
    EXPECT_EQ(second.get<Linker>()->speed, 99);
    EXPECT_EQ(second.layer(), 4);
}

TEST(Instantiate, CopyOfACopyAndOfAnInactiveLiveObject) {
    Engine e;
    SceneObject& live = e.createObject("Bullet");
    // The object is still active here, so its own Linker is created right away; the copy's count
    // of 0 below shows that this does not carry over.
    live.add<Linker>();
    live.setActive(false);
    SceneObject& copy = e.instantiate(live);
    EXPECT_EQ(copy.name(), "Bullet(Clone)");
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.get<Linker>()->created, 0) << "inactive copies are created on activation";
    copy.setActive(true);
    EXPECT_EQ(copy.get<Linker>()->created, 1);
    // The suffix is added to whatever name the source has, so it builds up with each generation.
    EXPECT_EQ(e.instantiate(copy).name(), "Bullet(Clone)(Clone)");
}

TEST(Instantiate, AtPositionAndUnderParent) {
    Engine e;
    SceneObject& prefab = e.createTemplate("Dust");
    SceneObject& holder = e.createObject("holder");
    holder.transform().setPosition({10, 0, 0});
    SceneObject& placed = e.instantiate(prefab, {1, 2, 0}, Quat::angleAxis(180, Vec3::up()));
    EXPECT_EQ(placed.transform().position(), (Vec3{1, 2, 0}));
    // Half a turn about the up axis gives a quaternion y of sin(90 degrees), which is 1; the
    // tolerance absorbs float rounding.
    EXPECT_NEAR(placed.transform().rotation().y, 1.0f, 1e-6f);
    SceneObject& child = e.instantiate(prefab, &holder.transform());
    EXPECT_EQ(child.transform().parent(), &holder.transform());
    // The source is a template, but the copy belongs to the scene.
    EXPECT_EQ(child.residence(), Residence::Scene);
}

}  // namespace
}  // namespace wildhop
