#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop::testing {

/// The four kinds of physics callback a behaviour can hear.
enum class Heard { ContactBegin, ContactEnd, OverlapBegin, OverlapEnd };

/// One callback as a behaviour heard it.
struct HeardEvent {
    Heard kind = Heard::ContactBegin;
    std::string other;         // name of the other object
    bool fromOwnSide = true;   // this object's collider is the one named as "mine"
    bool worldLocked = false;  // the Box2D world was inside its step when we were called
    Vec2 normal;               // solid contacts only: from the other object towards this one
    float y = 0;               // this object's height when called (its pose is written back)
    float bodyY = 0;           // its Box2D body's height at the same moment
};

/// Logs every contact and overlap callback with the other object's name, and counts steps.
class Recorder final : public Behaviour {
    WILDHOP_COMPONENT(Recorder)

public:
    Recorder() = default;

    void onStep() override { ++steps; }
    void onContactBegin(const Contact& c) override {
        note(Heard::ContactBegin, c.otherObject(), &c.collider->object() == &object(), c.normal);
    }
    void onContactEnd(const Contact& c) override {
        note(Heard::ContactEnd, c.otherObject(), &c.collider->object() == &object(), c.normal);
    }
    void onOverlapBegin(Collider& other) override {
        note(Heard::OverlapBegin, other.object(), &other.object() != &object(), {});
    }
    void onOverlapEnd(Collider& other) override {
        note(Heard::OverlapEnd, other.object(), &other.object() != &object(), {});
    }

    /// How many callbacks of `kind` came, from `other` when a name is given.
    int count(Heard kind, std::string_view other = {}) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const HeardEvent& e) {
                return e.kind == kind && (other.empty() || e.other == other);
            }));
    }
    /// How many callbacks of any kind came.
    int total() const { return static_cast<int>(events.size()); }

    std::vector<HeardEvent> events;
    int steps = 0;

private:
    void note(Heard kind, const SceneObject& other, bool ownSide, Vec2 normal) {
        HeardEvent e;
        e.kind = kind;
        e.other = other.name();
        e.fromOwnSide = ownSide;
        e.worldLocked = engine().physics().world().IsLocked();
        e.normal = normal;
        e.y = transform().position().y;
        if (b2Body* body = object().bodyLink().body) {
            e.bodyY = body->GetPosition().y;
        }
        events.push_back(e);
    }
};

}  // namespace wildhop::testing
