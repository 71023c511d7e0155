#include "app/DemoScene.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {

namespace {

class DemoLander final : public Behaviour {
    WILDHOP_COMPONENT(DemoLander)

public:
    void onContactBegin(const Contact& contact) override {
        if (contact.otherObject().name() != "Floor") {
            return;
        }
        PrefStore& prefs = engine().prefs();
        prefs.setInt("DemoLandings", prefs.getInt("DemoLandings") + 1);
        engine().log().write("landed");
    }
};

}  // namespace

void addDemoScene(SceneRegistry& scenes) {
    scenes.add("Demo", [](Engine& e) {
        SceneObject& floor = e.createObject("Floor");
        floor.transform().setPosition({0, -1});
        floor.add<BoxCollider>().setSize({20, 1});

        SceneObject& ball = e.createObject("Ball");
        ball.transform().setPosition({0, 4});
        ball.add<PhysicsBody>();
        auto& shape = ball.add<CircleCollider>();
        shape.setRadius(0.5f);
        shape.setBounciness(0.5f);
        ball.add<DemoLander>();
    });
}

}  // namespace wildhop
