/*
 * Sets up the engine's services, takes them down in order, and answers searches by name and tag. A
 * search asks the index for a list, then filters it here by residence, activity and pending
 * destruction, so an object can be indexed and still not be found. Renames and retags pass through
 * here to keep the index in step with the objects.
 */
#include "platform/Engine.h"

namespace wildhop {

// ---- Engine: set-up -----------------------------------------------------------------

Engine::Engine()
    : prefs_(std::make_unique<MemoryPrefStore>()),
      audio_(std::make_unique<RecordingAudio>()),
      scheduler_(std::make_unique<Scheduler>(time_)),
      physics_(std::make_unique<PhysicsWorld>()) {}

Engine::~Engine() {
    // Routines first (their frames may hold handles), then objects, then the world.
    scheduler_.reset();
    // The world hears of each object before the first one is freed.
    for (auto& o : objects_) {
        physics_->objectDestroyed(*o);
    }
    objects_.clear();
    physics_.reset();
    if (prefs_) {
        prefs_->flush();
    }
}

// prefs() dereferences without a check, so a null store is ignored and the current one stays.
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

// ---- finding ------------------------------------------------------------------------

SceneObject* Engine::firstFindable(const ObjectIndex::ObjectList* list) {
    if (!list) {
        return nullptr;
    }
    // Two passes, so a scene object wins over a persistent one even if it was created later.
    // Templates match neither pass.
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

// Unlike a rename, a new tag moves the version, because the remembered main camera depends on
// tags.
void Engine::objectRetagged(SceneObject& object, const std::string& oldTag) {
    index_.tagChanged(object, oldTag);
    ++structureVersion_;
}

}  // namespace wildhop
