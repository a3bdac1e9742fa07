#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Text.h"

class DataCtrl;

// The first-play tutorial: it locks the home screen's buttons and unlocks them step by
// step, points a finger at the button to press and shows a hint. It runs on the first
// visit to the play scene only.
class TutorialManager : public SimpleSingleton<TutorialManager> {
    ENG_COMPONENT(TutorialManager)
public:
    enum class TutorialState {
        Tutorial_0_Started = 0,
        Tutorial_1_UpgradePower = 1,
        Tutorial_2_ContinueBreaking = 2,
        Tutorial_3_ClickMapButton = 3,
        Tutorial_4_SelectChallenge = 4,
        Tutorial_5_InChallengeForFail = 5,
        Tutorial_6_Getx10Power = 6,
        Tutorial_7_ClickMaButton_2nd = 7,
        Tutorial_8_SelenctChallenge_2nd = 8,
        Tutorial_9_InChallengeForWin = 9,
        Tutorial_10_ChallengeFinished = 10,
        Tutorial_11_UpgradePower2nd = 11,
        Tutorial_12_UpgradeHP = 12,
        Tutorial_13_UpgradeRestoreHP = 13,
        Tutorial_14_BreakOneMore = 14,
        Tutorial_15_OpenAllUIShowSamuraiPanel = 15,
        Tutorial_16_BuyClones = 16,
        Tutorial_17_Finished = 17,
    };
    static constexpr int kStateCount = 18;
    // Stored as soon as the tutorial starts: above every state, so it never resumes.
    static constexpr int kStoredOnStart = 20;

    // What one entry action does, and to which of the tutorial's objects.
    enum class Act {
        Show,       // the object's active flag on
        Hide,       // off
        Lock,       // the button's lock image shown
        Unlock,     // hidden
        Enable,     // the button interactable
        Disable,    // not interactable
        ScrollOn,   // the map's vertical scrolling on
        ScrollOff,  // off
        FingerTo,   // the finger moved to a marker
        Hint,       // the hint box's text set to a key's text
        HintLater,  // after 0.1 s: the hint box shown with a key's text
        SpawnSideKick,
        TutorialOff,  // isTutorialOn false
    };
    // The objects entry actions name. Groups stand for several at once.
    enum class Target {
        None,
        Finger,
        HintBox,
        Canvas,
        LeftPanel,
        RightPanel,
        RightButtons,      // the five right-panel buttons
        LeftButtons,       // all ten left-panel buttons
        LeftButtons3To10,  // left buttons 3 to 10
        ShopButton,
        MapButton,
        Power10Button,  // left button 8
        BottomButtons,  // the four bottom buttons
        BottomPower,
        BottomClone,
        TopButtons,  // the seven top buttons
        MapInfoLock,
        MapScroll,
        MapClose,
        SideKickClose,
        SideKickWatchAd,
        GiveUp,
        MarkerDefault,
        MarkerPower,
        MarkerMap,
        MarkerChallenge,
        Markerx10Power,
        MarkerBuyClone,
    };
    struct Action {
        Act act;
        Target target = Target::None;
        std::string_view key = {};  // Hint, HintLater: the localisation key
    };

    // The entry actions of each state, in the order they run.
    static std::span<const Action> EntryActions(TutorialState state);

    bool isTutorialOn = false;
    TutorialState tutorialState = TutorialState::Tutorial_0_Started;

    eng::Ref<eng::GameObject> fingerObject;
    eng::Ref<eng::GameObject> tutorialInfoObject;
    eng::Ref<eng::Text> tutorialInfoText;
    eng::Ref<eng::GameObject> tutorialCanvas;

    eng::Ref<eng::GameObject> posDefaultFingerObj;
    eng::Ref<eng::GameObject> posPowerButton;
    eng::Ref<eng::GameObject> posMapButton;
    eng::Ref<eng::GameObject> posChallengeButton;
    eng::Ref<eng::GameObject> posx10PowerButton;
    eng::Ref<eng::GameObject> posBuyCloneButton;

    eng::Ref<eng::GameObject> rightPanel;
    std::array<eng::Ref<eng::GameObject>, 5> rightPanelButtons;  // 1 gift ... 5 rewarded ads
    eng::Ref<eng::GameObject> leftPanel;
    std::array<eng::Ref<eng::GameObject>, 10> leftPanelButtons;  // 1 shop ... 10 power x2
    std::array<eng::Ref<eng::GameObject>, 10> leftPanelLockImgs;
    // Power, health, recovery, clone.
    std::array<eng::Ref<eng::GameObject>, 4> bottomPanelLockImgs;
    std::array<eng::Ref<eng::GameObject>, 7> topPanelButtons;
    eng::Ref<eng::GameObject> mapPanel_ItemInfoPanelLockImg;
    eng::Ref<eng::ScrollView> mapPanel_ScrollView;
    eng::Ref<eng::GameObject> mapPanel_CloseButton;
    eng::Ref<eng::GameObject> sideKickRewardPanelCloseButton;
    eng::Ref<eng::GameObject> sideKickRewardPanelWatchAdButton;
    eng::Ref<eng::GameObject> challengeGiveUpButton;
    eng::Ref<eng::Slider> handHpSlider;

    // The sidekick spawned for the tutorial, stored by the spawner.
    eng::Ref<eng::GameObject> tutorialSideKick;

    void Start() override;
    void Update() override;

    // Hooks, called by the scene's buttons and by the play screen, the challenge and
    // the sidekicks.
    void ButtonMapClicked();
    void ButtonChallengeClicked();
    void PlayerHandHurtInChallenge();
    void Buttonx10PowerClicked();
    void ButtonClaimRewardFromClhallengeWinClicked();
    void Button3XSamuraiPanelClicked();
    void ButtonBuyCloneClicked();
    void ButtonExerciseClicked();
    void SideKickStopCheck();
    void CloseFingerAndText();
    void HideFingerAfterChallenge();

    // Runs the entry actions of `index`.
    void SelectTutorialActions(TutorialState index);

    eng::Routine ShowHintLater(std::string key);
    eng::Routine ShowFingerAndTextLater();

    static void BindMethods(eng::MethodBinder<TutorialManager>& b);

private:
    // Where the frame checks last found nothing to do: they read only the store and the
    // state, so while both stay they find nothing again.
    struct CheckedAt {
        const DataCtrl* store = nullptr;
        std::uint64_t revision = UINT64_MAX;
        TutorialState state = TutorialState::Tutorial_0_Started;
        bool operator==(const CheckedAt&) const = default;
    };
    CheckedAt idleAt_;

    void GoTo(TutorialState state);
    void Run(const Action& action);
    void ShowFingerAndText(bool on);
};
