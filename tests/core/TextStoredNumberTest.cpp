#include <gtest/gtest.h>

#include <memory>

#include "core/TextStoredNumber.h"
#include "platform/MemoryPrefBackend.h"
#include "platform/PrefStore.h"

namespace {

using eng::PrefKey;
using eng::PrefStore;
using eng::PrefValue;

// Rewriting the number a text already holds formats nothing and changes nothing; a text
// spelled otherwise, or written since by someone else, is still rewritten in full.
TEST(TextStoredNumber, WritingTheHeldNumberAgainChangesNothing) {
    PrefStore prefs(std::make_unique<eng::MemoryPrefBackend>(
        std::vector<std::pair<std::string, PrefValue>>{{"gold", PrefValue::Text("600.0")}}));
    const PrefKey gold{"gold"};

    TextStoredNumber::WriteDouble(prefs, gold, 600.0);
    EXPECT_EQ(*prefs.FindString(gold), "600") << "an old spelling is written in ours";
    std::uint64_t revision = prefs.Revision();
    TextStoredNumber::WriteDouble(prefs, gold, 600.0);
    EXPECT_EQ(prefs.Revision(), revision);

    struct Case {
        const char* writtenBetween;  // by another writer; nullptr: none
        double value;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, 601.0, "601"},    {"1e3", 601.0, "601"},
        {nullptr, 0.0, "0"},        {nullptr, -0.0, "0"},  // its own bits, the same text
        {nullptr, 1e300, "1E+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.writtenBetween) prefs.SetString(gold, c.writtenBetween);
        TextStoredNumber::WriteDouble(prefs, gold, c.value);
        EXPECT_EQ(*prefs.FindString(gold), c.text);
        EXPECT_EQ(TextStoredNumber::ReadDouble(prefs, gold, -1.0), c.value);
        revision = prefs.Revision();
        TextStoredNumber::WriteDouble(prefs, gold, c.value);
        EXPECT_EQ(prefs.Revision(), revision);
    }
}

}  // namespace
