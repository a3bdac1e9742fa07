/*
 * Drives the tutorial as a state machine whose states are tables of interface actions. Entering a
 * state runs its table in order through Run, which first finds the objects a target stands for and
 * then applies the act to them. States are left in two ways: Update tests the player's progress
 * against kFrameChecks, and the button handlers move on when pressed. Start picks the first state
 * from the stored number, and kState17 lifts the restrictions and switches the tutorial off.
 */
#include "frontend/TutorialManager.h"

#include <vector>

#include "clones/SideKickSpawnManager.h"
#include "core/DataCtrl.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/View.h"

namespace {

using State = TutorialManager::TutorialState;
using Act = TutorialManager::Act;
using Target = TutorialManager::Target;
using Action = TutorialManager::Action;

constexpr double kHintDelaySeconds = 0.1;
constexpr double kChallengeHintDelaySeconds = 3.5;
// Given to both the slider and the stored hand health, so the two agree after the refill.
constexpr float kRefilledHand = 100.0f;

// Each state's entry actions, in order.
constexpr Action kState0[] = {
    {Act::Hide, Target::LeftPanel},
    {Act::Hide, Target::RightPanel},
    {Act::Lock, Target::BottomButtons},
    {Act::Lock, Target::ShopButton},
    {Act::Lock, Target::MapButton},
    {Act::Disable, Target::TopButtons},
    {Act::HintLater, Target::HintBox, "Tutorial_TapToBreak"},
};
// Only the power button's lock is lifted; the other bottom locks from kState0 stay. The finger is
// moved before it is shown, so it appears at its new place.
constexpr Action kState1[] = {
    {Act::FingerTo, Target::MarkerPower},
    {Act::Show, Target::Finger},
    {Act::Unlock, Target::BottomPower},
    {Act::Hint, Target::HintBox, "Tutorial_UpgradeHand"},
};
constexpr Action kState2[] = {
    {Act::Lock, Target::BottomPower},
    {Act::FingerTo, Target::MarkerDefault},
    {Act::Hint, Target::HintBox, "Tutorial_Continuetobreak"},
};
// Opens the left panel with the map button alone usable. Shop, map and 3-to-10 are separate ranges
// of one array, so none of these lines undoes another.
constexpr Action kState3[] = {
    {Act::Show, Target::LeftPanel},
    {Act::Lock, Target::ShopButton},
    {Act::Lock, Target::LeftButtons3To10},
    {Act::Unlock, Target::MapButton},
    {Act::Disable, Target::ShopButton},
    {Act::Disable, Target::LeftButtons3To10},
    {Act::Enable, Target::MapButton},
    {Act::FingerTo, Target::MarkerMap},
    {Act::Hint, Target::HintBox, "Tutorial_OpenMap"},
};
// Holds the player on the map: it can be neither scrolled nor closed with its button. These
// restrictions last until kState17 lifts them.
constexpr Action kState4[] = {
    {Act::Show, Target::MapInfoLock},
    {Act::ScrollOff, Target::MapScroll},
    {Act::Disable, Target::MapClose},
    {Act::FingerTo, Target::MarkerChallenge},
    {Act::Hint, Target::HintBox, "Tutorial_PressChallenge"},
};
// The finger and hint box are hidden while this runs: ButtonChallengeClicked brings them back
// later, with the place and text set here. The give-up button stays hidden until kState17.
constexpr Action kState5[] = {
    {Act::Hide, Target::GiveUp},
    {Act::FingerTo, Target::MarkerDefault},
    {Act::Hint, Target::HintBox, "Tutorial_BeatChallenge"},
};
// This button is one of those kState3 locked and disabled, so it needs both Unlock and Enable to
// be usable again.
constexpr Action kState6[] = {
    {Act::Show, Target::LeftPanel},
    {Act::Unlock, Target::Power10Button},
    {Act::Enable, Target::Power10Button},
    {Act::Show, Target::Finger},
    {Act::Show, Target::HintBox},
    {Act::FingerTo, Target::Markerx10Power},
    {Act::Hint, Target::HintBox, "Tutorial_Getx10Power"},
};
constexpr Action kState7[] = {
    {Act::FingerTo, Target::MarkerDefault},
    {Act::Hint, Target::HintBox, "Tutorial_BeatChallenge"},
};
constexpr Action kState11[] = {
    {Act::Hide, Target::LeftPanel},       {Act::Unlock, Target::BottomPower},
    {Act::Lock, Target::ShopButton},      {Act::Lock, Target::MapButton},
    {Act::FingerTo, Target::MarkerPower}, {Act::Show, Target::Finger},
    {Act::Show, Target::HintBox},         {Act::Hint, Target::HintBox, "Tutorial_UpgradeHandMore"},
};
constexpr Action kState14[] = {
    {Act::Lock, Target::BottomButtons},
    {Act::Lock, Target::ShopButton},
    {Act::Lock, Target::MapButton},
    {Act::FingerTo, Target::MarkerDefault},
    {Act::Show, Target::Finger},
    {Act::Show, Target::HintBox},
    {Act::Hint, Target::HintBox, "Tutorial_BreakOneMore"},
};
// Shows both side panels, but with their buttons disabled: the unlocked left buttons lose only
// their lock images. The sidekick's panel cannot be closed by its button until kState16 gives that
// back.
constexpr Action kState15[] = {
    {Act::Show, Target::RightPanel},
    {Act::Disable, Target::RightButtons},
    {Act::Show, Target::LeftPanel},
    {Act::Disable, Target::LeftButtons},
    {Act::Unlock, Target::LeftButtons3To10},
    {Act::Hide, Target::Finger},
    {Act::Hide, Target::HintBox},
    {Act::SpawnSideKick},
    {Act::Disable, Target::SideKickClose},
    {Act::Hide, Target::SideKickWatchAd},
};
constexpr Action kState16[] = {
    {Act::Unlock, Target::BottomClone},
    {Act::FingerTo, Target::MarkerBuyClone},
    {Act::Show, Target::Finger},
    {Act::Show, Target::HintBox},
    {Act::Hint, Target::HintBox, "Tutorial_BuyClone"},
    {Act::Enable, Target::SideKickClose},
    {Act::Show, Target::SideKickWatchAd},
};
// Undoes the restrictions of all earlier tables, not just the last one, because the handlers that
// lead here do not check the state. A restriction added to an earlier table needs its reverse
// here.
constexpr Action kState17[] = {
    {Act::Hide, Target::Finger},
    {Act::Hide, Target::HintBox},
    {Act::TutorialOff},
    {Act::Hide, Target::Canvas},
    {Act::Hide, Target::MapInfoLock},
    {Act::ScrollOn, Target::MapScroll},
    {Act::Enable, Target::MapClose},
    {Act::Show, Target::LeftPanel},
    {Act::Show, Target::RightPanel},
    {Act::Unlock, Target::LeftButtons},
    {Act::Enable, Target::LeftButtons},
    {Act::Enable, Target::RightButtons},
    {Act::Unlock, Target::BottomButtons},
    {Act::Enable, Target::TopButtons},
    {Act::Enable, Target::SideKickClose},
    {Act::Show, Target::SideKickWatchAd},
    {Act::Show, Target::GiveUp},
};

// The frame checks: in `from`, once the store's value passes the bar, on to `to`.
struct FrameCheck {
    State from;
    State to;
    // A plain function pointer: the lambdas in the table capture nothing, so they convert to it
    // and the table can be constexpr.
    bool (*passed)(const DataCtrl&);
    bool hideFingerFirst;
};
// Rows follow the order of the states, so one pass can take several steps: with 1100 gold and a
// power of 3, state 0 goes to 1 and on to 2 in the same frame. Gold passes at exactly 1100, while
// the other bars must be exceeded: a chopstick count of 9 is not enough, 10 is.
constexpr FrameCheck kFrameChecks[] = {
    {State::Tutorial_0_Started, State::Tutorial_1_UpgradePower,
     [](const DataCtrl& d) { return d.gold() >= 1100.0; }, true},
    {State::Tutorial_1_UpgradePower, State::Tutorial_2_ContinueBreaking,
     [](const DataCtrl& d) { return d.power() > 2.0; }, false},
    {State::Tutorial_2_ContinueBreaking, State::Tutorial_3_ClickMapButton,
     [](const DataCtrl& d) { return d.chopstickCount() > 9; }, false},
    {State::Tutorial_11_UpgradePower2nd, State::Tutorial_14_BreakOneMore,
     [](const DataCtrl& d) { return d.power() > 6.0; }, false},
    {State::Tutorial_14_BreakOneMore, State::Tutorial_15_OpenAllUIShowSamuraiPanel,
     [](const DataCtrl& d) { return d.LumberCount() > 0; }, false},
};

void SetActive(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// An object without a Button component is left as it is.
void SetInteractable(eng::GameObject* go, bool on) {
    if (!go) return;
    if (auto* button = go->GetComponent<eng::Button>()) button->interactable = on;
}

template <std::size_t N>
void Append(std::vector<eng::GameObject*>& out,
            const std::array<eng::Ref<eng::GameObject>, N>& refs, std::size_t from = 0,
            std::size_t to = N) {
    // The end is exclusive: from 1 to 2 takes the second entry alone. Empty references are added
    // as null, which SetActive and SetInteractable skip.
    for (std::size_t i = from; i < to; ++i) out.push_back(refs[i].get());
}

}  // namespace

// The spans point at the constexpr tables above, which live as long as the program, so the result
// can be kept. A state without a table gets an empty span, and entering it does nothing.
std::span<const Action> TutorialManager::EntryActions(TutorialState state) {
    switch (state) {
        case State::Tutorial_0_Started: return kState0;
        case State::Tutorial_1_UpgradePower: return kState1;
        case State::Tutorial_2_ContinueBreaking: return kState2;
        case State::Tutorial_3_ClickMapButton: return kState3;
        case State::Tutorial_4_SelectChallenge: return kState4;
        case State::Tutorial_5_InChallengeForFail: return kState5;
        case State::Tutorial_6_Getx10Power: return kState6;
        case State::Tutorial_7_ClickMaButton_2nd: return kState7;
        case State::Tutorial_11_UpgradePower2nd: return kState11;
        case State::Tutorial_14_BreakOneMore: return kState14;
        case State::Tutorial_15_OpenAllUIShowSamuraiPanel: return kState15;
        case State::Tutorial_16_BuyClones: return kState16;
        case State::Tutorial_17_Finished: return kState17;
        default: return {};
    }
}

// The strings are the names the methods are bound under, unusual spellings included; changing one
// means changing it wherever it is used.
void TutorialManager::BindMethods(eng::MethodBinder<TutorialManager>& b) {
    b.Method("ButtonMapClicked", &TutorialManager::ButtonMapClicked);
    b.Method("ButtonChallengeClicked", &TutorialManager::ButtonChallengeClicked);
    b.Method("PlayerHandHurtInChallenge", &TutorialManager::PlayerHandHurtInChallenge);
    b.Method("Buttonx10PowerClicked", &TutorialManager::Buttonx10PowerClicked);
    b.Method("ButtonClaimRewardFromClhallengeWinClicked",
             &TutorialManager::ButtonClaimRewardFromClhallengeWinClicked);
    b.Method("Button3XSamuraiPanelClicked", &TutorialManager::Button3XSamuraiPanelClicked);
    b.Method("ButtonBuyCloneClicked", &TutorialManager::ButtonBuyCloneClicked);
    b.Method("ButtonExerciseClicked", &TutorialManager::ButtonExerciseClicked);
    b.Method("SideKickStopCheck", &TutorialManager::SideKickStopCheck);
    b.Method("CloseFingerAndText", &TutorialManager::CloseFingerAndText);
    b.Method("HideFingerAfterChallenge", &TutorialManager::HideFingerAfterChallenge);
}

void TutorialManager::Start() {
    // Asked before the switch is read: it is still off, so nothing comes yet.
    if (SideKickSpawnManager* spawner = SideKickSpawnManager::Instance()) {
        spawner->TutorialSpawnAttacker();
    }
    eng::PrefStore& prefs = engine().prefs();
    const int stored = prefs.GetInt("TutorialState", 0);
    // A stored 14 still starts the tutorial, a stored 15 does not; with nothing stored it begins
    // at 0.
    isTutorialOn = stored < 15;
    if (!isTutorialOn) return;
    SetActive(tutorialCanvas.get(), true);
    // A stored value below 0 is no state: nothing runs on entry, and no check matches it.
    tutorialState = static_cast<State>(stored);
    if (stored >= 0) SelectTutorialActions(tutorialState);
    // Stored at once: leaving the game midway never brings the tutorial back.
    prefs.SetInt("TutorialState", kStoredOnStart);
}

// Takes the steps that depend on progress rather than on a button. Until the data store exists, it
// waits.
void TutorialManager::Update() {
    if (!isTutorialOn) return;
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // Store, revision and state together tell whether a check could come out differently. If they
    // equal the last idle frame's, the checks are skipped. This relies on the checked values
    // changing the preference revision whenever they change.
    const CheckedAt now{d, d->engine().prefs().Revision(), tutorialState};
    if (now == idleAt_) return;
    for (const FrameCheck& check : kFrameChecks) {
        if (tutorialState != check.from || !check.passed(*d)) continue;
        // Hidden before the step, so the next table can move the finger and then show it at the
        // new marker.
        if (check.hideFingerFirst) SetActive(fingerObject.get(), false);
        // Changes tutorialState at once, so the rows still to come are compared with the new
        // state.
        GoTo(check.to);
    }
    // A step's entry actions may write the store: only a frame that took no step and
    // wrote nothing is known to find nothing again.
    const CheckedAt after{d, d->engine().prefs().Revision(), tutorialState};
    idleAt_ = after == now ? now : CheckedAt{};
}

// The state is set before its actions run, so code they call already finds the new one.
void TutorialManager::GoTo(TutorialState state) {
    tutorialState = state;
    SelectTutorialActions(state);
}

void TutorialManager::SelectTutorialActions(TutorialState index) {
    for (const Action& action : EntryActions(index)) Run(action);
}

// Works in two halves: the target fills the lists or the marker, then the act picks the one it
// needs. A pair that does not fit does nothing, such as Enable on BottomButtons, which has lock
// images only.
void TutorialManager::Run(const Action& action) {
    std::vector<eng::GameObject*> objects;
    std::vector<eng::GameObject*> locks;
    eng::GameObject* marker = nullptr;
    switch (action.target) {
        case Target::None: break;
        case Target::Finger: objects.push_back(fingerObject.get()); break;
        case Target::HintBox: objects.push_back(tutorialInfoObject.get()); break;
        case Target::Canvas: objects.push_back(tutorialCanvas.get()); break;
        case Target::LeftPanel: objects.push_back(leftPanel.get()); break;
        case Target::RightPanel: objects.push_back(rightPanel.get()); break;
        case Target::RightButtons: Append(objects, rightPanelButtons); break;
        case Target::LeftButtons:
            Append(objects, leftPanelButtons);
            Append(locks, leftPanelLockImgs);
            break;
        // From the third entry to the end of the array; the first two are the shop and map
        // buttons.
        case Target::LeftButtons3To10:
            Append(objects, leftPanelButtons, 2);
            Append(locks, leftPanelLockImgs, 2);
            break;
        case Target::ShopButton:
            Append(objects, leftPanelButtons, 0, 1);
            Append(locks, leftPanelLockImgs, 0, 1);
            break;
        case Target::MapButton:
            Append(objects, leftPanelButtons, 1, 2);
            Append(locks, leftPanelLockImgs, 1, 2);
            break;
        case Target::Power10Button:
            // The eighth entry, which also lies within LeftButtons3To10; a table that treats both
            // must put this one last.
            Append(objects, leftPanelButtons, 7, 8);
            Append(locks, leftPanelLockImgs, 7, 8);
            break;
        case Target::BottomButtons: Append(locks, bottomPanelLockImgs); break;
        case Target::BottomPower: Append(locks, bottomPanelLockImgs, 0, 1); break;
        case Target::BottomClone: Append(locks, bottomPanelLockImgs, 3, 4); break;
        case Target::TopButtons: Append(objects, topPanelButtons); break;
        case Target::MapInfoLock: objects.push_back(mapPanel_ItemInfoPanelLockImg.get()); break;
        // Nothing to collect: the scroll acts below use mapPanel_ScrollView directly.
        case Target::MapScroll: break;
        case Target::MapClose: objects.push_back(mapPanel_CloseButton.get()); break;
        case Target::SideKickClose: objects.push_back(sideKickRewardPanelCloseButton.get()); break;
        case Target::SideKickWatchAd:
            objects.push_back(sideKickRewardPanelWatchAdButton.get());
            break;
        case Target::GiveUp: objects.push_back(challengeGiveUpButton.get()); break;
        case Target::MarkerDefault: marker = posDefaultFingerObj.get(); break;
        case Target::MarkerPower: marker = posPowerButton.get(); break;
        case Target::MarkerMap: marker = posMapButton.get(); break;
        case Target::MarkerChallenge: marker = posChallengeButton.get(); break;
        case Target::Markerx10Power: marker = posx10PowerButton.get(); break;
        case Target::MarkerBuyClone: marker = posBuyCloneButton.get(); break;
    }

    switch (action.act) {
        case Act::Show:
        case Act::Hide:
            for (eng::GameObject* go : objects) SetActive(go, action.act == Act::Show);
            break;
        case Act::Lock:
        case Act::Unlock:
            // Locking only shows the lock image. Whether the button reacts is set apart by Enable
            // and Disable, so a table that wants both names both.
            for (eng::GameObject* go : locks) SetActive(go, action.act == Act::Lock);
            break;
        case Act::Enable:
        case Act::Disable:
            for (eng::GameObject* go : objects) SetInteractable(go, action.act == Act::Enable);
            break;
        case Act::ScrollOn:
        case Act::ScrollOff:
            if (mapPanel_ScrollView) mapPanel_ScrollView->vertical = action.act == Act::ScrollOn;
            break;
        case Act::FingerTo:
            // The markers lie on the tutorial's canvas beside the finger.
            if (marker && fingerObject) {
                // Only the position is copied; the finger keeps its own size.
                fingerObject->rect.x = marker->rect.x;
                fingerObject->rect.y = marker->rect.y;
            }
            break;
        case Act::Hint:
            if (tutorialInfoText) {
                tutorialInfoText->text = engine().localization().Get(action.key);
            }
            break;
        case Act::HintLater:
            StartCoroutine(ShowHintLater(std::string(action.key)), "ShowHintLater");
            break;
        case Act::SpawnSideKick:
            if (SideKickSpawnManager* spawner = SideKickSpawnManager::Instance()) {
                spawner->TutorialSpawnAttacker();
            }
            break;
        // The rest of the table still runs, as the loop over the actions does not look at this
        // switch.
        case Act::TutorialOff: isTutorialOn = false; break;
    }
}

// The key is taken by value: the routine goes on after the call that started it has returned, so
// it needs its own copy.
eng::Routine TutorialManager::ShowHintLater(std::string key) {
    co_await eng::Seconds{kHintDelaySeconds};
    SetActive(tutorialInfoObject.get(), true);
    if (tutorialInfoText) tutorialInfoText->text = engine().localization().Get(key);
}

eng::Routine TutorialManager::ShowFingerAndTextLater() {
    co_await eng::Seconds{kChallengeHintDelaySeconds};
    ShowFingerAndText(true);
}

void TutorialManager::ShowFingerAndText(bool on) {
    SetActive(fingerObject.get(), on);
    SetActive(tutorialInfoObject.get(), on);
}

void TutorialManager::ButtonMapClicked() {
    if (isTutorialOn && tutorialState == State::Tutorial_3_ClickMapButton) {
        GoTo(State::Tutorial_4_SelectChallenge);
    }
}

// Does the work of GoTo by hand, because the finger and hint box must disappear first. They return
// 3.5 seconds later, by which time the entry actions have set the finger's place and the text.
void TutorialManager::ButtonChallengeClicked() {
    if (!isTutorialOn || tutorialState != State::Tutorial_4_SelectChallenge) return;
    tutorialState = State::Tutorial_5_InChallengeForFail;
    ShowFingerAndText(false);
    StartCoroutine(ShowFingerAndTextLater(), "ShowFingerAndTextLater");
    SelectTutorialActions(tutorialState);
}

// The state alone is tested: a hurt hand matters only in the challenge meant to be lost, and in
// other states nothing happens.
void TutorialManager::PlayerHandHurtInChallenge() {
    if (tutorialState == State::Tutorial_5_InChallengeForFail) GoTo(State::Tutorial_6_Getx10Power);
}

// Checks only that the tutorial is on, not which state it is in, and refills the hand along with
// the step.
void TutorialManager::Buttonx10PowerClicked() {
    if (!isTutorialOn) return;
    GoTo(State::Tutorial_7_ClickMaButton_2nd);
    if (handHpSlider) handHpSlider->SetValue(kRefilledHand);
    if (DataCtrl* d = DataCtrl::dataCtrl.get()) d->handHp(kRefilledHand);
}

// Moves from the won challenge to state 11, from where the frame checks lead on to 14 and 15.
void TutorialManager::ButtonClaimRewardFromClhallengeWinClicked() {
    if (isTutorialOn) GoTo(State::Tutorial_11_UpgradePower2nd);
}

void TutorialManager::Button3XSamuraiPanelClicked() {
    if (isTutorialOn) GoTo(State::Tutorial_16_BuyClones);
}

// Finishing turns the tutorial off, so later presses of this button or of the exercise button do
// nothing here.
void TutorialManager::ButtonBuyCloneClicked() {
    if (isTutorialOn) GoTo(State::Tutorial_17_Finished);
}

void TutorialManager::ButtonExerciseClicked() {
    if (isTutorialOn) GoTo(State::Tutorial_17_Finished);
}

// Points the finger at the sidekick without changing the state. If the finger or the sidekick is
// missing, the placing is skipped, but the hint is still shown.
void TutorialManager::SideKickStopCheck() {
    if (fingerObject && tutorialSideKick) {
        // The finger's tip (its top left) on the sidekick, a world object.
        const eng::Vec2 at = eng::WorldToCanvas(tutorialSideKick->WorldPosition());
        // The finger is placed in canvas coordinates, so the world position has to be converted
        // before it is copied.
        fingerObject->rect.x = at.x;
        fingerObject->rect.y = at.y;
    }
    ShowFingerAndText(true);
    if (tutorialInfoText) tutorialInfoText->text = engine().localization().Get("Tutorial_Samurai");
}

void TutorialManager::CloseFingerAndText() { ShowFingerAndText(false); }

// Does the same as CloseFingerAndText under a second bound name; neither touches the state.
void TutorialManager::HideFingerAfterChallenge() { ShowFingerAndText(false); }
