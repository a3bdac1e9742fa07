/*
 * Exercises a key-value preference store through its typed reads and writes, its change tracking
 * and its commits to a backend. Most tests call Make to join a store to an in-memory backend and a
 * clock they move by hand. They then write through the store, trigger commits with Save or Frame,
 * and compare what the store reads back with what reached the backend. Make has to run before
 * store_ or backend_ is touched; the tests that need another backend, or none, build a local store
 * instead. Allocation counting hooks into the global operator new, so it affects the whole test
 * program but counts only while a test switches it on.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>

#include "platform/Log.h"
#include "platform/MemoryPrefBackend.h"
#include "platform/PrefStore.h"

// Counting allocations means replacing operator new for the whole test program; under
// AddressSanitizer that would hide its own new/delete checks, so there the count is off.
#if defined(__SANITIZE_ADDRESS__)
#define PREF_COUNT_ALLOCS 0
#else
// The macro is always defined, as 0 or 1, so it works both in #if here and in the ordinary if that
// skips the allocation test.
#define PREF_COUNT_ALLOCS 1
#endif

namespace {

// Both are per thread, so allocations made by other threads while a test is counting do not show
// up in its total.
thread_local bool gCountAllocs = false;
thread_local int gAllocs = 0;

}  // namespace

#if PREF_COUNT_ALLOCS
// Array new reaches this function too, because its default form calls this one. The memory comes
// from malloc, so both deletes below must hand it back with free.
void* operator new(std::size_t size) {
    if (gCountAllocs) ++gAllocs;
    // malloc(0) may return null, which would look like exhaustion here, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined into callers, GCC takes the free() for a mismatch with new.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// Compilers may pick the sized form when the type is complete, so it has to release memory the
// same way as the unsized one.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace eng {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Comparing bit patterns tells -0.0f from 0.0f and lets a NaN equal itself, neither of which == on
// floats does.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Each comparison adds 0 or 1. SetUp resets the log, so the total covers the current test alone.
int CountLogged(LogLevel level) {
    int n = 0;
    for (const auto& e : Log::Peek()) n += e.level == level;
    return n;
}

// A store over a memory backend and a clock the test moves by hand.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Reset(); }

    // The seed is what the backend already holds when the store is built, so it plays the part of
    // values saved by an earlier session.
    void Make(std::vector<std::pair<std::string, PrefValue>> seed = {}) {
        auto backend = std::make_unique<MemoryPrefBackend>(std::move(seed));
        // The raw pointer has to be taken before the move on the next line empties the unique_ptr.
        // The store owns the backend, so backend_ dangles once store_ is reset, until Make runs
        // again.
        backend_ = backend.get();
        store_ = std::make_unique<PrefStore>(std::move(backend), [this] { return now_; });
    }
    // One frame that took `dt` of wall time.
    void Frame(Clock::duration dt) {
        // Time moves before EndFrame runs, so the store sees dt as already elapsed: Frame(50ms)
        // straight after a commit is due, not one frame early.
        now_ += dt;
        store_->EndFrame();
    }

    // Declared before store_ so that it is destroyed after it: the store's clock lambda reads this
    // member, and the store may still commit from its destructor.
    Clock::time_point now_{};
    MemoryPrefBackend* backend_ = nullptr;
    std::unique_ptr<PrefStore> store_;
};

// Stored types are not converted into each other: the int 7 read as a float gives the caller's
// -1.0f, not 7.0f.
TEST_F(PrefStoreTest, ReadsOfAnotherTypeOrAbsentKeyReturnTheDefault) {
    Make({{"i", PrefValue::Int(7)}, {"f", PrefValue::Float(1.5f)}, {"t", PrefValue::Text("x")}});
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        const char* asText;
        bool has;
    };
    const Case cases[] = {
        {"i", 7, -1.0f, "def", true},
        {"f", -1, 1.5f, "def", true},
        {"t", -1, -1.0f, "x", true},
        {"missing", -1, -1.0f, "def", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store_->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store_->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store_->GetString(c.key, "def"), c.asText);
        // "def" doubles as the mark for "no text here", so a stored text in this table must not be
        // "def" itself.
        EXPECT_EQ(store_->FindString(c.key) != nullptr, std::string(c.asText) != "def");
        EXPECT_EQ(store_->HasKey(c.key), c.has);
        EXPECT_EQ(store_->Raw(c.key).has_value(), c.has);
    }
    // With no default passed, the fallbacks are 0 and the empty string.
    EXPECT_EQ(store_->GetInt("missing"), 0);
    EXPECT_EQ(store_->GetString("missing"), "");
}

// A PrefKey keeps the result of its lookup between calls. Each block below changes the key set in
// a way that could leave that result stale: a new key, a rehash, a deletion, an erase on commit,
// DeleteAll and a different store.
TEST_F(PrefStoreTest, ARememberedKeyFollowsItsEntryThroughEveryChangeOfTheKeySet) {
    Make({{"gold", PrefValue::Text("600")}});
    const PrefKey gold{"gold"};
    const PrefKey gem{"gem"};
    EXPECT_EQ(store_->GetString(gold), "600");
    EXPECT_FALSE(store_->HasKey(gem));  // remembered as absent...
    store_->SetInt("gem", 50);          // ...until the key appears by its name
    EXPECT_EQ(store_->GetInt(gem), 50);
    // Two hundred insertions make the table grow several times, so a remembered position that did
    // not survive growth would show up in the next read.
    for (int i = 0; i < 200; ++i) store_->SetInt("k" + std::to_string(i), i);  // rehashes
    EXPECT_EQ(store_->GetString(gold), "600");
    store_->SetInt(gem, 51);
    EXPECT_EQ(store_->GetInt("gem"), 51);

    store_->DeleteKey("gem");
    EXPECT_FALSE(store_->HasKey(gem));
    Frame(60ms);  // the commit erases the deleted entry
    EXPECT_FALSE(store_->HasKey(gem));
    // The old entry is gone after the commit, so writing through the remembered key has to create
    // a new one that lookup by name also finds.
    store_->SetInt(gem, 7);
    EXPECT_EQ(store_->GetInt("gem"), 7);

    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey(gold));
    EXPECT_EQ(store_->GetInt(gem, -1), -1);

    // Another store, possibly at the same address: the key looks again.
    store_.reset();
    Make({{"gold", PrefValue::Text("9")}});
    EXPECT_EQ(store_->GetString(gold), "9");
    EXPECT_FALSE(store_->HasKey(gem));
}

// The first text is long enough to need heap storage, so the change to an int also covers an entry
// giving up a string buffer.
TEST_F(PrefStoreTest, SettingAnotherTypeReplacesTheEntry) {
    Make({{"k", PrefValue::Text("long text that does not fit a small buffer at all")}});
    store_->SetInt("k", 3);
    EXPECT_EQ(store_->Raw("k"), PrefValue::Int(3));
    EXPECT_EQ(store_->FindString("k"), nullptr);
    store_->SetFloat("k", 0.25f);
    EXPECT_EQ(store_->Raw("k"), PrefValue::Float(0.25f));
    EXPECT_EQ(store_->GetInt("k", -9), -9);
    store_->SetString("k", "back");
    EXPECT_EQ(store_->Raw("k"), PrefValue::Text("back"));
    ASSERT_TRUE(store_->Save());
    EXPECT_EQ(backend_->Stored().at("k"), PrefValue::Text("back"));
}

TEST_F(PrefStoreTest, FloatsComeBackBitForBit) {
    Make();
    const float values[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    // Each value is checked twice, in the store and in what the backend received after Save, so a
    // loss on either side is told apart.
    for (float v : values) {
        store_->SetFloat("f", v);
        EXPECT_EQ(Bits(store_->GetFloat("f")), Bits(v));
        ASSERT_TRUE(store_->Save());
        EXPECT_EQ(Bits(backend_->Stored().at("f").f), Bits(v));
    }
    // Bit equality, not ==: +0 over -0 is a change, the same NaN again is not.
    store_->SetFloat("f", std::bit_cast<float>(0x7fc01234u));
    // The loop ended by saving this same NaN. An == test would call it changed, since a NaN never
    // equals itself, and would leave a needless commit pending.
    EXPECT_FALSE(store_->HasPendingChanges());
    store_->SetFloat("f", -0.0f);
    store_->SetFloat("f", 0.0f);
    EXPECT_TRUE(store_->HasPendingChanges());
}

TEST_F(PrefStoreTest, EntriesAreSortedAndSkipDeletedKeys) {
    Make({{"b", PrefValue::Int(2)}, {"a", PrefValue::Int(1)}, {"c", PrefValue::Int(3)}});
    store_->DeleteKey("b");
    store_->SetString("aa", "x");
    const std::vector<std::pair<std::string, PrefValue>> expected = {
        {"a", PrefValue::Int(1)}, {"aa", PrefValue::Text("x")}, {"c", PrefValue::Int(3)}};
    // The seed is given out of order on purpose. The result runs a, aa, c: a prefix sorts before
    // the longer key, and the deleted b is missing even though no commit has happened yet.
    EXPECT_EQ(store_->Entries(), expected);
    EXPECT_FALSE(store_->HasKey("b"));
    EXPECT_EQ(store_->GetInt("b", -1), -1);
}

// Many writes between two commits must collapse into one change per key. The keys cover
// overwriting, rewriting an equal value, deleting, deleting then setting, and setting then
// deleting.
TEST_F(PrefStoreTest, CommitsEachChangedKeyOnceWithItsLastValue) {
    Make({{"gone", PrefValue::Int(1)}, {"back", PrefValue::Int(1)}, {"same", PrefValue::Int(5)}});
    for (int n = 0; n < 1000; ++n) {
        store_->SetInt("hot", n);
        store_->SetString("text", std::to_string(n));
    }
    store_->SetInt("same", 5);  // the value it already holds
    store_->DeleteKey("gone");
    store_->DeleteKey("back");
    store_->SetInt("back", 2);
    store_->SetInt("brief", 1);  // created and deleted again before any commit
    store_->DeleteKey("brief");
    ASSERT_TRUE(store_->Save());

    const auto& changes = backend_->LastAttempt().changes;
    std::map<std::string, std::optional<PrefValue>> byKey;
    for (const auto& c : changes) {
        // emplace reports false in second when the key is already in the map, which is how a key
        // listed twice in one commit is caught.
        EXPECT_TRUE(byKey.emplace(c.key, c.value).second) << "twice: " << c.key;
    }
    EXPECT_FALSE(backend_->LastAttempt().clearAll);
    EXPECT_EQ(byKey.count("same"), 0u);
    EXPECT_EQ(byKey.at("hot"), PrefValue::Int(999));
    EXPECT_EQ(byKey.at("text"), PrefValue::Text("999"));
    // An empty optional in a change means the key is deleted. "back" was deleted and set again, so
    // it arrives as a plain value.
    EXPECT_EQ(byKey.at("gone"), std::nullopt);
    EXPECT_EQ(byKey.at("back"), PrefValue::Int(2));

    // The comparator is spelled out because std::map's == needs both sides to have the same type.
    // "brief" is checked only here, by its absence from the stored map, so the change list is free
    // to carry a deletion for it.
    const std::map<std::string, PrefValue, std::less<>> stored = {{"back", PrefValue::Int(2)},
                                                                  {"hot", PrefValue::Int(999)},
                                                                  {"same", PrefValue::Int(5)},
                                                                  {"text", PrefValue::Text("999")}};
    EXPECT_EQ(backend_->Stored(), stored);
    EXPECT_FALSE(store_->HasPendingChanges());
    // Nothing changed since: no empty commits.
    EXPECT_TRUE(store_->Save());
    Frame(1s);
    // The single attempt is the first Save. The second Save and the one-second frame had nothing
    // pending and did not reach the backend.
    EXPECT_EQ(backend_->AttemptCount(), 1u);
}

// The commit must clear first and then apply the changes made after DeleteAll, or the new "b"
// would be wiped along with the old one.
TEST_F(PrefStoreTest, DeleteAllThenSetInTheSameFrame) {
    Make({{"a", PrefValue::Int(1)}, {"b", PrefValue::Text("old")}});
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_TRUE(store_->HasPendingChanges());
    store_->SetString("b", "new");
    store_->SetInt("c", 3);
    store_->DeleteKey("c");
    ASSERT_TRUE(store_->Save());
    EXPECT_TRUE(backend_->LastAttempt().clearAll);
    const std::map<std::string, PrefValue, std::less<>> stored = {{"b", PrefValue::Text("new")}};
    EXPECT_EQ(backend_->Stored(), stored);

    // A bare DeleteAll is a change of its own.
    store_->DeleteAll();
    ASSERT_TRUE(store_->Save());
    EXPECT_TRUE(backend_->Stored().empty());
    EXPECT_EQ(backend_->CommitCount(), 2u);
}

TEST_F(PrefStoreTest, EndFrameCommitsAtMostEveryIntervalOfWallTime) {
    Make();
    store_->SetInt("k", 1);
    // One millisecond short of the interval nothing is sent; the next frame reaches it exactly and
    // commits, so the bound is inclusive.
    Frame(PrefStore::kCommitInterval - 1ms);
    EXPECT_EQ(backend_->AttemptCount(), 0u);
    Frame(1ms);
    EXPECT_EQ(backend_->CommitCount(), 1u);

    // Save does not wait, and restarts the interval.
    store_->SetInt("k", 2);
    ASSERT_TRUE(store_->Save());
    EXPECT_EQ(backend_->CommitCount(), 2u);
    store_->SetInt("k", 3);
    Frame(49ms);
    EXPECT_EQ(backend_->CommitCount(), 2u);
    Frame(1ms);
    EXPECT_EQ(backend_->CommitCount(), 3u);

    // A quiet stretch does not hold back the next change.
    Frame(10s);
    store_->SetInt("k", 4);
    // One millisecond is enough here because the interval runs from the last commit, more than ten
    // seconds back, and not from the change.
    Frame(1ms);
    EXPECT_EQ(backend_->CommitCount(), 4u);

    // 100,000 changing frames in one second of wall time.
    for (int n = 0; n < 100000; ++n) {
        store_->SetInt("k", n);
        Frame(10us);
    }
    // At 10 us a frame, the 50 ms interval spans 5,000 frames, so 100,000 frames allow 100,000 /
    // 5,000 = 20 commits. The lower bound leaves room for one falling outside the loop.
    EXPECT_LE(backend_->CommitCount(), 4u + 20u);
    EXPECT_GE(backend_->CommitCount(), 4u + 19u);
    EXPECT_EQ(store_->CommitCount(), backend_->CommitCount());
}

TEST_F(PrefStoreTest, FailedCommitKeepsChangesAndRetriesLater) {
    Make({{"old", PrefValue::Int(1)}});
    backend_->SetFailing(true);
    store_->SetInt("a", 1);
    store_->DeleteKey("old");
    // A second of frames at 1 ms: retried once per interval, not every frame.
    for (int n = 0; n < 1000; ++n) {
        Frame(1ms);
        // Changes made during the failing streak join the pending ones, so the commit that finally
        // succeeds must carry a = 2, not the 1 of the earlier attempts.
        if (n == 500) store_->SetInt("a", 2);
        if (n == 600) store_->SetString("b", "late");
    }
    // Attempts fall at 50, 100, ... 1000 ms, which makes 20. A failed attempt therefore restarts
    // the interval just as a successful one does.
    EXPECT_EQ(backend_->AttemptCount(), 20u);
    EXPECT_EQ(backend_->CommitCount(), 0u);
    EXPECT_TRUE(store_->HasPendingChanges());
    // Save tries at once whatever the interval, so this is the 21st failure in a row, and the log
    // still holds one warning and one error.
    EXPECT_FALSE(store_->Save());
    EXPECT_EQ(CountLogged(LogLevel::Warning), 1);  // the store, once for the streak
    EXPECT_EQ(CountLogged(LogLevel::Error), 1);    // the backend, likewise
    EXPECT_EQ(store_->GetInt("a"), 2);

    backend_->SetFailing(false);
    Frame(PrefStore::kCommitInterval);
    EXPECT_EQ(backend_->CommitCount(), 1u);
    // "old" is missing, so the deletion made before the first failure was kept and applied with
    // the rest.
    const std::map<std::string, PrefValue, std::less<>> stored = {{"a", PrefValue::Int(2)},
                                                                  {"b", PrefValue::Text("late")}};
    EXPECT_EQ(backend_->Stored(), stored);
    EXPECT_FALSE(store_->HasPendingChanges());
    EXPECT_EQ(CountLogged(LogLevel::Info), 1);  // saved again

    // A pending DeleteAll survives a failure too.
    backend_->SetFailing(true);
    store_->DeleteAll();
    store_->SetInt("z", 1);
    EXPECT_FALSE(store_->Save());
    backend_->SetFailing(false);
    ASSERT_TRUE(store_->Save());
    // Only z remains: a and b from the previous commit are cleared, which shows the clear was sent
    // again with the retry and not dropped by the failed attempt.
    const std::map<std::string, PrefValue, std::less<>> cleared = {{"z", PrefValue::Int(1)}};
    EXPECT_EQ(backend_->Stored(), cleared);
}

// Writes into a map the test keeps, so what landed can be read after the store is gone.
class OutliveBackend : public PrefBackend {
public:
    // Holds a reference only, so the map must outlive the backend and the store that owns it.
    explicit OutliveBackend(std::map<std::string, PrefValue>& out) : out_(out) {}
    std::vector<std::pair<std::string, PrefValue>> LoadAll() override { return {}; }
    bool Commit(bool, const std::vector<Change>& changes) override {
        // Every change must carry a value. A deletion arrives without one and the clear flag is
        // ignored, so this backend suits only tests that set keys.
        for (const auto& c : changes) out_[c.key] = *c.value;
        return true;
    }

private:
    std::map<std::string, PrefValue>& out_;
};

TEST_F(PrefStoreTest, DestroyingTheStoreSavesWhatIsPending) {
    std::map<std::string, PrefValue> landed;
    {
        // The store lives in an inner block so that its destructor has run before the map is
        // checked below. It is given no clock, unlike the stores built by Make.
        PrefStore store(std::make_unique<OutliveBackend>(landed));
        store.SetInt("k", 1);
        store.EndFrame();  // less than an interval since construction
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_TRUE(landed.empty());
    }
    EXPECT_EQ(landed, (std::map<std::string, PrefValue>{{"k", PrefValue::Int(1)}}));
}

// A null backend is a valid setup: Save reports success although nothing is written, and the whole
// session logs a single warning.
TEST_F(PrefStoreTest, WithoutABackendEntriesLiveForTheSession) {
    PrefStore store(nullptr);
    store.SetString("k", "v");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_EQ(CountLogged(LogLevel::Warning), 1);
}

// Counts ParseNumber calls, so a test can tell a kept result from a fresh parse that gives the
// same number. The test using it sets it to zero first.
int gParses = 0;
std::optional<double> ParseNumber(std::string_view text) {
    ++gParses;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be consumed. For "6x", from_chars reads 6 and stops at the x, so end
    // falls short of the text's end and the number is rejected.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}
// Has the same signature as ParseNumber but a result no text here would give it, so an answer kept
// from the wrong parser is visible. It does not touch gParses.
std::optional<double> ParseAsZero(std::string_view) { return 0.0; }

TEST_F(PrefStoreTest, ParsedNumberIsKeptUntilTheEntryChanges) {
    Make({{"gold", PrefValue::Text("600")}, {"bad", PrefValue::Text("6x")}});
    gParses = 0;
    for (int n = 0; n < 10; ++n) EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), 600.0);
    EXPECT_EQ(gParses, 1);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(store_->GetParsedDouble("bad", ParseNumber), std::nullopt);
    EXPECT_EQ(gParses, 2);  // a rejection is kept as well

    store_->SetString("gold", "1e300");
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), 1e300);
    EXPECT_EQ(gParses, 3);
    store_->SetString("gold", "1e300");  // same text: the kept parse still holds
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), 1e300);
    EXPECT_EQ(gParses, 3);
    // The kept result belongs to the parser that made it. Asking with ParseAsZero displaces
    // ParseNumber's result, so the next ParseNumber call parses again and the count goes from 3 to
    // 4.
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseAsZero), 0.0);  // another parser's own
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), 1e300);
    EXPECT_EQ(gParses, 4);

    store_->SetInt("gold", 5);
    // Only text is parsed: the entry now holds the int 5, and the answer is empty rather than 5.0.
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), std::nullopt);
    store_->SetString("gold", "7");
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), 7.0);
    store_->DeleteKey("gold");
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), std::nullopt);
    store_->SetString("gold", "8");  // revives the deleted entry: no stale parse
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), 8.0);
    store_->DeleteAll();
    store_->SetString("gold", "9");
    EXPECT_EQ(store_->GetParsedDouble("gold", ParseNumber), 9.0);
    // A null parser gives an empty result even though the entry holds the text "9".
    EXPECT_EQ(store_->GetParsedDouble("gold", nullptr), std::nullopt);
}

TEST_F(PrefStoreTest, RevisionMovesOnlyWhenAnEntryReallyChanges) {
    Make({{"i", PrefValue::Int(1)}, {"t", PrefValue::Text("a")}});
    struct Step {
        const char* what;
        std::function<void()> run;
        bool moves;
    };
    // The steps share one store and depend on their order. For example, "another int" leaves i at
    // 2, so the later SetFloat of 2.0f changes the type alone and must still count as a change.
    const Step steps[] = {
        {"the same int", [&] { store_->SetInt("i", 1); }, false},
        {"reads", [&] { store_->GetInt("i"), store_->GetParsedDouble("t", ParseNumber); }, false},
        {"another int", [&] { store_->SetInt("i", 2); }, true},
        {"the same text", [&] { store_->SetString("t", "a"); }, false},
        {"another type", [&] { store_->SetFloat("i", 2.0f); }, true},
        {"a new key", [&] { store_->SetInt("n", 0); }, true},
        {"deleting an absent key", [&] { store_->DeleteKey("none"); }, false},
        {"deleting", [&] { store_->DeleteKey("i"); }, true},
        {"a commit", [&] { store_->Save(); }, false},
        {"DeleteAll", [&] { store_->DeleteAll(); }, true},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = store_->Revision();
        step.run();
        // Only whether the revision moved is checked, not by how much, so the store may advance it
        // by more than one per change.
        EXPECT_EQ(store_->Revision() != before, step.moves) << step.what;
    }
}

// SetNumberText stores a text together with the double it was made from. NumberTextSource returns
// that double, or null once the text can no longer be vouched for.
TEST_F(PrefStoreTest, ANumberTextRemembersItsNumberUntilWrittenOtherwise) {
    Make({{"gold", PrefValue::Text("600")}});
    const PrefKey gold{"gold"};
    EXPECT_EQ(store_->NumberTextSource(gold), nullptr) << "loaded text: its number is unknown";
    store_->SetNumberText(gold, "600", 600.0);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(store_->NumberTextSource(gold), nullptr);
    EXPECT_EQ(*store_->NumberTextSource(gold), 600.0);
    store_->SetString(gold, "600");  // the same text is still made of 600
    EXPECT_NE(store_->NumberTextSource(gold), nullptr);

    const std::function<void()> others[] = {
        [&] { store_->SetString(gold, "601"); },
        [&] { store_->SetInt(gold, 600); },
        [&] { store_->DeleteKey("gold"); },
        [&] { store_->DeleteAll(); },
    };
    for (std::size_t n = 0; n < std::size(others); ++n) {
        // Each round first restores a text with a known number, so every kind of write starts from
        // the same state, including after the key was turned into an int or deleted.
        store_->SetNumberText(gold, "7", 7.0);
        others[n]();
        EXPECT_EQ(store_->NumberTextSource(gold), nullptr) << n;
    }
}

TEST_F(PrefStoreTest, ReadsAndRewritesDoNotAllocate) {
    // With the replacement compiled out, gAllocs would stay 0 and the test would pass without
    // checking anything, so it is skipped.
    if (!PREF_COUNT_ALLOCS) GTEST_SKIP() << "allocations are not counted under ASan";
    Make({{"a_rather_long_preference_key_name", PrefValue::Int(1)},
          {"text_key_with_a_long_name_too", PrefValue::Text(std::string(200, 'x'))},
          {"float_key", PrefValue::Float(1.0f)}});
    // Warm up: the first write of each key since a commit lists it as changed.
    store_->SetInt("a_rather_long_preference_key_name", 2);
    store_->SetString("text_key_with_a_long_name_too", std::string(150, 'y'));
    store_->SetFloat("float_key", 2.0f);
    ASSERT_TRUE(store_->Save());
    // At 180 characters this is longer than the 150 just written but shorter than the 200 seeded,
    // so it fits if the entry keeps its original buffer.
    const std::string text(180, 'z');

    gAllocs = 0;
    gCountAllocs = true;
    for (int n = 0; n < 100; ++n) {
        // The long key names exceed the usual small-string buffer, so a lookup that built a
        // std::string from the name would be counted.
        store_->GetInt("a_rather_long_preference_key_name");
        store_->FindString("text_key_with_a_long_name_too");
        store_->GetFloat("float_key");
        store_->HasKey("a_key_that_is_not_there_at_all_no");
        store_->SetInt("a_rather_long_preference_key_name", n);
        // Cutting a string_view costs no allocation, whereas substr on the std::string would
        // create a new one and spoil the count. The lengths run from 180 down to 81.
        store_->SetString("text_key_with_a_long_name_too", std::string_view(text).substr(n));
        store_->SetFloat("float_key", static_cast<float>(n));
        // Deleting and setting again within one pass must reuse the entry, since freeing and
        // recreating it would allocate.
        store_->DeleteKey("float_key");
        store_->SetFloat("float_key", 1.0f);
        store_->EndFrame();  // not due: the fake clock stands still
    }
    // Counting stops before the first EXPECT, so nothing the test framework allocates can enter
    // the total.
    gCountAllocs = false;
    EXPECT_EQ(gAllocs, 0);
    EXPECT_TRUE(store_->Save());
    // The last pass had n = 99, so the final 81 characters are what must have been stored.
    EXPECT_EQ(backend_->Stored().at("text_key_with_a_long_name_too"),
              PrefValue::Text(text.substr(99)));
}

}  // namespace
}  // namespace eng
