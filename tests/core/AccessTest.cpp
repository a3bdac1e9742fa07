/*
 * Checks that the global accessors end the process, naming what is missing, before a scene exists,
 * and return the live objects once the play scene is loaded.
 */
#include <gtest/gtest.h>

#include "core/Access.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

TEST(AccessDeathTest, AMissingStoreOrPlayerStopsTheRunNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    eng::Engine engine;
    EXPECT_DEATH(Store(), "required but missing: DataCtrl");
    EXPECT_DEATH(SoundPlayer(), "required but missing: SoundManager");

    scenes::RegisterScenes(engine);
    engine.LoadSceneNow("GamePlay");
    EXPECT_EQ(&Store(), DataCtrl::dataCtrl.get());
    EXPECT_EQ(&SoundPlayer(), SoundManager::Instance());
}
