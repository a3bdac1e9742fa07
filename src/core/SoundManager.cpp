/*
 * Plays the game's audio from one surviving component: effects as counted one-shot copies, music
 * as a single track with a playing state. An effect request is turned from a reference into a
 * slot, and a coroutine counts the copy, plays it, waits and releases the count through that slot.
 * Setting a switch writes the preference store, mutes the sources and tells listeners of a change.
 * Awake must run before Start, since it picks the survivor and starts the track whose mute Start
 * applies.
 */
#include "core/SoundManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// A copy counts for this long; the clip itself may sound on after it is released.
constexpr double kCountWindowSeconds = 0.3;

}  // namespace

// ---- listeners ------------------------------------------------------------------------

SoundManager::StatusEvent::Token SoundManager::StatusEvent::Add(Handler handler) {
    std::lock_guard lock(mutex_);
    const Token token = next_++;
    listeners_.emplace_back(token, std::move(handler));
    return token;
}

// False means the token is unknown or its listener is already gone. Tokens count up and Reset
// leaves next_ alone, so an old token cannot hit a listener added later.
bool SoundManager::StatusEvent::Remove(Token token) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& l) { return l.first == token; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

bool SoundManager::StatusEvent::HasListeners() const {
    std::lock_guard lock(mutex_);
    return !listeners_.empty();
}

void SoundManager::StatusEvent::Reset() {
    std::lock_guard lock(mutex_);
    listeners_.clear();
}

// The lock covers only the copying: mutex_ is not recursive, so a handler calling Add or Remove
// under it would deadlock. A listener removed during the calls still gets this one if its turn
// comes later.
void SoundManager::StatusEvent::Raise(bool isOn) const {
    std::vector<std::pair<Token, Handler>> copy;
    {
        std::lock_guard lock(mutex_);
        copy = listeners_;
    }
    for (const auto& [token, handler] : copy) {
        if (handler) handler(isOn);
    }
}

// ---- lifecycle ------------------------------------------------------------------------

void SoundManager::Awake() {
    if (instance_) {
        // The run already has its player (a scene loaded later brings another copy).
        // The engine keeps a destroyed object's memory until the frame ends, so
        // returning from here afterwards is safe.
        engine().DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
    engine().DontDestroyOnLoad(gameObject());
    maxSimultaneousSounds = engine().settings().Get(GameSettings::maxSimultaneousSounds);
    if (!background.clip.empty()) PlayMusic(background, true);
}

// Writes the stored switches back so that the sources take their mute flags; on a first run this
// also stores ON for both. With 0, 1 or nothing stored, old equals new and no listener is called.
void SoundManager::Start() {
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
}

// ---- effects --------------------------------------------------------------------------

bool SoundManager::FindSlot(const Sound& sound, SlotRef& out) const {
// Compares addresses, not contents: two slots with the same clip stay distinct, and a copy of a
// Sound matches nothing.
#define SOUND_MANAGER_FIND_SOUND(NAME)      \
    if (&sound == &NAME) {                  \
        out = SlotRef{&SoundManager::NAME}; \
        return true;                        \
    }
// A member lies within the array's storage, and its distance from data() is the index: the third
// member gives 2.
#define SOUND_MANAGER_FIND_ARRAY(NAME)                                                             \
    if (!NAME.empty() && &sound >= NAME.data() && &sound < NAME.data() + NAME.size()) {            \
        out =                                                                                      \
            SlotRef{nullptr, &SoundManager::NAME, static_cast<std::size_t>(&sound - NAME.data())}; \
        return true;                                                                               \
    }
    SOUND_MANAGER_SLOTS(SOUND_MANAGER_FIND_SOUND, SOUND_MANAGER_FIND_ARRAY)
#undef SOUND_MANAGER_FIND_SOUND
#undef SOUND_MANAGER_FIND_ARRAY
    return false;
}

SoundManager::Sound* SoundManager::Resolve(const SlotRef& slot) {
    if (slot.single) return &(this->*slot.single);
    if (slot.array) {
        std::vector<Sound>& sounds = this->*slot.array;
        if (slot.index < sounds.size()) return &sounds[slot.index];
    }
    return nullptr;
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                             float maxVolumeScale) {
    SlotRef slot;
    if (!FindSlot(sound, slot)) {
        eng::Log::Error("SoundManager: a sound that is not one of its slots was asked for");
        return;
    }
    StartCoroutine(CRPlaySound(slot, isSpecialSound, autoScaleVolume, maxVolumeScale),
                   "CRPlaySound");
}

void SoundManager::PlayRandom(std::vector<Sound>& sounds) {
    if (sounds.empty()) return;
    // The result indexes the array directly, so it must stay below size(); the early return keeps
    // the range from being empty.
    const int index = engine().random().Range(0, static_cast<int>(sounds.size()));
    PlaySound(sounds[static_cast<std::size_t>(index)], false, true, 1.0f);
}

eng::Routine SoundManager::CRPlaySound(SlotRef slot, bool isSpecialSound, bool autoScaleVolume,
                                       float maxVolumeScale) {
    Sound* sound = Resolve(slot);
    // Refused before the count goes up, so there is nothing to release. With a limit of 3, a
    // fourth request while three copies count is dropped, not queued.
    if (!sound || sound->simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    ++sound->simultaneousPlayCount;

    float volumeScale = maxVolumeScale;
    if (autoScaleVolume && sound->simultaneousPlayCount >= 1) {
        // The count already includes this copy: with a maximum of 1.0 the first plays at 1.0, the
        // second at 0.5, the third at about 0.33.
        volumeScale /= static_cast<float>(sound->simultaneousPlayCount);
    }
    eng::AudioSource* source =
        isSpecialSound && specialSfxSource ? specialSfxSource.get() : sfxSource.get();
    if (source && !sound->clip.empty()) source->PlayOneShot(sound->clip, volumeScale);

    co_await eng::Seconds{kCountWindowSeconds};

    // The routine ends with this component, so `this` is alive here; the record is
    // looked up again in case the scene replaced the array meanwhile.
    if (Sound* again = Resolve(slot)) --again->simultaneousPlayCount;
}

// ---- music ----------------------------------------------------------------------------

void SoundManager::PlayMusic(Sound& music, bool loop) {
    eng::AudioSource* source = bgmSource.get();
    if (!source) return;
    source->clip = music.clip;
    source->loop = loop;
    source->Play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    eng::AudioSource* source = bgmSource.get();
    if (musicState != PlayingState::Playing || !source) return;
    source->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    eng::AudioSource* source = bgmSource.get();
    if (musicState != PlayingState::Paused || !source) return;
    source->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    eng::AudioSource* source = bgmSource.get();
    if (!source) return;
    source->Stop();
    musicState = PlayingState::Stopped;
}

// ---- switches -------------------------------------------------------------------------

bool SoundManager::IsMusicOff() const {
    return engine().prefs().GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

// The old value is read before the write, because listeners hear only of a change. The store and
// the mute are updated either way, which Start relies on.
void SoundManager::SetMusicOn(bool isOn) {
    eng::PrefStore& prefs = engine().prefs();
    const int old = prefs.GetInt(MUSIC_PREF_KEY, MUSIC_ON);
    const int now = isOn ? MUSIC_ON : MUSIC_OFF;
    prefs.SetInt(MUSIC_PREF_KEY, now);
    if (bgmSource) bgmSource->mute = !isOn;
    if (old != now && MusicStatusChanged.HasListeners()) MusicStatusChanged.Raise(isOn);
}

bool SoundManager::IsSoundOff() const {
    return engine().prefs().GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF;
}

void SoundManager::SetSoundOn(bool isOn) {
    eng::PrefStore& prefs = engine().prefs();
    const int old = prefs.GetInt(SOUND_PREF_KEY, SOUND_ON);
    const int now = isOn ? SOUND_ON : SOUND_OFF;
    prefs.SetInt(SOUND_PREF_KEY, now);
    if (sfxSource) sfxSource->mute = !isOn;
    if (specialSfxSource) specialSfxSource->mute = !isOn;
    if (old != now && SoundStatusChanged.HasListeners()) SoundStatusChanged.Raise(isOn);
}

// Switching on resumes only from Paused, so stopped music stays stopped. If the run began with
// music off, the track was started and then muted but is still Playing, so unmuting alone brings
// it back.
void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        SetMusicOn(true);
        if (musicState == PlayingState::Paused) ResumeMusic();
    } else {
        SetMusicOn(false);
        if (musicState == PlayingState::Playing) PauseMusic();
    }
}

// Each switch is flipped from its own stored value, so music on with sound off becomes music off
// with sound on.
void SoundManager::ToggleSound() {
    ToggleMusic();
    SetSoundOn(IsSoundOff());
}

void SoundManager::BindMethods(eng::MethodBinder<SoundManager>& b) {
    b.Method("PauseMusic", &SoundManager::PauseMusic);
    b.Method("ResumeMusic", &SoundManager::ResumeMusic);
    b.Method("StopMusic", &SoundManager::StopMusic);
    b.Method("SetMusicOn", &SoundManager::SetMusicOn);
    b.Method("SetSoundOn", &SoundManager::SetSoundOn);
    b.Method("ToggleMusic", &SoundManager::ToggleMusic);
    b.Method("ToggleSound", &SoundManager::ToggleSound);
}
