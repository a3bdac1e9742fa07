#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/RunStatic.h"
#include "platform/Widgets.h"
#include "things/ThingLook.h"

class CameraShake;
class ChallangeMananger;

// The play screen: the meters of the thing, the hand and fever, the player's figure, the
// tap and the fixed per-frame sequence that pays breaks, refreshes the counters, binds
// the current thing and publishes the critical and fever flags. Everything persistent
// lives in the store; the fields here are the screen's own transient state.
class ClickScreen : public eng::Component {
    ENG_COMPONENT(ClickScreen)
public:
    inline static eng::Ref<ClickScreen> clickScreen;
    // Fever is running. Outlives the scene until the next start clears it.
    inline static eng::RunStatic<bool> isFever{false};

    static void BindMethods(eng::MethodBinder<ClickScreen>& b);

    // ---- transient state -------------------------------------------------------------
    int playerCondition = 0;  // 1 idle, 2 hit reaction, 3 breaking
    int isHurt = 0;           // 0 healthy, 1 hurt, 2 badly hurt, 3 knocked out
    float feverPoint = 0.0f;
    float feverMinus = 0.0f;
    double feverPower = 0.0;
    int criticalRange = 0;
    bool isCritical = false;
    int GoldBarModeStartBarrierNum = 0;
    float restoreThingHP = 0.0f;
    int btnClickNum = 0;
    std::string RandomBoxKind;
    int randomBoxRewardKind = 0;
    eng::Ref<eng::GameObject> BrokenParts;
    eng::Ref<eng::GameObject> BrokenParts01;
    eng::Ref<eng::GameObject> BrokenParts02;
    int randomParts = 0;

    // ---- scene references ------------------------------------------------------------
    // The scene's objects the play screen works on. The scene that builds the screen
    // fills one (src/scenes) and hands it over with Wire before the screen wakes; the
    // screen only reads it. Later components keep their references the same way.
    struct Wiring {
        eng::Ref<eng::Slider> HpSlider;
        eng::Ref<eng::Image> HpSliderBackground;
        eng::Ref<eng::Text> HpText;
        eng::Ref<eng::Slider> HandHpSlider;
        eng::Ref<eng::Text> HandHpText;
        eng::Ref<eng::Slider> FeverSlider;
        eng::Ref<eng::GameObject> FeverEffectLine;
        eng::Ref<eng::Slider> GoldBarSlider;
        eng::Ref<eng::Image> GoldBarFill;
        eng::Ref<eng::GameObject> GoldBarReadyText;
        eng::Ref<eng::GameObject> GoldBarModeSaveLoadDateObj;
        eng::Ref<eng::Text> goldText;
        eng::Ref<eng::Text> powerText;
        eng::Ref<eng::Text> DestroyCountUI;      // the break-count line
        eng::Ref<eng::Image> SeletedThingImage;  // the icon beside it
        eng::Ref<eng::Image> Thing;              // the current thing, intact or broken
        eng::Ref<eng::GameObject> PlayerAni;
        eng::Ref<eng::GameObject> ShakingCamera;
        eng::Ref<eng::GameObject> BGImage;
        eng::Ref<eng::GameObject> DamageText;
        eng::Ref<eng::GameObject> DamageTextSpawnPos;
        eng::Ref<eng::GameObject> RewardText;
        eng::Ref<eng::GameObject> RewardTextSpawnPos;
        eng::Ref<eng::GameObject> GoldObject;
        eng::Ref<eng::GameObject> GoldSpawnPos;
        eng::Ref<eng::GameObject> RandomBox;
        eng::Ref<eng::GameObject> RandomBoxPos;
        eng::Ref<eng::GameObject> RandomBoxRewardPanel;
        eng::Ref<eng::GameObject> GoldReward;
        eng::Ref<eng::GameObject> GemReward;
        eng::Ref<eng::Text> GoldRewardText;
        eng::Ref<eng::Text> GemRewardText;
        eng::Ref<eng::Text> ThingKindText;
        eng::Ref<eng::GameObject> ExitPanel;
        eng::Ref<eng::GameObject> UpdateInfoPanel;
        eng::Ref<eng::GameObject> ChallangeBGImage;
        eng::Ref<ChallangeMananger> challangeManager;

        // Broken pieces (ClickScreenPieces.cpp).
        // The piece templates by slot name, filled by the scene. A pair naming a slot that is
        // missing here is not bound, so the pair bound before stays.
        std::unordered_map<std::string, eng::Ref<eng::GameObject>> pieceTemplates;
        // Where the pieces start: on the thing's right and left edges, at a few heights. The
        // challenge twins serve while a challenge runs.
        eng::Ref<eng::GameObject> BrokenPosRight;
        eng::Ref<eng::GameObject> BrokenPosRight2;
        eng::Ref<eng::GameObject> BrokenPosRight3;
        eng::Ref<eng::GameObject> BrokenPosRight4;
        eng::Ref<eng::GameObject> BrokenPosRight5;
        eng::Ref<eng::GameObject> BrokenPosLeft;
        eng::Ref<eng::GameObject> BrokenPosLeft2;
        eng::Ref<eng::GameObject> BrokenPosLeft3;
        eng::Ref<eng::GameObject> BrokenPosLeft4;
        eng::Ref<eng::GameObject> BrokenPosLeft5;
        eng::Ref<eng::GameObject> ChallangeBrokenPosRight;
        eng::Ref<eng::GameObject> ChallangeBrokenPosRight2;
        eng::Ref<eng::GameObject> ChallangeBrokenPosRight3;
        eng::Ref<eng::GameObject> ChallangeBrokenPosRight4;
        eng::Ref<eng::GameObject> ChallangeBrokenPosRight5;
        eng::Ref<eng::GameObject> ChallangeBrokenPosLeft;
        eng::Ref<eng::GameObject> ChallangeBrokenPosLeft2;
        eng::Ref<eng::GameObject> ChallangeBrokenPosLeft3;
        eng::Ref<eng::GameObject> ChallangeBrokenPosLeft4;
        eng::Ref<eng::GameObject> ChallangeBrokenPosLeft5;
    };
    void Wire(Wiring wiring);
    const Wiring& wiring() const { return wiring_; }
    // ---- end of broken pieces --------------------------------------------------------

    // ---- lifecycle -------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- operations ------------------------------------------------------------------
    // One tap on the thing: from the tap area, the auto-tap or the developer keys.
    void ScreenClick();
    // Binds the current thing's stats into the mirrors; writes its level back.
    void HpRewardSetting();
    void ReturnLvSetting();
    // The game reset: every key deleted, back to the title scene.
    void Reset();
    void ExitPanelOn();
    void ExitGame();
    void CancleExit();
    void UpdateInfoPanelOff();
    // The developer-key handler (nothing in the game calls it).
    void KeyboardCntl();
    void GoldSpawn();

    // ---- gold-bar mode (ClickScreenGoldBar.cpp) --------------------------------------
    // The gold-bar button: starts the mode with a full gauge outside a challenge while
    // the thing is not breaking; otherwise says why not, with the refused sound.
    void GoldBarModeOn();
    // The end burst: ten coins now and again every 0.02 s until cancelled.
    void Gold10Spawn();
    void CancleGoldSpawn();
    // Delayed calls: the end of the start pop (taps are taken again), the end of the
    // 1.3 s that follow the gold bar's break.
    void GoldBarScaleReturn();
    void GoldBarDelayReset();
    // ---- end of gold-bar mode --------------------------------------------------------

    // Random box (ClickScreenRandomBox.cpp). A paid break outside a challenge may drop a
    // box; picking one opens the reward panel, or pays at once when it picked itself.
    void RanadomBoxAppear();
    void RandomBoxKindDefine();
    void RandomBoxRewardPanelOn();
    void RandomBoxAutoPicking();
    void GetRandomBoxReward();
    // The panel's video button, the callback the ad front answers and its two roads.
    void ShowRewardAds();
    void RewardedResult(bool success);
    void GetRandomBoxAdsReward();
    void GetRandomBoxAdsRewardSkipped();
    // What the open panel (or an auto pick) pays: its roll and the amounts of its own box,
    // kept at its opening so a box picked later cannot change them.
    struct RandomBoxOffer {
        int kind = 0;
        double gold = 0.0;
        int gem = 0;
    };
    RandomBoxOffer randomBoxOffer;
    // What the pressed video button was offering, paid by its callback.
    RandomBoxOffer randomBoxAdsOffer;

    // Delayed calls.
    void PlayerIdle();
    void HealingHand();
    void ResetColor();

    // Routines.
    eng::Routine FeverLine();
    eng::Routine HpSliderAddInGodThing();

private:
    // Tap.
    void FeverMode();
    void DamageHp();
    void SpawnDamageText();
    void IsFever();
    // Hand.
    void HandHpDec();
    void HandHpInc();
    void UpdateHandHpText();
    // Break payment.
    void HpSliderIdle();
    void ChallangeDestroyNumPlus();
    void SpawnRewardText();
    // Counters.
    void UpdateGoldText();
    void UpdatePowerText();
    void UpdateHpText();
    // The thing's look and pieces.
    void ThingAnimation();
    void BrokenPartsSelect();
    void UpdateDestroyCountUI();
    void Broken();
    // The fourteen piece spawners are one routine over a table of rows; each row is
    // bound under its own name ("BrokenRight1", ...) through ThrowPieceOf.
    void ThrowPiece(std::size_t spawner);
    template <std::size_t Spawner>
    void ThrowPieceOf() {
        ThrowPiece(Spawner);
    }
    static void BindPieceSpawners(eng::MethodBinder<ClickScreen>& b);
    // Flags and the gold-bar gauge.
    void IsCriticalIsFever();
    void GoldBarHpInc();
    void GoldBarHpDec();
    void GoldBarDataSaveLoad();
    // Start.
    void IntToLongSetting();
    void ThingHpHandHpSetup();

    // What the counters show, so a frame that changed nothing writes no new text.
    struct ShownNumbers {
        double gold = std::numeric_limits<double>::quiet_NaN();
        double power = std::numeric_limits<double>::quiet_NaN();
        float hpMeter = std::numeric_limits<float>::quiet_NaN();
        float hpMax = std::numeric_limits<float>::quiet_NaN();
        float hand = std::numeric_limits<float>::quiet_NaN();
        float handMax = std::numeric_limits<float>::quiet_NaN();
        float handRate = std::numeric_limits<float>::quiet_NaN();
        std::string secondWord;
    };
    Wiring wiring_;
    ShownNumbers shown_;

    // What the per-frame bindings worked out from the store, each kept with the store's
    // revision (and the texts' revision) it was worked out at. Any write moves the
    // revision, whoever writes, so a frame in which nothing changed scans no catalogue
    // and formats nothing; the widgets are still set every frame from what is kept.
    static constexpr std::uint64_t kStale = std::numeric_limits<std::uint64_t>::max();
    struct StoreBound {
        std::uint64_t stats = kStale;  // the store as HpRewardSetting left it
        std::uint64_t sprite = kStale;
        const std::string* spriteName = nullptr;
        std::uint64_t pieces = kStale;
        const PiecePair* pair = nullptr;
        // The templates of `pair`, looked up when the pair changes; empty when a slot is
        // missing from the scene's templates.
        const PiecePair* pairLooked = nullptr;
        bool pairFound = false;
        eng::Ref<eng::GameObject> piece01;
        eng::Ref<eng::GameObject> piece02;
        std::uint64_t countLine = kStale;
        std::uint64_t countWords = kStale;
        ThingLook::DestroyCountLine line;
        // The words of the counters, looked up again when the language changes.
        std::uint64_t words = kStale;
        const std::string* destroyedWord = nullptr;
        const std::string* secondWord = nullptr;
        // The gold-bar ready label (kept while the hierarchy stays) and its word.
        std::uint64_t readyLabelAt = kStale;
        eng::Ref<eng::Text> readyLabel;
        std::uint64_t readyWordAt = kStale;
        const std::string* readyWord = nullptr;
    };
    StoreBound bound_;
    // Looks the counters' words up again after a change of language.
    void RefreshWords();
    // HpRewardSetting when the store moved since it last ran: it only copies store
    // values into store values, so with the same entries it would write nothing.
    void BindThingStats();

    // ---- quiet frames ------------------------------------------------------------------
    // Everything the per-frame sequence reads beyond the widgets it compares against:
    // the store, the objects' activity and shape, the language, the four meters (value
    // and range, bit for bit), the frame's time step and the screen's own flags.
    // No member initializers: ReadFrameKey fills every field, every frame.
    struct FrameKey {
        std::uint64_t prefs;
        std::uint64_t activity;
        std::uint64_t hierarchy;
        std::uint64_t words;
        std::uint32_t meters[16];  // value, min, max, whole numbers
        std::uint32_t deltaTime;
        std::uint32_t feverMinus;
        std::uint64_t feverPower;  // written by the sequence: a change from outside shows
        int isHurt;
        bool fever;
        bool critical;
        bool operator==(const FrameKey&) const = default;
    };
    // The meters in key order.
    using Meters = std::array<const eng::Slider*, 4>;
    Meters WiredMeters() const;
    FrameKey ReadFrameKey(const Meters& meters) const;
    // The key of a frame whose sequence changed nothing it reads and took no break: the
    // same sequence on the same key does nothing again, so such a frame only rewrites
    // what it keeps (another writer may have changed those widgets since).
    FrameKey quietKey_{};
    bool quiet_ = false;
    // The widgets a quiet frame reads and writes, taken with the quiet key. Plain
    // pointers hold while the hierarchy revision in the key stays: nothing was made or
    // destroyed since. Each is null when the step that writes it writes nothing.
    struct QuietView {
        Meters meters{};
        eng::Image* thing = nullptr;
        eng::Text* countText = nullptr;
        eng::Image* countIcon = nullptr;
        eng::Text* readyLabel = nullptr;
    };
    QuietView quietView_;
    void TakeQuietView();
    // Set when a frame pays a break: its effects (the roll, the delayed colour) are not
    // in the key, so that frame is never taken as quiet.
    bool brokeThisFrame_ = false;
    void RunSequence();
    void RewriteKept();
    // The writes of the thing's look, kept apart from working it out.
    void WriteThingSprite();
    void BindPiecePair();
    void WriteCountLine();
    // The gold-bar ready word on a full gauge.
    void ShowReadyWord();

    // The animator and the shakers, looked up again only when the objects change.
    eng::ComponentCache<eng::Animator> playerAnimator_;
    eng::ComponentCache<CameraShake> shakers_[3];
    eng::ComponentCache<eng::Image> feverLineImage_;

    void FireTrigger(std::string_view trigger);
    void ShakeAll(float budget);
};
