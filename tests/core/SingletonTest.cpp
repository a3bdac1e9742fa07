/*
 * Pins down how the two singleton bases differ. SimpleSingleton only looks up a component in the
 * current scene, while Singleton creates one on demand, keeps it across scene loads and removes
 * later copies, unless a derived class replaces its Awake. Each test loads one of the small
 * registered scenes first and then asks the static accessors, whose answers depend on what that
 * scene holds and on earlier calls.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

class Panel : public SimpleSingleton<Panel> {
    ENG_COMPONENT(Panel)
};

// Uses the base's creation step: the first instance stays, later copies go.
class Bridge : public Singleton<Bridge> {
    ENG_COMPONENT(Bridge)
public:
    int id = 0;
};

// Declares a creation step of its own, which replaces the base's.
class Analytics : public Singleton<Analytics> {
    ENG_COMPONENT(Analytics)
public:
    // Does not call the base's Awake, so neither the storing nor the removal of copies happens for
    // this type.
    void Awake() override { ++awakes; }
    int awakes = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        engine->RegisterScene("One",
                              [](eng::Engine& e) { e.CreateObject("P").AddComponent<Panel>(); });
        engine->RegisterScene("Two",
                              [](eng::Engine& e) { e.CreateObject("P2").AddComponent<Panel>(); });
        engine->RegisterScene("Empty", [](eng::Engine&) {});
        engine->RegisterScene("WithBridge", [](eng::Engine& e) {
            // The 7 tells the scene's Bridge from one made on demand, whose id stays 0.
            e.CreateObject("B").AddComponent<Bridge>().id = 7;
        });
        engine->RegisterScene("TwoAnalytics", [](eng::Engine& e) {
            e.CreateObject("A1").AddComponent<Analytics>();
            e.CreateObject("A2").AddComponent<Analytics>();
        });
    }
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace

TEST_F(SingletonTest, SimpleSingletonFindsButNeverCreates) {
    engine->LoadSceneNow("Empty");
    EXPECT_EQ(Panel::Instance(), nullptr);
    // A miss is not remembered: a Panel that appears later is found.
    engine->CreateObject("Late").AddComponent<Panel>();
    ASSERT_NE(Panel::Instance(), nullptr);
    EXPECT_EQ(Panel::Instance()->name(), "Late");
}

TEST_F(SingletonTest, SimpleSingletonFollowsTheSceneAfterALoad) {
    engine->LoadSceneNow("One");
    Panel* first = Panel::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "P");
    engine->LoadSceneNow("Two");
    ASSERT_NE(Panel::Instance(), nullptr);
    // Compares names, not pointers: the first Panel is gone after the load, and a new one could be
    // given the same address.
    EXPECT_EQ(Panel::Instance()->name(), "P2");
}

TEST_F(SingletonTest, SingletonCreatesOneObjectNamedAfterItsTypeThatSurvivesLoads) {
    engine->LoadSceneNow("Empty");
    EXPECT_FALSE(Bridge::IsActive());
    Bridge* b = Bridge::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Bridge");
    EXPECT_TRUE(Bridge::IsActive());
    EXPECT_EQ(Bridge::Instance(), b);
    int matches = 0;
    // FindAny reports the number of matches through its second argument, which shows that repeated
    // Instance() calls made no second object.
    engine->FindAny("Bridge", &matches);
    EXPECT_EQ(matches, 1);

    engine->LoadSceneNow("One");
    EXPECT_EQ(Bridge::Instance(), b);
    EXPECT_TRUE(b->gameObject().IsDontDestroyOnLoad());
}

TEST_F(SingletonTest, ALaterCopyRemovesItselfAndTheFirstKeepsServing) {
    engine->LoadSceneNow("WithBridge");
    Bridge* first = Bridge::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 7);
    engine->LoadSceneNow("WithBridge");  // the new scene brings a second Bridge
    engine->Frame();                     // its removal happens when the frame ends
    EXPECT_EQ(Bridge::Instance(), first);
    EXPECT_EQ(engine->FindObjectsOfType<Bridge>().size(), 1u);

    // Once the stored one is destroyed, IsActive turns false.
    engine->DestroyImmediate(first->gameObject());
    EXPECT_FALSE(Bridge::IsActive());
}

TEST_F(SingletonTest, ADerivedCreationStepReplacesTheBasesSoBothCopiesStay) {
    engine->LoadSceneNow("TwoAnalytics");
    engine->Frame();
    auto all = engine->FindObjectsOfType<Analytics>();
    ASSERT_EQ(all.size(), 2u);
    // Asked before the first Instance() call, so that the lookup cannot influence the answer.
    EXPECT_FALSE(Analytics::IsActive()) << "nothing is stored at creation";
    Analytics* found = Analytics::Instance();
    // With two live copies, Instance() settles on the first in the engine's order and stays with
    // it.
    EXPECT_EQ(found, all[0]);
    EXPECT_EQ(found->awakes, 1);
    // Surviving loads comes from the base's creation step too, so this type goes without it.
    EXPECT_FALSE(found->gameObject().IsDontDestroyOnLoad());
    EXPECT_EQ(Analytics::Instance(), found);
}
