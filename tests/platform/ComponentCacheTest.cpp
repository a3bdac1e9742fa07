#include <gtest/gtest.h>

#include "platform/ComponentCache.h"
#include "platform/EngineFixture.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

// The kept component is the one a fresh lookup finds, through every change of the
// objects and components that could make it another one or none.
TEST_F(EngineTest, ComponentCacheFindsWhatAFreshLookupFinds) {
    engine->RegisterScene("S", [](eng::Engine& e) {
        e.CreateObject("A").AddComponent<eng::Text>();
        e.CreateObject("B").AddComponent<eng::Image>();
    });
    ASSERT_TRUE(engine->LoadSceneNow("S"));
    eng::GameObject* a = engine->FindAny("A");
    eng::GameObject* b = engine->FindAny("B");
    eng::ComponentCache<eng::Image> cache;
    const auto same = [&](eng::GameObject* go) {
        EXPECT_EQ(cache.Get(go), go ? go->GetComponent<eng::Image>() : nullptr);
    };
    same(nullptr);
    same(a);  // none there
    same(b);
    // Added where there was none.
    eng::Image& added = a->AddComponent<eng::Image>();
    same(a);
    EXPECT_EQ(cache.Get(a), &added);
    // Destroyed at the frame's end: the other one of that object, or none.
    a->AddComponent<eng::Image>();
    engine->Destroy(added);
    engine->Frame();
    same(a);
    EXPECT_NE(cache.Get(a), &added);
    engine->DestroyImmediate(*a->GetComponent<eng::Image>());
    same(a);
    EXPECT_EQ(cache.Get(a), nullptr);
    // Through an object reference that empties when the object goes.
    eng::Ref<eng::GameObject> ref(b);
    EXPECT_EQ(cache.Get(ref), b->GetComponent<eng::Image>());
    engine->DestroyImmediate(*b);
    EXPECT_EQ(cache.Get(ref), nullptr);
}

}  // namespace
