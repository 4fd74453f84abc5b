#pragma once
#include <cstdint>
// The one world of the game: the main scene and scenes loaded on top of it, the layer
// names, the clocks, the routine scheduler and the tweens. The frame loop drives its
// phases; components reach it through gameObject().world().
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/LayerRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {

class World final {
public:
    // Fills a freshly created scene from content; false when the scene cannot be loaded.
    using SceneLoader = std::function<bool(Scene& scene)>;

    explicit World(std::string mainSceneName = "Main");
    // Tears every scene down with OnDisable/OnDestroy, newest scene first: whatever those
    // callbacks touch (physics, audio, the game's own objects) must outlive the World.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    LayerRegistry& layers() { return layers_; }
    const LayerRegistry& layers() const { return layers_; }
    // Goes up whenever an object's layer is set, so a system that follows layers can skip its
    // check on the steps where none changed.
    std::uint64_t layerChanges() const { return layerChanges_; }

    // False for a world whose frames nobody sees (the level checker's rides): what only shows
    // on screen, such as particles, then does no work. Nothing a ride depends on may read it.
    bool showsCosmetics() const { return showsCosmetics_; }
    void setShowsCosmetics(bool shows) { showsCosmetics_ = shows; }

    // Subsystems that live beside this world (the physics, for one) register here, so its
    // components find them through their world rather than through process-wide state.
    // The world does not own them; a subsystem clears its entry when it goes.
    template <class T>
    void setSubsystem(T* subsystem) {
        if (subsystem) {
            subsystems_[std::type_index(typeid(T))] = subsystem;
        } else {
            subsystems_.erase(std::type_index(typeid(T)));
        }
    }
    template <class T>
    T* subsystem() const {
        auto it = subsystems_.find(std::type_index(typeid(T)));
        return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- scenes ---
    Scene& mainScene() { return *scenes_.front(); }
    // An empty scene added beside the others.
    Scene& createScene(std::string name);
    // Creates the scene and fills it through the loader inside one CreationBatch, so Awake
    // sees the whole tree. Null (and nothing added) when there is no loader or it fails.
    Scene* loadScene(std::string name);
    void setSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    // The first scene of that name that is not being unloaded.
    Scene* findScene(std::string_view name) const;
    // Deferred like destroy: the scene stops being found at once and its objects are
    // destroyed at the end of the frame. The main scene cannot be unloaded (false).
    bool unloadScene(Scene& scene);
    bool unloadScene(std::string_view name);
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& scene(std::size_t index) const { return *scenes_[index]; }

    // --- objects ---
    // A new active root object in the main scene (or the given one).
    GameObject& createObject(std::string name, Scene* scene = nullptr);

    // "/Root/Child" from a scene root, or "Child/Grandchild" / "Name" matched anywhere.
    // Active objects only unless includeInactive.
    GameObject* find(std::string_view path, bool includeInactive = false) const;
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    std::vector<GameObject*> findAllByName(std::string_view name,
                                           bool includeInactive = false) const;
    // Components of a type (or implementing an interface), in tree order; disabled ones are
    // found too, inactive objects only when asked for.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](GameObject& o) {
            for (const auto& c : o.components()) {
                if ((found = componentAs<T>(*c)) != nullptr)
                    return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](GameObject& o) {
            for (const auto& c : o.components()) {
                if (auto* t = componentAs<T>(*c))
                    out.push_back(t);
            }
            return true;
        });
        return out;
    }
    // The component as a T (a class or an interface), or null. What each component type is
    // to T is learnt once: walks over a level's thousands of components, nearly all of other
    // types, would otherwise pay a failing cast (the costly kind) for each.
    template <class T>
    T* componentAs(Component& component) const {
        const CastKey key{&typeid(T), &typeid(component)};
        const auto known = castable_.find(key);
        if (known == castable_.end()) {
            T* cast = dynamic_cast<T*>(&component);
            castable_.emplace(key, cast != nullptr);
            return cast;
        }
        if (!known->second)
            return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(&component);
        else
            return dynamic_cast<T*>(&component);
    }
    // Depth-first over every scene; the visitor returns false to stop.
    void visit(bool includeInactive, const std::function<bool(GameObject&)>& visitor) const;

    // --- destruction ---
    // At the end of the frame (deferred). Calling twice is harmless.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Now: OnDisable/OnDestroy run and the memory is freed before returning. Do not use it on
    // the object whose callback is running.
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);

    // --- creation batches ---
    // While one is open, Awake/OnEnable of new components wait; they run in creation order
    // when the outermost batch closes. Scene loaders and templates open one so that Awake
    // sees the whole new tree.
    class CreationBatch final {
    public:
        explicit CreationBatch(World& world) : world_(&world) { ++world_->batchDepth_; }
        ~CreationBatch() { world_->closeBatch(); }
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        World* world_;
    };

    // --- phases, called by the frame loop (tests call them directly) ---
    void runStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    // Deferred destroys and scene unloads of the frame.
    void flushDestroys();

    // Live components in the update list (benchmarks, tests).
    std::size_t componentCount() const { return componentCount_; }

private:
    std::unordered_map<std::type_index, void*> subsystems_;
    std::uint64_t layerChanges_ = 0;
    bool showsCosmetics_ = true;
    friend class GameObject;
    friend class Component;
    friend class Scene;

    void registerComponent(Component& component);
    void unregisterComponent(Component& component);
    // Awake (once) then OnEnable, for a component whose object is active in the hierarchy.
    void activateComponent(Component& component);
    void deactivateComponent(Component& component);
    void closeBatch();
    // OnDisable then OnDestroy through a subtree; memory is freed by the caller.
    void tearDown(GameObject& object);
    void tearDownCallbacks(GameObject& object, bool destroying);
    void markDying(GameObject& object);
    void tearDown(Component& component);
    void compact();
    // Per phase (fixed update, update, late update): the slots in components_ of the ready
    // ones that may do something in it, in update order. Kept up as components are switched
    // on and off; rebuilt when components come or go or one turns out to have nothing for the
    // phase.
    struct PhaseList {
        std::vector<std::size_t> slots;
        std::size_t next = 0;  // during a pass, the index of the next slot to visit
        bool stale = true;
    };
    void markPhasesStale();
    void noteReady(const Component& c);
    template <class Fn>
    void forEachLive(PhaseList& phase, unsigned char idleBit, Fn&& fn);

    Time time_;
    Scheduler scheduler_{time_};
    Tweens tweens_;
    LayerRegistry layers_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    SceneLoader sceneLoader_;

    struct CastKey {
        const std::type_info* to;
        const std::type_info* from;
        bool operator==(const CastKey&) const = default;
    };
    struct CastKeyHash {
        std::size_t operator()(const CastKey& k) const {
            return std::hash<const void*>()(k.to) * 31u ^ std::hash<const void*>()(k.from);
        }
    };
    mutable std::unordered_map<CastKey, bool, CastKeyHash> castable_;

    std::vector<Component*> components_;  // update order; null where one was removed
    PhaseList phases_[3];
    // Per slot of components_: live and started, so a pass skips the rest (hidden screens hold
    // thousands) without reading them.
    std::vector<unsigned char> ready_;
    std::size_t componentCount_ = 0;
    int iterating_ = 0;
    bool needsStart_ = false;
    int batchDepth_ = 0;
    std::vector<Handle<Component>> batched_;
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    bool unloadPending_ = false;
};

}  // namespace engine
