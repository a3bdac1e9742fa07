/*
 * Kicks a coin off in a random direction, finds its target by tag, and on removal plays the sound
 * and settles the gold.
 */
#include "play/GoldSpawnMove.h"

#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "platform/Engine.h"

void GoldSpawnMove::Start() {
    xPos = engine().random().Range(-10.0f, 10.0f);
    yPos = engine().random().Range(-10.0f, 10.0f);
    rb = GetComponent<eng::Rigidbody2D>();
    AddForce();
    GoldDestiPos = engine().FindWithTag("GoldDestiPos");
}

void GoldSpawnMove::AddForce() {
    // The x draw is negated: xPos 4 and yPos -2 push by (-4, -2).
    if (rb) rb->AddForce({-xPos, yPos}, eng::ForceMode2D::Impulse);
}

void GoldSpawnMove::Pay() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->EffectCoinPlay();
    // The mode is asked now, not when the coin was made.
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (d && d->goldBarMode() == 1) d->gold(d->gold() + d->goldBarTouchReward());
}
