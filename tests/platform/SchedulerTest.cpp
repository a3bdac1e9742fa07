/*
 * Steps an engine frame by frame and checks in which frame, and in which order, a component's
 * delayed calls and coroutines run. The fixture loads a scene holding one component, whose methods
 * are reached by the names bound to them. Those methods append "name@frame" to a shared list, so
 * comparing the list checks order and timing together. Anything noted before the first frame
 * carries @0. Delays follow the engine's scaled time, at 1/60 s per frame in these tests.
 */
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"

using ::testing::ElementsAre;

namespace {

// A component whose named methods note the frame they ran in.
class Timed : public eng::Component {
    ENG_COMPONENT(Timed)
public:
    // The strings here are what Invoke, StartCoroutine and CallMethod look up, so they must match
    // the tests. Method and Routine entries are not interchangeable: starting "Ping" as a
    // coroutine is refused. AtEndOfFrame is bound under the name "EndOfFrame".
    static void BindMethods(eng::MethodBinder<Timed>& b) {
        b.Method("Ping", &Timed::Ping);
        b.Method("Again", &Timed::Again);
        b.Method("Add", &Timed::Add);
        b.Routine("Wait", &Timed::Wait);
        b.Routine("Chain", &Timed::Chain);
        b.Routine("Frames", &Timed::Frames);
        b.Routine("EndOfFrame", &Timed::AtEndOfFrame);
        b.Routine("StopSelf", &Timed::StopSelf);
    }

    std::vector<std::string> seen;
    int sum = 0;
    void Note(const std::string& what) {
        seen.push_back(what + "@" + std::to_string(engine().frameCount()));
    }

    void Ping() { Note("Ping"); }
    // Reschedules itself: the chain keeps going one copy at a time.
    void Again() {
        Note("Again");
        // 0.1 s is six frames, so a call first due at frame 6 repeats at 12 and 18 until
        // cancelled.
        Invoke("Again", 0.1);
    }
    void Add(int n) { sum += n; }

    eng::Routine Wait(float seconds) {
        Note("Wait.begin");
        co_await eng::Seconds{seconds};
        Note("Wait.end");
    }
    eng::Routine Chain() {
        co_await eng::Seconds{0.05};
        Note("Chain");
        // Starts the next run while this one is still finishing. The new run goes straight to its
        // own wait, then this one ends, so one run remains between frames.
        StartCoroutine("Chain");
    }
    eng::Routine Frames() {
        Note("Frames.0");
        co_await eng::NextFrame{};
        Note("Frames.1");
        co_await eng::NextFrame{};
        Note("Frames.2");
    }
    eng::Routine AtEndOfFrame() {
        co_await eng::EndOfFrame{};
        Note("EndOfFrame");
    }
    eng::Routine StopSelf() {
        Note("StopSelf.begin");
        StopCoroutine("StopSelf");  // ends this run at its next wait
        co_await eng::NextFrame{};
        // Must not be reached: a note from here would show that the stopped run was resumed after
        // its wait.
        Note("StopSelf.never");
    }
    void Update() override {
        if (noteUpdates) Note("Update");
    }
    // Off by default so that the expected lists hold only scheduled work; a test turns it on to
    // see updates and coroutines interleave.
    bool noteUpdates = false;
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->RegisterScene("S",
                              [](eng::Engine& e) { e.CreateObject("T").AddComponent<Timed>(); });
        engine->LoadSceneNow("S");
        // Found only after the load, because the scene's builder creates the object. The pointer
        // owns nothing and must not be used once the object is destroyed.
        t = engine->FindObjectOfType<Timed>();
    }
    Timed* t = nullptr;
};

}  // namespace

TEST_F(SchedulerTest, DelayedCallRunsOnTheFirstFrameAtOrAfterItsDueTime) {
    // 0.05 s is three frames of 1/60 s, even though the sums fall a hair short.
    t->Invoke("Ping", 0.05);
    // Scheduled second but due first. A zero delay still waits for the next frame rather than
    // running inside Invoke, hence Ping@1 and not Ping@0.
    t->Invoke("Ping", 0.0);
    engine->RunFrames(3);
    EXPECT_THAT(t->seen, ElementsAre("Ping@1", "Ping@3"));
    EXPECT_FALSE(t->IsInvoking("Ping"));
}

TEST_F(SchedulerTest, CancelInvokeEndsEveryPendingCopyOfThatNameOnly) {
    t->Invoke("Ping", 0.1);
    t->Invoke("Ping", 0.2);
    t->Invoke("Again", 0.1);
    EXPECT_TRUE(t->IsInvoking("Ping"));
    t->CancelInvoke("Ping");
    EXPECT_FALSE(t->IsInvoking("Ping"));
    EXPECT_TRUE(t->IsInvoking("Again"));
    engine->RunFrames(20);
    EXPECT_THAT(t->seen, ElementsAre("Again@6", "Again@12", "Again@18"));
    t->CancelInvoke("Again");
    // After frame 18 the next copy of Again is pending for frame 24. Twenty more frames pass that
    // point, so an unchanged count proves the cancel removed it.
    engine->RunFrames(20);
    EXPECT_EQ(t->seen.size(), 3u);
}

TEST_F(SchedulerTest, RepeatingCallRunsAtMostOncePerFrame) {
    // A 0.001 s interval comes due about 16 times within one 1/60 s frame, yet a frame makes one
    // call and does not catch up on the rest.
    t->InvokeRepeating("Ping", 0.0, 0.001);
    engine->RunFrames(3);
    EXPECT_THAT(t->seen, ElementsAre("Ping@1", "Ping@2", "Ping@3"));
    t->CancelInvoke();
    engine->RunFrames(3);
    EXPECT_EQ(t->seen.size(), 3u);
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesDelayedCallsAndTimedRoutines) {
    t->Invoke("Ping", 0.05);
    t->StartCoroutine("Wait", 0.05f);
    engine->SetTimeScale(0.0f);
    // The frame count goes on rising while scaled time stands still. Both 0.05 s waits still have
    // their full three frames to go when the scale returns, so they end at frame 103, the delayed
    // call ahead of the coroutine.
    engine->RunFrames(100);
    EXPECT_THAT(t->seen, ElementsAre("Wait.begin@0"));
    engine->SetTimeScale(1.0f);
    engine->RunFrames(3);
    EXPECT_THAT(t->seen, ElementsAre("Wait.begin@0", "Ping@103", "Wait.end@103"));
}

TEST_F(SchedulerTest, UnknownOrUnfitNamesAreRefusedWithALogLine) {
    t->Invoke("Nope", 0.1);
    t->Invoke("Add", 0.1);  // needs an argument
    t->StartCoroutine("Ping");
    EXPECT_FALSE(t->CallMethod("Add", eng::Arg{std::string("x")}));
    EXPECT_TRUE(t->CallMethod("Add", eng::Arg{5}));
    EXPECT_EQ(t->sum, 5);
    EXPECT_EQ(engine->scheduler().PendingCalls(), 0u);
    // One line for each of the four refusals: the unknown name, the call lacking its argument, the
    // plain method started as a coroutine, and the argument of the wrong type. The successful
    // CallMethod adds none.
    EXPECT_EQ(eng::Log::Drain().size(), 4u);
}

TEST_F(SchedulerTest, RoutineRunsToItsFirstWaitInsideTheStartCall) {
    t->StartCoroutine("Frames");
    EXPECT_THAT(t->seen, ElementsAre("Frames.0@0"));
    t->noteUpdates = true;
    engine->RunFrames(3);
    // Resumed after the frame's updates.
    EXPECT_THAT(t->seen, ElementsAre("Frames.0@0", "Update@1", "Frames.1@1", "Update@2",
                                     "Frames.2@2", "Update@3"));
    // A coroutine that has run off its end no longer counts as running.
    EXPECT_EQ(t->RunningCoroutines("Frames"), 0);
}

TEST_F(SchedulerTest, EndOfFrameRoutineResumesAfterTheFramesTimers) {
    t->Invoke("Ping", 0.0);
    t->StartCoroutine("EndOfFrame");
    engine->Frame();
    EXPECT_THAT(t->seen, ElementsAre("Ping@1", "EndOfFrame@1"));
}

TEST_F(SchedulerTest, SelfRestartingRoutineChainsUntilStoppedByName) {
    t->StartCoroutine("Chain");
    engine->RunFrames(9);
    EXPECT_THAT(t->seen, ElementsAre("Chain@3", "Chain@6", "Chain@9"));
    // The three finished runs are gone; only the one started at frame 9 is waiting, due at frame
    // 12.
    EXPECT_EQ(t->RunningCoroutines("Chain"), 1);
    t->StopCoroutine("Chain");
    engine->RunFrames(9);
    EXPECT_EQ(t->seen.size(), 3u);
}

TEST_F(SchedulerTest, StopByNameEndsEveryRunOfThatName) {
    t->StartCoroutine("Wait", 1.0f);
    t->StartCoroutine("Wait", 2.0f);
    t->StartCoroutine("Frames");
    EXPECT_EQ(t->RunningCoroutines("Wait"), 2);
    t->StopCoroutine("Wait");
    EXPECT_EQ(t->RunningCoroutines("Wait"), 0);
    EXPECT_EQ(t->RunningCoroutines("Frames"), 1);
    // 200 frames are about 3.3 s, longer than both waits, so a run that survived the stop would
    // have noted Wait.end.
    engine->RunFrames(200);
    EXPECT_THAT(t->seen, ElementsAre("Wait.begin@0", "Wait.begin@0", "Frames.0@0", "Frames.1@1",
                                     "Frames.2@2"));
}

TEST_F(SchedulerTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    t->StartCoroutine("StopSelf");
    engine->RunFrames(3);
    EXPECT_THAT(t->seen, ElementsAre("StopSelf.begin@0"));
    EXPECT_EQ(engine->scheduler().RunningRoutines(), 0u);
}

TEST_F(SchedulerTest, HidingTheObjectEndsItsRoutinesButNotItsDelayedCalls) {
    t->StartCoroutine("Wait", 0.1f);
    t->Invoke("Ping", 0.1);
    t->gameObject().SetActive(false);
    // The coroutine is gone at once, without a frame having to pass.
    EXPECT_EQ(t->RunningCoroutines("Wait"), 0);
    engine->RunFrames(10);
    EXPECT_THAT(t->seen, ElementsAre("Wait.begin@0", "Ping@6"));
    // A hidden object cannot start a routine.
    t->StartCoroutine("Frames");
    EXPECT_EQ(t->RunningCoroutines("Frames"), 0);
}

TEST_F(SchedulerTest, DestroyingTheComponentDropsItsCallsAndRoutines) {
    t->StartCoroutine("Chain");
    t->InvokeRepeating("Ping", 0.0, 0.1);
    engine->Destroy(t->gameObject());
    engine->Frame();
    EXPECT_EQ(engine->scheduler().RunningRoutines(), 0u);
    EXPECT_EQ(engine->scheduler().PendingCalls(), 0u);
    // Runs past the frames where the coroutine (3) and the repeating call (7) would next have been
    // due, so a leftover entry would act on the destroyed component here.
    engine->RunFrames(10);
}
