// The object lifecycle: creating, copying, activating, starting and destroying objects and
// their behaviours. Destruction runs in rounds at the end of the frame: everything marked is
// torn down while it all still exists, the survivors hear of the contacts that ended, and
// only then is anything freed.

#include <algorithm>
#include <functional>

#include "platform/Check.h"
#include "platform/Engine.h"

namespace wildhop {

// ---- objects ------------------------------------------------------------------------

SceneObject& Engine::newObject(std::string name, Transform* parent, Residence residence) {
    auto object = std::make_unique<SceneObject>(SceneObject::Passkey{}, *this, std::move(name),
                                                residence, nextSequence_++);
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    index_.objectAdded(ref);
    if (parent) {
        ref.transform().setParent(parent, false);  // also settles activation
    } else {
        refreshActivation(ref);
    }
    return ref;
}

SceneObject& Engine::createObject(std::string name, Transform* parent) {
    Residence r = parent ? parent->object().residence() : Residence::Scene;
    return newObject(std::move(name), parent, r);
}

SceneObject& Engine::createTemplate(std::string name) {
    return newObject(std::move(name), nullptr, Residence::Template);
}

// Copies one object, then recurses into its children, parents first. Copied references still point
// at the originals when this returns; remap pairs each old handle with its new one and copied
// lists the components to fix, both for instantiate.
SceneObject& Engine::copyHierarchy(const SceneObject& original, Transform* parent, bool root,
                                   HandleRemap& remap, std::vector<Component*>& copied) {
    Residence residence = parent ? parent->object().residence() : Residence::Scene;
    std::string name = root ? original.name() + "(Clone)" : original.name();
    SceneObject& copy = newObject(std::move(name), parent, residence);
    // The copy stays switched off until it is whole, so activation sees every part.
    copy.activeSelf_ = root ? false : original.activeSelf_;
    // newObject switches a root copy on when nothing above it is off, so this switches it off
    // again. No behaviour has been copied onto it yet, so none is called.
    refreshActivation(copy);
    copy.setTag(original.tag_);
    copy.layer_ = original.layer_;
    remap[remapKey(original.handle())] = copy.handle();
    remap[remapKey(original.transform().handle())] = copy.transform().handle();
    copyFields(original.transform(), copy.transform());
    copied.push_back(&copy.transform());
    for (size_t i = 1; i < original.components().size(); ++i) {
        Component& from = *original.components()[i];
        if (from.isDestroying()) {
            continue;
        }
        std::unique_ptr<Component> blank = from.makeBlank();
        copyFields(from, *blank);
        Component& to = copy.attach(std::move(blank));
        remap[remapKey(from.handle())] = to.handle();
        copied.push_back(&to);
    }
    for (size_t i = 0; i < original.transform().childCount(); ++i) {
        copyHierarchy(original.transform().child(i)->object(), &copy.transform(), false, remap,
                      copied);
    }
    return copy;
}

// References are rewritten in a second pass because one may point at an object the walk reaches
// later. The order is copy, remap, place, switch on; the batch holds back creation calls until it
// closes, so onCreate sees finished references and the final place.
SceneObject& Engine::instantiate(const SceneObject& original, Transform* parent) {
    BuildBatch batch(*this);
    HandleRemap remap;
    std::vector<Component*> copied;
    SceneObject& copy = copyHierarchy(original, parent, true, remap, copied);
    for (Component* c : copied) {
        remapReferences(*c, remap);
    }
    // With a parent, the copied local values stand. Without one they would lose the offset of the
    // original's parent: local x 2 under an unrotated, unscaled parent at x 10 must become 12.
    if (!parent) {
        // A root copy starts where the original is in the world.
        copy.transform().setPosition(original.transform().position());
        copy.transform().setRotation(original.transform().rotation());
    }
    setObjectActive(copy, original.activeSelf_);
    return copy;
}

SceneObject& Engine::instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
    // With no other batch open, the inner instantiate takes batchDepth_ from 1 to 2 and back to 1,
    // so onCreate waits until the given position and rotation are set.
    BuildBatch batch(*this);
    SceneObject& copy = instantiate(original);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    return copy;
}

void Engine::markDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        markDestroying(object.transform().child(i)->object());
    }
}

void Engine::destroy(SceneObject& object, float delay) {
    WILDHOP_CHECK_OR_RETURN(&object.engine() == this);
    if (object.destroying_) {
        return;
    }
    // Until the delay runs out the object is not marked and can still be found. The delayed call
    // holds a handle, so an object gone by then is skipped.
    if (delay > 0) {
        Ref<SceneObject> target(object);
        scheduler_->callLater(object, delay, [this, target] {
            if (SceneObject* o = target.get()) {
                destroy(*o);
            }
        });
        return;
    }
    // Marking hides the subtree from searches at once, but its behaviours leave the update lists
    // in destroyRound, at the end of the frame.
    markDestroying(object);
    ++structureVersion_;
    destroyQueue_.emplace_back(&object);
    anyDestroyed_ = true;
}

void Engine::destroy(Component& component) {
    WILDHOP_CHECK_OR_RETURN(component.hasOwner() && &component.engine() == this);
    if (component.destroying_ || &component == &component.transform()) {
        return;
    }
    component.destroying_ = true;
    ++structureVersion_;
    if (component.isBehaviour()) {
        deactivateBehaviour(static_cast<Behaviour&>(component));
    }
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    if (object.transform().parent()) {
        object.transform().setParent(nullptr);
    }
    // Residence is stored on each object, so the descendants need it too. Searches put scene
    // objects before persistent ones, so a cached result may change and the version moves.
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.residence_ = Residence::Persistent;
        for (size_t i = 0; i < o.transform().childCount(); ++i) {
            mark(o.transform().child(i)->object());
        }
    };
    mark(object);
    ++structureVersion_;
}

// ---- activation and lifecycle -------------------------------------------------------

void Engine::setObjectActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    refreshActivation(object);
}

// An object is active when its own switch is on, its parent (if it has one) is active, and it is
// neither a template nor torn down. If the result is unchanged, the walk stops there. Switching a
// parent on thus wakes a child whose activeSelf_ is true and leaves one set to false asleep, with
// everything below it.
void Engine::refreshActivation(SceneObject& object) {
    Transform* parent = object.transform().parent();
    bool should = object.activeSelf_ && object.residence_ != Residence::Template &&
                  !object.tornDown_ && (!parent || parent->object().activeInHierarchy_);
    if (should == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = should;
    ++structureVersion_;
    if (should) {
        becameActive(object);
    } else {
        becameInactive(object);
    }
    // Children follow; a callback above may have changed the hierarchy, so walk by index.
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        refreshActivation(object.transform().child(i)->object());
    }
}

void Engine::becameActive(SceneObject& object) {
    object.everActive_ = true;
    physics_->objectActivated(object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Tested for each component, because the onCreate of an earlier one may have switched the
        // object off.
        if (c.isBehaviour() && !c.isDestroying() && object.activeInHierarchy_) {
            activateBehaviour(static_cast<Behaviour&>(c));
        }
    }
}

void Engine::becameInactive(SceneObject& object) {
    physics_->objectDeactivated(object);
    scheduler_->endRoutinesOf(object);
    for (auto& c : object.components_) {
        if (c->isBehaviour()) {
            deactivateBehaviour(static_cast<Behaviour&>(*c));
        }
    }
}

void Engine::create(Behaviour& b) {
    if (b.created_) {
        return;
    }
    // Set before the call, so an onCreate that switches its own object off and on is not run
    // twice.
    b.created_ = true;
    b.onCreate();
}

// Takes a behaviour through its stages: creation, start queue, update lists. The first call stops
// at the start queue; runStarts calls again after onStart, and that call joins the lists. The
// created_, queuedForStart_ and list flags keep repeated calls from doing a stage twice.
void Engine::activateBehaviour(Behaviour& b) {
    // Templates are only ever copied; their behaviours never run.
    WILDHOP_CHECK_OR_RETURN(b.object().residence() != Residence::Template);
    if (!b.created_) {
        if (batchDepth_ > 0) {
            createQueue_.emplace_back(&b);
        } else {
            create(b);
            // The creation call may have switched the object off again.
            if (!b.object().activeInHierarchy_ || b.isDestroying()) {
                return;
            }
        }
    }
    if (!b.started_) {
        if (!b.queuedForStart_) {
            b.queuedForStart_ = true;
            startQueue_.emplace_back(&b);
        }
        return;
    }
    if (b.usesFrame_ && !b.inFrameList_) {
        b.inFrameList_ = true;
        frameList_.add(b);
    }
    if (b.usesStep_ && !b.inStepList_) {
        b.inStepList_ = true;
        stepList_.add(b);
    }
}

void Engine::deactivateBehaviour(Behaviour& b) {
    if (b.inFrameList_) {
        b.inFrameList_ = false;
        frameList_.remove(b);
    }
    if (b.inStepList_) {
        b.inStepList_ = false;
        stepList_.remove(b);
    }
    // A queued start stays queued; the start pass skips it while it is inactive.
}

void Engine::componentAttached(Component& component) {
    index_.componentAdded(component);
    ++structureVersion_;
    if (!component.isBehaviour()) {
        return;
    }
    auto* b = static_cast<Behaviour*>(&component);
    b->sequence_ = nextSequence_++;
    if (component.object().activeInHierarchy_) {
        activateBehaviour(*b);
    }
}

// Only the outermost batch runs the queue. An onCreate that opens its own batch comes back here at
// depth 0: that inner pass works through the whole queue, created_ prevents repeats, and the clear
// ends the outer loop. A behaviour skipped because its object is inactive is created on its next
// activation.
void Engine::endBatch() {
    if (--batchDepth_ > 0) {
        return;
    }
    // Creation calls may build more (and queue more); walk by index.
    for (size_t i = 0; i < createQueue_.size(); ++i) {
        Behaviour* b = createQueue_[i].get();
        if (b && !b->isDestroying() && b->object().activeInHierarchy_) {
            create(*b);
        }
    }
    createQueue_.clear();
}

void Engine::runStarts() {
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b || b->started_ || b->isDestroying()) {
            continue;
        }
        if (!b->object().activeInHierarchy_ || !b->created_) {
            continue;  // waits for its next activation
        }
        // Both flags change before onStart, so switching the object off and on inside it cannot
        // queue a second start. The activation below then joins the update lists.
        b->queuedForStart_ = false;
        b->started_ = true;
        b->onStart();
        if (b->object().activeInHierarchy_ && !b->isDestroying()) {
            activateBehaviour(*b);
        }
        startQueue_[i].reset();
    }
    std::erase_if(startQueue_, [](const Ref<Behaviour>& r) {
        Behaviour* b = r.get();
        if (b && !b->object().activeInHierarchy_) {
            b->queuedForStart_ = false;  // queued again when it is next activated
            return true;
        }
        return b == nullptr || b->started_;
    });
}

// ---- destruction rounds ---------------------------------------------------------------

void Engine::destroyMarked() {
    // Callbacks of the survivors may destroy more; a few rounds settle it.
    for (int round = 0; round < 8 && (anyDestroyed_ || !componentDestroyQueue_.empty()); ++round) {
        // Anything still marked after eight rounds keeps its flag or queue entry, and endOfFrame
        // takes it up next frame.
        destroyRound();
    }
}

void Engine::destroyRound() {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    std::vector<Component*> leaving;
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || c->object().destroying_) {
            continue;  // goes with its object
        }
        c->detaching();
        leaving.push_back(c);
    }
    bool objects = anyDestroyed_;
    // Cleared before the contact callbacks run. An object destroyed by one of them sets it again,
    // has no tornDown_ yet, and so outlasts this round's erase.
    anyDestroyed_ = false;
    destroyQueue_.clear();
    if (objects) {
        // Tear down everything marked while all of it still exists.
        for (auto& o : objects_) {
            if (!o->destroying_ || o->tornDown_) {
                continue;
            }
            o->tornDown_ = true;
            if (o->activeInHierarchy_) {
                // With this off, deliver passes over the object, so the contacts dispatched below
                // reach the survivors alone.
                o->activeInHierarchy_ = false;
                for (auto& c : o->components_) {
                    if (c->isBehaviour()) {
                        deactivateBehaviour(static_cast<Behaviour&>(*c));
                    }
                }
            }
            scheduler_->endAllOf(*o);
            physics_->objectDestroyed(*o);
        }
    }
    // The objects that stay hear of the contacts that just ended while the parts that are
    // leaving can still be named.
    dispatchContacts();
    ++structureVersion_;
    for (Component* c : leaving) {
        index_.componentRemoved(*c);
        auto& list = c->object().components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    if (!objects) {
        return;
    }
    for (auto& o : objects_) {
        // Just the top of each torn-down subtree needs unhooking from a parent that stays.
        // setParent settles activation again, and tornDown_ is what keeps the now parentless
        // object from being switched back on there.
        if (o->tornDown_ && o->transform().parent() &&
            !o->transform().parent()->object().tornDown_) {
            o->transform().setParent(nullptr, false);
        }
    }
    std::erase_if(objects_, [this](const std::unique_ptr<SceneObject>& o) {
        if (o->tornDown_) {
            index_.objectRemoved(*o);
            return true;
        }
        return false;
    });
}

}  // namespace wildhop
