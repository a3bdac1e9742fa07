#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace eng {

class Engine;
class GameObject;
class Component;
struct PointerEvent;
enum class PointerKind;
struct Collision2D;

// Maps the objects and components of a template to their copies, so a copied component
// can point its references at the copies made with it.
class CloneMap {
public:
    GameObject* Map(GameObject* original) const;
    Component* Map(Component* original) const;
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        T* p = original.get();
        if (!p) return {};
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return Ref<T>(static_cast<T*>(Map(static_cast<GameObject*>(p))));
        } else {
            return Ref<T>(static_cast<T*>(Map(static_cast<Component*>(p))));
        }
    }

private:
    friend class Engine;
    std::unordered_map<const void*, void*> map_;
};

// Declares a component class to the engine: its type name (used by lookups by name,
// Singleton object names and the headless driver), its named-method table and how a
// template copy of it is made. Put it first in the class body.
#define ENG_COMPONENT(Type)                                                                        \
public:                                                                                            \
    static constexpr std::string_view kTypeName = #Type;                                           \
    static constexpr char kTypeTag = 0;                                                            \
    std::string_view TypeName() const override { return kTypeName; }                               \
    const void* TypeTag() const override { return &kTypeTag; }                                     \
    const ::eng::MethodTable& Methods() const override { return ::eng::MethodTable::For<Type>(); } \
    std::unique_ptr<::eng::Component> CloneComponent() const override {                            \
        if constexpr (std::is_copy_constructible_v<Type>) {                                        \
            return std::make_unique<Type>(*this);                                                  \
        } else {                                                                                   \
            return nullptr;                                                                        \
        }                                                                                          \
    }                                                                                              \
                                                                                                   \
private:

// A behaviour attached to a game object. The engine calls its steps:
// Awake at creation, OnEnable/OnDisable on real transitions of "active and enabled",
// Start before its first Update, Update once per frame, OnDestroy when it goes, and the
// application's quit and pause steps.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    // An address only this class has (ComponentAs compares it).
    virtual const void* TypeTag() const = 0;
    virtual const MethodTable& Methods() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    // Kept on the component: game code reaches the engine hundreds of times a frame.
    Engine& engine() const { return *engine_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Pointer steps, for components that take pointer events on their object.
    virtual bool ReceivesPointer(PointerKind) const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // Physics contact with another body.
    virtual void OnCollisionEnter2D(const Collision2D&) {}

    // Called on a template copy after the whole copy exists.
    virtual void OnCloned(const CloneMap&) {}

    // Components of the same object and below it.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Named methods: call one now (false when the name is unknown or the argument
    // does not fit; the reason is logged).
    bool CallMethod(std::string_view name, const Arg& arg = {});

    // Delayed and repeating calls by method name, in scaled game time.
    void Invoke(std::string_view method, double seconds);
    void InvokeRepeating(std::string_view method, double delay, double rate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Routines. A routine runs to its first wait inside the start call. Starting by
    // name uses the named-method table; stopping by name ends every run of that name.
    void StartCoroutine(std::string_view name, const Arg& arg = {});
    void StartCoroutine(Routine routine, std::string_view name = {});
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    int RunningCoroutines(std::string_view name) const;

protected:
    // Widgets and other passive components skip the per-frame step.
    void SkipUpdates() { wantsUpdate_ = false; }
    // A component whose Update would do nothing for a while (an effect between runs) sleeps:
    // the frame passes it by without touching it, in its place in the update order, until
    // it wakes. Only for an Update that really does nothing while asleep.
    void SleepUpdates(bool asleep);

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    Engine* engine_ = nullptr;  // the object's engine, set with gameObject_
    bool enabled_ = true;
    bool wantsUpdate_ = true;
    bool sleeping_ = false;
    bool awoken_ = false;
    bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
};

// `c` as a T, or nullptr. A class declared final is told by its tag alone, without the
// cost of a dynamic_cast: the engine's widgets are looked up this way every frame.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>) {
        return c && c->TypeTag() == &T::kTypeTag ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace eng
