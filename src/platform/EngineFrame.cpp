// The frame loop: input, fixed physics steps with their contact callbacks, starts, per-frame
// updates, routines, drawing and the end of the frame, in that order.

#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

// ---- the frame ----------------------------------------------------------------------

void Engine::runFrame() {
    runFrame(frameTime_);
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

void Engine::runFrame(float seconds) {
    ++time_.frameCount_;
    time_.unscaledDelta_ = seconds;
    time_.frameDelta_ = seconds * time_.timeScale_;

    // Between frames: what other threads handed over since the last frame.
    mainThread_.drain();

    // 1. Input.
    input_.beginFrame();
    if (inputFeed_) {
        inputFeed_(*this);
    }

    // 2. Physics steps, each followed by its contact callbacks.
    time_.accumulator_ += time_.frameDelta_;
    runSteps();
    time_.frameClock_ += time_.frameDelta_;

    // 3. Starts, 4. per-frame updates, then the touches of on-screen buttons.
    runStarts();
    frameList_.settle();
    for (size_t i = 0; i < frameList_.size(); ++i) {
        if (Behaviour* b = frameList_.at(i)) {
            b->onFrame();
            if (!b->usesFrame_) {
                frameList_.remove(*b);
                b->inFrameList_ = false;
            }
        }
    }
    if (!uiEvents_.empty()) {
        auto events = std::move(uiEvents_);
        uiEvents_.clear();
        for (auto& e : events) {
            e();
        }
    }

    // 5. Routines and delayed calls (the clock stands still at time scale 0).
    if (time_.timeScale_ > 0) {
        scheduler_->runDue();
    }

    // 6. Drawing.
    if (drawer_) {
        drawer_(*this);
    }

    // 7. End of frame.
    endOfFrame();
}

void Engine::runSteps() {
    const double step = time_.fixedDeltaTime_;
    while (time_.accumulator_ >= step - 1e-9) {
        time_.accumulator_ -= step;
        runStarts();
        time_.inStep_ = true;
        time_.stepClock_ += step;
        stepList_.settle();
        for (size_t i = 0; i < stepList_.size(); ++i) {
            if (Behaviour* b = stepList_.at(i)) {
                b->onStep();
                if (!b->usesStep_) {
                    stepList_.remove(*b);
                    b->inStepList_ = false;
                }
            }
        }
        physics_->step(time_.fixedDeltaTime_);
        runStarts();
        dispatchContacts();
        time_.inStep_ = false;
    }
}

void Engine::dispatchContacts() {
    // Callbacks can end more contacts (switching objects off); those are delivered in the
    // next round, a few rounds at most.
    for (int round = 0; round < 4 && !physics_->events().empty(); ++round) {
        dispatching_.clear();
        dispatching_.swap(physics_->events());
        for (const ContactEvent& e : dispatching_) {
            auto* a = static_cast<Collider*>(HandleTable::resolve(e.colliderA));
            auto* b = static_cast<Collider*>(HandleTable::resolve(e.colliderB));
            if (!a || !b) {
                continue;
            }
            Ref<Collider> ra(a), rb(b);
            deliver(*a, *b, e, true);
            a = ra.get();
            b = rb.get();
            if (a && b) {
                deliver(*b, *a, e, false);
            }
        }
    }
}

void Engine::deliver(Collider& self, Collider& other, const ContactEvent& e, bool selfIsA) {
    SceneObject& object = self.object();
    if (!object.activeInHierarchy_) {
        return;
    }
    Contact contact;
    if (!e.trigger) {
        contact.collider = &self;
        contact.other = &other;
        contact.normal = selfIsA ? -e.normal : e.normal;
        contact.point = e.point;
        contact.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }
    Ref<Collider> otherRef(other);
    Ref<SceneObject> objectRef(object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.isBehaviour()) {
            continue;
        }
        auto* b = static_cast<Behaviour*>(&c);
        if (!b->started_ || b->isDestroying()) {
            continue;
        }
        Collider* o = otherRef.get();
        if (!o || !objectRef || !object.activeInHierarchy_) {
            return;
        }
        if (e.trigger) {
            e.begin ? b->onOverlapBegin(*o) : b->onOverlapEnd(*o);
        } else {
            e.begin ? b->onContactBegin(contact) : b->onContactEnd(contact);
        }
    }
}

void Engine::endOfFrame() {
    if (anyDestroyed_ || !componentDestroyQueue_.empty()) {
        destroyMarked();
    }
    if (backgroundLoad_) {
        SceneLoad& load = *backgroundLoad_;
        if (load.progress_ < 0.9f) {
            load.progress_ = 0.9f;  // prepared; activation waits for permission
        } else if (load.allowActivation_) {
            auto finished = std::move(backgroundLoad_);
            switchScene(finished->name_);
            finished->progress_ = 1.0f;
            finished->done_ = true;
        }
    }
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        switchScene(name);
    }
    prefs_->endFrame();
}

}  // namespace wildhop
