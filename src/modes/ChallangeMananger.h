#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/GameAnalytics.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalizedKey.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace eng {
class Animator;
class Slider;
}  // namespace eng

// The message hub's operations that show one text by its key: the operation, then the
// key. Their declarations, definitions and bindings are all made from this one list.
#define CHALLANGE_MANANGER_KEYED_MESSAGES(MESSAGE)                   \
    MESSAGE(MessageGoldLackOn, "Message_LackOfMoney")                \
    MESSAGE(MessageGemLackOn, "Message_LackOfGem")                   \
    MESSAGE(MessageNotGoldBarMode, "Message_NA_DuringGold")          \
    MESSAGE(MessageNotMeditation, "Message_NA_DuringChallenge")      \
    MESSAGE(MessageNotReadyGoldBarMode, "Message_GoldBarNotReady")   \
    MESSAGE(MessageOn, "Message_Add10Sec")                           \
    MESSAGE(MessageNotPurchaseUniBg, "Message_BuyW2BG")              \
    MESSAGE(MessageNotPurchaseW3Bg, "Message_BuyW3BG")               \
    MESSAGE(MessagegSaving, "Message_SavingGoole")                   \
    MESSAGE(MessagegSaveCompleate, "Message_SaveComplete")           \
    MESSAGE(MessagegLoading, "Message_LoadGameData")                 \
    MESSAGE(MessagegLoadCompleate, "Message_LoadComplete")           \
    MESSAGE(MessageEmailErrorOn, "Word_InvalidEmail")                \
    MESSAGE(MessagegSkillSpeed, "Message4ThingAdd_SpeedChange")      \
    MESSAGE(MessagegDoubleBreak, "Message_DoubleBreak")              \
    MESSAGE(MessagegDoubleReward, "Message_DoubleReward")            \
    MESSAGE(MessageNotReadyUniverseMode, "Message_NotYetAvailable")  \
    MESSAGE(MessageNotReadyGodMode, "Message_NotYetAvailable")       \
    MESSAGE(MessageImpossibleUniThingOnEarth, "Message_W2NAW1")      \
    MESSAGE(MessageImpossibleUniThingOnGodLand, "Message_W2NAW3")    \
    MESSAGE(MessageImpossibleEarthThingInUniverse, "Message_W1NAW2") \
    MESSAGE(MessageImpossibleEarthThingOnGodLand, "Message_W1NAW3")  \
    MESSAGE(MessageImpossibleGodThingOnEarth, "Message_W3NAW1")      \
    MESSAGE(MessageImpossibleGodThingInUniverse, "Message_W3NAW2")   \
    MESSAGE(MessageLoginFail, "Message_GooglePlayFail")              \
    MESSAGE(MessagegLeaderboardFail, "Message_AvailableGoogle")      \
    MESSAGE(MessagegLogin, "Message_SignGoogle")

// The timed challenge: a run on the furthest unlocked thing with start values of its
// own, a clock that every counted break feeds, and a clear that pays ten times the
// reward (thirty with a video) and unlocks the next thing. The run puts the player's
// things back as they were when it ends, however it ends, and a run left by a closed
// game is undone at the next start.
//
// The component also carries the play scene's message hub: the one pop-up line through
// which the game tells the player that an action was refused or that something happened.
// A message shows at full strength at once and fades out by itself; a new message
// replaces the one on screen and starts the fade over.
class ChallangeMananger : public eng::Component {
    ENG_COMPONENT(ChallangeMananger)
public:
    inline static eng::Ref<ChallangeMananger> challangeManager;

    // The message hub's panel and its fade flag (1 from a show until the fade has
    // hidden the panel).
    eng::Ref<eng::GameObject> Message;
    int isMessageFadeOut = 0;

    // ---- scene references (set by the scene) ------------------------------------------
    // The play screen's meters, saved and restored around a run.
    eng::Ref<eng::Slider> HandHpSlider;
    eng::Ref<eng::Slider> FeverSlider;
    eng::Ref<eng::Slider> HpSlider;
    // The give-up marker shown during a run, the challenge background (its image takes
    // the run's sprite), the stage line and the clock, and the break counter they replace.
    eng::Ref<eng::GameObject> challangeButton;
    eng::Ref<eng::GameObject> ChallangeBGimage;
    eng::Ref<eng::GameObject> StageText;
    eng::Ref<eng::GameObject> TimeText;
    eng::Ref<eng::GameObject> DestroyCountText;
    // The start panel with its countdown and instruction.
    eng::Ref<eng::GameObject> ChllangeStartPanel;
    eng::Ref<eng::GameObject> StartTimeText;
    eng::Ref<eng::Text> StartText;
    // The clear panel with its result line, and the fail panel.
    eng::Ref<eng::GameObject> ChllangeClearPanel;
    eng::Ref<eng::Text> ResultText;
    eng::Ref<eng::GameObject> ChllangeFailPanel;
    // The challenge button's caption.
    eng::Ref<eng::Text> ChallangeText;
    // The time slider's frame and the slider itself; the extra-time button, its lock and
    // its attention animation.
    eng::Ref<eng::GameObject> TimeSlider;
    eng::Ref<eng::Slider> RemainTimeSlider;
    eng::Ref<eng::GameObject> ExtraTimeButton;
    eng::Ref<eng::GameObject> extraTimeLockImg;
    eng::Ref<eng::Animator> animator_ExtraTime;
    // The broken pieces' parents outside and inside a run.
    eng::Ref<eng::GameObject> BrokenPos;
    eng::Ref<eng::GameObject> ChallangeBrokenPos;
    // The play screen's bottom menu, hidden during a run, and the left panel whose height
    // follows it. Any of them may be missing from the scene.
    eng::Ref<eng::GameObject> BottomPanel;
    eng::Ref<eng::GameObject> GoldBarButton;
    eng::Ref<eng::GameObject> FreeDiamondButton;
    eng::Ref<eng::GameObject> BGsButton;
    eng::Ref<eng::GameObject> mapButton;
    eng::Ref<eng::GameObject> shopButton;
    eng::Ref<eng::GameObject> giftButton;
    eng::Ref<eng::GameObject> exchangeButton;
    eng::Ref<eng::GameObject> LeftPanel;
    // The game-analytics service (a component that is an eng::GameAnalytics); none: found
    // at the first event.
    eng::Ref<eng::Component> gameAnalytics;

    // ---- transient state --------------------------------------------------------------
    float startTimeCount = 0.0f;  // seconds left on the start panel
    float timeCount = 0.0f;       // seconds left on the run's clock
    bool isTimeCount = false;     // the clock runs
    float timeSliderFullAmount = 0.0f;
    double clearReward = 0.0;  // ten times the reward at the last clear
    int btnClickNum = 0;       // 1 while the clear and fail panels' buttons are armed
    int currentStage = 0;      // the stage line's numbers and thing name
    int maxStage = 0;
    std::string thingKind;
    bool isChallangeSFXPlayed = false;
    int challangeTimerMin = 0;
    int challangeTimerSec = 0;

    static void BindMethods(eng::MethodBinder<ChallangeMananger>& b);

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- the run ----------------------------------------------------------------------
    // The challenge button: starts a run when one may start, gives the running one up
    // otherwise; refused in gold-bar mode and during the cool time.
    void ChallangeOn();
    // The cool time counts on from now (one second off at once), in one copy.
    void ChallangeCoolTimeCountStartCoroutine();
    eng::Routine ChallangeCoolTimeCount();
    // Delayed calls of the start: the clock starts; the buffs run again.
    void TimeCountTrue();
    // The buffs' timers stand still / run again (one copy each).
    void BuffItemStop();
    void BuffItemPlay();
    void DisableChallangeButton();
    void BrokenPartsOnOff();
    void CheckAndUpdateRewardTimers() {}
    // One frame of the start panel's countdown and of the run's clock.
    void StartTimeCount();
    void TimeCount();
    // True from a start until the clear or the time-out (the panels' time).
    bool IsRunInProgress() const;

    // ---- the run's thing ----------------------------------------------------------------
    // The furthest unlocked thing becomes current and bound.
    void ThingLvStageSetting();
    // Its start level and stats are written and its flag set.
    void ThingStageLvLoad();
    // A challenge break below the challenged thing's last level.
    void DestroyThing();
    // Ten seconds more, up to the thing's limit plus fifteen.
    void TimePlus();
    // The extra-time button: fifteen seconds for 100 gems, during a run only.
    void PurchaseExtraTimePlus();
    // The stage line's values for the furthest thing.
    void Stage();

    // ---- the clear and the failure --------------------------------------------------------
    // The challenge stage is cleared.
    void ClearStage();
    void ShowClearPanel();
    // The clear panel's buttons: the plain reward, the video reward and its answer.
    void RewardBtn();
    void ShowRewardAds();
    void RewardedResult(bool success);
    void AdsRewardBtn();
    void AdsRewardSkipped();
    void BtnClickNumReturn();
    // The thing `newItemNo` becomes current when the run ends.
    void AutoLoadNewItem(int newItemNo);
    // The later worlds' backgrounds, granted and selected by the stage reached.
    void ChcekFreeBGsToOpen();
    // The fail panel's button.
    void FailOKBtn();

    // ---- the snapshot of the current thing (this set also keeps all 46 things) ---------
    void LvAllZeo();
    void SaveThingKind();
    void SavedThingDatas();
    void SavedThingDatasLight();
    void LoadThingKind();
    void LoadThingDatasLight();
    void LoadThingDatas();
    void ThingCountSetting();

    // ---- texts and widgets, once per frame --------------------------------------------
    void UpdateTimeText();
    void UpdateBtnText();
    void UpdatClearText();
    void UpdateStageText();
    void BottomUIAppear();
    void ThingHPSliderPositionTimeSliderOnOff();
    void TimeSliderUpdate();
    void BeforeUpdateUniverseThing();
    void ThingKindTranslator() {}

    // --- The message hub. Each operation shows one message; buttons bind them by name.
#define CHALLANGE_MANANGER_DECLARE_MESSAGE(NAME, KEY) void NAME();
    CHALLANGE_MANANGER_KEYED_MESSAGES(CHALLANGE_MANANGER_DECLARE_MESSAGE)
#undef CHALLANGE_MANANGER_DECLARE_MESSAGE
    // The combo total the next skill-break level needs (skillLv x 100).
    void MessagegComboLackOn();
    // The missing-breaks notice of the thing in ThingUpgrade::thingAddCountNum; for an
    // index outside 1..46 the panel shows again with the text it already holds.
    void MessageForThingAdd();
    void MessagePasswordErrorOn();
    // What the clones earned while the game was closed (0 without a clone manager).
    void MessageEarnedCoinsWhenAway();

    // Shows the translation of any message key (the cloud's notices name theirs).
    void ShowNoticeKey(std::string_view key) { ShowKey(key); }

    // One frame of the fade; the per-frame step calls it, nothing else should.
    void MessageFadeOut();

private:
    // The start and end sequences of ChallangeOn.
    void StartSequence();
    void EndSequence();
    // The restore of a run's end (and of a run left by a closed game).
    void RestoreSnapshot();
    // The time-out.
    void FailStage();
    // One frame's steps, in their order.
    void Steps();
    // The left panel's height for the last isChallange BottomUIAppear read.
    void FollowBottomMenu();
    // The clear's payment roads: music back, the stage raised, the panels closed.
    void IdleMusicBack();
    void RaiseStage(bool selectNewThing);
    void ClosePanels();
    void SendProgression(eng::ProgressionStatus status, const char* logWord);

    // Set at a clear or a time-out, cleared at a start: the run is decided.
    bool runDecided_ = false;
    // Reused for the texts rebuilt each frame, so an unchanged frame allocates nothing.
    std::string scratch_;

    // What each text was last built from: a frame in which none of it moved builds none.
    struct StageInputs {
        std::uint64_t prefs = UINT64_MAX;  // the store's and the texts' revisions
        std::uint64_t words = UINT64_MAX;
        bool operator==(const StageInputs&) const = default;
    };
    struct ClockInputs {
        std::uint64_t words = UINT64_MAX;
        std::int64_t shownStep = 0;  // which rounded value the seconds show; 0: unknown
        bool word = false;           // the start word or the red colour instead of white
        bool operator==(const ClockInputs&) const = default;
    };
    struct ButtonInputs {
        std::uint64_t words = UINT64_MAX;
        int running = 0;
        int coolTime = 0;
        bool readySoundPlayed = false;
        bool operator==(const ButtonInputs&) const = default;
    };
    struct ClearInputs {
        std::uint64_t words = UINT64_MAX;
        double reward = 0.0;
        std::string thingKind;
        bool operator==(const ClearInputs&) const = default;
    };
    // The stage line's own values: most store writes leave them as they were.
    struct StageLine {
        std::uint64_t words = UINT64_MAX;
        int currentStage = 0;
        int maxStage = 0;
        int timeLimit = 0;
        std::string thingKind;
        bool operator==(const StageLine&) const = default;
    };
    StageInputs stageBuiltFrom_;
    StageLine stageLineBuiltFrom_;
    ClockInputs startTextBuiltFrom_;
    ClockInputs timeTextBuiltFrom_;
    ButtonInputs btnTextBuiltFrom_;
    // The run flag and the cool time as the store held them at this revision.
    std::uint64_t btnTextReadAt_ = UINT64_MAX;
    int btnTextRunning_ = 0;
    int btnTextCoolTime_ = 0;
    ClearInputs clearTextBuiltFrom_;

    // What the widget steps read besides their own fields: the store, who is shown and
    // the scene's shape (a reference's target destroyed). A step that last ran at the mark
    // the scene still has would only write again what is already there. The scene sets
    // the references and the time limits before its first frame and never again.
    struct SceneMark {
        std::uint64_t prefs = UINT64_MAX;
        std::uint64_t activity = UINT64_MAX;
        std::uint64_t hierarchy = UINT64_MAX;
        bool operator==(const SceneMark&) const = default;
        static SceneMark Of(eng::Engine& e);
        // The mark of a step that started at `before` and itself made `ownChanges`
        // changes of shown flags or enabled states. Anything else that moved meanwhile (a
        // handler of those changes writing the store or showing more) leaves no mark, so
        // the step runs again.
        static SceneMark After(const SceneMark& before, eng::Engine& e, std::uint64_t ownChanges);
    };
    // Everything a frame's steps read, taken before and after them. A frame that moved
    // none of it left every step's own record matching the scene, so the next frame with
    // the same inputs has nothing to do.
    struct FrameInputs {
        SceneMark scene;
        std::uint64_t words = UINT64_MAX;
        float deltaTime = 0.0f;
        float timeCount = 0.0f;
        float startTimeCount = 0.0f;
        float timeSliderFullAmount = 0.0f;
        double clearReward = 0.0;
        bool isTimeCount = false;
        bool isChallangeSFXPlayed = false;
        int isMessageFadeOut = 0;
        bool operator==(const FrameInputs&) const = default;
    };
    FrameInputs Inputs(eng::Engine& e) const;
    std::optional<FrameInputs> settledAt_;
    SceneMark startPanelHiddenAt_;
    SceneMark bottomShownAt_;
    int bottomRunning_ = -1;  // isChallange as BottomUIAppear last read it
    SceneMark timeSliderShownAt_;
    int timeSliderRunning_ = -1;            // the same for the time slider
    float idleTimeLimit_ = 0.0f;            // the current thing's limit, outside a run
    std::uint64_t clampedAt_ = UINT64_MAX;  // the store's revision after the last clamp
    struct SliderInputs {
        std::uint64_t hierarchy = UINT64_MAX;
        float timeCount = 0.0f;
        float fullAmount = 0.0f;
        bool operator==(const SliderInputs&) const = default;
    };
    SliderInputs sliderSetFrom_;

    // The message panel's image and text, found again only when the scene's shape moves.
    eng::ComponentCache<eng::Image> messageImage_;
    mutable const eng::GameObject* messageTextOf_ = nullptr;
    mutable std::uint64_t messageTextAt_ = UINT64_MAX;
    mutable eng::Ref<eng::Text> messageText_;

    // Words read every frame while a run's texts change.
    eng::LocalizedKey wordStart_{"Word_Start"};
    eng::LocalizedKey wordSecond_{"Word_Second"};

    // Shows the translation of `key`, followed directly by `suffix`.
    void ShowKey(std::string_view key, std::string_view suffix = {});
    // Shows `text` (nullptr: keep the panel's text); `logged` names the message in the
    // log by its keys, so a headless run can tell which pop-up appeared.
    void ShowMessage(const std::string* text, std::string_view logged);
    eng::Text* MessageText() const;
};
