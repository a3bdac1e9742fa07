// Frame costs of the play screen while a challenge runs: the start panel's countdown and
// then the run's clock, which move some of the screen every frame.
#include <benchmark/benchmark.h>

#include "modes/ChallangeMananger.h"
#include "modes/ChallengeTimeManager.h"
#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace {

// A chopstick run with a long clock, which still counts down in single precision.
void StartLongRun(eng::Engine& engine) {
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow("GamePlay");
    engine.Frame();
    engine.FindObjectOfType<ChallengeTimeManager>()->SetTimeLimit(1, 9'000);
    ChallangeMananger::challangeManager->ChallangeOn();
}

void BM_ChallengeStartPanelFrame(benchmark::State& state) {
    eng::Engine engine;
    StartLongRun(engine);
    ChallangeMananger& cm = *ChallangeMananger::challangeManager;
    for (auto _ : state) {
        // The countdown starts over before it ends, so every frame shows it.
        if (cm.startTimeCount < 1.0f) cm.startTimeCount = 3.5f;
        engine.Frame();
    }
}
BENCHMARK(BM_ChallengeStartPanelFrame);

void BM_ChallengeRunFrame(benchmark::State& state) {
    eng::Engine engine;
    StartLongRun(engine);
    engine.RunFrames(211);  // the start panel's 3.5 s
    if (!ChallangeMananger::challangeManager->isTimeCount) {
        state.SkipWithError("the run's clock did not start");
        return;
    }
    ChallangeMananger& cm = *ChallangeMananger::challangeManager;
    for (auto _ : state) {
        if (cm.timeCount < 100.0f) cm.timeCount = 9'000.0f;
        engine.Frame();
    }
}
BENCHMARK(BM_ChallengeRunFrame);

}  // namespace
