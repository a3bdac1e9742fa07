/*
 * Starts the title scene's animation, music and pulsing text, and ends them when the player
 * touches to start. The pulse is split in two: the SubTextScale routine changes the size, while
 * Update turns the direction at the limits, and subTextnum links them.
 */
#include "frontend/TitleManager.h"

#include "core/TitleAudioManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"

namespace {

constexpr float kPulseStep = 0.01f;
constexpr double kPulseSeconds = 0.01;
constexpr float kSmallest = 1.0f;
constexpr float kLargest = 1.1f;

// Null when there is no audio manager or it has no music source, so callers test the result.
eng::AudioSource* TitleMusic() {
    TitleAudioManager* audio = TitleAudioManager::audioManager.get();
    return audio ? audio->audioChallange.get() : nullptr;
}

}  // namespace

void TitleManager::BindMethods(eng::MethodBinder<TitleManager>& b) {
    b.Method("TouchToStart", &TitleManager::TouchToStart);
    b.Routine("SubTextScale", &TitleManager::SubTextScale);
}

void TitleManager::Awake() { engine().SetTargetFrameRate(60); }

void TitleManager::Start() {
    if (PlayerAni) {
        if (auto* animator = PlayerAni->GetComponent<eng::Animator>()) {
            animator->SetTrigger("FeverIdleOn_t");
        }
    }
    if (SubText) SubText->SetActive(true);
    StartCoroutine("SubTextScale");
    if (engine().prefs().GetInt("isBGMusic", 0) == 1) {
        if (eng::AudioSource* music = TitleMusic()) music->Play();
    }
    audioSource = GetComponent<eng::AudioSource>();
}

void TitleManager::Update() {
    if (!SubText) return;
    const float x = SubText->transform.localScale.x;
    // Between the limits the direction is kept: the text grows from 1.0 until it passes 1.1, then
    // shrinks until it is back at 1.0 or below.
    if (x <= kSmallest) {
        subTextnum = 0;
    } else if (x > kLargest) {
        subTextnum = 1;
    }
}

eng::Routine TitleManager::SubTextScale() {
    for (;;) {
        if (SubText) {
            // A direction other than 0 or 1 gives a step of 0, and the text holds its size.
            const float step = subTextnum == 0 ? kPulseStep : subTextnum == 1 ? -kPulseStep : 0.0f;
            eng::Vec3& scale = SubText->transform.localScale;
            scale.x += step;
            scale.y += step;
            scale.z += step;
        }
        co_await eng::Seconds{kPulseSeconds};
    }
}

void TitleManager::TouchToStart() {
    if (LoadingText) LoadingText->SetActive(true);
    // The scene changes only at the end of the frame, so the lines below still run on this one.
    engine().LoadScene(1);
    StopCoroutine("SubTextScale");
    if (SubText) SubText->SetActive(false);
    if (engine().prefs().GetInt("isSFX", 0) == 1) {
        if (eng::AudioSource* touch = audioSource.get()) touch->Play();
    }
    if (eng::AudioSource* music = TitleMusic()) music->Stop();
}
