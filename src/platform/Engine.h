#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/AudioOut.h"
#include "platform/ClockMark.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/MainThreadQueue.h"
#include "platform/Network.h"
#include "platform/Physics2D.h"
#include "platform/PrefBackend.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/SceneLoadOperation.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/SystemClock.h"
#include "platform/TextMeasurer.h"
#include "platform/TrustedClock.h"
#include "platform/WebPages.h"

namespace eng {

struct EngineConfig {
    // Where preference entries persist; empty: in memory only.
    std::unique_ptr<PrefBackend> prefs;
    std::uint64_t seed = 1;
    std::filesystem::path assetsDir = BRITTLE_ASSETS_DIR;
    // Wall clock for the store's commit pacing; empty: the steady clock.
    PrefStore::WallClock wallClock;
    // Values kept out of the code; empty: every entry at its default.
    Settings settings;
    // The folder the game and its local services keep their files in; empty: nothing
    // is kept on disk.
    std::filesystem::path dataDir;
    // The device's language, one of Localization::Languages(); empty: none of them.
    std::string systemLanguage;
    // The host's wall and monotonic clocks; empty: the machine's own.
    std::shared_ptr<SystemClock> systemClock;
    // Where the trusted clock keeps its mark between runs; empty: "clock_mark.txt" in
    // the data folder, or memory when the run keeps nothing on disk.
    std::shared_ptr<ClockMark> clockMark;
};

// A scene as data: a function that creates its objects, components and references.
using SceneBuilder = std::function<void(Engine&)>;

// The running game: the loaded scene and its objects, the clock and the timers, input
// and the services. Tests make one each and throw it away, so nothing leaks between
// them. Everything runs on the main thread.
class Engine {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine of this run; game code without an object at hand (static instance
    // lookups) reaches the scene through it.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Scenes, in build order.
    void RegisterScene(std::string name, SceneBuilder builder);
    int SceneIndex(std::string_view name) const;
    const std::string& SceneName(int buildIndex) const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    // Requests a load at the end of the frame (unknown scenes are logged and ignored).
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads at once: unloads the current scene, builds the new one, runs the creation,
    // enable and start steps. For front ends and tests, between frames.
    bool LoadSceneNow(std::string_view name);
    bool LoadSceneNow(int buildIndex);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // A scene load was requested and happens when this frame ends.
    bool SceneLoadPending() const { return pendingLoad_ >= 0; }
    int ActiveSceneIndex() const { return activeIndex_; }
    // Loads a scene in the background: the switch waits for the operation's
    // allowSceneActivation and then happens at the end of that frame. Unknown scenes are
    // logged and give nullptr.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template (prefab): not part of the scene, never updated, copied by Instantiate.
    GameObject& CreateTemplate(std::string name);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Destroys at the end of this frame, or after `seconds` of scaled game time.
    void Destroy(GameObject& object, double seconds = 0.0);
    void Destroy(Component& component, double seconds = 0.0);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Lookups over the loaded scenes, in scene order (depth first, roots in creation
    // order). Inactive objects only where asked for.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by path from a root ("Canvas/PlayArea").
    GameObject* Find(std::string_view nameOrPath) const;
    // Any object by path, or by a name that is unique in the scene; `matches` gets the
    // number of objects of that name when it is not a path.
    GameObject* FindAny(std::string_view nameOrPath, int* matches = nullptr) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Component* FindComponentByTypeName(std::string_view typeName,
                                       bool includeInactive = false) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Visits every live scene object, depth first; `includeInactive` false skips
    // inactive subtrees.
    void ForEachObject(const std::function<void(GameObject&)>& visit,
                       bool includeInactive = true) const;
    // Moves on whenever an object gets another parent or place among its siblings, a
    // component is added, or an object or component is destroyed: a lookup along the
    // hierarchy (a component in the parents or children) can be kept while it stays.
    std::uint64_t HierarchyRevision() const { return hierarchyRevision_; }
    // The components whose Update runs each frame, in the order they run (scene order,
    // then those added since in the order they came).
    std::vector<Component*> UpdateOrder();
    // Moves on whenever an object is shown or hidden, gets another parent, or a component
    // is enabled or disabled: what was worked out from who is active still holds while it
    // stays (objects made or destroyed move HierarchyRevision instead).
    std::uint64_t ActivityRevision() const { return activityRevision_; }

    // Frames.
    void Frame();
    void RunFrames(std::uint64_t frames);
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frame_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Seconds before the screen sleeps; -1: never.
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    // The application's quit path: every component's quit step, then the store is
    // flushed. The front end stops once QuitRequested is set.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // The application goes to the background (true) or comes back (false).
    void Pause(bool paused);

    // Services.
    PrefStore& prefs() { return *prefs_; }
    Random& random() { return random_; }
    Settings& settings() { return settings_; }
    Localization& localization() { return localization_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics2D& physics() { return physics_; }
    AudioOut& audio() { return *audio_; }
    void SetAudioOut(std::unique_ptr<AudioOut> out);
    AnimatorControllers& animatorControllers() { return animatorControllers_; }
    Haptics& haptics() { return *haptics_; }
    Screen& screen() { return screen_; }
    // The clock that ignores changes of the device's clock (see TrustedClock).
    TrustedClock& clock() { return clock_; }
    // Empty when the run keeps nothing on disk.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    WebPages& webPages() { return *webPages_; }
    void SetWebPages(std::unique_ptr<WebPages> pages);
    const std::string& systemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }
    Network& network() { return *network_; }
    void SetNetwork(std::unique_ptr<Network> network);
    // Where the game runs; the game asks only whether it is an iPhone.
    enum class Platform { Desktop, Headless, IPhone };
    Platform platform() const { return platform_; }
    void SetPlatform(Platform platform) { platform_ = platform; }
    // How wide texts come out (the estimate unless a front end puts in its font's).
    TextMeasurer& textMeasurer() const { return *textMeasurer_; }
    void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

private:
    friend class GameObject;
    friend class Component;

    struct TimedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    void OnActiveChanged(GameObject& object);
    void OnComponentAttached(GameObject& object, Component& component);
    void OnComponentEnabledChanged(Component& component);
    void SendEnable(Component& component);
    void SendDisable(Component& component);
    void Awaken(const std::vector<Component*>& components);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void RunUpdates();
    void RunTimedDestroys();
    void ReleaseBackgroundLoads();
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Unload(bool everything);
    void CollectComponents(GameObject& object, std::vector<Component*>& out, bool activeOnly);
    void DetachFromParent(GameObject& object);
    void FreeGraveyard();
    bool HooksSuppressed(const GameObject& object) const;
    void RebuildUpdateOrder();
    void AddToUpdateOrder(Component& component);
    // Keeps the update order in scene order when an object got another parent.
    void OnReparented(GameObject& object);
    // Whether nothing of the scene follows `object`'s subtree in scene order.
    bool IsSceneTail(const GameObject& object) const;
    // The last component wanting updates in `object`'s subtree, or before it in scene order.
    static Component* LastUpdaterIn(const GameObject& object);
    Component* UpdaterBefore(const GameObject& object) const;
    GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                          std::vector<Component*>& made);

    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::string activeScene_;
    int activeIndex_ = -1;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<SceneLoadOperation>> backgroundLoads_;
    bool loading_ = false;
    bool burying_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;  // owns every live object
    std::vector<GameObject*> roots_;                    // scene roots, in order
    std::vector<GameObject*> templateRoots_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Component*> pendingStarts_;
    // A component of the update order, and whether it sleeps (Component::SleepUpdates):
    // kept here so the loop passes a sleeper without reaching its memory.
    struct UpdateEntry {
        Component* component;
        bool asleep;
    };
    void PushUpdate(Component& component);
    // Every live component wanting updates in `object`'s subtree, in scene order. Most
    // components are widgets that skip updates: that is tested before the liveness.
    static void CollectUpdaters(const GameObject& object, std::vector<UpdateEntry>& out);
    static bool Updates(const Component& c) { return c.wantsUpdate_ && c.IsAlive(); }
    void OnSleepChanged(Component& component);
    std::vector<UpdateEntry> updateOrder_;
    bool updateOrderDirty_ = true;
    // updateOrder_ holds exactly what a rebuild would: every live component wanting
    // updates, in scene order. Only then can a reparenting be applied in place.
    bool updateOrderExact_ = false;
    bool runningUpdates_ = false;
    std::uint64_t hierarchyRevision_ = 0;
    std::uint64_t activityRevision_ = 0;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::uint64_t frame_ = 0;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = 0;
    bool quitRequested_ = false;

    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    Screen screen_;
    TrustedClock clock_;
    std::unique_ptr<PrefStore> prefs_;
    Random random_;
    Settings settings_;
    Localization localization_;
    MainThreadQueue mainThread_;
    Input input_;
    Scheduler scheduler_;
    Physics2D physics_;
    std::unique_ptr<AudioOut> audio_;
    AnimatorControllers animatorControllers_;
    std::unique_ptr<Haptics> haptics_ = std::make_unique<Haptics>();
    std::unique_ptr<WebPages> webPages_ = std::make_unique<WebPages>();
    std::string systemLanguage_;
    std::unique_ptr<Network> network_ = std::make_unique<Network>();
    Platform platform_ = Platform::Headless;
    std::unique_ptr<TextMeasurer> textMeasurer_ = std::make_unique<EstimateTextMeasurer>();
    Engine* previous_ = nullptr;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (GameObject* root : roots_) {
        if (!root->IsAlive()) continue;
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : roots_) {
        if (!root->IsAlive()) continue;
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

}  // namespace eng
