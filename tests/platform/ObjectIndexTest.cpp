// Finding by type, name and tag goes through the engine's indexes; these check that the
// indexes keep the order and the answers of a walk over the scene through every change.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace wildhop {
namespace {

// An object with two colliders gives its name twice, so comparing the result checks the order and
// the number of hits at once.
std::vector<std::string> namesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) {
        out.push_back(c->object().name());
    }
    return out;
}

TEST(ObjectIndex, BaseClassFindsMixKindsInCreationOrder) {
    Engine e;
    SceneObject& a = e.createObject("a");
    a.add<BoxCollider>();
    SceneObject& b = e.createObject("b");
    b.add<CircleCollider>();
    SceneObject& c = e.createObject("c");
    c.add<BoxCollider>();
    // A part added later to an older object still comes in that object's place.
    b.add<BoxCollider>();
    // The template has a collider of its own, yet the expected lists leave it out: finds must skip
    // templates.
    SceneObject& tmpl = e.createTemplate("template");
    tmpl.add<CircleCollider>();
    EXPECT_EQ(namesOf(e.findAll<Collider>()), (std::vector<std::string>{"a", "b", "b", "c"}));
    EXPECT_EQ(e.findAll<Collider>()[1], b.get<Collider>());  // the object's first collider
    EXPECT_EQ(&e.findFirst<CircleCollider>()->object(), &b);

    // Removing one part takes effect without a frame in between, and b keeps its place in the
    // order through its remaining box.
    e.destroy(*b.get<CircleCollider>());
    EXPECT_EQ(namesOf(e.findAll<Collider>()), (std::vector<std::string>{"a", "b", "c"}));
    a.setActive(false);
    EXPECT_EQ(&e.findFirst<Collider>()->object(), &b);
    // Destroyed objects must vanish from finds at once. With a inactive and b destroyed, c is the
    // first hit even before runFrame.
    e.destroy(b);
    EXPECT_EQ(&e.findFirst<Collider>()->object(), &c);
    e.runFrame();
    // The template still owns a CircleCollider, so a null result also shows that templates stay
    // hidden after the frame.
    EXPECT_EQ(e.findFirst<CircleCollider>(), nullptr);
    EXPECT_EQ(namesOf(e.findAll<Collider>()), (std::vector<std::string>{"c"}));
}

TEST(ObjectIndex, RenamesRetagsAndCopiesAreFound) {
    Engine e;
    SceneObject& coin = e.createObject("Coin");
    coin.setTag("Item");
    // The copy takes over the tag and gets "(Clone)" after its name, so two objects carry "Item"
    // until the original is retagged.
    SceneObject& copy = e.instantiate(coin);
    EXPECT_EQ(e.findByName("Coin(Clone)"), &copy);
    EXPECT_EQ(e.findAllWithTag("Item").size(), 2u);
    coin.setName("Spent");
    coin.setTag("Untagged");
    EXPECT_EQ(e.findByName("Coin"), nullptr);
    EXPECT_EQ(e.findByName("Spent"), &coin);
    EXPECT_EQ(e.findWithTag("Item"), &copy);
    e.destroy(copy);
    e.runFrame();
    EXPECT_EQ(e.findWithTag("Item"), nullptr);
    EXPECT_EQ(e.findByName("Coin(Clone)"), nullptr);
}

TEST(ObjectIndex, ManyCopiesComeAndGoWithoutLosingOrder) {
    // Enough to sweep the holes several times.
    Engine e;
    SceneObject& shot = e.createTemplate("Shot");
    shot.add<CircleCollider>();
    std::vector<SceneObject*> live;
    // Each third round destroys one object from the middle, so 100 of the 300 copies go and 200
    // remain. The erase keeps the others in creation order, which makes the list a reference for
    // the order findAll must return.
    for (int i = 0; i < 300; ++i) {
        live.push_back(&e.instantiate(shot));
        if (i % 3 == 0) {
            e.destroy(*live[live.size() / 2]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(live.size() / 2));
            e.runFrame();
        }
    }
    std::vector<Collider*> found = e.findAll<Collider>();
    ASSERT_EQ(found.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(&found[i]->object(), live[i]);
    }
}

TEST(ObjectIndex, MainCameraFollowsTagsActivationAndDestruction) {
    Engine e;
    EXPECT_EQ(e.mainCamera(), nullptr);
    SceneObject& first = e.createObject("First");
    Camera& firstCamera = first.add<Camera>();
    SceneObject& tagged = e.createObject("Tagged");
    Camera& taggedCamera = tagged.add<Camera>();
    EXPECT_EQ(e.mainCamera(), &firstCamera);
    // Without a tag the first camera serves as the main one. The tag outranks creation order, but
    // only while its object is active and not destroyed; otherwise the choice falls back to the
    // first camera.
    tagged.setTag("MainCamera");
    EXPECT_EQ(e.mainCamera(), &taggedCamera);
    tagged.setActive(false);
    EXPECT_EQ(e.mainCamera(), &firstCamera);
    tagged.setActive(true);
    e.destroy(tagged);
    EXPECT_EQ(e.mainCamera(), &firstCamera);
    e.runFrame();
    e.destroy(first);
    e.runFrame();
    EXPECT_EQ(e.mainCamera(), nullptr);
}

}  // namespace
}  // namespace wildhop
