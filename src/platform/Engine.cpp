/*
 * Owns the scenes' objects and drives them through their lifecycle, one fixed step per Frame.
 * Creating, cloning, enabling and destroying objects lead to the same few helpers, which send each
 * step under a guard and record it in the component's flags, so that steps stay paired. Destroyed
 * things are marked dead at once but stay in memory in a graveyard until FreeGraveyard has dropped
 * the raw pointers to them. The update list is kept in scene order by small edits where possible
 * and is otherwise marked dirty and rebuilt. Scene loads hold the steps back until the whole scene
 * is built.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/FileClockMark.h"
#include "platform/Guard.h"
#include "platform/HostSystemClock.h"
#include "platform/Log.h"
#include "platform/MemoryPrefBackend.h"
#include "platform/RunStatic.h"

namespace eng {

namespace {
// The engine started last. Each engine remembers the one before it in previous_ and puts it back
// when it goes, so engines can nest.
Engine* g_current = nullptr;

// Settles where the clock's mark lives: a mark given in the config wins, then a file in the data
// directory, then memory. With no mark and an empty dataDir, the high-water mark is lost when the
// run ends.
TrustedClock MakeClock(const EngineConfig& config) {
    std::shared_ptr<SystemClock> system = config.systemClock;
    if (!system) system = std::make_shared<HostSystemClock>();
    std::shared_ptr<ClockMark> mark = config.clockMark;
    if (!mark && !config.dataDir.empty()) {
        mark = std::make_shared<FileClockMark>(config.dataDir / "clock_mark.txt");
    }
    if (!mark) mark = std::make_shared<MemoryClockMark>();
    return TrustedClock(std::move(system), std::move(mark));
}
}  // namespace

Engine::Engine(EngineConfig config)
    : assetsDir_(config.assetsDir),
      dataDir_(config.dataDir),
      clock_(MakeClock(config)),
      prefs_(std::make_unique<PrefStore>(
          config.prefs ? std::move(config.prefs) : std::make_unique<MemoryPrefBackend>(),
          std::move(config.wallClock))),
      random_(config.seed),
      settings_(std::move(config.settings)),
      localization_(config.assetsDir / "lang"),
      input_(*this),
      audio_(std::make_unique<RecordingAudioOut>()),
      systemLanguage_(std::move(config.systemLanguage)) {
    previous_ = g_current;
    g_current = this;
    // Only the outermost engine resets the run-scoped state, here and in the destructor; a nested
    // one would otherwise wipe what the engine around it is using.
    if (!previous_) RunScoped::ResetAll();
}

Engine::~Engine() {
    // The application goes away: every object's disable and destroy steps, then one
    // last flush of the store.
    Unload(true);
    FlushDestroys();
    scheduler_.Clear();
    FreeGraveyard();
    // Saved after the destroy steps, so values that components store in OnDestroy are written too.
    prefs_->Save();
    if (g_current == this) g_current = previous_;
    if (!previous_) RunScoped::ResetAll();
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---- scenes ---------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.emplace_back(std::move(name), std::move(builder));
}

// The first registration of a name wins, and its position is the build index. Gives -1 for an
// unknown name.
int Engine::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].first == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Engine::SceneName(int buildIndex) const {
    // The function returns a reference, so an invalid index needs an empty string that outlives
    // the call.
    static const std::string kNone;
    if (buildIndex < 0 || buildIndex >= SceneCount()) return kNone;
    return scenes_[static_cast<std::size_t>(buildIndex)].first;
}

void Engine::LoadScene(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        Log::Error("scene '" + std::string(name) + "' is not in the build");
        return;
    }
    // Only noted here: the switch comes at the end of the frame, once no component step is
    // running. A second request in the same frame replaces the first.
    pendingLoad_ = index;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

bool Engine::LoadSceneNow(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        Log::Error("scene '" + std::string(name) + "' is not in the build");
        return false;
    }
    return LoadSceneNow(index);
}

bool Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    if (loading_) {
        // A scene's own creation code asked for another scene: do it after this one.
        pendingLoad_ = buildIndex;
        return true;
    }
    Unload(false);
    FlushDestroys();
    FreeGraveyard();
    const auto& [name, builder] = scenes_[static_cast<std::size_t>(buildIndex)];
    activeScene_ = name;
    activeIndex_ = buildIndex;

    // While this is set, HooksSuppressed holds back Awake and OnEnable, AddToUpdateOrder does
    // nothing, and another load request is put off instead of nesting.
    loading_ = true;
    RunGuarded("Scene", name, [&] { builder(*this); });
    loading_ = false;

    // Every creation step of the scene, then every enable step, then every start step.
    std::vector<Component*> components;
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        CollectComponents(*root, components, true);
    }
    // All Awake steps finish before the first enable step, so OnEnable and Start can rely on the
    // other active components of the scene having been set up. Objects made inside these steps get
    // their own steps right away, as loading_ is already false.
    Awaken(components);
    for (Component* c : components) {
        // Checked again for each component, since an earlier step may have destroyed it, disabled
        // it or already caused its OnEnable to be sent.
        if (c->IsAlive() && c->awoken_ && !c->enableSent_ && c->isActiveAndEnabled()) {
            SendEnable(*c);
        }
    }
    RunPendingStarts();
    // Nothing was added to the update list during loading, so the next frame has to build it from
    // the tree.
    updateOrderDirty_ = true;
    return true;
}

// ---- objects --------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    // Each object knows its place in the owner list, so DestroyNow can take it out without a
    // search.
    go->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        go->parent_ = parent;
        // A child of a template is part of the template and gets no lifecycle steps. Activity is
        // inherited as well: an object made under an inactive parent starts inactive in the
        // hierarchy.
        go->template_ = parent->template_;
        go->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(go);
    } else {
        roots_.push_back(go);
    }
    return *go;
}

// Templates have a root list of their own. The lookups and the update order walk roots_ only, so
// they do not come across a template.
GameObject& Engine::CreateTemplate(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    go->ownerIndex_ = objects_.size();
    go->template_ = true;
    objects_.push_back(std::move(owned));
    templateRoots_.push_back(go);
    return *go;
}

// Copies an object, then its components, then its children, so `made` ends up in scene order. No
// component step runs here: references in the copies still point into the original until OnCloned.
GameObject* Engine::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                              std::vector<Component*>& made) {
    GameObject& copy = CreateObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer = original.layer;
    copy.transform = original.transform;
    copy.rect = original.rect;
    copy.activeSelf_ = original.activeSelf_;
    // CreateObject took over the parent's activity alone. A copy whose original is switched off
    // must be inactive even under an active parent, so this is worked out again with its own flag.
    copy.activeInHierarchy_ = copy.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    map.map_[static_cast<const void*>(&original)] = static_cast<void*>(&copy);
    for (const auto& c : original.components_) {
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> clone = c->CloneComponent();
        if (!clone) {
            Log::Error(std::string(c->TypeName()) + " on " + original.name_ +
                       " cannot be copied; the copy goes without it");
            continue;
        }
        // Attached by hand and not through OnComponentAttached, which would run Awake before the
        // references have been mapped.
        clone->gameObject_ = &copy;
        clone->engine_ = this;
        // Both addresses are taken as Component pointers, because CloneMap looks up and casts back
        // through that type; a derived address could differ.
        map.map_[static_cast<const void*>(static_cast<const Component*>(c.get()))] =
            static_cast<void*>(clone.get());
        made.push_back(clone.get());
        copy.components_.push_back(std::move(clone));
    }
    for (GameObject* child : original.children_) {
        if (child->IsAlive()) CloneTree(*child, &copy, map, made);
    }
    return &copy;
}

// Builds the copy in stages: copy the tree, let each component map its references, enter the
// updaters in the order, then run Awake and OnEnable. An inactive copy gets its steps when it is
// activated later, and one made during a scene load gets them from LoadSceneNow.
GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<Component*> made;
    // A copy put inside what it copies is made beside it first: copying into the tree
    // being walked would copy the copy without end.
    bool inside = false;
    // Walks from the new parent up to its root. If B lies below A, copying A into B meets A on the
    // way, so the copy is first made as a root and moved under B afterwards.
    for (const GameObject* p = parent; p; p = p->parent_) inside = inside || p == &original;
    GameObject* copy = CloneTree(original, inside ? nullptr : parent, map, made);
    // Only the top object is renamed, as in "Coin" to "Coin(Clone)". Objects below keep their
    // names, so relative paths inside the copy still work.
    copy->name_ = original.name_ + "(Clone)";
    // Runs once the map is complete, so a component can refer to any copied object or component,
    // even one further down the tree.
    for (Component* c : made) {
        RunGuarded(c->TypeName(), "OnCloned", [&] { c->OnCloned(map); });
    }
    // The copy's components join in its own scene order: still the scene's order when
    // the copy is the last thing in the scene.
    const bool tail = updateOrderExact_ && IsSceneTail(*copy);
    for (Component* c : made) {
        if (updateOrderDirty_ || loading_ || !c->wantsUpdate_ || c->gameObject_->template_)
            continue;
        PushUpdate(*c);
    }
    updateOrderExact_ = updateOrderExact_ && tail;
    if (inside) copy->SetParent(parent);
    if (!HooksSuppressed(*copy) && copy->activeInHierarchy_) {
        std::vector<Component*> components;
        CollectComponents(*copy, components, true);
        Awaken(components);
        for (Component* c : components) {
            if (c->IsAlive() && c->awoken_ && !c->enableSent_ && c->isActiveAndEnabled()) {
                SendEnable(*c);
            }
        }
    }
    return *copy;
}

// Puts the destruction off: the object stays alive and can be found until FlushDestroys runs. A
// delay counts in scaled game time, so at time 10 a delay of 2.5 falls due at 12.5, and not at all
// while the time scale is 0.
void Engine::Destroy(GameObject& object, double seconds) {
    if (!object.IsAlive()) return;
    if (seconds > 0.0) {
        timedDestroys_.push_back({Ref<GameObject>(object), {}, time_ + seconds});
        return;
    }
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component& component, double seconds) {
    if (!component.IsAlive()) return;
    if (seconds > 0.0) {
        timedDestroys_.push_back({{}, Ref<Component>(component), time_ + seconds});
        return;
    }
    // A component may be queued twice; DestroyComponentNow returns at once for one that is already
    // dead.
    destroyComponentQueue_.emplace_back(component);
}

// Runs the disable and destroy steps inside this call. The memory still waits for FreeGraveyard,
// so code further up the stack can finish with the object.
void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Engine::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Unload decides root by root, so the mark goes on the topmost object and the whole tree
    // around the given object survives a scene change.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->template_) return;
    root->dontDestroyOnLoad_ = true;
}

void Engine::CollectComponents(GameObject& object, std::vector<Component*>& out, bool activeOnly) {
    // An inactive object hides everything below it, so with activeOnly the whole branch can be
    // skipped.
    if (!object.IsAlive() || (activeOnly && !object.activeInHierarchy_)) return;
    for (const auto& c : object.components_) {
        if (c->IsAlive()) out.push_back(c.get());
    }
    for (GameObject* child : object.children_) CollectComponents(*child, out, activeOnly);
}

void Engine::DetachFromParent(GameObject& object) {
    auto remove = [&](std::vector<GameObject*>& list) {
        // Erasing in place keeps the other siblings in order, and that order is the scene order
        // used by updates and lookups.
        auto it = std::find(list.begin(), list.end(), &object);
        if (it != list.end()) list.erase(it);
    };
    if (object.parent_) {
        remove(object.parent_->children_);
        object.parent_ = nullptr;
    } else if (object.template_) {
        remove(templateRoots_);
    } else {
        remove(roots_);
    }
}

// Works in two phases: first the disable steps and then the destroy steps of the whole subtree,
// with everything still in place, and after that the killing and unlinking. Components that never
// had Awake get no OnDestroy.
void Engine::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    std::vector<Component*> components;
    CollectComponents(object, components, false);
    if (!HooksSuppressed(object)) {
        for (Component* c : components) {
            if (c->IsAlive() && c->enableSent_) SendDisable(*c);
        }
        for (Component* c : components) {
            if (c->IsAlive() && c->awoken_) {
                RunGuarded(c->TypeName(), "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    if (!object.IsAlive()) return;  // a destroy step destroyed it already
    // Makes each ComponentCache search again instead of returning what it found under the old
    // hierarchy.
    ++hierarchyRevision_;
    for (Component* c : components) {
        // Takes the component out of the scheduler before it is marked dead, so no delayed call or
        // routine is left for it.
        scheduler_.Forget(*c);
        c->Kill();
    }
    std::vector<GameObject*> subtree;
    auto walk = [&](auto& self, GameObject& go) -> void {
        subtree.push_back(&go);
        for (GameObject* child : go.children_) self(self, *child);
    };
    walk(walk, object);
    DetachFromParent(object);
    for (GameObject* go : subtree) {
        go->Kill();
        // Swap-remove from the owner list and keep the memory until the frame ends.
        const std::size_t i = go->ownerIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[i]);
        // The last object fills the gap. Removing index 1 from A, B, C, D moves D to index 1, sets
        // its ownerIndex_ to 1 and leaves three entries. When the object is itself the last one,
        // there is nothing to move.
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->ownerIndex_ = i;
        }
        objects_.pop_back();
        graveyardObjects_.push_back(std::move(owned));
    }
}

void Engine::DestroyComponentNow(Component& component) {
    if (!component.IsAlive()) return;
    GameObject& go = *component.gameObject_;
    if (!HooksSuppressed(go)) {
        if (component.enableSent_) SendDisable(component);
        // OnDisable may have destroyed the component already, so it is tested again before its
        // destroy step.
        if (component.awoken_ && component.IsAlive()) {
            RunGuarded(component.TypeName(), "OnDestroy", [&] { component.OnDestroy(); });
        }
    }
    if (!component.IsAlive()) return;
    scheduler_.Forget(component);
    ++hierarchyRevision_;
    component.Kill();
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != go.components_.end()) {
        // The update order and the queue of starts may still hold this pointer, so the memory must
        // outlast the entry in the object's list.
        graveyardComponents_.push_back(std::move(*it));
        go.components_.erase(it);
    }
}

// Clears out the roots and templates of a scene. With `everything` set, those marked by
// DontDestroyOnLoad go as well.
void Engine::Unload(bool everything) {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_) {
        if (root->IsAlive() && (everything || !root->dontDestroyOnLoad_)) doomed.push_back(root);
    }
    for (GameObject* root : templateRoots_) {
        if (root->IsAlive() && (everything || !root->dontDestroyOnLoad_)) doomed.push_back(root);
    }
    // All disable steps first, then all destroy steps, as when a whole scene goes.
    std::vector<Component*> components;
    for (GameObject* root : doomed) {
        // Components of a template never had Awake or OnEnable, so there are no steps to match for
        // them.
        if (!root->template_) CollectComponents(*root, components, false);
    }
    for (Component* c : components) {
        if (c->IsAlive() && c->enableSent_) SendDisable(*c);
    }
    for (Component* c : components) {
        if (c->IsAlive() && c->awoken_) {
            RunGuarded(c->TypeName(), "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    burying_ = true;  // the steps above ran once; bury without running them again
    for (GameObject* root : doomed) DestroyNow(*root);
    burying_ = false;
    destroyQueue_.clear();
    destroyComponentQueue_.clear();
    // Delayed destroys of objects that survived stay booked; entries whose target is gone are
    // dropped.
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object && !t.component; });
}

void Engine::FreeGraveyard() {
    if (graveyardComponents_.empty() && graveyardObjects_.empty()) return;
    // Drop the pointers to what goes while its memory is still there to test.
    const auto dead = [](Component* c) { return !c->IsAlive(); };
    // Must come before the graveyard is cleared: the test reads the component itself, which would
    // be freed memory afterwards.
    std::erase_if(pendingStarts_, dead);
    std::erase_if(updateOrder_, [&](const UpdateEntry& e) { return dead(e.component); });
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Engine::AddToUpdateOrder(Component& component) {
    // A component that arrives while the game runs updates after those already there;
    // a full rebuild (scene load, a reparenting the order cannot take in place) puts
    // everything back in scene order.
    if (updateOrderDirty_ || loading_ || !component.wantsUpdate_) return;
    const GameObject& go = *component.gameObject_;
    if (go.template_) return;
    // Still scene order while it lands at the very end of the scene: nothing below its
    // object that updates, nothing after its object.
    if (updateOrderExact_) {
        const bool last = go.components_.back().get() == &component;
        bool below = false;
        for (const GameObject* child : go.children_) below = below || LastUpdaterIn(*child);
        // With roots A and B, a component added last on a childless B keeps the order exact. One
        // added on A goes to the end of the list although B follows A in the scene, so the order
        // no longer counts as exact and the next reparenting asks for a full rebuild.
        updateOrderExact_ = last && !below && IsSceneTail(go);
    }
    PushUpdate(component);
}

// Lists an object's own components before those of its children, which is what scene order means
// here. The walk does not stop at inactive objects, because RunUpdates tests activity each frame.
void Engine::CollectUpdaters(const GameObject& object, std::vector<UpdateEntry>& out) {
    if (!object.IsAlive()) return;
    for (const auto& c : object.components_) {
        if (Updates(*c)) out.push_back({c.get(), c->sleeping_});
    }
    for (const GameObject* child : object.children_) CollectUpdaters(*child, out);
}

void Engine::PushUpdate(Component& component) {
    // The entry carries its own copy of the sleep flag, so the update loop can pass a sleeper by
    // without reading the component.
    updateOrder_.push_back({&component, component.sleeping_});
}

void Engine::OnSleepChanged(Component& component) {
    // The order itself never changes for a sleeper, so it keeps its place while it sleeps.
    for (UpdateEntry& e : updateOrder_) {
        if (e.component == &component) e.asleep = component.sleeping_;
    }
}

// Tells whether no living object follows this one's subtree. With roots A and B, and C and D under
// B, the answer is yes for B and D but no for A and C. Children of the object itself are not
// looked at.
bool Engine::IsSceneTail(const GameObject& object) const {
    if (object.template_) return false;
    for (const GameObject* node = &object; node; node = node->parent_) {
        if (!node->IsAlive()) return false;
        const auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
        auto it = std::find(siblings.begin(), siblings.end(), node);
        if (it == siblings.end()) return false;
        // Destroyed siblings are skipped by a rebuild as well.
        for (++it; it != siblings.end(); ++it) {
            if ((*it)->IsAlive()) return false;
        }
    }
    return true;
}

// Scene order walked backwards: the last child's subtree first, then earlier children, and the
// object's own components at the end, as they update before the children.
Component* Engine::LastUpdaterIn(const GameObject& object) {
    if (!object.IsAlive()) return nullptr;
    for (auto it = object.children_.rbegin(); it != object.children_.rend(); ++it) {
        if (Component* c = LastUpdaterIn(**it)) return c;
    }
    for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) {
        if (Updates(**it)) return it->get();
    }
    return nullptr;
}

// Finds the updater that should come just before the object: the nearest earlier sibling's
// subtree, then the parent's own components, then the same one level up. Under a parent P with
// children X and Y, Y follows the last updater in X, or P's own if X has none. Null means that the
// object belongs at the front.
Component* Engine::UpdaterBefore(const GameObject& object) const {
    for (const GameObject* node = &object; node; node = node->parent_) {
        const auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
        auto it = std::find(siblings.begin(), siblings.end(), node);
        while (it != siblings.begin()) {
            --it;
            if (Component* c = LastUpdaterIn(**it)) return c;
        }
        if (!node->parent_) break;
        const auto& own = node->parent_->components_;
        for (auto c = own.rbegin(); c != own.rend(); ++c) {
            if (Updates(**c)) return c->get();
        }
    }
    return nullptr;
}

void Engine::OnReparented(GameObject& object) {
    if (updateOrderDirty_) return;
    // The update loop walks the list by index: it is rebuilt at the next frame instead.
    bool inPlace = updateOrderExact_ && !loading_ && !runningUpdates_ && !object.template_;
    // A rebuild lists nothing below a dead object, so a subtree under one cannot simply be put
    // back into the list.
    for (const GameObject* p = &object; inPlace && p; p = p->parent_) inPlace = p->IsAlive();
    if (!inPlace) {
        updateOrderDirty_ = true;
        return;
    }
    const auto inSubtree = [&object](const Component* c) {
        for (const GameObject* g = c->gameObject_; g; g = g->parent_) {
            if (g == &object) return true;
        }
        return false;
    };
    // Takes the moved subtree out and puts it back in its new place. With the order a, b, c and
    // b's object moved to the end, erasing leaves a, c; the updater before it is now c, so the
    // result is a, c, b.
    std::erase_if(updateOrder_, [&](const UpdateEntry& e) { return inSubtree(e.component); });
    std::vector<UpdateEntry> moved;
    CollectUpdaters(object, moved);
    if (moved.empty()) return;
    auto at = updateOrder_.begin();
    if (Component* before = UpdaterBefore(object)) {
        at = std::find_if(updateOrder_.begin(), updateOrder_.end(),
                          [before](const UpdateEntry& e) { return e.component == before; });
        // The list does not hold the expected neighbour, so no place can be worked out; the next
        // frame rebuilds instead.
        if (at == updateOrder_.end()) {
            updateOrderDirty_ = true;
            return;
        }
        ++at;
    }
    updateOrder_.insert(at, moved.begin(), moved.end());
}

std::vector<Component*> Engine::UpdateOrder() {
    if (updateOrderDirty_) RebuildUpdateOrder();
    std::vector<Component*> out;
    out.reserve(updateOrder_.size());
    for (const UpdateEntry& e : updateOrder_) out.push_back(e.component);
    return out;
}

bool Engine::HooksSuppressed(const GameObject& object) const {
    // Loading: LoadSceneNow sends the steps once the scene is complete. Burying: Unload has
    // already sent them. Templates: their components do not live in the scene.
    return loading_ || burying_ || object.template_;
}

// ---- lookups --------------------------------------------------------------------------

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit,
                           bool includeInactive) const {
    // Visits parents before children, in scene order. The visitor must not add, move or destroy
    // objects, as the walk runs directly over the live child lists.
    auto walk = [&](auto& self, GameObject& go) -> void {
        if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy_)) return;
        visit(go);
        for (GameObject* child : go.children_) self(self, *child);
    };
    for (GameObject* root : roots_) walk(walk, *root);
}

// Has its own walk because it can stop at the first match, which ForEachObject cannot do.
GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    auto walk = [&](auto& self, GameObject& go) -> bool {
        if (!go.IsAlive() || !go.activeInHierarchy_) return false;
        if (go.tag_ == tag) {
            found = &go;
            return true;
        }
        for (GameObject* child : go.children_) {
            if (self(self, *child)) return true;
        }
        return false;
    };
    for (GameObject* root : roots_) {
        if (walk(walk, *root)) break;
    }
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (go.tag_ == tag) out.push_back(&go);
        },
        false);
    return out;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // FindAny also looks at inactive objects, so the activity of the result is tested here.
        GameObject* go = FindAny(nameOrPath);
        return go && go->activeInHierarchy_ ? go : nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            // The walk goes on after a match, so the test of `found` keeps the first one in scene
            // order.
            if (!found && go.name_ == nameOrPath) found = &go;
        },
        false);
    return found;
}

GameObject* Engine::FindAny(std::string_view nameOrPath, int* matches) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // "Canvas/Panel/Button" is split into the root name "Canvas" and the rest "Panel/Button".
        // Several roots may share a name, so each is tried until one contains the rest. A path
        // therefore reports one match or none, while a plain name counts them all.
        const std::string_view first = nameOrPath.substr(0, slash);
        for (GameObject* root : roots_) {
            if (!root->IsAlive() || root->name_ != first) continue;
            if (GameObject* go = root->FindChild(nameOrPath.substr(slash + 1))) {
                if (matches) *matches = 1;
                return go;
            }
        }
        if (matches) *matches = 0;
        return nullptr;
    }
    GameObject* found = nullptr;
    int count = 0;
    ForEachObject(
        [&](GameObject& go) {
            if (go.name_ == nameOrPath) {
                if (!found) found = &go;
                ++count;
            }
        },
        true);
    if (matches) *matches = count;
    return found;
}

Component* Engine::FindComponentByTypeName(std::string_view typeName, bool includeInactive) const {
    Component* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (!found) found = go.GetComponentByTypeName(typeName);
        },
        includeInactive);
    return found;
}

// ---- lifecycle ------------------------------------------------------------------------

void Engine::OnActiveChanged(GameObject& object) {
    ++activityRevision_;
    std::vector<Component*> turnedOn;
    std::vector<Component*> turnedOff;
    object.RefreshActive(turnedOn, turnedOff);
    // The stored activity has been brought up to date by now even when no steps may be sent, so a
    // scene load reads the right state later.
    if (HooksSuppressed(object)) return;
    for (Component* c : turnedOff) {
        if (c->IsAlive() && c->enableSent_) SendDisable(*c);
        // Hiding an object ends its routines.
        if (c->IsAlive()) scheduler_.StopRoutines(*c, {});
    }
    if (turnedOn.empty()) return;
    Awaken(turnedOn);
    for (Component* c : turnedOn) {
        if (c->IsAlive() && c->awoken_ && !c->enableSent_ && c->isActiveAndEnabled()) {
            SendEnable(*c);
        }
    }
}

void Engine::OnComponentAttached(GameObject& object, Component& component) {
    // Done before the activity test, so a component on an inactive object has its place in the
    // order already when the object is switched on.
    AddToUpdateOrder(component);
    if (HooksSuppressed(object) || !object.activeInHierarchy_) return;
    Awaken({&component});
    if (component.IsAlive() && component.awoken_ && !component.enableSent_ &&
        component.isActiveAndEnabled()) {
        SendEnable(component);
    }
}

void Engine::OnComponentEnabledChanged(Component& component) {
    ++activityRevision_;
    GameObject& go = *component.gameObject_;
    if (HooksSuppressed(go) || !go.activeInHierarchy_ || !component.IsAlive()) return;
    if (component.enabled_) {
        if (!component.awoken_) Awaken({&component});
        // Awake may have destroyed the component, switched it off again or already led to its
        // OnEnable.
        if (component.IsAlive() && !component.enableSent_ && component.enabled_) {
            SendEnable(component);
        }
    } else if (component.enableSent_) {
        // Unlike hiding the object in OnActiveChanged, disabling one component does not stop its
        // routines.
        SendDisable(component);
    }
}

void Engine::Awaken(const std::vector<Component*>& components) {
    for (Component* c : components) {
        // The enabled flag is not tested: a disabled component on an active object still gets
        // Awake, and only OnEnable and Start wait.
        if (!c->IsAlive() || c->awoken_ || !c->gameObject_->activeInHierarchy_) continue;
        // Set before the call, so an activation caused from inside Awake cannot run it a second
        // time.
        c->awoken_ = true;
        RunGuarded(c->TypeName(), "Awake", [&] { c->Awake(); });
    }
}

void Engine::SendEnable(Component& component) {
    // Set before the step: if OnEnable disables its own component, OnComponentEnabledChanged must
    // see the flag to send the matching OnDisable.
    component.enableSent_ = true;
    RunGuarded(component.TypeName(), "OnEnable", [&] { component.OnEnable(); });
    if (component.IsAlive()) QueueStart(component);
}

void Engine::SendDisable(Component& component) {
    component.enableSent_ = false;
    RunGuarded(component.TypeName(), "OnDisable", [&] { component.OnDisable(); });
}

void Engine::QueueStart(Component& component) {
    // Start runs once in a component's life, however often it is disabled and enabled again.
    if (component.started_ || component.startQueued_) return;
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
}

void Engine::RunPendingStarts() {
    // Runs by index and reads the size each time, because a Start step may enable more components;
    // these are appended and started in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c->IsAlive()) continue;
        // Cleared before the activity test: a component that is disabled by now leaves the queue
        // without starting, and its next OnEnable can queue it again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        RunGuarded(c->TypeName(), "Start", [&] { c->Start(); });
    }
    // Entries of components destroyed meanwhile are dropped with the rest.
    pendingStarts_.clear();
}

void Engine::RebuildUpdateOrder() {
    updateOrder_.clear();
    for (GameObject* root : roots_) CollectUpdaters(*root, updateOrder_);
    updateOrderDirty_ = false;
    updateOrderExact_ = true;
}

// Starts are handled before this in a frame. An object made in an Update of frame 5 lies beyond
// `count`, gets its Start in frame 6 and its first Update right after that.
void Engine::RunUpdates() {
    if (updateOrderDirty_) RebuildUpdateOrder();
    // Objects made during this loop wait for the next frame; destroyed ones stay in
    // memory until the frame ends, so the pointers stay valid.
    const std::size_t count = updateOrder_.size();
    // Tells OnReparented not to edit the list while it is being walked, as that would shift
    // entries and skip or repeat updates.
    runningUpdates_ = true;
    // The components lie all over the heap and the frame's work pushes them out of the
    // nearer caches: ask for each one, and each next one's object, ahead of its turn.
    if (count > 0) __builtin_prefetch(updateOrder_[0].component);
    if (count > 1) __builtin_prefetch(updateOrder_[1].component);
    for (std::size_t i = 0; i < count; ++i) {
        if (updateOrder_[i].asleep) continue;
        Component* c = updateOrder_[i].component;
        if (i + 2 < count) __builtin_prefetch(updateOrder_[i + 2].component);
        if (i + 1 < count) __builtin_prefetch(updateOrder_[i + 1].component->gameObject_);
        // Tested at the component's turn and not in advance, because an earlier Update in this
        // frame may have destroyed, disabled or hidden it.
        if (!c->IsAlive() || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) {
            continue;
        }
        // The component's name is only needed when its update throws.
        try {
            c->Update();
        } catch (...) {
            // The exception is still being handled here, so the bare throw raises the same one
            // again inside RunGuarded, this time with the type and step named.
            RunGuarded(c->TypeName(), "Update", [] { throw; });
        }
    }
    runningUpdates_ = false;
}

void Engine::RunTimedDestroys() {
    if (timedDestroys_.empty()) return;
    std::vector<TimedDestroy> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
        // The target went some other way before its time, so the entry is dropped.
        if (!t.object && !t.component) return true;
        // time_ is a sum of many small steps and can end up a hair below the exact moment; the
        // tolerance keeps a destroy from slipping a frame.
        if (t.due > time_ + Scheduler::kTimeEpsilon) return false;
        due.push_back(t);
        return true;
    });
    for (const TimedDestroy& t : due) {
        // Only queues the destroy; the FlushDestroys that follows in Frame carries it out in the
        // same frame.
        if (GameObject* go = t.object.get()) Destroy(*go);
        if (Component* c = t.component.get()) Destroy(*c);
    }
}

void Engine::FlushDestroys() {
    // A destroy step may destroy more: keep going until nothing is queued.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Ref<Component>> components;
        // The queue is swapped into a local list because destroy steps may add to it; what they
        // add is taken in the next round of the loop.
        components.swap(destroyComponentQueue_);
        for (const auto& ref : components) {
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const auto& ref : objects) {
            if (GameObject* go = ref.get()) DestroyNow(*go);
        }
    }
}

// ---- frames ---------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
    // Written as a negated test so that NaN, for which every comparison is false, is turned into 0
    // along with negative values.
    if (!(scale >= 0.0f)) {
        Log::Warning("time scale must be zero or more; using 0");
        scale = 0.0f;
    }
    timeScale_ = scale;
}

void Engine::Frame() {
    ++frame_;
    // Every frame lasts the same fixed time, whatever the wall clock says. At scale 0.5 game time
    // moves half a step, and at 0 it stands still, so delayed calls and timed destroys wait while
    // unscaledTime_ goes on.
    const double step = kFrameSeconds * static_cast<double>(timeScale_);
    time_ += step;
    unscaledTime_ += kFrameSeconds;
    deltaTime_ = static_cast<float>(step);

    // (1) physics, and the contacts that began in it.
    physics_.Step(deltaTime_);
    // (2) results handed over by worker threads.
    mainThread_.Drain();
    // (3) input: keys first (polled), then pointer down, up and click in order.
    input_.Deliver();
    // (4) start steps of components enabled since the last frame.
    RunPendingStarts();
    // (5) per-frame steps in scene order.
    RunUpdates();
    // (6) delayed and repeating calls.
    scheduler_.RunDueCalls(time_, frame_);
    // (7) routines whose wait is over.
    scheduler_.ResumeDue(time_, frame_);
    // (8) end-of-frame routines.
    scheduler_.ResumeEndOfFrame(time_, frame_);
    // (9) deferred destroys, then a requested scene load.
    RunTimedDestroys();
    FlushDestroys();
    // Comes before the test of pendingLoad_, so a background load released in this frame is also
    // switched to in this frame.
    ReleaseBackgroundLoads();
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        // Cleared before the load, because the scene's own creation code may ask for another
        // scene; that request then waits for the next frame instead of being wiped out.
        pendingLoad_ = -1;
        LoadSceneNow(index);
    }
    // By now the loops over components have finished, so the memory of what was destroyed during
    // the frame can go.
    FreeGraveyard();
    // (10) the store persists what changed (paced by wall time), and the clock its mark.
    prefs_->EndFrame();
    clock_.Tick();
}

void Engine::RunFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Engine::Quit() {
    // A second call does nothing, so components get their quit step once.
    if (quitRequested_) return;
    quitRequested_ = true;
    std::vector<Component*> components;
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        CollectComponents(*root, components, true);
    }
    for (Component* c : components) {
        // Disabled components on active objects are told as well; what counts is that Awake has
        // run.
        if (c->IsAlive() && c->awoken_) {
            RunGuarded(c->TypeName(), "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        }
    }
    clock_.Save();
    // Comes after the quit steps, so what they store is written too.
    prefs_->Save();
}

void Engine::Pause(bool paused) {
    // The mark is saved before any component step runs. The preferences are saved after the steps,
    // on pausing and on resuming alike.
    if (paused) clock_.Save();
    std::vector<Component*> components;
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        CollectComponents(*root, components, true);
    }
    for (Component* c : components) {
        if (c->IsAlive() && c->awoken_) {
            RunGuarded(c->TypeName(), "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
    prefs_->Save();
}

void Engine::SetAudioOut(std::unique_ptr<AudioOut> out) {
    // Null brings back the recording output, so audio_ is not left empty. The text measurer, web
    // pages and haptics fall back to a default in the same way.
    audio_ = out ? std::move(out) : std::make_unique<RecordingAudioOut>();
}

void Engine::SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
    textMeasurer_ = measurer ? std::move(measurer) : std::make_unique<EstimateTextMeasurer>();
}

void Engine::SetWebPages(std::unique_ptr<WebPages> pages) {
    webPages_ = pages ? std::move(pages) : std::make_unique<WebPages>();
}

void Engine::SetNetwork(std::unique_ptr<Network> network) {
    // Null leaves the present network in place here, instead of bringing back a default.
    if (network) network_ = std::move(network);
}

// No scene is built in the background: the operation is only a ticket. The caller and the engine
// share it, and the scene is built when ReleaseBackgroundLoads finds allowSceneActivation set. An
// unknown name gives null.
std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string_view name) {
    if (SceneIndex(name) < 0) {
        Log::Error("scene '" + std::string(name) + "' is not in the build");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = std::string(name);
    backgroundLoads_.push_back(op);
    return op;
}

// The first released background load becomes this frame's scene switch; a load asked for
// in this frame goes first, and any other released one waits for a later frame, as a
// scene being replaced cannot be switched from twice.
void Engine::ReleaseBackgroundLoads() {
    if (pendingLoad_ >= 0) return;
    for (auto it = backgroundLoads_.begin(); it != backgroundLoads_.end(); ++it) {
        if (!(*it)->allowSceneActivation) continue;
        // Looked up by name only now, because the operation stores the scene's name and not its
        // index.
        pendingLoad_ = SceneIndex((*it)->sceneName);
        (*it)->isDone = true;
        backgroundLoads_.erase(it);
        return;
    }
}

void Engine::SetHaptics(std::unique_ptr<Haptics> haptics) {
    // The on/off setting belongs to the game and not to the device object, so it is carried over
    // to the replacement.
    const bool enabled = haptics_->enabled;
    haptics_ = haptics ? std::move(haptics) : std::make_unique<Haptics>();
    haptics_->enabled = enabled;
}

}  // namespace eng
