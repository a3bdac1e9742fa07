/*
 * Keeps named methods in a vector, with a map from name to position, and fits arguments to them.
 * Entries are replaced but never removed, so positions stay valid. MethodBinder's argument-taking
 * wrappers use std::get, which throws on another type, so CoerceArg has to run with the entry's
 * kind first.
 */
#include "platform/MethodTable.h"

#include "platform/Log.h"

namespace eng {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Text: return "text";
        case ArgKind::Bool: return "bool";
    }
    return "none";
}

bool CoerceArg(ArgKind kind, const Arg& arg, Arg& out) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;  // a method without a parameter ignores what it is given
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&arg)) {
                out = *i;
                return true;
            }
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&arg)) {
                out = *f;
                return true;
            }
            if (auto* i = std::get_if<int>(&arg)) {
                // Large ints can lose precision: 16777217 becomes 16777216.
                out = static_cast<float>(*i);
                return true;
            }
            return false;
        case ArgKind::Text:
            if (auto* s = std::get_if<std::string>(&arg)) {
                out = *s;
                return true;
            }
            return false;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&arg)) {
                out = *b;
                return true;
            }
            return false;
    }
    return false;
}

// The pointer holds only until the next Add, which may reallocate the vector.
const MethodEntry* MethodTable::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void MethodTable::Add(MethodEntry entry) {
    auto it = index_.find(entry.name);
    if (it != index_.end()) {
        // A derived class declaring a name again replaces the base's entry.
        entries_[it->second] = std::move(entry);
        return;
    }
    // The size before the push is the new entry's position, and the name must be read before the
    // move.
    index_.emplace(entry.name, entries_.size());
    entries_.push_back(std::move(entry));
}

}  // namespace eng
