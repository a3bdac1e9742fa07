/*
 * Creates the audio objects of the play and title scenes and connects them to the components that
 * use them. Both public functions go the same way: the shared SoundManager first, then the scene's
 * own music component, then the button sounds. Source makes each AudioSource on a child object of
 * its manager, and the manager keeps a reference to it. Clips are given by name, and nothing is
 * started here.
 */
#include "scenes/AudioObjects.h"

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ButtonSoundsController.h"
#include "core/SoundManager.h"
#include "core/TitleAudioManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"

namespace scenes {

namespace {

// Puts the source on a new child of the parent, so several can sit under one manager, each with
// its own clip and loop setting. The scene object owns the component; callers only store its
// address.
eng::AudioSource& Source(eng::Engine& e, eng::GameObject& parent, std::string name,
                         std::string clip, bool loop) {
    auto& source = e.CreateObject(std::move(name), &parent).AddComponent<eng::AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    return source;
}

// An array slot of `count` members: "<stem>_1", "<stem>_2", ...
std::vector<SoundManager::Sound> Members(const std::string& stem, int count) {
    std::vector<SoundManager::Sound> sounds;
    // Numbers start at 1 and are not padded: "sfx_HurtHand" with 3 gives sfx_HurtHand_1 to
    // sfx_HurtHand_3. A count of 0 gives an empty slot.
    for (int n = 1; n <= count; ++n) sounds.push_back({stem + "_" + std::to_string(n)});
    return sounds;
}

// Both scenes call this and get the same slots. Keep it free of anything particular to one scene,
// because the copy made by the first scene also serves the other.
void AddSoundManager(eng::Engine& e) {
    auto& go = e.CreateObject("SoundManager");
    auto& sm = go.AddComponent<SoundManager>();
    // Both sources start with an empty clip name; the names go into the slots below. The music
    // source loops and the effect source does not.
    sm.bgmSource = &Source(e, go, "BGM", "", true);
    sm.sfxSource = &Source(e, go, "SFX", "", false);

    // Only the slots the game plays get a clip. `background` stays empty: the game's
    // music is AudioManager's, which follows the music setting.
    sm.sfx_GameOpening = Members("sfx_GameOpening", 2);
    // The counts are set by hand, so a further numbered clip is not named until its count is
    // raised here.
    sm.sfx_HurtHand = Members("sfx_HurtHand", 3);
    sm.sfx_Take_OkBtn = Members("sfx_Take_OkBtn", 2);
    sm.sfx_CancelBtn = Members("sfx_CancelBtn", 2);
    sm.sfx_HandUpgradeMenu = Members("sfx_HandUpgradeMenu", 2);
    sm.sfx_GiftMenuGatherDiamond = Members("sfx_GiftMenuGatherDiamond", 2);

    // Pairs each single-clip slot with its clip name through a pointer to member. A wrong field
    // name fails to compile, but a misspelt clip name does not, so check the strings when adding a
    // row.
    const std::pair<SoundManager::Sound SoundManager::*, const char*> singles[] = {
        {&SoundManager::sfx_PageFlip, "sfx_PageFlip"},
        {&SoundManager::sfx_ChangeCharacter, "sfx_ChangeCharacter"},
        {&SoundManager::sfx_ShopMenu, "sfx_ShopMenu"},
        {&SoundManager::sfx_HandUpgrade_AddPower, "sfx_HandUpgrade_AddPower"},
        {&SoundManager::sfx_HandUpgrade_HP, "sfx_HandUpgrade_HP"},
        {&SoundManager::sfx_HandUpgrade_Restore, "sfx_HandUpgrade_Restore"},
        {&SoundManager::sfx_HandUpgrade_CriticalPower, "sfx_HandUpgrade_CriticalPower"},
        {&SoundManager::sfx_HandUpgrade_CriticalChance, "sfx_HandUpgrade_CriticalChance"},
        {&SoundManager::sfx_HandUpgrade_DestroyDelay, "sfx_HandUpgrade_DestroyDelay"},
        {&SoundManager::sfx_HandUpgrade_SkillPower, "sfx_HandUpgrade_SkillPower"},
        {&SoundManager::sfx_GoldReady, "sfx_GoldReady"},
        {&SoundManager::sfx_ChallengeReady, "sfx_ChallengeReady"},
        {&SoundManager::sfx_FullEnergy, "sfx_FullEnergy"},
        {&SoundManager::sfx_ItemsMenuBtn, "sfx_ItemsMenuBtn"},
        {&SoundManager::sfx_GiftMenuBtn, "sfx_GiftMenuBtn"},
        {&SoundManager::sfx_SettingsBtn, "sfx_SettingsBtn"},
        {&SoundManager::sfx_ExchangeBtn, "sfx_ExchangeBtn"},
        {&SoundManager::sfx_BGPanelBtn, "sfx_BGPanelBtn"},
        {&SoundManager::sfx_ChallengeWin, "sfx_ChallengeWin"},
        {&SoundManager::sfx_ChallengeLose, "sfx_ChallengeLose"},
        {&SoundManager::sfx_ExchangeGemToGold, "sfx_ExchangeGemToGold"},
        {&SoundManager::sfx_SamuraiEnter, "sfx_SamuraiEnter"},
        {&SoundManager::sfx_SamuraiLeave, "sfx_SamuraiLeave"},
        {&SoundManager::sfx_SamuraiRun2, "sfx_SamuraiRun2"},
    };
    // Sets the clip alone and leaves the rest of the Sound at its defaults. The brackets are
    // needed because a plain dot binds tighter than the member-pointer operator.
    for (const auto& [slot, clip] : singles) (sm.*slot).clip = clip;
}

// Needs no wiring: the component is created on its own object and given no references here.
void AddButtonSounds(eng::Engine& e) {
    e.CreateObject("ButtonSoundsController").AddComponent<ButtonSoundsController>();
}

}  // namespace

void AddGamePlayAudio(eng::Engine& e) {
    AddSoundManager(e);

    auto& go = e.CreateObject("AudioManager");
    auto& am = go.AddComponent<AudioManager>();
    // One source to build: the AudioManager field that receives it, the child's name, its clip and
    // whether it loops. Name and clip differ, as with audioIdle, which plays "idle".
    struct Track {
        eng::Ref<eng::AudioSource> AudioManager::*field;
        const char* name;
        const char* clip;
        bool loop;
    };
    // In the order of AudioManager's fields; the music tracks loop.
    const Track tracks[] = {
        {&AudioManager::audioIdle, "audioIdle", "idle", true},
        {&AudioManager::audioFever, "audioFever", "fever", true},
        {&AudioManager::audioChallange, "audioChallange", "challange", true},
        {&AudioManager::effectHit, "effectHit", "hit", false},
        {&AudioManager::effectBreak, "effectBreak", "break", false},
        {&AudioManager::audioGoldBarMode, "audioGoldBarMode", "goldbar", true},
        {&AudioManager::btnClickEffect, "btnClickEffect", "click", false},
        {&AudioManager::btnClick02Effect, "btnClick02Effect", "click02", false},
        {&AudioManager::btnOKEffect, "btnOKEffect", "ok", false},
        {&AudioManager::btnNoEffect, "btnNoEffect", "no", false},
        {&AudioManager::btnGemEffect, "btnGemEffect", "gem", false},
        {&AudioManager::effectCoin, "effectCoin", "coin", false},
        {&AudioManager::effectCoins, "effectCoins", "coins", false},
    };
    // Every track gets a source of its own, so setting the clip or loop of one leaves the others
    // alone. A new track needs its field in AudioManager and a row in the table.
    for (const Track& t : tracks) am.*t.field = &Source(e, go, t.name, t.clip, t.loop);

    AddButtonSounds(e);
}

void AddTitleAudio(eng::Engine& e) {
    AddSoundManager(e);

    auto& go = e.CreateObject("TitleAudioManager");
    auto& title = go.AddComponent<TitleAudioManager>();
    title.btnGemEffect = &Source(e, go, "btnGemEffect", "gem", false);
    // The title music uses the same "challange" clip as the play scene's track of that name, and
    // loops as it does there.
    title.audioChallange = &Source(e, go, "audioChallange", "challange", true);

    AddButtonSounds(e);
}

}  // namespace scenes
