/*
 * Builds a small scene in code, with no content files: a bouncing ball above a floor, plus a
 * camera, lines and a title to look at. Registering only stores the builder, which creates the
 * objects when the scene is opened. From then on the physics drives the ball, and a component on
 * it reacts to contacts by updating the saved store and the log.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace wildhop {

namespace {

class DemoLander final : public Behaviour {
    WILDHOP_COMPONENT(DemoLander)

public:
    void onContactBegin(const Contact& contact) override {
        // The match is by object name, so it must stay the same as the name given in addDemoScene.
        // Each new contact with the floor counts, including one after a bounce.
        if (contact.otherObject().name() != "Floor") {
            return;
        }
        PrefStore& prefs = engine().prefs();
        prefs.setInt("DemoLandings", prefs.getInt("DemoLandings") + 1);
        engine().log().write("landed");
    }
};

// Drawn parts only: a window shows the demo, a headless run is unchanged by them.
void addLooks(Engine& e, SceneObject& floor, SceneObject& ball) {
    SceneObject& camera = e.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 1.5f, -10});
    camera.add<Camera>();

    auto& ground = floor.add<LineRenderer>();
    // In the floor's own space, 20 long and 1 wide, the same size as its box collider.
    ground.positions = {{-10, 0}, {10, 0}};
    ground.useWorldSpace = false;
    ground.width = 1;
    ground.color = {0.35f, 0.6f, 0.25f, 1};
    ground.sortingLayer = "Ground";

    // A ring with one spoke, so the ball is seen turning.
    auto& disc = ball.add<LineRenderer>();
    disc.useWorldSpace = false;
    // Half of this width beyond the 0.375 ring radius reaches 0.5, the radius of the ball's
    // collider.
    disc.width = 0.25f;
    disc.color = {1, 0.85f, 0.3f, 1};
    disc.sortingLayer = "Player";
    constexpr int kSegments = 24;
    // Runs to 24 inclusive, giving 25 points 15 degrees apart; the last falls on the first and
    // closes the ring. The centre point added after the loop then draws the spoke from there.
    for (int i = 0; i <= kSegments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kSegments;
        disc.positions.push_back({0.375f * std::cos(a), 0.375f * std::sin(a)});
    }
    disc.positions.push_back({0, 0});

    SceneObject& title = e.createObject("Title");
    auto& rect = title.add<UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.size = {800, 120};
    rect.offset = {0, -40};
    auto& text = title.add<Text>();
    text.text = "Wildhop";
    text.fontSize = 72;
}

}  // namespace

void addDemoScene(SceneRegistry& scenes) {
    scenes.add("Demo", [](Engine& e) {
        SceneObject& floor = e.createObject("Floor");
        floor.transform().setPosition({0, -1});
        floor.add<BoxCollider>().setSize({20, 1});

        SceneObject& ball = e.createObject("Ball");
        // With the floor's top at -0.5 and a radius of 0.5, the ball touches down when its centre
        // is at 0, after a fall of 4.
        ball.transform().setPosition({0, 4});
        ball.add<PhysicsBody>();
        auto& shape = ball.add<CircleCollider>();
        shape.setRadius(0.5f);
        shape.setBounciness(0.5f);
        ball.add<DemoLander>();

        addLooks(e, floor, ball);
    });
}

}  // namespace wildhop
