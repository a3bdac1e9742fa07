/*
 * Runs the widgets, key input, animator and audio source inside the engine fixture, without a real
 * screen or speaker. Tests put components on objects, then either call them directly or queue
 * input and run a frame, because queued input takes effect only when a frame runs. Receiver stands
 * at the far end of widget events and keeps what reached it, so a test can compare the calls with
 * those it expects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Canvas.h"
#include "platform/EngineFixture.h"
#include "platform/Widgets.h"

namespace {

class Receiver : public eng::Component {
    ENG_COMPONENT(Receiver)
public:
    // Events name their handler by string, so the names bound here must match those given to
    // onValueChanged, OnClick and onPointerDown below.
    static void BindMethods(eng::MethodBinder<Receiver>& b) {
        b.Method("Clicked", &Receiver::Clicked);
        b.Method("Changed", &Receiver::Changed);
        b.Method("Down", &Receiver::Down);
    }
    int clicks = 0;
    int downs = 0;
    std::vector<float> values;
    void Clicked() { ++clicks; }
    void Changed(float v) { values.push_back(v); }
    void Down() { ++downs; }
};

}  // namespace

TEST_F(EngineTest, SliderHoldsItsValueWithinItsBoundsInSinglePrecision) {
    auto& go = engine->CreateObject("Meter");
    auto& s = go.AddComponent<eng::Slider>();
    s.SetMaxValue(100.0f);

    struct Case {
        float write;
        float held;
    };
    // Only the maximum was set, so the lower bound is the default 0. Infinity is clamped like a
    // large number, while NaN, which compares false with everything, has to end at the lower
    // bound.
    const Case cases[] = {
        {50.0f, 50.0f},
        {-1.0f, 0.0f},
        {100.5f, 100.0f},
        {std::numeric_limits<float>::infinity(), 100.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        // Single precision: 1/3 is held as the float nearest to it.
        {1.0f / 3.0f, 0.333333343f},
    };
    for (const Case& c : cases) {
        s.SetValue(c.write);
        EXPECT_EQ(s.value(), c.held) << "wrote " << c.write;
    }

    // Changing a bound re-clamps the value held.
    s.SetValue(80.0f);
    s.SetMaxValue(60.0f);
    EXPECT_EQ(s.value(), 60.0f);
    s.SetMinValue(70.0f);  // min above max: the lower bound wins
    EXPECT_EQ(s.value(), 70.0f);
    s.SetMinValue(0.0f);  // back inside [0, 60]: held at 60, not restored to 80
    s.SetMaxValue(100.0f);
    EXPECT_EQ(s.value(), 60.0f);

    s.SetWholeNumbers(true);
    // The maximum is 100 again, so no bound interferes, and 2.5 and 3.5 are exact in binary, which
    // makes both true ties.
    s.SetValue(2.5f);
    EXPECT_EQ(s.value(), 2.0f) << "whole numbers round halves to even";
    s.SetValue(3.5f);
    EXPECT_EQ(s.value(), 4.0f);
}

TEST_F(EngineTest, SliderReportsChangesOnlyWhenTheHeldValueChanges) {
    auto& go = engine->CreateObject("Meter");
    auto& r = go.AddComponent<Receiver>();
    auto& s = go.AddComponent<eng::Slider>();
    // Changed receives the slider's new value. With the default maximum of 1, the writes below
    // report 0.5, then nothing for the repeat, then 1 for the 7, and nothing for the 9; the last
    // write is silent by request.
    s.onValueChanged.push_back({eng::Ref<eng::Component>(r), "Changed", {}, true});
    s.SetValue(0.5f);
    s.SetValue(0.5f);
    s.SetValue(7.0f);  // held at 1
    s.SetValue(9.0f);  // still 1: no change
    s.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(r.values, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(EngineTest, PointerEventsReachTheNearestHandlerAboveTheTarget) {
    // The label lies over the button's corner and is a raycast target, so a tap at (1, 1) lands on
    // the text. The label has no handler of its own, and the event must climb to its parent, where
    // the Button and the EventTrigger both answer the same tap.
    engine->RegisterScene("S", [](eng::Engine& e) {
        auto& button = e.CreateObject("Button");
        button.AddComponent<eng::Canvas>();
        button.rect = {0, 0, 100, 100};
        auto& r = button.AddComponent<Receiver>();
        button.AddComponent<eng::Button>().OnClick(r, "Clicked");
        auto& trigger = button.AddComponent<eng::EventTrigger>();
        trigger.onPointerDown.push_back({eng::Ref<eng::Component>(r), "Down", {}});
        auto& label = e.CreateObject("Label", &button);
        label.rect = {0, 0, 50, 50};
        auto& text = label.AddComponent<eng::Text>();
        text.text = "Go";
        text.raycastTarget = true;
    });
    engine->LoadSceneNow("S");
    auto* button = engine->FindAny("Button");
    auto* r = button->GetComponent<Receiver>();

    engine->input().Tap({1, 1});
    engine->Frame();
    EXPECT_EQ(r->clicks, 1);
    EXPECT_EQ(r->downs, 1);

    button->GetComponent<eng::Button>()->interactable = false;
    engine->input().Tap({1, 1});
    engine->Frame();
    EXPECT_EQ(r->clicks, 1) << "a button that is not interactable ignores clicks";

    // Made interactable again first, so that only the hiding can explain the missing click.
    button->GetComponent<eng::Button>()->interactable = true;
    button->SetActive(false);
    engine->input().Tap({1, 1});
    engine->Frame();
    EXPECT_EQ(r->clicks, 1) << "hidden objects take no pointer events";
}

TEST_F(EngineTest, KeysArePolledForOneFrame) {
    // A queued press is not visible until the next frame takes it up, and the frame after that
    // clears it.
    engine->input().QueueKeyPress(eng::Key::Escape);
    EXPECT_FALSE(engine->input().GetKeyDown(eng::Key::Escape));
    engine->Frame();
    EXPECT_TRUE(engine->input().GetKeyDown(eng::Key::Escape));
    engine->Frame();
    EXPECT_FALSE(engine->input().GetKeyDown(eng::Key::Escape));
    EXPECT_EQ(eng::KeyFromName("escape"), eng::Key::Escape);
    EXPECT_EQ(eng::KeyFromName("q"), eng::Key::Q);
    EXPECT_EQ(eng::KeyFromName("F13"), eng::Key::None);
}

TEST_F(EngineTest, AnimatorRecordsWhatFiredAndIgnoresNamesItsControllerLacks) {
    engine->animatorControllers().Register("Player", {"Hit_t", "IdleMoon_b"});
    auto& go = engine->CreateObject("Player");
    auto& anim = go.AddComponent<eng::Animator>();
    anim.controller = "Player";
    // Two events are expected from three calls: the known trigger and the bool. The unknown name
    // leaves no trace, and LastTrigger passes over the bool that was set after the trigger.
    anim.SetTrigger("Hit_t");
    anim.SetTrigger("Nope_t");
    anim.SetBool("IdleMoon_b", true);
    EXPECT_EQ(anim.TriggerCount("Hit_t"), 1);
    EXPECT_EQ(anim.TriggerCount("Nope_t"), 0);
    EXPECT_TRUE(anim.GetBool("IdleMoon_b"));
    EXPECT_EQ(anim.events().size(), 2u);
    ASSERT_NE(anim.LastTrigger(), nullptr);
    EXPECT_EQ(anim.LastTrigger()->name, "Hit_t");
}

TEST_F(EngineTest, AudioSourcesRecordWhatTheyPlayHeadless) {
    auto& go = engine->CreateObject("Audio");
    auto& src = go.AddComponent<eng::AudioSource>();
    src.clip = "idle";
    src.loop = true;
    src.Play();
    src.PlayOneShot("hit", 0.5f);
    go.SetActive(false);     // hiding stops it
    src.PlayOneShot("hit");  // an inactive source plays nothing
    // The cast is to a reference, so an audio output of another type throws here instead of giving
    // a null pointer. The three events are Play, one PlayOneShot and the Stop caused by hiding.
    auto& out = dynamic_cast<eng::RecordingAudioOut&>(engine->audio());
    ASSERT_EQ(out.events().size(), 3u);
    EXPECT_EQ(out.events()[0].op, eng::AudioOp::Play);
    EXPECT_TRUE(out.events()[0].loop);
    EXPECT_EQ(out.events()[1].op, eng::AudioOp::PlayOneShot);
    EXPECT_FLOAT_EQ(out.events()[1].volume, 0.5f);
    EXPECT_EQ(out.events()[2].op, eng::AudioOp::Stop);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(EngineTest, InputFieldKeepsItsLimitInCharactersAndMasksPasswords) {
    auto& go = engine->CreateObject("Field");
    auto& f = go.AddComponent<eng::InputField>();
    f.characterLimit = 3;
    // Three characters are kept in four bytes, as é takes two in UTF-8. The password mask also
    // goes by characters, hence three stars and not four.
    f.SetText("h\xC3\xA9llo");  // "héllo": the limit counts é once
    EXPECT_EQ(f.text(), "h\xC3\xA9l");
    f.contentType = eng::ContentType::Password;
    EXPECT_EQ(f.DisplayText(), "***");
}
