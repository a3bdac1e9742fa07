/*
 * Pins the order in which the engine runs component steps, from scene load through frames,
 * deferred destruction, scene change, pause and quit, and checks object lookup and template
 * copying. Most tests register a scene builder, load it at once, and compare what the probes wrote
 * to the shared journal. Each Take also empties the journal, so an expectation covers just the
 * steps since the previous one, and leaving a Take out would push earlier steps into the next
 * comparison. Frames advance only when a test asks for them.
 */
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"

using ::testing::ElementsAre;

namespace {

// Scene: A (with a child A/C), B inactive (with child B/D).
void BuildProbeScene(eng::Engine& e, Journal& j) {
    auto& a = e.CreateObject("A");
    a.AddComponent<Probe>(&j, "A");
    auto& c = e.CreateObject("C", &a);
    c.AddComponent<Probe>(&j, "C");
    auto& b = e.CreateObject("B");
    b.AddComponent<Probe>(&j, "B");
    // D's own active flag stays on, so it is hidden only through B and comes to life together with
    // it.
    b.SetActive(false);
    auto& d = e.CreateObject("D", &b);
    d.AddComponent<Probe>(&j, "D");
}

class Thrower : public eng::Component {
    ENG_COMPONENT(Thrower)
public:
    // Nothing assigns this reference, so the arrow in Update throws before SetActive is reached.
    eng::Ref<eng::GameObject> missing;
    void Update() override { missing->SetActive(false); }
};

}  // namespace

TEST_F(EngineTest, SceneLoadRunsEveryCreationStepThenEveryEnableThenEveryStart) {
    engine->RegisterScene("S", [&](eng::Engine& e) {
        BuildProbeScene(e, j);
        EXPECT_TRUE(j.lines.empty()) << "no step may run while the scene is being built";
    });
    ASSERT_TRUE(engine->LoadSceneNow("S"));
    // Even the Start steps have run when LoadSceneNow returns, with no Frame call. B and D are
    // missing because an inactive object does not get Awake either.
    EXPECT_THAT(j.Take(), ElementsAre("A:Awake", "C:Awake", "A:OnEnable", "C:OnEnable", "A:Start",
                                      "C:Start"));

    // Showing the inactive branch creates, enables and (before its first update) starts it.
    engine->FindAny("B")->SetActive(true);
    // Outside a scene load, SetActive runs Awake and OnEnable before it returns, while Start waits
    // for the next frame.
    EXPECT_THAT(j.Take(), ElementsAre("B:Awake", "D:Awake", "B:OnEnable", "D:OnEnable"));
    engine->Frame();
    EXPECT_THAT(j.Take(), ElementsAre("B:Start", "D:Start"));

    // Enable and disable fire only on real transitions.
    auto* b = engine->FindAny("B");
    b->SetActive(false);
    b->SetActive(false);
    engine->FindAny("D")->SetActive(false);  // already hidden by its parent: nothing
    b->SetActive(true);                      // D stays hidden by its own flag
    // B's second activation brings OnEnable again but no second Awake.
    EXPECT_THAT(j.Take(), ElementsAre("B:OnDisable", "D:OnDisable", "B:OnEnable"));
}

TEST_F(EngineTest, DisabledComponentIsCreatedButNeitherEnabledNorStartedNorUpdated) {
    engine->RegisterScene("S", [&](eng::Engine& e) {
        auto& p = e.CreateObject("P").AddComponent<Probe>(&j, "P");
        p.logUpdates = true;
        // Only the component is disabled, while its object stays active, which is why Awake still
        // arrives.
        p.SetEnabled(false);
    });
    engine->LoadSceneNow("S");
    engine->Frame();
    EXPECT_THAT(j.Take(), ElementsAre("P:Awake"));
    engine->FindAny("P")->GetComponent<Probe>()->SetEnabled(true);
    engine->Frame();
    // Start was held back until the component was first enabled; a single frame then covers both
    // Start and Update.
    EXPECT_THAT(j.Take(), ElementsAre("P:OnEnable", "P:Start", "P:Update"));
}

TEST_F(EngineTest, UpdatesRunInSceneOrderAndStartPrecedesTheFirstUpdate) {
    engine->RegisterScene("S", [&](eng::Engine& e) { BuildProbeScene(e, j); });
    engine->LoadSceneNow("S");
    // Passing true includes inactive objects, so B and D would log as well if they were updated.
    // Without that, their absence below would prove nothing.
    for (auto* p : engine->FindObjectsOfType<Probe>(true)) p->logUpdates = true;
    j.Take();
    engine->Frame();
    EXPECT_THAT(j.Take(), ElementsAre("A:Update", "C:Update"));

    // A component added during the frame gets its creation and enable steps at once,
    // its start step at the next frame, then updates.
    auto& late = engine->CreateObject("Late").AddComponent<Probe>(&j, "L");
    late.logUpdates = true;
    EXPECT_THAT(j.Take(), ElementsAre("L:Awake", "L:OnEnable"));
    engine->Frame();
    // Pending starts run ahead of the frame's updates: L:Start comes even before A:Update, though
    // Late is last in scene order.
    EXPECT_THAT(j.Take(), ElementsAre("L:Start", "A:Update", "C:Update", "L:Update"));
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndReferencesReadEmpty) {
    engine->RegisterScene("S", [&](eng::Engine& e) { BuildProbeScene(e, j); });
    engine->LoadSceneNow("S");
    j.Take();
    eng::GameObject* a = engine->FindAny("A");
    eng::Ref<eng::GameObject> refA(a);
    // Only A is destroyed below. This reference shows that a component on its child goes with it.
    eng::Ref<Probe> refC(engine->FindAny("C")->GetComponent<Probe>());

    engine->Destroy(*a);
    EXPECT_TRUE(refA) << "destroy is deferred to the end of the frame";
    engine->Frame();
    // The whole branch is disabled before anything in it gets OnDestroy, so C still exists while A
    // handles OnDisable.
    EXPECT_THAT(j.Take(), ElementsAre("A:OnDisable", "C:OnDisable", "A:OnDestroy", "C:OnDestroy"));
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refC);
    EXPECT_EQ(refC.get(), nullptr);
    // On an emptied reference get() answers null, but the arrow throws, so code that may outlive
    // its target has to test first.
    EXPECT_THROW(refC->label, eng::NullRefError);
    EXPECT_EQ(engine->FindAny("C"), nullptr);

    // Destroying after some seconds of scaled game time.
    eng::GameObject* b = engine->FindAny("B");
    engine->Destroy(*b, 0.5);
    // The numbers fit a step of 1/60 s per frame: after 29 frames about 0.483 s have passed and B
    // remains, and the 30th frame reaches 0.5 s.
    engine->RunFrames(29);
    EXPECT_NE(engine->FindAny("B"), nullptr);
    engine->Frame();
    EXPECT_EQ(engine->FindAny("B"), nullptr);
    // B never became active, so it had no steps to undo.
    EXPECT_TRUE(j.Take().empty());
}

TEST_F(EngineTest, AnExceptionInOneComponentIsLoggedAndTheFrameGoesOn) {
    engine->RegisterScene("S", [&](eng::Engine& e) {
        // T is created before P and so updates first. P:Update in the journal therefore shows that
        // the frame went on past the exception.
        e.CreateObject("T").AddComponent<Thrower>();
        e.CreateObject("P").AddComponent<Probe>(&j, "P").logUpdates = true;
    });
    engine->LoadSceneNow("S");
    j.Take();
    engine->Frame();
    EXPECT_THAT(j.Take(), ElementsAre("P:Update"));
    const auto log = eng::Log::Drain();
    // The log was reset in SetUp and one frame has run, so one throw gives exactly one entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, eng::LogLevel::Error);
    EXPECT_NE(log[0].text.find("Thrower.Update"), std::string::npos) << log[0].text;
}

TEST_F(EngineTest, SceneLoadReplacesTheSceneButKeepsObjectsMarkedToStay) {
    engine->RegisterScene("First", [&](eng::Engine& e) {
        e.CreateObject("Old").AddComponent<Probe>(&j, "Old");
        auto& keep = e.CreateObject("Keeper");
        keep.AddComponent<Probe>(&j, "Keep");
        e.DontDestroyOnLoad(keep);
    });
    engine->RegisterScene(
        "Second", [&](eng::Engine& e) { e.CreateObject("New").AddComponent<Probe>(&j, "New"); });
    engine->LoadSceneNow("First");
    j.Take();

    // Build indices count registrations from zero, so 1 is "Second".
    engine->LoadScene(1);  // by build index, at the end of the frame
    EXPECT_EQ(engine->ActiveSceneName(), "First");
    engine->Frame();
    EXPECT_EQ(engine->ActiveSceneName(), "Second");
    // The old scene is taken down completely before the new one gets its first Awake, and the new
    // Start steps still fall in the same frame. Keep writes nothing: a kept object is neither
    // disabled nor started again.
    EXPECT_THAT(j.Take(), ElementsAre("Old:OnDisable", "Old:OnDestroy", "New:Awake", "New:OnEnable",
                                      "New:Start"));
    EXPECT_NE(engine->FindAny("Keeper"), nullptr);
    EXPECT_EQ(engine->FindAny("Old"), nullptr);

    engine->LoadScene("Nowhere");  // refused with a log line, nothing changes
    engine->Frame();
    EXPECT_EQ(engine->ActiveSceneName(), "Second");
    EXPECT_FALSE(eng::Log::Drain().empty());
}

TEST_F(EngineTest, QuitAndPauseReachActiveComponentsAndFlushTheStore) {
    engine->RegisterScene("S", [&](eng::Engine& e) { BuildProbeScene(e, j); });
    engine->LoadSceneNow("S");
    j.Take();
    // Gives the store something to flush, as a check for pending changes would otherwise pass
    // trivially. A second value is set before Quit for the same reason.
    engine->prefs().SetInt("k", 1);
    engine->Pause(true);
    EXPECT_THAT(j.Take(), ElementsAre("A:OnApplicationPause(true)", "C:OnApplicationPause(true)"));
    EXPECT_FALSE(engine->prefs().HasPendingChanges());
    engine->prefs().SetInt("k", 2);
    engine->Quit();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_THAT(j.Take(), ElementsAre("A:OnApplicationQuit", "C:OnApplicationQuit"));
    EXPECT_FALSE(engine->prefs().HasPendingChanges());
}

TEST_F(EngineTest, LookupsByTagTypeNameAndPath) {
    engine->RegisterScene("S", [&](eng::Engine& e) {
        auto& canvas = e.CreateObject("Canvas");
        auto& panel = e.CreateObject("Panel", &canvas);
        panel.SetTag("clickScreen");
        auto& hidden = e.CreateObject("Hidden", &canvas);
        hidden.SetTag("clickScreen");
        hidden.AddComponent<Probe>();
        hidden.SetActive(false);
        e.CreateObject("Button", &panel);
        e.CreateObject("Button", &canvas);
    });
    engine->LoadSceneNow("S");
    EXPECT_EQ(engine->FindWithTag("clickScreen")->name(), "Panel");
    // Hidden carries the same tag but is inactive, so only Panel counts.
    EXPECT_EQ(engine->FindGameObjectsWithTag("clickScreen").size(), 1u);
    EXPECT_EQ(engine->FindObjectOfType<Probe>(), nullptr) << "inactive objects are not found";
    EXPECT_NE(engine->FindObjectOfType<Probe>(true), nullptr);
    EXPECT_NE(engine->FindComponentByTypeName("Probe", true), nullptr);

    int matches = 0;
    // Two objects share this name, so a bare name is ambiguous. The optional counter reveals that,
    // and a full path, as used below, picks one of them.
    EXPECT_NE(engine->FindAny("Button", &matches), nullptr);
    EXPECT_EQ(matches, 2);
    EXPECT_EQ(engine->FindAny("Canvas/Panel/Button")->parent()->name(), "Panel");
    EXPECT_EQ(engine->FindAny("Canvas/Nope"), nullptr);
    // Find skips inactive objects, whereas FindAny returns them.
    EXPECT_EQ(engine->Find("Hidden"), nullptr);
    EXPECT_EQ(engine->FindAny("Canvas/Hidden")->Path(), "Canvas/Hidden");
}

namespace {
class Holder : public eng::Component {
    ENG_COMPONENT(Holder)
public:
    eng::Ref<eng::GameObject> child;    // inside the template: follows the copy
    eng::Ref<eng::GameObject> outside;  // outside it: kept
    // The map returns the copy's counterpart for an object inside the template and the same object
    // for one outside it, so every reference can be passed through without knowing which kind it
    // is.
    void OnCloned(const eng::CloneMap& map) override {
        child = map.Map(child);
        outside = map.Map(outside);
    }
};
}  // namespace

TEST_F(EngineTest, TemplateCopiesGetTheirOwnInsideReferencesAndStartLiving) {
    engine->RegisterScene("S", [&](eng::Engine& e) { e.CreateObject("Anchor"); });
    engine->LoadSceneNow("S");
    eng::GameObject* anchor = engine->FindAny("Anchor");

    auto& tmpl = engine->CreateTemplate("Piece");
    tmpl.SetTag("piece");
    // Having the template as parent keeps Part out of the scene too, so its probe writes nothing
    // yet.
    auto& part = engine->CreateObject("Part", &tmpl);
    part.AddComponent<Probe>(&j, "Part");
    auto& holder = tmpl.AddComponent<Holder>();
    holder.child = &part;
    holder.outside = anchor;
    EXPECT_TRUE(j.Take().empty()) << "a template lives outside the scene";
    EXPECT_EQ(engine->FindWithTag("piece"), nullptr);

    auto& copy = engine->Instantiate(tmpl, anchor);
    EXPECT_EQ(copy.name(), "Piece(Clone)");
    EXPECT_EQ(copy.parent(), anchor);
    EXPECT_EQ(engine->FindWithTag("piece"), &copy);
    // The copied probe kept its journal pointer and label, which is why the steps appear under
    // "Part". Both have run by the time Instantiate returns.
    EXPECT_THAT(j.Take(), ElementsAre("Part:Awake", "Part:OnEnable"));
    auto* h = copy.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->child.get(), copy.FindChild("Part"));
    EXPECT_NE(h->child.get(), &part);
    EXPECT_EQ(h->outside.get(), anchor);

    engine->Instantiate(tmpl, anchor);
    // Two copies are found, not three: the template bears the tag as well but is never part of the
    // scene.
    EXPECT_EQ(engine->FindGameObjectsWithTag("piece").size(), 2u);
}
