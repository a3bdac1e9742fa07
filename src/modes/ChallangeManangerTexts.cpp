// What the challenge writes on screen every frame: the start panel's countdown and
// instruction, the clock, the stage line, the button's caption and ready sound, the clear
// panel's result, the time slider, and the bottom menu hidden during a run. Each text is
// built in one reused buffer and written only when it changed.

#include <cmath>
#include <cstdint>
#include <string>

#include "core/BigNumberText.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeSupport.h"
#include "modes/ChallengeTimeManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"
#include "platform/Slider.h"
#include "platform/Text.h"

using challenge::PlayEffect;
using challenge::SetShown;
using challenge::TimeLimitNow;

namespace {

// The clock turns red at this many seconds left.
constexpr float kRedFrom = 10.0f;
// The start panel shows its start word for its last half second.
constexpr float kStartWordFrom = 0.5f;
// The left panel's height outside and during a run.
constexpr float kLeftPanelHeight = 1257.069f;
constexpr float kLeftPanelHeightInRun = 868.9745f;

// Which value the fixed form with `perUnit` steps per second shows `seconds` at, as a
// key: two values with the same key show the same text. 0, no key, close to the half-way
// point between two steps, where only the form itself can tell. Below 1e4 the form's cut
// to seven digits moves a value by at most 0.0005, half the margin of the clock's tenths.
std::int64_t ShownStep(float seconds, double perUnit) {
    constexpr double kMargin = 0.01;  // of a step, on either side of a half
    if (!(std::fabs(seconds) < 1e4f)) return 0;
    const double x = static_cast<double>(seconds) * perUnit;
    const double step = std::floor(x + 0.5);
    if (std::fabs(x - step) > 0.5 - kMargin) return 0;
    // Odd, so never 0; the sign apart, as the form writes "-0.0".
    return static_cast<std::int64_t>(step) * 4 + (std::signbit(seconds) ? 2 : 0) + 1;
}

eng::Text* TextOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->GetComponent<eng::Text>() : nullptr;
}

void Put(eng::Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

ChallangeMananger::SceneMark ChallangeMananger::SceneMark::Of(eng::Engine& e) {
    return {e.prefs().Revision(), e.ActivityRevision(), e.HierarchyRevision()};
}

ChallangeMananger::SceneMark ChallangeMananger::SceneMark::After(const SceneMark& before,
                                                                 eng::Engine& e,
                                                                 std::uint64_t ownChanges) {
    const SceneMark now = Of(e);
    if (now.prefs != before.prefs || now.hierarchy != before.hierarchy ||
        now.activity != before.activity + ownChanges) {
        return {};
    }
    return now;
}

void ChallangeMananger::UpdateTimeText() {
    // The countdown shows whole seconds and the clock tenths: each text is built only
    // when the value it shows may have moved.
    auto& words = engine().localization();
    const bool startWord = startTimeCount <= kStartWordFrom;
    const ClockInputs start{words.Revision(), startWord ? 1 : ShownStep(startTimeCount, 1.0),
                            startWord};
    if (start.shownStep == 0 || start != startTextBuiltFrom_) {
        startTextBuiltFrom_ = start;
        if (startWord) {
            Put(TextOf(StartTimeText), wordStart_.Get(words));
        } else {
            Put(TextOf(StartTimeText), eng::NumberText::Fixed(startTimeCount, 0));
        }
    }
    const bool red = !(timeCount > kRedFrom);
    const ClockInputs clock{words.Revision(), ShownStep(timeCount, 10.0), red};
    if (clock.shownStep != 0 && clock == timeTextBuiltFrom_) return;
    timeTextBuiltFrom_ = clock;
    scratch_.clear();
    scratch_ += red ? "<color=red>" : "<color=white>";
    scratch_ += eng::NumberText::Fixed(timeCount, 1);
    scratch_ += ' ';
    scratch_ += wordSecond_.Get(words);
    scratch_ += "</color>";
    Put(TextOf(TimeText), scratch_);
}

void ChallangeMananger::UpdateBtnText() {
    DataCtrl& d = Store();
    auto& words = engine().localization();
    const int running = d.isChallange();
    const int cool = d.ChallangeCoolTime();
    scratch_.clear();
    if (running == 1) {
        scratch_ += words.Get("Word_GiveUp");
    } else if (running == 0 && cool <= 0) {
        scratch_ += words.Get("Word_Challenge");
        scratch_ += '\n';
        scratch_ += words.Get("Word_BreakingKing");
        if (!isChallangeSFXPlayed) {
            PlayEffect(&SoundManager::sfx_FullEnergy);
            isChallangeSFXPlayed = true;
        }
    } else if (running == 0) {
        isChallangeSFXPlayed = false;
        challangeTimerMin = cool / 60;
        challangeTimerSec = cool % 60;
        scratch_ += words.Get("Word_Waiting");
        scratch_ += '\n';
        if (cool > 60) {
            scratch_ += std::to_string(challangeTimerMin);
            scratch_ += ' ';
            scratch_ += words.Get("Word_Minute");
            scratch_ += ' ';
            scratch_ += std::to_string(challangeTimerSec);
        } else {
            scratch_ += std::to_string(cool);
        }
        scratch_ += ' ';
        scratch_ += words.Get("Word_Second");
    } else {
        return;
    }
    Put(ChallangeText.get(), scratch_);
}

void ChallangeMananger::UpdatClearText() {
    auto& words = engine().localization();
    scratch_.clear();
    scratch_ += words.Get("Word_YouBecame");
    scratch_ += '\n';
    scratch_ += thingKind;
    scratch_ += '\n';
    scratch_ += words.Get("Word_BreakingKing");
    scratch_ += "\n\n<color=yellow>";
    scratch_ += words.Get("Word_Reward");
    scratch_ += "  ";
    scratch_ += BigNumberText(clearReward);
    scratch_ += "</color>";
    Put(ResultText.get(), scratch_);
}

void ChallangeMananger::UpdateStageText() {
    auto& words = engine().localization();
    scratch_.clear();
    scratch_ += words.Get("Word_Stage");
    scratch_ += "  ";
    scratch_ += thingKind;
    scratch_ += "\n<color=yellow>";
    scratch_ += std::to_string(currentStage);
    scratch_ += " / ";
    scratch_ += std::to_string(maxStage);
    scratch_ += "</color>";
    Put(TextOf(StageText), scratch_);

    scratch_.clear();
    scratch_ += words.Get("Word_WithIn30sAA");
    scratch_ += '\n';
    scratch_ += words.Get("Word_WithIn30sBB");
    scratch_ += ' ';
    scratch_ += std::to_string(TimeLimitNow(false));
    scratch_ += ' ';
    scratch_ += words.Get("Word_WithIn30sCC");
    Put(StartText.get(), scratch_);
}

void ChallangeMananger::BottomUIAppear() {
    eng::Engine& e = engine();
    const SceneMark before = SceneMark::Of(e);
    if (before != bottomShownAt_) {
        bottomRunning_ = Store().isChallange();
        std::uint64_t changes = 0;
        if (bottomRunning_ == 0 || bottomRunning_ == 1) {
            const bool shown = bottomRunning_ == 0;
            for (const eng::Ref<eng::GameObject>* go :
                 {&BottomPanel, &GoldBarButton, &FreeDiamondButton, &BGsButton, &mapButton,
                  &shopButton, &giftButton, &exchangeButton}) {
                changes += challenge::Show(*go, shown);
            }
        }
        bottomShownAt_ = SceneMark::After(before, e, changes);
    }
    FollowBottomMenu();
}

void ChallangeMananger::FollowBottomMenu() {
    if (bottomRunning_ != 0 && bottomRunning_ != 1) return;
    if (LeftPanel)
        LeftPanel->rect.h = bottomRunning_ == 0 ? kLeftPanelHeight : kLeftPanelHeightInRun;
}

void ChallangeMananger::ThingHPSliderPositionTimeSliderOnOff() {
    eng::Engine& e = engine();
    const SceneMark before = SceneMark::Of(e);
    if (before != timeSliderShownAt_) {
        timeSliderRunning_ = Store().isChallange();
        std::uint64_t changes = 0;
        if (timeSliderRunning_ == 1) {
            changes += challenge::Show(TimeSlider, true);
            changes += challenge::Show(ExtraTimeButton, true);
        } else if (timeSliderRunning_ == 0) {
            changes += challenge::Show(TimeSlider, false);
            changes += challenge::Show(ExtraTimeButton, false);
            idleTimeLimit_ = static_cast<float>(TimeLimitNow(false));
            if (eng::Animator* anim = animator_ExtraTime.get(); anim && !anim->enabled()) {
                anim->SetEnabled(true);
                ++changes;
            }
        }
        timeSliderShownAt_ = SceneMark::After(before, e, changes);
    }
    // A purchase in the run may have raised it: outside one it is the limit again.
    if (timeSliderRunning_ == 0) timeSliderFullAmount = idleTimeLimit_;
}

void ChallangeMananger::TimeSliderUpdate() {
    const SliderInputs inputs{engine().HierarchyRevision(), timeCount, timeSliderFullAmount};
    if (inputs == sliderSetFrom_) return;
    sliderSetFrom_ = inputs;
    if (RemainTimeSlider) RemainTimeSlider->SetValue(timeCount / timeSliderFullAmount);
}

void ChallangeMananger::BeforeUpdateUniverseThing() {
    // Both clamps hold until the store is written again.
    eng::PrefStore& prefs = engine().prefs();
    if (prefs.Revision() == clampedAt_) return;
    DataCtrl& d = Store();
    if (d.thingStage() >= 48) d.thingStage(47);
    if (d.DestroyerLv() > 46) d.DestroyerLv(46);
    clampedAt_ = prefs.Revision();
}
