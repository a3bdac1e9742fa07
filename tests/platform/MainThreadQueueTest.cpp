/*
 * Checks a queue of functions that worker threads fill and one thread empties, through Post, Drain
 * and PendingCount. Drain's return value says how many functions it took, while the functions
 * themselves record what ran and in which order. The later tests put Drain under strain from
 * inside: functions that post again, a capture whose release posts, and functions that throw.
 * Failures show up as entries in the shared Log, which the fixture clears around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace eng {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Log is shared state, so it is reset on both sides: error counts then cover one test alone, and
// expected errors do not leak into the next.
class MainThreadQueueTest : public testing::Test {
protected:
    void SetUp() override { Log::Reset(); }
    void TearDown() override { Log::Reset(); }

    // Copies the Error entries in the order Peek yields them, so a test can index them by the
    // order of failures.
    static std::vector<LogEntry> Errors() {
        std::vector<LogEntry> out;
        for (auto& e : Log::Peek()) {
            if (e.level == LogLevel::Error) out.push_back(e);
        }
        return out;
    }
};

TEST_F(MainThreadQueueTest, RunsInPostingOrderOnce) {
    MainThreadQueue queue;
    EXPECT_EQ(queue.Drain(), 0u);

    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    EXPECT_EQ(queue.PendingCount(), 5u);
    EXPECT_EQ(queue.Drain(), 5u);
    EXPECT_THAT(ran, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_EQ(queue.Drain(), 0u);

    // The queue keeps working after a drain, with the order still by posting.
    queue.Post([&ran] { ran.push_back(10); });
    queue.Post([&ran] { ran.push_back(11); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_THAT(ran, ElementsAre(0, 1, 2, 3, 4, 10, 11));
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsEachRunOnceOnTheDrainingThread) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    MainThreadQueue queue;
    // Only the draining thread touches these, so they need no locking.
    std::vector<std::vector<int>> seen(kThreads);
    int offThread = 0;
    const auto mainId = std::this_thread::get_id();

    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it. The rest is by reference,
        // which holds because the workers are joined before those locals go away.
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.Post([&, t, i] {
                    seen[static_cast<std::size_t>(t)].push_back(i);
                    if (std::this_thread::get_id() != mainId) ++offThread;
                });
            }
            finished.fetch_add(1);
        });
    }
    // Drain while the workers are still posting, as the frame loop would.
    std::size_t ran = 0;
    while (finished.load() < kThreads) ran += queue.Drain();
    // Posts can land between the loop's last Drain and the final count of finished workers.
    // Joining first and draining once more picks them up; without that, `ran` could fall short of
    // 16000.
    for (auto& w : workers) w.join();
    ran += queue.Drain();

    EXPECT_EQ(ran, static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(offThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        const auto& s = seen[static_cast<std::size_t>(t)];
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread));
        // One worker's posts keep their order, so every one of them arrived exactly once.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // The lambda holds `again` by reference and reposts it on each run, so a Drain that went on
    // until the queue was empty would never return.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(queue.Drain(), 1u);
        EXPECT_EQ(runs, frame);
        EXPECT_EQ(queue.PendingCount(), 1u);
    }

    MainThreadQueue chain;
    std::vector<int> order;
    // 3 is posted while 2 is already waiting, so the first Drain takes two functions and leaves 3
    // for the second.
    chain.Post([&] {
        order.push_back(1);
        chain.Post([&] { order.push_back(3); });
    });
    chain.Post([&] { order.push_back(2); });
    EXPECT_EQ(chain.Drain(), 2u);
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_EQ(chain.Drain(), 1u);
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(MainThreadQueueTest, ReleasingACaptureThatPostsDoesNotDeadlock) {
    MainThreadQueue queue;
    bool followUpRan = false;
    {
        // The capture's last owner is the queued function, so it is released by Drain.
        std::shared_ptr<int> token(new int(0), [&](int* p) {
            delete p;
            queue.Post([&] { followUpRan = true; });
        });
        queue.Post([token] {});
    }
    // The count is 1 because the deleter's post comes during this Drain and waits for the next. If
    // a non-recursive lock were held while the function is destroyed, that Post would block on it
    // and the test would hang.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_FALSE(followUpRan);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_TRUE(followUpRan);
}

TEST_F(MainThreadQueueTest, AThrowingFunctionIsLoggedAndTheRestStillRun) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("cloud save failed"); });
    queue.Post([&] { ran.push_back(2); });
    // An int is not a std::exception, so a handler for that type alone would let it escape. It
    // carries no message, hence the text check on the first error only.
    queue.Post([] { throw 42; });
    queue.Post([&] { ran.push_back(3); });

    // Functions that throw count as run: three that finish and two that throw make 5.
    EXPECT_EQ(queue.Drain(), 5u);
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0].text, HasSubstr("cloud save failed"));
    // A failed function is not retried.
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST_F(MainThreadQueueTest, EmptyFunctionIsRefusedAtPost) {
    MainThreadQueue queue;
    // Calling an empty std::function throws std::bad_function_call. The expectations place the
    // refusal earlier, at Post: one error logged and nothing queued.
    queue.Post(std::function<void()>{});
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace eng
