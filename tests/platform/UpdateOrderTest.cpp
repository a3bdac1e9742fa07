// The update order kept in place through reparenting must be the very order the engine
// had when every reparenting rebuilt it from the scene: new components after those
// already there, a rebuild putting everything back in scene order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Image.h"

namespace {

// What a rebuild gives: every live component wanting updates, in scene order.
// (Probes update; images do not.)
void SceneOrder(const eng::GameObject& go, std::vector<const eng::Component*>& out) {
    if (!go.IsAlive()) return;
    for (const auto& c : go.components()) {
        if (c->IsAlive() && dynamic_cast<const Probe*>(c.get())) out.push_back(c.get());
    }
    for (const eng::GameObject* child : go.children()) SceneOrder(*child, out);
}

std::size_t Size(const eng::GameObject& go) {
    std::size_t n = 1;
    for (const eng::GameObject* child : go.children()) n += Size(*child);
    return n;
}

std::vector<const eng::Component*> Alive(const std::vector<eng::Component*>& list) {
    std::vector<const eng::Component*> out;
    for (const eng::Component* c : list) {
        if (c->IsAlive()) out.push_back(c);
    }
    return out;
}

TEST_F(EngineTest, ReparentingKeepsTheOrderARebuildWouldGive) {
    engine->RegisterScene("S", [](eng::Engine&) {});
    engine->LoadSceneNow("S");
    std::mt19937 rng(12345);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };

    std::vector<eng::Ref<eng::GameObject>> objects;  // destroyed ones read empty
    for (int i = 0; i < 12; ++i) {
        eng::GameObject* parent =
            objects.empty() || i % 3 == 0 ? nullptr : objects[pick(objects.size())].get();
        eng::GameObject& go = engine->CreateObject("O" + std::to_string(i), parent);
        if (i % 2 == 0) go.AddComponent<Probe>();
        if (i % 3 == 1) go.AddComponent<eng::Image>();
        objects.emplace_back(go);
    }

    // The model of the old rule: appended while clean, rebuilt from the scene once dirty
    // (each step starts clean: the check at its end read the order).
    // (Held weakly: what a frame destroys is freed with it.)
    std::vector<eng::Ref<eng::Component>> model;
    const auto add = [&model](const eng::GameObject& go) {
        std::vector<const eng::Component*> found;
        SceneOrder(go, found);
        for (const eng::Component* c : found) model.emplace_back(const_cast<eng::Component*>(c));
    };
    const auto modelNow = [&model] {
        std::vector<const eng::Component*> out;
        for (const auto& c : model) {
            if (c) out.push_back(c.get());
        }
        return out;
    };
    for (eng::Component* c : engine->UpdateOrder()) model.emplace_back(c);
    bool dirty = false;
    auto live = [&] {
        std::vector<eng::GameObject*> out;
        for (const auto& go : objects) {
            if (go) out.push_back(go.get());
        }
        return out;
    };

    for (int step = 0; step < 600; ++step) {
        const std::vector<eng::GameObject*> alive = live();
        eng::GameObject& go = *alive[pick(alive.size())];
        switch (pick(6)) {
            case 0: {  // a copy of something small, at the top or under someone
                if (Size(go) > 4 || alive.size() > 150) break;
                eng::GameObject* parent = pick(2) ? alive[pick(alive.size())] : nullptr;
                eng::GameObject& copy = engine->Instantiate(go, parent);
                objects.emplace_back(copy);
                add(copy);
                // A copy put inside its original is made beside it, then moved there.
                for (const eng::GameObject* p = parent; p; p = p->parent()) {
                    dirty = dirty || p == &go;
                }
                break;
            }
            case 1: {
                model.emplace_back(&go.AddComponent<Probe>());
                break;
            }
            case 2:
            case 3: {  // another parent, or to the top
                eng::GameObject* parent = pick(4) ? alive[pick(alive.size())] : nullptr;
                const eng::GameObject* before = go.parent();
                go.SetParent(parent);
                if (go.parent() != before) dirty = true;
                break;
            }
            case 4: {
                if (alive.size() > 6) engine->Destroy(go);
                break;
            }
            case 5: {
                engine->Frame();
                break;
            }
        }
        if (dirty) {
            model.clear();
            for (const eng::GameObject* root : engine->roots()) add(*root);
            dirty = false;
        }
        ASSERT_EQ(Alive(engine->UpdateOrder()), modelNow()) << "after step " << step;
    }
}

// A sleeper keeps its place: woken by an earlier component in the same frame it runs in
// that frame, in its turn, as an Update that checks its own state would have.
class Sleeper : public eng::Component {
    ENG_COMPONENT(Sleeper)
public:
    Journal* journal = nullptr;
    std::string label;
    eng::Component* wakes = nullptr;  // woken by this one's Update
    void Start() override { SleepUpdates(true); }
    void Update() override {
        journal->Add(label);
        if (auto* other = dynamic_cast<Sleeper*>(wakes)) other->Wake();
    }
    void Wake() { SleepUpdates(false); }
    void Sleep() { SleepUpdates(true); }
};

TEST_F(EngineTest, ASleepingComponentIsPassedByAndWakesInItsPlace) {
    Sleeper* first = nullptr;
    Sleeper* second = nullptr;
    engine->RegisterScene("S", [&](eng::Engine& e) {
        first = &e.CreateObject("A").AddComponent<Sleeper>();
        e.CreateObject("Middle").AddComponent<Probe>(&j, "Middle").logUpdates = true;
        second = &e.CreateObject("B").AddComponent<Sleeper>();
    });
    engine->LoadSceneNow("S");
    for (Sleeper* s : {first, second}) s->journal = &j;
    first->label = "A";
    second->label = "B";
    first->wakes = second;
    j.Take();
    engine->Frame();
    EXPECT_EQ(j.Take(), std::vector<std::string>{"Middle:Update"});
    first->Wake();
    engine->Frame();
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"A", "Middle:Update", "B"}));
    first->Sleep();
    second->Sleep();
    engine->Frame();
    EXPECT_EQ(j.Take(), std::vector<std::string>{"Middle:Update"});
    // Woken from outside the loop, it runs from the next frame in its place.
    second->Wake();
    engine->Frame();
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"Middle:Update", "B"}));
}

}  // namespace
