#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Behaviour.h"
#include "platform/CallList.h"
#include "platform/DevLog.h"
#include "platform/FieldCopy.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/MainThreadQueue.h"
#include "platform/ObjectIndex.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SceneRegistry.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioOutput.h"
#include "platform/physics/PhysicsWorld.h"

namespace wildhop {

struct ContactEvent;
class Camera;

/// The drawing surface in pixels (a window, a phone screen, or the headless default).
struct Screen {
    int width = 1920;
    int height = 1080;
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

/// What a front-end or a headless run feeds in at the start of each frame.
using InputFeed = std::function<void(Engine&)>;
/// What a front-end draws at the end of each frame's updates.
using FrameDrawer = std::function<void(Engine&)>;

/// The runtime: the current scene and the objects kept across loads, the frame loop,
/// physics, timed routines, input, the saved store, the log and the random generator.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    PhysicsWorld& physics() { return *physics_; }
    Scheduler& scheduler() { return *scheduler_; }
    Input& input() { return input_; }
    DevLog& log() { return log_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<PrefStore> prefs);
    SceneRegistry& scenes() { return scenes_; }
    /// Quit, open an address, version text and package identifier.
    AppServices& app() { return app_; }
    AudioOutput& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioOutput> audio);
    Screen& screen() { return screen_; }
    /// Calls from other threads, run on the main thread at the start of each frame, before
    /// its input (network events, finished downloads).
    MainThreadQueue& mainThread() { return mainThread_; }
    /// HTTP GET beside the main thread; completions come through mainThread().
    HttpClient& http() { return http_; }
    /// The ad networks (each may be missing); the app installs them before the first scene.
    AdNetworks& adNetworks() { return adNetworks_; }
    void setAdNetworks(AdNetworks networks) { adNetworks_ = std::move(networks); }
    /// The first active camera tagged "MainCamera" (else the first active camera), or null.
    /// Remembered until objects switch on or off, change tag or gain or lose components.
    Camera* mainCamera() const;

    // Objects.
    /// A new empty object in the current scene (or under `parent`, in its residence).
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    /// A new template: held outside the scene, never active, only copied.
    SceneObject& createTemplate(std::string name);
    /// Copies `original` with all its children and components; references inside the
    /// copied hierarchy point into the copy. The copy is named original + "(Clone)".
    SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation);
    /// Marks `object` and its children for destruction at the end of the frame, or after
    /// `delay` seconds of game time.
    void destroy(SceneObject& object, float delay = 0);
    /// Removes one component at the end of the frame (never the transform).
    void destroy(Component& component);
    /// Keeps a root object and its children alive across scene loads.
    void keepAcrossLoads(SceneObject& object);

    // Finding: the current scene first, then the objects kept across loads; active only.
    // Through per-type, per-name and per-tag indexes in creation order: no scene walk.
    /// The first T in creation order; constant time.
    template <class T>
    T* findFirst() const {
        for (Residence r : {Residence::Scene, Residence::Persistent}) {
            Component* best = nullptr;
            index_.forEachListOf<T>([&](const ObjectIndex::ComponentList& list) {
                for (const auto& e : list.entries()) {
                    if (best && e.key > best->indexKey_) {
                        return;
                    }
                    if (e.item && findable(*e.item, r)) {
                        best = e.item;
                        return;
                    }
                }
            });
            if (best) {
                return static_cast<T*>(best);
            }
        }
        return nullptr;
    }
    /// Every T in creation order; time proportional to the number of Ts.
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (Residence r : {Residence::Scene, Residence::Persistent}) {
            const size_t from = out.size();
            int lists = 0;
            index_.forEachListOf<T>([&](const ObjectIndex::ComponentList& list) {
                ++lists;
                for (const auto& e : list.entries()) {
                    if (e.item && findable(*e.item, r)) {
                        out.push_back(static_cast<T*>(e.item));
                    }
                }
            });
            if (lists > 1) {
                std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                          [](const T* a, const T* b) { return a->indexKey_ < b->indexKey_; });
            }
        }
        return out;
    }
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    size_t objectCount() const { return objects_.size(); }

    // Scenes.
    /// Replaces the current scene at the end of this frame. False (and a log line) when no
    /// scene has that name.
    bool loadScene(std::string_view name);
    /// Starts a background load; empty when no scene has that name.
    std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    /// Builds the named scene at once, outside the frame loop (start-up, tests, tools).
    bool openScene(std::string_view name);

    // Running.
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    float frameTime() const { return frameTime_; }
    void setInputFeed(InputFeed feed) { inputFeed_ = std::move(feed); }
    /// The feed set now, so a front-end can run it after its own.
    const InputFeed& inputFeed() const { return inputFeed_; }
    void setDrawer(FrameDrawer drawer) { drawer_ = std::move(drawer); }
    /// Runs one frame of `frameTime()` seconds (or `seconds` when given).
    void runFrame();
    void runFrame(float seconds);
    void runFrames(int count);
    /// Button events are delivered after the frame's updates, as touches are between frames.
    void queueUiEvent(std::function<void()> event) { uiEvents_.push_back(std::move(event)); }

    // Bookkeeping used by scene objects and components.
    void setObjectActive(SceneObject& object, bool active);
    void refreshActivation(SceneObject& object);
    void componentAttached(Component& component);
    void objectRenamed(SceneObject& object, const std::string& oldName);
    void objectRetagged(SceneObject& object, const std::string& oldTag);
    /// Moves on whenever objects switch on or off, change tag, or gain or lose components:
    /// what is cached from a search stays valid while it stands still.
    uint64_t structureVersion() const { return structureVersion_; }

    /// Defers creation calls while a hierarchy is being built, so they see it whole.
    class BuildBatch {
    public:
        explicit BuildBatch(Engine& e) : engine_(e) { ++engine_.batchDepth_; }
        ~BuildBatch() { engine_.endBatch(); }
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        Engine& engine_;
    };

private:
    SceneObject& newObject(std::string name, Transform* parent, Residence residence);
    static bool findable(const Component& c, Residence r) {
        const SceneObject& o = c.object();
        return o.residence() == r && o.activeInHierarchy() && !o.isDestroying() &&
               !c.isDestroying();
    }
    static SceneObject* firstFindable(const ObjectIndex::ObjectList* list);
    static void appendFindable(const ObjectIndex::ObjectList* list, std::vector<SceneObject*>& out);
    void becameActive(SceneObject& object);
    void becameInactive(SceneObject& object);
    void activateBehaviour(Behaviour& b);
    void deactivateBehaviour(Behaviour& b);
    void create(Behaviour& b);
    void endBatch();
    void runStarts();
    void runSteps();
    void dispatchContacts();
    void deliver(Collider& self, Collider& other, const ContactEvent& e, bool selfIsA);
    void endOfFrame();
    void destroyMarked();
    void destroyRound();
    void switchScene(const std::string& name);
    /// The registry entry for `name` if it exists and its content passes its check (errors
    /// go to the log, the current scene stays).
    const SceneRegistry::Entry* loadable(std::string_view name);
    void markDestroying(SceneObject& object);
    SceneObject& copyHierarchy(const SceneObject& original, Transform* parent, bool root,
                               HandleRemap& remap, std::vector<Component*>& copied);

    Time time_;
    DevLog log_;
    Random random_;
    Input input_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<AudioOutput> audio_;
    Screen screen_;
    SceneRegistry scenes_;
    AppServices app_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    ObjectIndex index_;
    uint64_t structureVersion_ = 1;
    mutable uint64_t mainCameraVersion_ = 0;
    mutable Ref<Camera> mainCamera_;
    CallList frameList_, stepList_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> createQueue_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::function<void()>> uiEvents_;
    std::vector<ContactEvent> dispatching_;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> backgroundLoad_;
    InputFeed inputFeed_;
    FrameDrawer drawer_;
    MainThreadQueue mainThread_;
    HttpClient http_{mainThread_};  // after the queue: its threads end before the queue does
    AdNetworks adNetworks_;         // declared after the objects: gone before them, touching none
    float frameTime_ = 1.0f / 60.0f;
    int batchDepth_ = 0;
    uint64_t nextSequence_ = 1;
    bool anyDestroyed_ = false;
};

}  // namespace wildhop
