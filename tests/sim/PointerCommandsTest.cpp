/*
 * Drives the pointer, keyboard and inspection commands of the script driver against a screen laid
 * out by hand. SetUp places the controls at known rectangles, Run sends one script line and
 * returns what that line printed, and Get reads the component behind a path to confirm the effect.
 * The expected numbers follow from the rectangles, so moving or resizing a control changes the
 * results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/PointerRouter.h"
#include "platform/PointerTestScene.h"
#include "sim/PointerCommands.h"
#include "sim/SimDriver.h"

namespace app {
namespace {

using eng::test::Node;
using eng::test::Picture;

// A screen of one of each control, driven by script lines as a player's finger would.
class PointerCommandsTest : public ::testing::Test {
protected:
    // The driver holds on to the engine given here, so the scene is loaded first and the lines can
    // find its objects at once.
    void SetUp() override {
        eng::Log::Reset();
        engine = std::make_unique<eng::Engine>();
        engine->RegisterScene("Controls", [](eng::Engine& e) {
            auto& canvas = eng::test::CanvasRoot(e);
            // The counter has no parent, so it lies outside the canvas and only receives the
            // button's Hit calls.
            auto& counter = Node(e, nullptr, "Counter", {}).AddComponent<eng::test::ClickCounter>();
            auto& button = Node(e, &canvas, "Button", {0, 0, 200, 100});
            Picture(button, {0.2f, 0.3f, 0.4f, 0.5f}).sprite = "btn_base";
            button.AddComponent<eng::Button>().OnClick(counter, "Hit");
            // The label fills the button's whole rectangle and can be hit itself, so a click on
            // the button meets the label first.
            auto& label = Node(e, &button, "Label", {0, 0, 200, 100});
            label.AddComponent<eng::Text>().raycastTarget = true;
            label.AddComponent<eng::Animator>();
            label.AddComponent<eng::AudioSource>().clip = "tick";

            // 400 units wide for a range of 10, so 40 units of drag are worth 1.
            auto& volume = Node(e, &canvas, "Volume", {100, 300, 400, 40});
            volume.AddComponent<eng::Slider>().SetMaxValue(10.0f);

            auto& list = Node(e, &canvas, "List", {100, 400, 400, 300});
            Picture(list);
            auto& sv = list.AddComponent<eng::ScrollView>();
            // The content is 900 high in a list of 300, which leaves 600 to scroll.
            auto& content = Node(e, &list, "Content", {0, 0, 400, 900});
            sv.content = eng::Ref<eng::GameObject>(&content);

            auto& name = Node(e, &canvas, "Name", {100, 800, 400, 80});
            Picture(name);
            name.AddComponent<eng::InputField>();

            // A panel over the name field, hidden until a test shows it.
            auto& cover = Node(e, &canvas, "Cover", {0, 780, 720, 120});
            Picture(cover);
            cover.SetActive(false);
        });
        engine->LoadSceneNow("Controls");
        driver = std::make_unique<SimDriver>(*engine, out);
    }
    // Runs one line; returns what it printed.
    std::string Run(const std::string& line) {
        // Empties the stream first, so the return value holds this line's output and nothing from
        // earlier lines.
        out.str("");
        driver->RunLine(line);
        return out.str();
    }
    template <class T>
    T& Get(const char* path) {
        // Both pointers are followed unchecked: the path must exist and its object must carry a T.
        return *engine->FindAny(path)->GetComponent<T>();
    }

    std::unique_ptr<eng::Engine> engine;
    std::ostringstream out;
    std::unique_ptr<SimDriver> driver;
};

TEST_F(PointerCommandsTest, AClickSaysWhoTookItOnlyWhenItIsNotWhatWasAimedAt) {
    EXPECT_EQ(Run("click Button"), "");
    EXPECT_EQ(Run("click Label"), "") << "the label's button takes it, as aimed";
    // Two clicks, one aimed at the button and one at its label, both reached the same handler.
    EXPECT_EQ(Get<eng::test::ClickCounter>("Counter").hits, 2);

    // The cover spans y 780 to 900 and the name field 800 to 880, so once shown it takes every hit
    // meant for the field.
    engine->FindAny("Cover")->SetActive(true);
    EXPECT_EQ(Run("click Name"), "{\"receiver\":{\"click\":\"Name\",\"got\":\"Canvas/Cover\"}}\n");
    // A bare point always says who took it; a canvas with nothing shown takes nothing.
    EXPECT_EQ(Run("tap 300 320"),
              "{\"receiver\":{\"tap\":\"300 320\",\"got\":\"Canvas/Volume\"}}\n");
    // At x 710, y 10 no control is hit: the button ends at x 200 and the others begin lower down.
    EXPECT_EQ(Run("tap 710 10"), "{\"receiver\":{\"tap\":\"710 10\",\"got\":null}}\n");
}

TEST_F(PointerCommandsTest, DragSetsASliderWithinItsRangeAndScrollsAList) {
    struct Case {
        const char* line;
        const char* slider;
    };
    // A drag starts at the slider's middle, x 300. Moving by 100 ends at 400, which is 300 of 400
    // units along, so 0.75 of 10 gives 7.5. The two long drags run past the ends and stop at 10
    // and 0.
    const Case cases[] = {
        {"drag Volume 100 0", "{\"value\":7.5,\"min\":0,\"max\":10}"},
        {"drag Volume 900 50", "{\"value\":10,\"min\":0,\"max\":10}"},
        {"drag Volume -900 0", "{\"value\":0,\"min\":0,\"max\":10}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), "") << c.line;
        EXPECT_EQ(Run("slider Volume"), std::string("{\"slider\":{\"Volume\":") + c.slider + "}}\n")
            << c.line;
    }

    const eng::GameObject& content = *engine->FindAny("Content");
    Run("drag List 0 -250");
    EXPECT_EQ(content.rect.y, -250.0f);
    // From -250 this would reach -5250, but the content stops at 300 - 900 = -600.
    Run("drag List 0 -5000");
    EXPECT_EQ(content.rect.y, -600.0f) << "held at the far end";
    // A positive wheel count moves back from the far end, by one kWheelStep for each notch.
    Run("wheel List 2");
    EXPECT_EQ(content.rect.y, -600.0f + 2 * eng::PointerRouter::kWheelStep);
    Run("wheel Button -2");  // not over the list
    EXPECT_EQ(content.rect.y, -600.0f + 2 * eng::PointerRouter::kWheelStep);
}

TEST_F(PointerCommandsTest, TypeFocusesTheFieldAndTypesWhatFollowsItsPath) {
    auto& field = Get<eng::InputField>("Name");
    // Everything after the path is typed, the inner space included. The keys that follow go to the
    // field because typing left it focused.
    EXPECT_EQ(Run("type Name Ann Lee"), "");
    EXPECT_EQ(field.text(), "Ann Lee");
    EXPECT_TRUE(field.focused);
    Run("key backspace");
    EXPECT_EQ(field.text(), "Ann Le");
    Run("key return");
    EXPECT_FALSE(field.focused);

    // The field lost focus with the return key, so the text could only get in by a new press,
    // which the cover now takes.
    engine->FindAny("Cover")->SetActive(true);
    EXPECT_EQ(Run("type Name x"), "{\"receiver\":{\"type\":\"Name\",\"got\":\"Canvas/Cover\"}}\n");
    EXPECT_EQ(field.text(), "Ann Le") << "covered: nothing is focused and the text goes nowhere";
}

TEST_F(PointerCommandsTest, LookSoundsAndAnimReadWhatTheWindowShows) {
    // The point under at is the middle of the 200 by 100 button, and textSize is null because the
    // text sits on the label, not on the button.
    EXPECT_EQ(Run("look Button"),
              "{\"look\":{\"Button\":{\"sprite\":\"btn_base\",\"color\":[0.2,0.3,0.4,0.5],"
              "\"position\":[0,0,0],\"at\":[100,50],\"scale\":[1,1,1],\"rotation\":0,"
              "\"shown\":true,\"interactable\":true,\"textSize\":null}}}\n");

    auto& source = Get<eng::AudioSource>("Label");
    source.volume = 0.5f;
    source.Play();
    // The one-shot's own volume is multiplied by that of its source: 0.5 * 0.5 gives the 0.25
    // expected below.
    source.PlayOneShot("pop", 0.5f);
    EXPECT_EQ(Run("sounds"),
              "{\"sounds\":[{\"clip\":\"tick\",\"source\":\"Canvas/Button/Label\",\"volume\":0.5,"
              "\"loop\":false,\"mute\":false},{\"clip\":\"pop\",\"source\":\"Canvas/Button/"
              "Label\",\"volume\":0.25,\"loop\":false,\"mute\":false}]}\n");
    EXPECT_EQ(Run("sounds"), "{\"sounds\":[]}\n") << "only what played since the last call";

    auto& animator = Get<eng::Animator>("Label");
    animator.SetTrigger("Hit_t");
    // The float call sits between the two others to show that it leaves no entry while their order
    // is kept.
    animator.SetFloat("Speed", 2.0f);  // neither a trigger nor a bool
    animator.SetBool("Moon_b", true);
    EXPECT_EQ(Run("anim Label"),
              "{\"anim\":{\"Label\":[{\"trigger\":\"Hit_t\"},"
              "{\"bool\":\"Moon_b\",\"value\":true}]}}\n");
    // Only the new trigger is printed next, so the first anim call must have used up the earlier
    // entries.
    animator.SetTrigger("Again_t");
    EXPECT_EQ(Run("anim Label"), "{\"anim\":{\"Label\":[{\"trigger\":\"Again_t\"}]}}\n");

    // Some of these lack an argument or have one too many, one names no object and one names an
    // object without an animator. All must end in ScriptError, not in silence.
    for (const char* bad : {"anim Button", "drag Volume 1", "wheel List", "type Name", "look",
                            "click Nowhere", "tap 1", "sounds loud"}) {
        EXPECT_THROW(driver->RunLine(bad), ScriptError) << bad;
    }
}

}  // namespace
}  // namespace app
