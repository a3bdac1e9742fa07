#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameSettings.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RunStatic.h"

// Every sound slot of the player, in declaration order: SOUND for a single sound, ARRAY
// for a set the callers pick one member from. The fields below and the lookup that
// lets a running copy find its record again are both made from this one list.
#define SOUND_MANAGER_SLOTS(SOUND, ARRAY) \
    SOUND(Shoot)                          \
    SOUND(Goal)                           \
    SOUND(GameWin)                        \
    SOUND(ObstacleCollided)               \
    SOUND(background)                     \
    SOUND(button)                         \
    SOUND(coin)                           \
    SOUND(gameOver)                       \
    SOUND(rewarded)                       \
    SOUND(unlock)                         \
    SOUND(item)                           \
    SOUND(sfx_PageFlip)                   \
    ARRAY(sfx_GameOpening)                \
    SOUND(sfx_ChangeCharacter)            \
    SOUND(sfx_ShopMenu)                   \
    ARRAY(sfx_HandUpgradeMenu)            \
    SOUND(sfx_HandUpgrade_AddPower)       \
    SOUND(sfx_HandUpgrade_HP)             \
    SOUND(sfx_HandUpgrade_Restore)        \
    SOUND(sfx_HandUpgrade_CriticalPower)  \
    SOUND(sfx_HandUpgrade_CriticalChance) \
    SOUND(sfx_HandUpgrade_DestroyDelay)   \
    SOUND(sfx_HandUpgrade_SkillPower)     \
    ARRAY(sfx_HurtHand)                   \
    SOUND(sfx_GoldReady)                  \
    SOUND(sfx_ChallengeReady)             \
    ARRAY(sfx_GiftMenuGatherDiamond)      \
    ARRAY(sfx_CancelBtn)                  \
    ARRAY(sfx_Take_OkBtn)                 \
    SOUND(sfx_FullEnergy)                 \
    SOUND(sfx_ItemsMenuBtn)               \
    SOUND(sfx_GiftMenuBtn)                \
    SOUND(sfx_SettingsBtn)                \
    SOUND(sfx_ExchangeBtn)                \
    SOUND(sfx_DoubleRewardBtn)            \
    SOUND(sfx_DoubleBreakBtn)             \
    SOUND(sfx_BGPanelBtn)                 \
    SOUND(sfx_ChallengeWin)               \
    SOUND(sfx_ChallengeLose)              \
    SOUND(sfx_ExchangeGemToGold)          \
    SOUND(sfx_SamuraiEnter)               \
    SOUND(sfx_SamuraiLeave)               \
    SOUND(sfx_SamuraiRun2)                \
    SOUND(btn_No_Effect)

// The layered sound effects of the whole run, and a music source of its own. Each
// request is a one-shot copy on the shared effect source, so copies of one sound
// overlap; at most maxSimultaneousSounds copies of a sound start within 0.3 s, each one
// quieter than the last, so a held reward button or a burst of taps cannot pile up into
// one loud blare.
//
// The first instance created lives for the whole run and later copies remove
// themselves. Nothing here looks at the game's effect-sound setting: callers test
// isEffectSound first.
class SoundManager : public eng::Component {
    ENG_COMPONENT(SoundManager)
public:
    // One sound of the player, filled in by the scene.
    struct Sound {
        std::string clip;  // empty: plays nothing, but still counts as a copy
        // Copies started within the last 0.3 s of game time and not yet released.
        int simultaneousPlayCount = 0;
    };

    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    using MusicStatusChangedHandler = std::function<void(bool isOn)>;
    using SoundStatusChangedHandler = std::function<void(bool isOn)>;

    // A list of listeners that may be changed from any thread. Raising calls a copy of
    // the list, so a listener may add or remove listeners (itself too) while it runs.
    // Listeners belong to the run: when its engine goes, they go.
    class StatusEvent final : eng::RunScoped {
    public:
        using Handler = std::function<void(bool isOn)>;
        using Token = std::size_t;

        // The token removes this listener again.
        Token Add(Handler handler);
        bool Remove(Token token);
        bool HasListeners() const;
        void Raise(bool isOn) const;

    private:
        void Reset() override;

        mutable std::mutex mutex_;
        std::vector<std::pair<Token, Handler>> listeners_;
        Token next_ = 1;
    };

    static constexpr std::string_view MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;
    static constexpr std::string_view SOUND_PREF_KEY = "SoundPreference";
    static constexpr int SOUND_ON = 1;
    static constexpr int SOUND_OFF = 0;

    // Raised when a switch really changes; nothing in the game listens.
    static StatusEvent MusicStatusChanged;
    static StatusEvent SoundStatusChanged;

    // The surviving instance, or nullptr before the first one is created (or once it
    // is gone).
    static SoundManager* Instance() { return instance_.get(); }

    // Taken from the settings file when the player is created.
    int maxSimultaneousSounds = static_cast<int>(GameSettings::maxSimultaneousSounds.fallback);

#define SOUND_MANAGER_FIELD_SOUND(NAME) Sound NAME;
#define SOUND_MANAGER_FIELD_ARRAY(NAME) std::vector<Sound> NAME;
    SOUND_MANAGER_SLOTS(SOUND_MANAGER_FIELD_SOUND, SOUND_MANAGER_FIELD_ARRAY)
#undef SOUND_MANAGER_FIELD_SOUND
#undef SOUND_MANAGER_FIELD_ARRAY

    eng::Ref<eng::AudioSource> bgmSource;
    eng::Ref<eng::AudioSource> sfxSource;
    eng::Ref<eng::AudioSource> specialSfxSource;  // optional; no caller asks for it
    PlayingState musicState = PlayingState::Stopped;

    void Awake() override;
    void Start() override;

    // One copy of `sound`, which must be one of this player's slots (or a member of one
    // of its arrays); anything else is refused and logged, since the copy's count is
    // released 0.3 s later through the record it was counted on.
    void PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);
    // One member of `sounds` with equal chances, as every caller of an array plays it:
    // not special, volume scaled by the count, at most full volume. Empty: nothing.
    void PlayRandom(std::vector<Sound>& sounds);

    // Without a music source the music operations change nothing.
    void PlayMusic(Sound& music, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    bool IsMusicOff() const;
    void SetMusicOn(bool isOn);
    bool IsSoundOff() const;
    void SetSoundOn(bool isOn);
    void ToggleMusic();
    void ToggleSound();

    static void BindMethods(eng::MethodBinder<SoundManager>& b);

private:
    // Where a counted copy's record sits: a single slot, or an array slot and the
    // member's index. A running copy finds its record through this rather than through
    // a pointer, so a scene that refills an array cannot leave it a dangling one.
    struct SlotRef {
        Sound SoundManager::*single = nullptr;
        std::vector<Sound> SoundManager::*array = nullptr;
        std::size_t index = 0;
    };

    bool FindSlot(const Sound& sound, SlotRef& out) const;
    Sound* Resolve(const SlotRef& slot);
    eng::Routine CRPlaySound(SlotRef slot, bool isSpecialSound, bool autoScaleVolume,
                             float maxVolumeScale);

    inline static eng::Ref<SoundManager> instance_;
};

// Defined out of the class: a nested class is complete only once its enclosing one is.
inline SoundManager::StatusEvent SoundManager::MusicStatusChanged;
inline SoundManager::StatusEvent SoundManager::SoundStatusChanged;
