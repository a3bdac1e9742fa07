/*
 * Turns requests made on a component into work for the engine and its scheduler. A call by name
 * looks the method up in the component's table, fits the argument to the declared kind, and then
 * runs it, starts a routine or books a delayed call. Enabling and sleeping change the component's
 * own flag first and then tell the engine, if there is one yet. The scheduling calls need an
 * attached component, because they go through its engine.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {

// An object that was not copied maps to itself, so a reference from a template to something
// outside it still points there in the copy.
GameObject* CloneMap::Map(GameObject* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<GameObject*>(it->second);
}

Component* CloneMap::Map(Component* original) const {
    auto it = map_.find(original);
    // The cast back from void* is valid because CloneTree stores both key and value as Component
    // addresses, not as addresses of the derived type.
    return it == map_.end() ? original : static_cast<Component*>(it->second);
}

// A copy starts life unattached, with none of the original's lifecycle state.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      wantsUpdate_(other.wantsUpdate_),
      sleeping_(other.sleeping_) {}

void Component::SleepUpdates(bool asleep) {
    if (sleeping_ == asleep) return;
    sleeping_ = asleep;
    // Before attachment the flag alone is enough: the engine copies it when the component enters
    // the update order.
    if (engine_) engine_->OnSleepChanged(*this);
}

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) engine().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

bool Component::CallMethod(std::string_view name, const Arg& arg) {
    const MethodEntry* entry = Methods().Find(name);
    if (!entry) {
        Log::Error(std::string(TypeName()) + " has no method " + std::string(name));
        return false;
    }
    Arg coerced;
    if (!CoerceArg(entry->arg, arg, coerced)) {
        Log::Error(std::string(TypeName()) + "." + std::string(name) + " takes " +
                   ArgKindName(entry->arg));
        return false;
    }
    // True means that the name and argument fit. StartCoroutine can still turn the routine down,
    // for example on an inactive object.
    if (entry->routine) {
        StartCoroutine(name, coerced);
        return true;
    }
    entry->call(*this, coerced);
    return true;
}

void Component::Invoke(std::string_view method, double seconds) {
    const MethodEntry* entry = Methods().Find(method);
    if (!entry || entry->routine || entry->arg != ArgKind::None) {
        Log::Error("Invoke: " + std::string(TypeName()) + "." + std::string(method) +
                   " is not a method without parameters");
        return;
    }
    // The negative rate sets a single call apart from a repeating one; InvokeRepeating raises
    // negative rates to 0, so the two cannot be confused.
    engine().scheduler().AddCall(*this, *entry, engine().time() + seconds, -1.0);
}

void Component::InvokeRepeating(std::string_view method, double delay, double rate) {
    const MethodEntry* entry = Methods().Find(method);
    if (!entry || entry->routine || entry->arg != ArgKind::None) {
        Log::Error("InvokeRepeating: " + std::string(TypeName()) + "." + std::string(method) +
                   " is not a method without parameters");
        return;
    }
    engine().scheduler().AddCall(*this, *entry, engine().time() + delay, rate < 0.0 ? 0.0 : rate);
}

void Component::CancelInvoke(std::string_view method) {
    if (method.empty()) return;  // an empty name cancels nothing; CancelInvoke() cancels all
    engine().scheduler().CancelCalls(*this, method);
}

void Component::CancelInvoke() { engine().scheduler().CancelCalls(*this, {}); }

bool Component::IsInvoking(std::string_view method) const {
    return engine().scheduler().HasCall(*this, method);
}

void Component::StartCoroutine(std::string_view name, const Arg& arg) {
    const MethodEntry* entry = Methods().Find(name);
    if (!entry || !entry->routine) {
        Log::Error("StartCoroutine: " + std::string(TypeName()) + " has no routine " +
                   std::string(name));
        return;
    }
    Arg coerced;
    if (!CoerceArg(entry->arg, arg, coerced)) {
        Log::Error("StartCoroutine: " + std::string(TypeName()) + "." + std::string(name) +
                   " takes " + ArgKindName(entry->arg));
        return;
    }
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("StartCoroutine: " + std::string(name) + " on inactive object " +
                     gameObject_->name());
        return;
    }
    // Calling start only makes the routine; the other overload checks the object again and hands
    // it to the scheduler.
    StartCoroutine(entry->start(*this, coerced), name);
}

void Component::StartCoroutine(Routine routine, std::string_view name) {
    if (!routine) return;
    if (!gameObject_->activeInHierarchy() || !IsAlive()) {
        Log::Warning("StartCoroutine on inactive object " + gameObject_->name());
        return;  // the routine's frame is destroyed with `routine`
    }
    Engine& e = engine();
    // Release gives up ownership of the routine's frame, so from here on the scheduler holds it
    // and `routine` destroys nothing.
    e.scheduler().StartRoutine(*this, routine.Release(), name, e.time(), e.frameCount());
}

void Component::StopCoroutine(std::string_view name) {
    // An empty name is what StopAllCoroutines passes to mean every routine, so it must not get
    // through from here.
    if (name.empty()) return;
    engine().scheduler().StopRoutines(*this, name);
}

void Component::StopAllCoroutines() { engine().scheduler().StopRoutines(*this, {}); }

int Component::RunningCoroutines(std::string_view name) const {
    return engine().scheduler().RunningRoutines(*this, name);
}

}  // namespace eng
