/*
 * Calls TextEntry::Type and TextEntry::Backspace directly on eng::InputField components, with a
 * fresh engine for each case, and compares the field's text afterwards. Typed text passes through
 * the field's own settings: its content type, its character limit and whether it is interactable.
 * Text is UTF-8 held in a byte string, so the cases also check that characters of several bytes go
 * in and come out whole.
 */
#ifdef BRITTLE_HAVE_DESKTOP

#include "desktop/TextEntry.h"

#include <gtest/gtest.h>

#include <memory>

#include "desktop/DesktopTestScene.h"

namespace app {
namespace {

TEST(DesktopTextEntryTest, TypedTextIsFilteredByTheFieldsContentType) {
    struct Case {
        const char* name;
        eng::ContentType type;
        std::string before;
        std::string typed;
        std::string after;
    };
    // Here after is the field's whole text, not only what was accepted: "-1-2" keeps its leading
    // minus and drops the one behind a digit, leaving "-12".
    const Case cases[] = {
        {"standard takes anything printable", eng::ContentType::Standard, "ab", "c d!",
         "abc d!"},
        {"control characters never", eng::ContentType::Standard, "", "a\tb\x7f", "ab"},
        {"multi-byte characters whole", eng::ContentType::Standard, "", "\xc3\xa9\xe2\x82\xac",
         "\xc3\xa9\xe2\x82\xac"},
        {"integers take digits", eng::ContentType::Integer, "", "12a3", "123"},
        {"a minus only first", eng::ContentType::Integer, "", "-1-2", "-12"},
        {"no minus after digits", eng::ContentType::Integer, "5", "-", "5"},
        {"e-mail takes no blanks", eng::ContentType::Email, "", "a b@c.d", "ab@c.d"},
        {"password stores what was typed", eng::ContentType::Password, "", "p w", "p w"},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        auto& field = engine.CreateObject("Field").AddComponent<eng::InputField>();
        field.contentType = c.type;
        field.SetText(c.before);
        TextEntry::Type(field, c.typed);
        EXPECT_EQ(field.text(), c.after) << c.name;
    }
}

TEST(DesktopTextEntryTest, BackspaceRemovesOneWholeCharacter) {
    eng::Engine engine;
    auto& field = engine.CreateObject("Field").AddComponent<eng::InputField>();
    // The last character is three bytes long; removing a single byte would leave a broken sequence
    // behind the "a".
    field.SetText("a\xe2\x82\xac");
    TextEntry::Backspace(field);
    EXPECT_EQ(field.text(), "a");
    TextEntry::Backspace(field);
    EXPECT_EQ(field.text(), "");
    TextEntry::Backspace(field);  // nothing left: no harm
    EXPECT_EQ(field.text(), "");
}

TEST(DesktopTextEntryTest, AFieldThatIsNotInteractableIgnoresTypingAndTheLimitHolds) {
    eng::Engine engine;
    auto& field = engine.CreateObject("Field").AddComponent<eng::InputField>();
    field.characterLimit = 3;
    TextEntry::Type(field, "abcdef");
    EXPECT_EQ(field.text(), "abc");
    // The field is full at three characters, so obeying both calls would give "abx", and obeying
    // only the Backspace "ab".
    field.interactable = false;
    TextEntry::Backspace(field);
    TextEntry::Type(field, "x");
    EXPECT_EQ(field.text(), "abc");
}

}  // namespace
}  // namespace app

#endif  // BRITTLE_HAVE_DESKTOP
