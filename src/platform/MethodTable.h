#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Routine.h"
#include "platform/StringMap.h"

namespace eng {

class Component;

// The argument a button, a delayed call or the headless driver passes to a named method.
using Arg = std::variant<std::monostate, int, float, std::string, bool>;

enum class ArgKind { None, Int, Float, Text, Bool };

const char* ArgKindName(ArgKind kind);

// Converts `arg` to what a method of `kind` takes. Ints widen to floats; nothing else
// converts. Returns false when the argument does not fit.
bool CoerceArg(ArgKind kind, const Arg& arg, Arg& out);

struct MethodEntry {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool routine = false;
    std::function<void(Component&, const Arg&)> call;      // plain methods
    std::function<Routine(Component&, const Arg&)> start;  // routines
};

// The named methods of one component class: buttons, delayed and repeating calls,
// routines started by name and the headless driver's `call` all resolve through it.
class MethodTable {
public:
    const MethodEntry* Find(std::string_view name) const;
    const std::vector<MethodEntry>& Entries() const { return entries_; }
    void Add(MethodEntry entry);

    // The table of component class T, built once from T::BindMethods when it has one.
    template <class T>
    static const MethodTable& For();

private:
    std::vector<MethodEntry> entries_;
    StringMap<std::size_t> index_;
};

template <class T>
class MethodBinder;

template <class T>
concept HasBindMethods = requires(MethodBinder<T>& b) {
    T::BindMethods(b);
};

// Passed to a component's static BindMethods to declare its named methods:
//
//   static void BindMethods(eng::MethodBinder<ClickScreen>& b) {
//       b.Method("ScreenClick", &ClickScreen::ScreenClick);
//       b.Routine("FeverLine", &ClickScreen::FeverLine);
//   }
template <class T>
class MethodBinder {
public:
    explicit MethodBinder(MethodTable& table) : table_(table) {}

    void Method(std::string name, void (T::*fn)()) {
        Add(std::move(name), ArgKind::None, [fn](T& t, const Arg&) { (t.*fn)(); });
    }
    void Method(std::string name, void (T::*fn)(int)) {
        Add(std::move(name), ArgKind::Int, [fn](T& t, const Arg& a) { (t.*fn)(std::get<int>(a)); });
    }
    void Method(std::string name, void (T::*fn)(float)) {
        Add(std::move(name), ArgKind::Float,
            [fn](T& t, const Arg& a) { (t.*fn)(std::get<float>(a)); });
    }
    void Method(std::string name, void (T::*fn)(bool)) {
        Add(std::move(name), ArgKind::Bool,
            [fn](T& t, const Arg& a) { (t.*fn)(std::get<bool>(a)); });
    }
    void Method(std::string name, void (T::*fn)(const std::string&)) {
        Add(std::move(name), ArgKind::Text,
            [fn](T& t, const Arg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    void Method(std::string name, void (T::*fn)(std::string)) {
        Add(std::move(name), ArgKind::Text,
            [fn](T& t, const Arg& a) { (t.*fn)(std::get<std::string>(a)); });
    }

    // A name bound to any call on the component: one routine serving many names, each
    // with its own constants (a per-item family bound from a table).
    template <class Fn>
    requires std::invocable<const Fn&, T&>
    void Action(std::string name, Fn fn) {
        Add(std::move(name), ArgKind::None, [fn](T& t, const Arg&) { fn(t); });
    }

    void Routine(std::string name, eng::Routine (T::*fn)()) {
        AddRoutine(std::move(name), ArgKind::None, [fn](T& t, const Arg&) { return (t.*fn)(); });
    }
    void Routine(std::string name, eng::Routine (T::*fn)(int)) {
        AddRoutine(std::move(name), ArgKind::Int,
                   [fn](T& t, const Arg& a) { return (t.*fn)(std::get<int>(a)); });
    }
    void Routine(std::string name, eng::Routine (T::*fn)(float)) {
        AddRoutine(std::move(name), ArgKind::Float,
                   [fn](T& t, const Arg& a) { return (t.*fn)(std::get<float>(a)); });
    }

    // Declares the named methods of a base component class as well.
    template <class Base>
    requires std::derived_from<T, Base> && HasBindMethods<Base>
    void Inherit() {
        MethodBinder<Base> base(table_);
        Base::BindMethods(base);
    }

private:
    template <class Fn>
    void Add(std::string name, ArgKind kind, Fn fn) {
        MethodEntry e;
        e.name = std::move(name);
        e.arg = kind;
        e.call = [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), a); };
        table_.Add(std::move(e));
    }
    template <class Fn>
    void AddRoutine(std::string name, ArgKind kind, Fn fn) {
        MethodEntry e;
        e.name = std::move(name);
        e.arg = kind;
        e.routine = true;
        e.start = [fn](Component& c, const Arg& a) { return fn(static_cast<T&>(c), a); };
        table_.Add(std::move(e));
    }

    MethodTable& table_;
};

namespace detail {
template <class B>
B* BinderClassOf(void (*)(MethodBinder<B>&));
}

template <class T>
const MethodTable& MethodTable::For() {
    static const MethodTable table = [] {
        MethodTable t;
        if constexpr (HasBindMethods<T>) {
            MethodBinder<T> b(t);
            T::BindMethods(b);
        } else if constexpr (requires { detail::BinderClassOf(&T::BindMethods); }) {
            // No table of its own: the class answers to its base's names.
            using Base = std::remove_pointer_t<decltype(detail::BinderClassOf(&T::BindMethods))>;
            t = For<Base>();
        }
        return t;
    }();
    return table;
}

}  // namespace eng
