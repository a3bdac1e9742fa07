#pragma once

#include <string>

#include "platform/Engine.h"

// One instance per manager type, reachable without a static field of its own.

// Finds the loaded scene's T; never makes one. T derives from SimpleSingleton<T>.
template <class T>
class SimpleSingleton : public eng::Component {
public:
    // The stored instance, or the scene's T when none is stored (or it was destroyed);
    // nullptr when no loaded scene holds a T. A miss is not remembered.
    static T* Instance() {
        if (!_instance) {
            if (eng::Engine* e = eng::Engine::CurrentOrNull()) _instance = e->FindObjectOfType<T>();
        }
        return _instance.get();
    }

private:
    inline static eng::Ref<T> _instance;
};

// Finds the scene's T or makes one that lives for the whole run. The creation step
// keeps the first instance across scene loads and removes later copies; a derived
// component with a creation step of its own replaces that step.
template <class T>
class Singleton : public eng::Component {
public:
    static T* Instance() {
        eng::Engine& engine = eng::Engine::Current();
        if (!_instance) _instance = engine.FindObjectOfType<T>();
        if (!_instance) {
            eng::GameObject& go = engine.CreateObject(std::string(T::kTypeName));
            T& created = go.template AddComponent<T>();  // its creation step runs here
            _instance = &created;
            engine.DontDestroyOnLoad(go);
        }
        return _instance.get();
    }

    static bool IsActive() { return static_cast<bool>(_instance); }

    void Awake() override {
        if (!_instance) {
            _instance = static_cast<T*>(this);
            engine().DontDestroyOnLoad(gameObject());
        } else if (_instance.get() != static_cast<T*>(this)) {
            engine().Destroy(gameObject());
        }
    }

    // A hook for derived components; nothing calls it.
    virtual void OnAwake() {}

protected:
    inline static eng::Ref<T> _instance;
};
