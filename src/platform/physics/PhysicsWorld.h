#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace wildhop {

class Collider;
class PhysicsBody;
class SceneObject;

/// One begin or end of a contact or overlap between two colliders, as gathered during a
/// step (or while bodies were switched off or removed between steps).
struct ContactEvent {
    HandleId colliderA;
    HandleId colliderB;
    bool begin = true;
    bool trigger = false;  // the kind the contact began with
    Vec2 normal;           // from A towards B
    Vec2 point;
    Vec2 velocityA, velocityB;
};

/// Two colliders, in an order of their own: the key of a contact or overlap. Handles carry
/// their generation, so a pair of colliders that reuse freed slots never reads as an older
/// pair.
struct ColliderPairKey {
    uint64_t lo = 0, hi = 0;
    auto operator<=>(const ColliderPairKey&) const = default;
};
struct ColliderPairKeyHash {
    size_t operator()(const ColliderPairKey& k) const {
        return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
    }
};

/// Result of a probe.
struct ProbeHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// The game's physics on a Box2D world: bodies for scene objects, layer filtering, contact
/// bookkeeping and the queries behaviours use.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    /// Whether colliders on layers a and b meet (symmetric).
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    /// Runs one step of `dt` seconds: pushes moved transforms, steps Box2D, writes body poses
    /// back and gathers contact events.
    void step(float dt);
    /// Events gathered since the last call, in the order they happened.
    std::vector<ContactEvent>& events() { return events_; }

    // Queries. Triggers count; inactive objects have no colliders in the world.
    /// First collider along origin → origin + direction × length (one containing the origin
    /// counts, at distance 0).
    ProbeHit probe(Vec2 origin, Vec2 direction, float length, LayerMask layers);
    /// First collider overlapping the circle, or null.
    Collider* overlapCircle(Vec2 centre, float radius, LayerMask layers);
    std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius, LayerMask layers);
    Collider* overlapPoint(Vec2 point, LayerMask layers);
    bool isTouchingLayers(const Collider& collider, LayerMask layers);

    // Bookkeeping, called by the engine and the physics components.
    void objectActivated(SceneObject& object);
    void objectDeactivated(SceneObject& object);
    void objectDestroyed(SceneObject& object);
    void colliderAdded(Collider& collider);
    void colliderRemoved(Collider& collider);
    void colliderChanged(Collider& collider);  // trigger flag, friction, shape
    void bodyChanged(SceneObject& object);     // body added, removed or kind switched
    void layerChanged(SceneObject& object);
    void queuePush(SceneObject& object);
    /// Pushes queued transform changes into their bodies now (before queries and steps).
    void pushPoses();

    b2World& world() { return *world_; }
    size_t bodyCount() const;

private:
    class Listener;
    friend class Listener;

    void ensureBody(SceneObject& object);
    void createFixture(Collider& collider, b2Body& body);
    void destroyFixture(Collider& collider);
    void applyBodySettings(SceneObject& object);
    void applyMass(SceneObject& object);
    void pushPose(SceneObject& object);
    void rebuildShape(Collider& collider, Vec2 scale);
    void writeBack();
    void kinematicOverlaps();
    void trackMover(SceneObject& object, bool moving);
    /// Ends at once, for the survivor to hear, every kinematic overlap of a collider that is
    /// leaving the world for good.
    void endKinematicPairsOf(Collider& collider);
    static void linkPartners(HandleId a, HandleId b, bool linked);
    bool passesFilter(const b2Fixture& a, const b2Fixture& b) const;
    void wakeTouching(b2Body& body);
    void beginContact(b2Contact& contact);
    void endContact(b2Contact& contact);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::array<uint32_t, 32> layerMatrix_;
    std::vector<ContactEvent> events_;
    // Touching pairs → began as trigger.
    std::unordered_map<ColliderPairKey, bool, ColliderPairKeyHash> contactKinds_;
    std::vector<Ref<SceneObject>> pushQueue_;
    std::vector<SceneObject*> movers_;  // objects with dynamic or kinematic bodies
    /// Two colliders that overlap while one of them is kinematic, found by our own pass.
    struct KinematicPair {
        ColliderPairKey key;
        HandleId a, b;
        bool operator<(const KinematicPair& o) const { return key < o.key; }
    };
    std::vector<KinematicPair> kinematicPairs_, kinematicScratch_;  // sorted by key
    size_t kinematicBodies_ = 0;
};

}  // namespace wildhop
