/*
 * Two script commands read and write the engine's preference store through named, typed
 * properties. Both look the name up first; `get` then turns the stored value into JSON, while
 * `prop` parses its text by the property's kind before writing. Every refusal here is thrown as a
 * ScriptError, which ends the script run.
 */
#include "sim/StoreCommands.h"

#include <charconv>
#include <limits>

#include "core/DataCtrlProperty.h"
#include "platform/NumberText.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

const DataCtrlProperty& Property(std::string_view name) {
    const DataCtrlProperty* p = DataCtrlProperty::Find(name);
    if (!p) throw ScriptError{"no store property '" + std::string(name) + "'"};
    return *p;
}

// The case numbers follow the order of StoreValue's alternatives, so a reordered variant makes
// std::get throw. Float and double go to separate Number overloads: a float 0.1 prints as 0.1, not
// as its longer double expansion.
SimDriver::Json ToJson(const StoreValue& v) {
    switch (v.index()) {
        case 0: return std::get<std::int32_t>(v);
        case 1: return SimDriver::Number(std::get<float>(v));
        case 2: return SimDriver::Number(std::get<double>(v));
        case 3: return std::get<std::int64_t>(v);
        default: return std::get<std::string>(v);
    }
}

StoreValue Parse(const DataCtrlProperty& p, std::string_view text) {
    auto bad = [&]() {
        return ScriptError{std::string(p.name) + " is " + StoreKindName(p.kind) + ", not '" +
                           std::string(text) + "'"};
    };
    switch (p.kind) {
        case StoreKind::Int: {
            std::int32_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars stops at the first character it cannot use: "12x" yields 12 with `end` at
            // the x, so the end must be checked too. Empty text, a leading plus and values beyond
            // 32 bits are refused through `ec`.
            if (ec != std::errc() || end != text.data() + text.size()) throw bad();
            return v;
        }
        case StoreKind::Float: {
            // Through the double reader, then rounded once to single precision.
            auto v = eng::NumberText::ToDouble(text);
            if (!v) throw bad();
            return static_cast<float>(*v);
        }
        case StoreKind::Double: {
            auto v = eng::NumberText::ToDouble(text);
            if (!v) throw bad();
            return *v;
        }
        case StoreKind::Int64: {
            auto v = eng::NumberText::ToInt64(text);
            if (!v) throw bad();
            return *v;
        }
        case StoreKind::Text: return std::string(text);
    }
    throw bad();
}

}  // namespace

void AddStoreCommands(SimDriver& driver) {
    driver.AddCommand("get", [](SimDriver& d, std::string_view args) {
        const auto names = SimDriver::Words(args);
        if (names.empty()) throw ScriptError{"get takes one or more property names"};
        SimDriver::Json values = SimDriver::Json::object();
        for (const auto& name : names) {
            // Values are gathered before printing, so one unknown name means no output for the
            // whole line. A repeated name appears once.
            values[name] = ToJson(Property(name).Read(d.engine().prefs()));
        }
        d.Print(SimDriver::Json{{"get", values}});
    });
    driver.AddCommand("prop", [](SimDriver& d, std::string_view args) {
        const auto blank = args.find_first_of(" \t");
        if (blank == std::string_view::npos) throw ScriptError{"prop takes a name and a value"};
        const DataCtrlProperty& p = Property(args.substr(0, blank));
        std::string_view value = args.substr(blank + 1);
        // Only leading blanks go, so a text value may contain spaces; with nothing left, a Text
        // property is set to the empty string.
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        // Parse runs before Write, so a refused value leaves the store as it was.
        p.Write(d.engine().prefs(), Parse(p, value));
    });
}

}  // namespace app
