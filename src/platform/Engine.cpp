#include "platform/Engine.h"

#include <algorithm>

#include "platform/Check.h"
#include "platform/physics/Collider.h"

namespace wildhop {

// ---- CallList -----------------------------------------------------------------------

void CallList::add(Behaviour& b) {
    pending_.push_back({b.sequence_, &b});
}

void CallList::remove(Behaviour& b) {
    for (auto& p : pending_) {
        if (p.behaviour == &b) {
            p.behaviour = nullptr;
            holes_ = true;
            return;
        }
    }
    auto it = std::lower_bound(items_.begin(), items_.end(), b.sequence_,
                               [](const Item& i, uint64_t s) { return i.sequence < s; });
    if (it != items_.end() && it->behaviour == &b) {
        it->behaviour = nullptr;
        holes_ = true;
    }
}

void CallList::settle() {
    if (holes_) {
        std::erase_if(items_, [](const Item& i) { return i.behaviour == nullptr; });
        std::erase_if(pending_, [](const Item& i) { return i.behaviour == nullptr; });
        holes_ = false;
    }
    if (pending_.empty()) {
        return;
    }
    auto bySequence = [](const Item& a, const Item& b) { return a.sequence < b.sequence; };
    std::sort(pending_.begin(), pending_.end(), bySequence);
    if (items_.empty() || items_.back().sequence < pending_.front().sequence) {
        items_.insert(items_.end(), pending_.begin(), pending_.end());
    } else {
        scratch_.clear();
        std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(),
                   std::back_inserter(scratch_), bySequence);
        items_.swap(scratch_);
    }
    pending_.clear();
}

// ---- Engine: set-up -----------------------------------------------------------------

Engine::Engine()
    : prefs_(std::make_unique<MemoryPrefStore>()),
      audio_(std::make_unique<RecordingAudio>()),
      scheduler_(std::make_unique<Scheduler>(time_)),
      physics_(std::make_unique<PhysicsWorld>()) {}

Engine::~Engine() {
    // Routines first (their frames may hold handles), then objects, then the world.
    scheduler_.reset();
    for (auto& o : objects_) {
        physics_->objectDestroyed(*o);
    }
    objects_.clear();
    physics_.reset();
    if (prefs_) {
        prefs_->flush();
    }
}

void Engine::setPrefs(std::unique_ptr<PrefStore> prefs) {
    if (prefs) {
        prefs_ = std::move(prefs);
    }
}

void Engine::setAudio(std::unique_ptr<AudioOutput> audio) {
    if (audio) {
        audio_ = std::move(audio);
    }
}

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

SceneObject& Engine::copyHierarchy(const SceneObject& original, Transform* parent, bool root,
                                   HandleRemap& remap, std::vector<Component*>& copied) {
    Residence residence = parent ? parent->object().residence() : Residence::Scene;
    std::string name = root ? original.name() + "(Clone)" : original.name();
    SceneObject& copy = newObject(std::move(name), parent, residence);
    // The copy stays switched off until it is whole, so activation sees every part.
    copy.activeSelf_ = root ? false : original.activeSelf_;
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

SceneObject& Engine::instantiate(const SceneObject& original, Transform* parent) {
    BuildBatch batch(*this);
    HandleRemap remap;
    std::vector<Component*> copied;
    SceneObject& copy = copyHierarchy(original, parent, true, remap, copied);
    for (Component* c : copied) {
        remapReferences(*c, remap);
    }
    if (!parent) {
        // A root copy starts where the original is in the world.
        copy.transform().setPosition(original.transform().position());
        copy.transform().setRotation(original.transform().rotation());
    }
    setObjectActive(copy, original.activeSelf_);
    return copy;
}

SceneObject& Engine::instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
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
    if (delay > 0) {
        Ref<SceneObject> target(object);
        scheduler_->callLater(object, delay, [this, target] {
            if (SceneObject* o = target.get()) {
                destroy(*o);
            }
        });
        return;
    }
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
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.residence_ = Residence::Persistent;
        for (size_t i = 0; i < o.transform().childCount(); ++i) {
            mark(o.transform().child(i)->object());
        }
    };
    mark(object);
    ++structureVersion_;
}

// ---- finding ------------------------------------------------------------------------

SceneObject* Engine::firstFindable(const ObjectIndex::ObjectList* list) {
    if (!list) {
        return nullptr;
    }
    for (Residence r : {Residence::Scene, Residence::Persistent}) {
        for (const auto& e : list->entries()) {
            SceneObject* o = e.item;
            if (o && o->residence_ == r && o->activeInHierarchy_ && !o->destroying_) {
                return o;
            }
        }
    }
    return nullptr;
}

void Engine::appendFindable(const ObjectIndex::ObjectList* list, std::vector<SceneObject*>& out) {
    if (!list) {
        return;
    }
    for (Residence r : {Residence::Scene, Residence::Persistent}) {
        for (const auto& e : list->entries()) {
            SceneObject* o = e.item;
            if (o && o->residence_ == r && o->activeInHierarchy_ && !o->destroying_) {
                out.push_back(o);
            }
        }
    }
}

SceneObject* Engine::findByName(std::string_view name) const {
    return firstFindable(index_.named(name));
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    return firstFindable(index_.tagged(tag));
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    appendFindable(index_.tagged(tag), out);
    return out;
}

void Engine::objectRenamed(SceneObject& object, const std::string& oldName) {
    index_.nameChanged(object, oldName);
}

void Engine::objectRetagged(SceneObject& object, const std::string& oldTag) {
    index_.tagChanged(object, oldTag);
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
    b.created_ = true;
    b.onCreate();
}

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

void Engine::destroyMarked() {
    // Callbacks of the survivors may destroy more; a few rounds settle it.
    for (int round = 0; round < 8 && (anyDestroyed_ || !componentDestroyQueue_.empty()); ++round) {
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

// ---- scenes -------------------------------------------------------------------------

const SceneRegistry::Entry* Engine::loadable(std::string_view name) {
    const SceneRegistry::Entry* entry = scenes_.find(name);
    if (!entry) {
        log_.write("Unknown scene \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (entry->check) {
        std::vector<std::string> errors = entry->check();
        for (const auto& line : errors) {
            log_.write(line);
        }
        if (!errors.empty()) {
            return nullptr;
        }
    }
    return entry;
}

bool Engine::loadScene(std::string_view name) {
    const SceneRegistry::Entry* entry = loadable(name);
    if (!entry) {
        return false;
    }
    pendingScene_ = entry->name;
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(std::string_view name) {
    const SceneRegistry::Entry* entry = loadable(name);
    if (!entry) {
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name_ = entry->name;
    backgroundLoad_ = load;
    return load;
}

bool Engine::openScene(std::string_view name) {
    const SceneRegistry::Entry* entry = loadable(name);
    if (!entry) {
        return false;
    }
    switchScene(entry->name);
    return true;
}

void Engine::switchScene(const std::string& name) {
    const SceneRegistry::Entry* entry = scenes_.find(name);
    if (!entry) {
        return;
    }
    // A scene change is a moment the player may stop at: what was saved is on disk first.
    prefs_->flush();
    for (auto& o : objects_) {
        // Templates belong to the scene load that built them and go with its scene.
        if (o->residence_ == Residence::Scene || o->residence_ == Residence::Template) {
            o->destroying_ = true;
            anyDestroyed_ = true;
        }
    }
    destroyMarked();
    std::erase_if(startQueue_, [](const Ref<Behaviour>& r) { return !r; });
    sceneName_ = entry->name;
    SceneBuilder build = entry->build;  // the registry may change while it builds
    BuildBatch batch(*this);
    build(*this);
}

}  // namespace wildhop
