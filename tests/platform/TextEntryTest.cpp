/*
 * Drives TextEntry against an InputField on a fresh Engine and compares the field's text after the
 * calls. Typing adds to the text SetText left there, subject to the content type, the character
 * limit and the interactable flag. Backspace takes from the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/TextEntry.h"

namespace eng {
namespace {

TEST(TextEntryTest, TypedTextIsFilteredByTheFieldsContentType) {
    struct Case {
        const char* name;
        ContentType type;
        std::string before;
        std::string typed;
        std::string after;
    };
    // The minus rule looks at the text so far, not just at the typed piece: "-1-2" keeps its first
    // minus and gives "-12", while "-" typed after "5" is dropped.
    const Case cases[] = {
        {"standard takes anything printable", ContentType::Standard, "ab", "c d!", "abc d!"},
        {"control characters never", ContentType::Standard, "", "a\tb\x7f", "ab"},
        {"multi-byte characters whole", ContentType::Standard, "", "\xc3\xa9\xe2\x82\xac",
         "\xc3\xa9\xe2\x82\xac"},
        {"integers take digits", ContentType::Integer, "", "12a3", "123"},
        {"a minus only first", ContentType::Integer, "", "-1-2", "-12"},
        {"no minus after digits", ContentType::Integer, "5", "-", "5"},
        {"e-mail takes no blanks", ContentType::Email, "", "a b@c.d", "ab@c.d"},
        {"password stores what was typed", ContentType::Password, "", "p w", "p w"},
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& field = engine.CreateObject("Field").AddComponent<InputField>();
        field.contentType = c.type;
        field.SetText(c.before);
        TextEntry::Type(field, c.typed);
        EXPECT_EQ(field.text(), c.after) << c.name;
    }
}

TEST(TextEntryTest, BackspaceRemovesOneWholeCharacter) {
    Engine engine;
    auto& field = engine.CreateObject("Field").AddComponent<InputField>();
    // The euro sign is three bytes in UTF-8, so one Backspace has to remove three bytes to leave
    // "a".
    field.SetText("a\xe2\x82\xac");
    TextEntry::Backspace(field);
    EXPECT_EQ(field.text(), "a");
    TextEntry::Backspace(field);
    EXPECT_EQ(field.text(), "");
    TextEntry::Backspace(field);  // nothing left: no harm
    EXPECT_EQ(field.text(), "");
}

TEST(TextEntryTest, AFieldThatIsNotInteractableIgnoresTypingAndTheLimitHolds) {
    Engine engine;
    auto& field = engine.CreateObject("Field").AddComponent<InputField>();
    field.characterLimit = 3;
    TextEntry::Type(field, "abcdef");
    EXPECT_EQ(field.text(), "abc");
    // Switched off only after the field holds "abc", so that both a lost character and an added
    // one would show.
    field.interactable = false;
    TextEntry::Backspace(field);
    TextEntry::Type(field, "x");
    EXPECT_EQ(field.text(), "abc");
}

}  // namespace
}  // namespace eng
