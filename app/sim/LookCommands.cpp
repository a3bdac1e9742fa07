/*
 * Registers script commands that print, as JSON, how an object is drawn, which sounds were played
 * and what an animator was told to do. The first reads the object afresh on each call, while the
 * other two report only what is new. The sound record is emptied by reading it; the animator's
 * record is left alone, and a count of what was already read is kept beside it. That count lives
 * in state owned by the command's handler, so it lasts as long as the handler does.
 */
#include "sim/LookCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Widgets.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

using Json = SimDriver::Json;

Json Numbers(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values) out.push_back(SimDriver::Number(v));
    return out;
}

Json ColorJson(eng::Color c) { return Numbers({c.r, c.g, c.b, c.a}); }

// Whether the object's control takes input; null when it has none.
Json Interactable(const eng::GameObject& go) {
    if (auto* b = go.GetComponent<eng::Button>()) return b->interactable;
    if (auto* s = go.GetComponent<eng::Slider>()) return s->interactable;
    if (auto* f = go.GetComponent<eng::InputField>()) return f->interactable;
    return nullptr;
}

// When an object has both an image and a text, the colour is the image's; with neither it stays
// null. Position and rotation are world values, but the scale is the object's own local one, so a
// parent's scaling does not show in it.
Json Look(const eng::GameObject& go) {
    const auto* image = go.GetComponent<eng::Image>();
    const auto* text = go.GetComponent<eng::Text>();
    const eng::Vec3 p = go.WorldPosition();
    const eng::Vec3 s = go.transform.localScale;
    const eng::Vec2 at = eng::HitTest::CentreOf(go);
    Json color = nullptr;
    if (image) {
        color = ColorJson(image->color);
    } else if (text) {
        color = ColorJson(text->color);
    }
    return Json{{"sprite", image && !image->sprite.empty() ? Json(image->sprite) : Json(nullptr)},
                {"color", color},
                {"position", Numbers({p.x, p.y, p.z})},
                {"at", Numbers({at.x, at.y})},
                {"scale", Numbers({s.x, s.y, s.z})},
                {"rotation", SimDriver::Number(go.WorldEulerZ())},
                {"shown", go.activeInHierarchy()},
                {"interactable", Interactable(go)},
                {"textSize", text ? Json(text->ShownFontSize()) : Json(nullptr)}};
}

// How far `anim` has read each animator's record.
struct AnimatorsSeen {
    std::vector<std::pair<eng::Ref<eng::Animator>, std::uint64_t>> seen;

    // Entries whose animator is gone are dropped first, so the list does not grow with each scene
    // load. The reference returned points into the vector and holds only until the next call,
    // which may erase or add entries.
    std::uint64_t& For(eng::Animator& animator) {
        std::erase_if(seen, [](const auto& entry) { return !entry.first; });
        for (auto& [ref, count] : seen) {
            if (ref.get() == &animator) return count;
        }
        return seen.emplace_back(eng::Ref<eng::Animator>(animator), 0).second;
    }
};

}  // namespace

void AddLookCommands(SimDriver& driver) {
    driver.AddCommand("look", [](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        if (words.size() != 1) throw ScriptError{"look takes one object path"};
        d.Print(Json{{"look", Json{{words[0], Look(d.Object(words[0]))}}}});
    });
    driver.AddCommand("sounds", [](SimDriver& d, std::string_view args) {
        if (!SimDriver::Words(args).empty()) throw ScriptError{"sounds takes nothing"};
        auto* record = dynamic_cast<eng::RecordingAudioOut*>(&d.engine().audio());
        if (!record) throw ScriptError{"sounds are played here, not recorded"};
        Json plays = Json::array();
        // Draining empties the record, so the events skipped below are gone too and do not turn up
        // in a later call.
        for (const eng::AudioEvent& e : record->Drain()) {
            if (e.op != eng::AudioOp::Play && e.op != eng::AudioOp::PlayOneShot) continue;
            plays.push_back(Json{{"clip", e.clip},
                                 {"source", e.source},
                                 {"volume", SimDriver::Number(e.volume)},
                                 {"loop", e.loop},
                                 {"mute", e.mute}});
        }
        d.Print(Json{{"sounds", plays}});
    });
    auto seen = std::make_shared<AnimatorsSeen>();
    driver.AddCommand("anim", [seen](SimDriver& d, std::string_view args) {
        const auto words = SimDriver::Words(args);
        if (words.size() != 1) throw ScriptError{"anim takes one object path"};
        auto* animator = d.Object(words[0]).GetComponent<eng::Animator>();
        if (!animator) throw ScriptError{"'" + words[0] + "' has no animator"};
        std::uint64_t& read = seen->For(*animator);
        const auto& events = animator->events();
        // The record keeps the latest events only: what was dropped is gone.
        const std::uint64_t fresh = animator->recordedCount() - read;
        // With 10 events recorded in all, 7 of them read before and 4 still held, fresh is 3 and
        // reading starts at index 1. If fresh were 6 with 4 held, all that is held would be new
        // and reading would start at 0.
        const std::size_t from =
            fresh >= events.size() ? 0 : events.size() - static_cast<std::size_t>(fresh);
        read = animator->recordedCount();
        Json out = Json::array();
        for (std::size_t i = from; i < events.size(); ++i) {
            const eng::AnimatorEvent& e = events[i];
            if (e.op == eng::AnimatorOp::Trigger) {
                out.push_back(Json{{"trigger", e.name}});
            } else if (e.op == eng::AnimatorOp::Bool) {
                out.push_back(Json{{"bool", e.name}, {"value", e.value != 0.0f}});
            }
        }
        d.Print(Json{{"anim", Json{{words[0], out}}}});
    });
}

}  // namespace app
