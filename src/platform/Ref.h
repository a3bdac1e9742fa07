#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace eng {

class Object;

// The shared record every weak reference points to. Destroying an object clears it,
// so every Ref to the object reads empty from then on, wherever it is kept.
struct Anchor {
    Object* object = nullptr;
};

// Thrown when code reaches through an empty Ref. The engine catches it around every
// callback and logs it, so one broken reference cannot end the game.
class NullRefError : public std::logic_error {
public:
    explicit NullRefError(const std::string& what) : std::logic_error(what) {}
};

// Base of everything that can be referenced weakly: game objects and components.
class Object {
public:
    Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    // A copy is a new object with its own identity.
    Object(const Object&) : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { anchor_->object = nullptr; }

    // False once the object has been destroyed (its memory may still exist until the
    // end of the frame).
    // Kept beside the object too, so the engine's per-frame loops read it without
    // reaching the shared record.
    bool IsAlive() const { return alive_; }

protected:
    void Kill() {
        alive_ = false;
        anchor_->object = nullptr;
    }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<Anchor> anchor_;
    bool alive_ = true;
};

// A weak reference to a game object or component: reads as empty once the target is
// destroyed, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) anchor_ = static_cast<const Object*>(target)->anchor_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : anchor_(other.anchor_), ptr_(other.ptr_) {}

    T* get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

    // The target when it is a U (dynamic type test), otherwise empty.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    T* Checked() const {
        T* p = get();
        if (!p) throw NullRefError("reference to a destroyed or missing object");
        return p;
    }

    std::shared_ptr<Anchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace eng
