/*
 * Drives AdManager, the front that game code asks for videos, against modules whose behaviour the
 * tests dictate. A request goes through AdManager::Instance() to a module on the front's own
 * object, and the answer returns through the callback, which the fixture records in arrival order.
 * The tests fix which module is asked, that a caller hears one answer per request, and that a
 * single front with modules started once outlives scene loads. The fixture's scenes hold no front,
 * so the first Instance() call or AddModule makes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/AdManager.h"

namespace {

// A module whose answers the test writes: it may start the video and hold the callback,
// refuse (calling back no, or "forgetting" to), or call back more than once.
class ScriptedAdModule : public eng::Component, public IAdModule {
    ENG_COMPONENT(ScriptedAdModule)
public:
    // Hold and CallTwice report a started video, the two refusals report none. Hold is the one
    // that leaves the answer to the test.
    enum class Answer { Hold, Refuse, RefuseSilently, CallTwice };

    std::string id = "scripted";
    Answer answer = Answer::Hold;
    // Counted before the answer is chosen, so a refused request counts too.
    int requests = 0;
    // The callback of the latest held request. A second Hold overwrites it, and the earlier caller
    // can then no longer be answered from here.
    std::function<void(bool)> held;

    std::string_view Id() const override { return id; }
    bool ShowRewarded(std::function<void(bool)> callback) override {
        ++requests;
        switch (answer) {
            case Answer::Hold: held = std::move(callback); return true;
            case Answer::Refuse: callback(false); return false;
            case Answer::RefuseSilently: return false;
            case Answer::CallTwice:
                // The two calls contradict each other on purpose, so the recorded answer tells
                // which one got through: the case table expects the first, true.
                callback(true);
                callback(false);
                return true;
        }
        return false;
    }
};

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        engine->RegisterScene("A", [](eng::Engine& e) { e.CreateObject("Thing"); });
        engine->RegisterScene("B", [](eng::Engine& e) { e.CreateObject("Other"); });
        engine->LoadSceneNow("A");
    }

    // Records every answer a request's callback gets.
    std::function<void(bool)> Recorder() {
        return [this](bool earned) { answers.push_back(earned); };
    }

    // Puts the module on the front's own object, making the front if there is none yet. The order
    // of calls matters: the module added first takes the requests that name nobody. The id is set
    // after the component exists, so no request may be made before this returns.
    ScriptedAdModule& AddModule(const char* id) {
        auto& m = AdManager::Instance()->gameObject().AddComponent<ScriptedAdModule>();
        m.id = id;
        return m;
    }

    std::unique_ptr<eng::Engine> engine;
    // Shared by all callbacks Recorder hands out in a test, so it shows the order of the answers
    // but not who got them.
    std::vector<bool> answers;
};

}  // namespace

TEST_F(AdManagerTest, OneFrontServesTheWholeRunAndIsMadeOnFirstUse) {
    // Has to come before the first Instance() call, which would create the front this line expects
    // to be absent.
    EXPECT_EQ(engine->FindObjectOfType<AdManager>(), nullptr);
    AdManager* front = AdManager::Instance();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(AdManager::Instance(), front);
    engine->LoadSceneNow("B");
    EXPECT_EQ(AdManager::Instance(), front) << "kept across scene loads";
}

TEST_F(AdManagerTest, WithNoModuleTheAnswerIsNoAtOnce) {
    AdManager* front = AdManager::Instance();
    front->LoadRewarded();
    EXPECT_FALSE(front->ShowRewarded(Recorder()));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "called once, inside the request";
    EXPECT_FALSE(front->ShowRewarded(Recorder(), "adwyn"));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(AdManagerTest, TheRequestGoesToTheFirstModuleOrTheNamedOne) {
    ScriptedAdModule& first = AddModule("first");
    ScriptedAdModule& second = AddModule("second");
    AdManager* front = AdManager::Instance();

    EXPECT_TRUE(front->ShowRewarded(Recorder()));
    EXPECT_TRUE(front->ShowRewarded(Recorder(), ""));
    EXPECT_EQ(first.requests, 2);
    EXPECT_TRUE(front->ShowRewarded(Recorder(), "second"));
    EXPECT_EQ(second.requests, 1);
    EXPECT_TRUE(answers.empty()) << "held until the videos close";

    // Answered in the opposite order to the requests, so {true, false} shows that each answer
    // follows its own callback. The first module was asked twice and holds the later callback,
    // which is why three started videos give two answers here.
    second.held(true);
    first.held(false);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // A name no module has: the no-video answer, and nothing asked of the others.
    EXPECT_FALSE(front->ShowRewarded(Recorder(), "missing"));
    EXPECT_EQ(answers.back(), false);
    // Still 2 for the first module and 1 for the second, as before the unknown name.
    EXPECT_EQ(first.requests + second.requests, 3);
}

TEST_F(AdManagerTest, TheCallerHearsExactlyOnceWhateverTheModuleDoes) {
    using Answer = ScriptedAdModule::Answer;
    struct Case {
        Answer answer;
        bool started;
        std::vector<bool> heard;
    };
    const Case cases[] = {
        {Answer::Refuse, false, {false}},
        {Answer::RefuseSilently, false, {false}},
        {Answer::CallTwice, true, {true}},
    };
    // One module serves all the cases; its answer is switched between requests, which the front
    // has to cope with without being rebuilt.
    ScriptedAdModule& module = AddModule("scripted");
    for (const Case& c : cases) {
        answers.clear();
        module.answer = c.answer;
        EXPECT_EQ(AdManager::Instance()->ShowRewarded(Recorder()), c.started);
        EXPECT_EQ(answers, c.heard) << static_cast<int>(c.answer);
    }

    // A held callback that the module calls late, twice: the caller still hears once.
    answers.clear();
    module.answer = Answer::Hold;
    ASSERT_TRUE(AdManager::Instance()->ShowRewarded(Recorder()));
    // Both calls below go to this one copy, with the module out of the way, so the once-only rule
    // must sit in the callback the front passed on.
    auto held = module.held;
    held(true);
    held(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AdManagerTest, ARequestWithoutACallbackAsksForNothing) {
    ScriptedAdModule& module = AddModule("scripted");
    // With nobody to tell, the front turns the request down before it reaches a module, so the
    // count stays 0.
    EXPECT_FALSE(AdManager::Instance()->ShowRewarded(nullptr));
    EXPECT_EQ(module.requests, 0);
}

namespace {

// Counts its starts, to show a front starts its modules once per run.
class CountingAdModule : public eng::Component, public IAdModule {
    ENG_COMPONENT(CountingAdModule)
public:
    // Static, so it survives scene loads and engines and can count over several instances; a test
    // must zero it before use.
    inline static int inits = 0;
    std::string_view Id() const override { return "counting"; }
    void Init(bool onlyRewarded) override {
        ++inits;
        EXPECT_TRUE(onlyRewarded);
    }
    bool ShowRewarded(std::function<void(bool)> callback) override {
        callback(false);
        return false;
    }
};

}  // namespace

TEST_F(AdManagerTest, ALaterScenesFrontGoesAtOnceAndModulesStartOncePerRun) {
    CountingAdModule::inits = 0;
    // Each load of this scene builds a front with a module beside it. The first front is kept
    // across loads, so the second load makes a rival on purpose.
    engine->RegisterScene("WithFront", [](eng::Engine& e) {
        auto& go = e.CreateObject("Front");
        go.AddComponent<AdManager>();
        go.AddComponent<CountingAdModule>();
    });
    engine->LoadSceneNow("WithFront");
    AdManager* first = AdManager::Instance();
    ASSERT_EQ(first->adModules.size(), 1u);
    EXPECT_EQ(CountingAdModule::inits, 1);
    engine->LoadSceneNow("WithFront");
    EXPECT_EQ(AdManager::Instance(), first);
    // No frame runs between the load and this count, so a removal put off to the end of a frame
    // would show as 2.
    EXPECT_EQ(engine->FindObjectsOfType<AdManager>().size(), 1u) << "gone within its creation";
    EXPECT_EQ(CountingAdModule::inits, 1);
}

TEST_F(AdManagerTest, InterstitialsAndBannersShowNothing) {
    AddModule("scripted");
    AdManager* front = AdManager::Instance();
    int actions = 0;
    // Emptied after the module and the front are set up, so the list below holds what the
    // interstitial and banner calls log.
    eng::Log::Reset();
    EXPECT_FALSE(front->ShowInterstital());
    EXPECT_FALSE(front->ShowInterstital([&actions] { ++actions; }));
    // The callback runs even though nothing was shown, so a caller waiting on it can go on.
    EXPECT_EQ(actions, 1);
    front->LoadInterstitial();
    front->LoadBanner();
    front->ShowBanner();
    std::vector<std::string> lines;
    for (const auto& l : eng::Log::Drain()) lines.push_back(l.text);
    // Compared as a whole, so an added, dropped or reordered line fails the test.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"adwyn : show int333333333", "adwyn : show int333333333",
                                        "adwyn : is int available : False", "adwyn : load int"}));
}
