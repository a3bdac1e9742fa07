/*
 * Makes sound effects and looping music from lists of notes and turns them into 16-bit mono
 * samples, or into a WAV file in memory. A table maps a clip name to a function that returns a
 * Recipe: notes with a start, a length, a frequency sweep, a wave and a decay. Render finds the
 * name, builds the recipe, adds its notes into one float buffer and scales the sum to a fixed
 * peak; Wav puts a header before those samples. The music recipes come from Compose, which walks a
 * melody over a chord progression with a small random generator. Nothing is kept between calls,
 * and the generators start from fixed seeds or from the clip's name.
 */
#include "desktop/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// The recipes fill this by position, so a field added or moved anywhere but at the end shifts the
// meaning of the numbers in them. A noise note uses `from` as its low-pass amount and takes
// nothing from `to`.
struct Note {
    float at;      // seconds from the start
    float length;  // seconds
    float from;    // Hz at the start (noise: brightness 0..1)
    float to;      // Hz at the end: a sweep when it differs
    Wave wave;
    // Counts only against the other notes of the same clip: Render scales the finished mix to a
    // set peak, so doubling all the volumes of a recipe changes nothing.
    float volume;
    float decay = 0.0f;  // per second; 0 holds the note to its end
};

struct Recipe {
    std::vector<Note> notes;
    float length = 0.0f;  // seconds; 0: up to the end of the last note
};

using Make = Recipe (*)(float pitch);

// Equal temperament from A4.
constexpr float Hz(int semitonesFromA4) {
    // Multiplies or divides by one semitone a step, which keeps the function usable in constant
    // expressions. At most one of the two loops runs: Hz(12) doubles 440 to about 880, Hz(-12)
    // halves it to about 220, and Hz(0) runs neither.
    float f = 440.0f;
    for (int i = 0; i < semitonesFromA4; ++i) f *= 1.0594630943592953f;
    for (int i = 0; i > semitonesFromA4; --i) f /= 1.0594630943592953f;
    return f;
}

// ---- effects ---------------------------------------------------------------------------

Recipe Hit(float k) {
    return {{{0.0f, 0.05f, 0.9f, 0.9f, Wave::Noise, 0.6f, 40.0f},
             {0.0f, 0.09f, 190.0f * k, 80.0f * k, Wave::Sine, 0.9f, 25.0f}}};
}

Recipe Break(float k) {
    Recipe r{{{0.0f, 0.32f, 0.8f, 0.8f, Wave::Noise, 0.7f, 12.0f},
              {0.0f, 0.26f, 240.0f * k, 50.0f * k, Wave::Square, 0.35f, 8.0f}}};
    // Crackles as the bits fall.
    for (int i = 0; i < 4; ++i) {
        // The crackles start at 0.08, 0.13, 0.18 and 0.23 s and the last ends at 0.26 s, inside
        // the 0.32 s of the first noise, so they do not lengthen the clip.
        r.notes.push_back(
            {0.08f + 0.05f * static_cast<float>(i), 0.03f, 1.0f, 1.0f, Wave::Noise, 0.4f, 60.0f});
    }
    return r;
}

Recipe Coin(float k) {
    // The first note has no decay, so it holds its level until the second takes over at 0.05 s;
    // the second rings out.
    return {{{0.0f, 0.05f, Hz(14) * k, Hz(14) * k, Wave::Square, 0.35f},
             {0.05f, 0.18f, Hz(19) * k, Hz(19) * k, Wave::Square, 0.35f, 14.0f}}};
}

// Three coins 0.07 s apart, each 6% of the base pitch higher than the one before. A coin's second
// note lasts 0.14 s and so rings on under the next coin; the clip ends at 0.14 + 0.04 + 0.14 =
// 0.32 s.
Recipe Coins(float k) {
    Recipe r;
    for (int i = 0; i < 3; ++i) {
        const float t = 0.07f * static_cast<float>(i);
        const float up = 1.0f + 0.06f * static_cast<float>(i);
        r.notes.push_back({t, 0.04f, Hz(14) * k * up, Hz(14) * k * up, Wave::Square, 0.3f});
        r.notes.push_back(
            {t + 0.04f, 0.14f, Hz(19) * k * up, Hz(19) * k * up, Wave::Square, 0.3f, 16.0f});
    }
    return r;
}

Recipe Click(float k) {
    return {{{0.0f, 0.035f, 1200.0f * k, 900.0f * k, Wave::Sine, 0.8f, 60.0f}}};
}

Recipe Click02(float k) {
    return {{{0.0f, 0.035f, 800.0f * k, 800.0f * k, Wave::Triangle, 0.7f, 50.0f},
             {0.035f, 0.04f, 1050.0f * k, 1050.0f * k, Wave::Triangle, 0.7f, 50.0f}}};
}

Recipe Ok(float k) {
    return {{{0.0f, 0.08f, Hz(7) * k, Hz(7) * k, Wave::Sine, 0.7f, 10.0f},
             {0.08f, 0.14f, Hz(12) * k, Hz(12) * k, Wave::Sine, 0.7f, 12.0f}}};
}

Recipe No(float k) {
    return {{{0.0f, 0.10f, Hz(-5) * k, Hz(-5) * k, Wave::Square, 0.3f, 6.0f},
             {0.11f, 0.16f, Hz(-10) * k, Hz(-10) * k, Wave::Square, 0.3f, 8.0f}}};
}

Recipe Gem(float k) {
    Recipe r;
    const int steps[] = {15, 19, 22, 27};
    for (int i = 0; i < 4; ++i) {
        const float f = Hz(steps[i]) * k;
        // Notes start every 0.05 s but last 0.12 s, so neighbours overlap into a shimmer instead
        // of a plain scale.
        r.notes.push_back(
            {0.05f * static_cast<float>(i), 0.12f, f, f, Wave::Triangle, 0.5f, 18.0f});
    }
    r.notes.push_back({0.2f, 0.15f, 5000.0f * k, 5000.0f * k, Wave::Sine, 0.15f, 25.0f});
    return r;
}

Recipe Fanfare(float k) {
    Recipe r;
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) {
        const float f = Hz(steps[i]) * k;
        // The first three notes hold their level and meet end to start; the last is longer and
        // fades, which closes the phrase.
        r.notes.push_back({0.09f * static_cast<float>(i), i == 3 ? 0.35f : 0.09f, f, f,
                           Wave::Square, 0.3f, i == 3 ? 5.0f : 0.0f});
    }
    return r;
}

Recipe HurtHand(float k) {
    return {{{0.0f, 0.12f, 0.5f, 0.5f, Wave::Noise, 0.7f, 20.0f},
             {0.0f, 0.16f, 150.0f * k, 60.0f * k, Wave::Sine, 0.9f, 14.0f},
             {0.02f, 0.1f, 90.0f * k, 70.0f * k, Wave::Saw, 0.25f, 18.0f}}};
}

Recipe TwoUp(float k) {
    return {{{0.0f, 0.07f, Hz(10) * k, Hz(10) * k, Wave::Sine, 0.6f, 8.0f},
             {0.07f, 0.16f, Hz(17) * k, Hz(17) * k, Wave::Sine, 0.6f, 10.0f}}};
}

Recipe TwoDown(float k) {
    return {{{0.0f, 0.08f, Hz(3) * k, Hz(3) * k, Wave::Triangle, 0.6f, 8.0f},
             {0.08f, 0.14f, Hz(-2) * k, Hz(-2) * k, Wave::Triangle, 0.6f, 10.0f}}};
}

Recipe Whoosh(float k) {
    return {{{0.0f, 0.28f, 0.3f, 0.3f, Wave::Noise, 0.45f, 6.0f},
             {0.0f, 0.28f, 300.0f * k, 900.0f * k, Wave::Sine, 0.35f, 6.0f}}};
}

Recipe Sparkles(float k) {
    Recipe r;
    const float pitches[] = {2100.0f, 2800.0f, 1700.0f, 3100.0f, 2400.0f};
    for (int i = 0; i < 5; ++i) {
        const float f = pitches[i] * k;
        r.notes.push_back({0.045f * static_cast<float>(i), 0.08f, f, f, Wave::Sine, 0.4f, 30.0f});
    }
    return r;
}

Recipe PageFlip(float) { return {{{0.0f, 0.09f, 0.25f, 0.25f, Wave::Noise, 0.7f, 30.0f}}}; }

Recipe Warble(float k) {
    return {{{0.0f, 0.12f, 400.0f * k, 800.0f * k, Wave::Triangle, 0.6f},
             {0.12f, 0.12f, 800.0f * k, 600.0f * k, Wave::Triangle, 0.6f, 10.0f}}};
}

Recipe Bell(float k) {
    // Partials at one, two and three times the base frequency. The higher ones are quieter and
    // fade faster, so the tone starts bright and ends almost pure.
    return {{{0.0f, 0.35f, 880.0f * k, 880.0f * k, Wave::Sine, 0.6f, 9.0f},
             {0.0f, 0.25f, 1760.0f * k, 1760.0f * k, Wave::Sine, 0.3f, 14.0f},
             {0.0f, 0.15f, 2640.0f * k, 2640.0f * k, Wave::Sine, 0.15f, 20.0f}}};
}

// The hand upgrades: three rising steps from a root of their own.
Recipe Rise(float root) {
    // `root` is already in Hz, unlike the semitone numbers Hz takes, so the steps are applied as
    // ratios: step 7 gives 2^(7/12), about 1.498 times the root.
    Recipe r;
    const int steps[] = {0, 4, 7};
    for (int i = 0; i < 3; ++i) {
        const float f = root * std::pow(2.0f, static_cast<float>(steps[i]) / 12.0f);
        r.notes.push_back({0.06f * static_cast<float>(i), i == 2 ? 0.16f : 0.06f, f, f,
                           Wave::Square, 0.3f, i == 2 ? 10.0f : 0.0f});
    }
    return r;
}

Recipe GoldReady(float k) {
    Recipe r = Bell(1.5f * k);
    Recipe again = Bell(1.5f * k);
    // The second bell starts at 0.12 s while the first still rings, so the two overlap and the
    // clip lasts 0.47 s.
    for (Note n : again.notes) {
        n.at += 0.12f;
        r.notes.push_back(n);
    }
    return r;
}

Recipe ChallengeReady(float k) {
    return {{{0.0f, 0.12f, 0.3f, 0.3f, Wave::Noise, 0.5f, 18.0f},
             {0.0f, 0.15f, 70.0f * k, 45.0f * k, Wave::Sine, 0.9f, 12.0f},
             {0.12f, 0.25f, 220.0f * k, 440.0f * k, Wave::Square, 0.3f, 4.0f}}};
}

Recipe FullEnergy(float k) {
    return {{{0.0f, 0.32f, 200.0f * k, 1200.0f * k, Wave::Saw, 0.3f, 3.0f},
             {0.0f, 0.32f, 400.0f * k, 2400.0f * k, Wave::Sine, 0.2f, 3.0f}}};
}

Recipe MenuTap(float k) {
    return {{{0.0f, 0.05f, 700.0f * k, 700.0f * k, Wave::Triangle, 0.7f, 35.0f},
             {0.0f, 0.02f, 0.9f, 0.9f, Wave::Noise, 0.2f, 80.0f}}};
}

Recipe Win(float k) {
    Recipe r;
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) {
        const float f = Hz(steps[i]) * k;
        r.notes.push_back({0.11f * static_cast<float>(i), 0.11f, f, f, Wave::Triangle, 0.5f});
    }
    // All four pitches again, together, from 0.44 s: the moment the last of the single notes ends
    // (4 * 0.11). Their volumes add up to 1.2, which Render's scaling brings down.
    for (int s : {3, 7, 10, 15}) {
        const float f = Hz(s) * k;
        r.notes.push_back({0.44f, 0.5f, f, f, Wave::Triangle, 0.3f, 4.0f});
    }
    return r;
}

Recipe Lose(float k) {
    Recipe r;
    const int steps[] = {-2, -3, -4, -5};
    for (int i = 0; i < 4; ++i) {
        const float f = Hz(steps[i]) * k;
        // The last note is longer and slides down to nine tenths of its pitch; the others stay
        // level.
        r.notes.push_back({0.18f * static_cast<float>(i), i == 3 ? 0.45f : 0.18f, f,
                           i == 3 ? f * 0.9f : f, Wave::Square, 0.3f, i == 3 ? 3.0f : 2.0f});
    }
    return r;
}

Recipe GemToGold(float k) {
    Recipe r = Sparkles(k);
    // The coin starts at 0.2 s, shortly before the sparkles end at 0.26 s, so there is no gap
    // between the two sounds.
    for (Note n : Coin(k).notes) {
        n.at += 0.2f;
        r.notes.push_back(n);
    }
    return r;
}

Recipe Steps(int count, float gap, float brightness) {
    Recipe r;
    for (int i = 0; i < count; ++i) {
        // Each step is a noise tap and a low falling thud at the same moment. A step lasts 0.06 s,
        // so a smaller `gap` would make the steps overlap.
        r.notes.push_back(
            {gap * static_cast<float>(i), 0.06f, brightness, brightness, Wave::Noise, 0.7f, 35.0f});
        r.notes.push_back(
            {gap * static_cast<float>(i), 0.06f, 110.0f, 70.0f, Wave::Sine, 0.5f, 35.0f});
    }
    return r;
}

// ---- music -----------------------------------------------------------------------------

// A track long enough not to be heard going round: a bar's root for each bar of a chord
// progression (semitones from A4), played by the bass on every beat, under a melody that
// is walked afresh for every bar from a seed, so no bar's tune comes back before the end.
// The melody keeps to a pentatonic scale from its own root and lands on a tone of the
// bar's chord at each bar's start; now and then it rests or holds.
struct Tune {
    // A view, not a copy: the array behind it has to live until Compose returns.
    std::span<const int> roots;  // one a bar
    int repeats;                 // times through the progression
    int melodyRoot;              // semitones from A4
    float beat;                  // seconds
    Wave lead;
    Wave low;
    float leadVolume;
    float bassVolume;
    bool hats;
    std::uint32_t seed;
};

Recipe Compose(const Tune& tune) {
    static constexpr int kPentatonic[] = {0, 2, 4, 7, 9};
    constexpr int kDegrees = 10;  // two octaves of the scale
    auto pitchOf = [&](int degree) {
        // Turns a scale degree into semitones from A4, five degrees to the octave. With melodyRoot
        // 3, degree 7 is 3 + 12 + 4 = 19.
        return tune.melodyRoot + 12 * (degree / 5) + kPentatonic[degree % 5];
    };
    std::uint32_t state = tune.seed;
    auto next = [&state](std::uint32_t n) {
        // The result comes from the upper 16 bits because the low bits of such a generator repeat
        // after short cycles. The whole melody hangs on the order of these draws: one more or one
        // fewer call changes every later note of the tune.
        state = state * 1664525u + 1013904223u;
        return (state >> 16) % n;
    };
    Recipe r;
    const float step = tune.beat / 2.0f;
    int degree = 4;
    int bar = 0;
    for (int pass = 0; pass < tune.repeats; ++pass) {
        for (const int root : tune.roots) {
            const float barStart = 4.0f * tune.beat * static_cast<float>(bar++);
            for (int b = 0; b < 4; ++b) {
                const float f = Hz(root);
                // Slightly shorter than the beat, so a root repeated four times is heard as four
                // notes.
                r.notes.push_back({barStart + tune.beat * static_cast<float>(b), tune.beat * 0.95f,
                                   f, f, tune.low, tune.bassVolume, 2.0f});
            }
            // The bar opens on a tone of its chord, the one nearest the tune's place.
            int best = -1;
            for (int d = 0; d < kDegrees; ++d) {
                // Distance above the bar's root within one octave; the second modulo keeps it in
                // 0..11 even when the melody note lies below the root.
                const int interval = ((pitchOf(d) - root) % 12 + 12) % 12;
                // Keeps the root, either third (3 or 4 semitones) and the fifth, so one test
                // serves minor and major chords.
                if (interval != 0 && interval != 3 && interval != 4 && interval != 7) continue;
                // On a tie the lower degree stays, since the comparison is strict. Idle's first
                // bar starts from degree 4 with root -21: degrees 3 (a fifth) and 5 (the root) are
                // both one away, so the tune opens on 3. If no degree fits, the melody keeps its
                // place.
                if (best < 0 || std::abs(d - degree) < std::abs(best - degree)) best = d;
            }
            if (best >= 0) degree = best;
            for (int i = 0; i < 8; ++i) {
                if (i > 0) {
                    const auto roll = next(10);
                    // Only the off-beat eighths can rest, two times in ten. The rest comes before
                    // the move is drawn, so the melody goes on from the same degree afterwards.
                    if (roll < 2 && i % 2 == 1) continue;  // a rest
                    // Half of the entries move by a single degree, so the tune mostly walks and
                    // seldom leaps. The clamp holds it at the ends of the two octaves.
                    const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3, 1};
                    degree = std::clamp(degree + moves[next(10)], 0, kDegrees - 1);
                }
                // The last eighth is never held, as it would ring into the next bar; a hold on i =
                // 6 ends at 7.9 steps, still inside the bar's 8.
                const bool hold = i < 7 && next(6) == 0;
                const float f = Hz(pitchOf(degree));
                r.notes.push_back({barStart + step * static_cast<float>(i),
                                   step * (hold ? 1.9f : 0.9f), f, f, tune.lead, tune.leadVolume,
                                   4.0f});
                // A held note covers the next eighth too, so that one is skipped.
                if (hold) ++i;
            }
            if (tune.hats) {
                for (int i = 0; i < 8; ++i) {
                    r.notes.push_back({barStart + step * static_cast<float>(i), 0.03f, 1.0f, 1.0f,
                                       Wave::Noise, i % 2 == 0 ? 0.12f : 0.07f, 70.0f});
                }
            }
        }
    }
    // Set outright because the last notes stop a little before the bar does; ending there would
    // make the loop come round early. Fever has 8 roots * 4 passes = 32 bars of 4 * 0.25 s, so 32
    // s.
    r.length = 4.0f * tune.beat * static_cast<float>(bar);
    return r;
}

Recipe Idle(float) {
    // C F Am G, C F G C, Am F C G, F G C C: 16 bars of two seconds.
    static constexpr int roots[] = {-21, -16, -12, -14, -21, -16, -14, -21,
                                    -12, -16, -21, -14, -16, -14, -21, -21};
    return Compose({roots, 1, 3, 0.5f, Wave::Triangle, Wave::Sine, 0.25f, 0.3f, false, 11u});
}

Recipe Fever(float) {
    static constexpr int roots[] = {-21, -21, -19, -19, -16, -16, -14, -12};
    return Compose({roots, 4, 12, 0.25f, Wave::Square, Wave::Saw, 0.13f, 0.12f, true, 23u});
}

Recipe Challenge(float) {
    static constexpr int roots[] = {-24, -24, -25, -25, -20, -20, -22, -25};
    return Compose({roots, 4, 0, 0.25f, Wave::Triangle, Wave::Saw, 0.3f, 0.15f, true, 37u});
}

Recipe GoldBar(float) {
    static constexpr int roots[] = {-18, -11, -16, -9,  -18, -13, -11,
                                    -18, -16, -11, -13, -18, -9,  -11};
    return Compose({roots, 2, 15, 0.3f, Wave::Sine, Wave::Triangle, 0.3f, 0.25f, false, 41u});
}

// ---- the table -------------------------------------------------------------------------

struct Entry {
    std::string_view name;
    Make make;
    // Multiplies the tones' frequencies, not their timing or the noise: 1.122 is about two
    // semitones up, 0.89 about two down. Recipes that leave their parameter unnamed ignore it.
    float pitch;
    // Decides both what IsMusic answers and which peak Render scales to.
    bool music = false;
};

// Hand upgrade roots: each kind its own.
Recipe AddPower(float) { return Rise(Hz(-9)); }
Recipe HandHp(float) { return Rise(Hz(-5)); }
Recipe Restore(float) { return Rise(Hz(-2)); }
Recipe CriticalPower(float) { return Rise(Hz(0)); }
Recipe CriticalChance(float) { return Rise(Hz(3)); }
Recipe DestroyDelay(float) { return Rise(Hz(5)); }
Recipe SkillPower(float) { return Rise(Hz(8)); }
Recipe Enter(float) { return Steps(3, 0.16f, 0.4f); }
Recipe Leave(float) { return Steps(3, 0.22f, 0.3f); }
Recipe Run(float) { return Steps(5, 0.09f, 0.55f); }

// Find takes the first match, so a name has to appear once. The name also seeds the clip's noise:
// renaming an entry changes how its noise sounds.
constexpr Entry kClips[] = {
    {"hit", Hit, 1.0f},
    {"break", Break, 1.0f},
    {"coin", Coin, 1.0f},
    {"coins", Coins, 1.0f},
    {"click", Click, 1.0f},
    {"click02", Click02, 1.0f},
    {"ok", Ok, 1.0f},
    {"no", No, 1.0f},
    {"gem", Gem, 1.0f},
    {"idle", Idle, 1.0f, true},
    {"fever", Fever, 1.0f, true},
    {"challange", Challenge, 1.0f, true},
    {"goldbar", GoldBar, 1.0f, true},
    {"sfx_GameOpening_1", Fanfare, 1.0f},
    {"sfx_GameOpening_2", Fanfare, 1.122f},
    {"sfx_HurtHand_1", HurtHand, 1.0f},
    {"sfx_HurtHand_2", HurtHand, 0.89f},
    {"sfx_HurtHand_3", HurtHand, 1.12f},
    {"sfx_Take_OkBtn_1", TwoUp, 1.0f},
    {"sfx_Take_OkBtn_2", TwoUp, 1.122f},
    {"sfx_CancelBtn_1", TwoDown, 1.0f},
    {"sfx_CancelBtn_2", TwoDown, 0.89f},
    {"sfx_HandUpgradeMenu_1", Whoosh, 1.0f},
    {"sfx_HandUpgradeMenu_2", Whoosh, 1.26f},
    {"sfx_GiftMenuGatherDiamond_1", Sparkles, 1.0f},
    {"sfx_GiftMenuGatherDiamond_2", Sparkles, 1.19f},
    {"sfx_PageFlip", PageFlip, 1.0f},
    {"sfx_ChangeCharacter", Warble, 1.0f},
    {"sfx_ShopMenu", Bell, 1.0f},
    {"sfx_HandUpgrade_AddPower", AddPower, 1.0f},
    {"sfx_HandUpgrade_HP", HandHp, 1.0f},
    {"sfx_HandUpgrade_Restore", Restore, 1.0f},
    {"sfx_HandUpgrade_CriticalPower", CriticalPower, 1.0f},
    {"sfx_HandUpgrade_CriticalChance", CriticalChance, 1.0f},
    {"sfx_HandUpgrade_DestroyDelay", DestroyDelay, 1.0f},
    {"sfx_HandUpgrade_SkillPower", SkillPower, 1.0f},
    {"sfx_GoldReady", GoldReady, 1.0f},
    {"sfx_ChallengeReady", ChallengeReady, 1.0f},
    {"sfx_FullEnergy", FullEnergy, 1.0f},
    {"sfx_ItemsMenuBtn", MenuTap, 1.0f},
    {"sfx_GiftMenuBtn", MenuTap, 1.2f},
    {"sfx_SettingsBtn", MenuTap, 0.85f},
    {"sfx_ExchangeBtn", MenuTap, 1.35f},
    {"sfx_BGPanelBtn", MenuTap, 0.72f},
    {"sfx_ChallengeWin", Win, 1.0f},
    {"sfx_ChallengeLose", Lose, 1.0f},
    {"sfx_ExchangeGemToGold", GemToGold, 1.0f},
    {"sfx_SamuraiEnter", Enter, 1.0f},
    {"sfx_SamuraiLeave", Leave, 1.0f},
    {"sfx_SamuraiRun2", Run, 1.0f},
};

// Built from kClips at compile time, in the same order, so a new entry shows up in Names by
// itself. It has static storage, so the span Names returns stays valid.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kClips)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kClips[i].name;
    return names;
}();

const Entry* Find(std::string_view clip) {
    for (const Entry& e : kClips) {
        if (e.name == clip) return &e;
    }
    return nullptr;
}

// An FNV-1a hash of the name, with the lowest bit set so the result is never zero. It gives each
// run the same noise for the same name.
std::uint32_t Seed(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h | 1u;
}

// sin(2 pi phase) for phase in [0, 1), within a thousandth: a parabola and one
// correction, several times cheaper than std::sin on a million samples.
float Sine(float phase) {
    const float t = 2.0f * phase - 1.0f;  // sin(2 pi phase) = -sin(pi t)
    // For phase 0.125, t is -0.75 and the parabola gives -0.75; the next line corrects it to about
    // -0.7078, and the sign flip returns 0.7078 where the true sine is 0.7071.
    float y = 4.0f * t - 4.0f * t * std::fabs(t);
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

// Expects `phase` in [0, 1). Only the noise wave advances `noise`, and it ignores the phase.
float Oscillator(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine: return Sine(phase);
        case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        // Square and saw carry more energy than a sine at the same peak.
        case Wave::Square: return phase < 0.5f ? 0.6f : -0.6f;
        case Wave::Saw: return 1.2f * (phase - 0.5f);
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly and map to [-1, 1).
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0.0f;
}

// Writes the low byte first, whatever the machine's own byte order, as WAV wants it: 0xAC44
// becomes 44 AC.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

std::span<const std::string_view> ClipSynth::Names() { return kNames; }

bool ClipSynth::Knows(std::string_view clip) { return Find(clip) != nullptr; }

bool ClipSynth::IsMusic(std::string_view clip) {
    const Entry* e = Find(clip);
    return e && e->music;
}

std::vector<std::int16_t> ClipSynth::Render(std::string_view clip, int rate) {
    const Entry* entry = Find(clip);
    // The rate is checked before it is divided by; an empty result is also how Wav learns that
    // there is nothing to write.
    if (!entry || rate <= 0) return {};
    const Recipe recipe = entry->make(entry->pitch);
    float length = recipe.length;
    if (length <= 0.0f) {
        for (const Note& n : recipe.notes) length = std::max(length, n.at + n.length);
    }
    // Rounded up, so a last partial sample still has its place. "hit" ends at 0.09 s, which is
    // 4320 samples at a rate of 48000.
    const auto count = static_cast<std::size_t>(std::ceil(length * static_cast<float>(rate)));
    std::vector<float> mix(count, 0.0f);
    std::uint32_t noise = Seed(clip);
    const float dt = 1.0f / static_cast<float>(rate);
    // Short ramps at both ends of every note keep it from clicking.
    const float perRamp = 1.0f / 0.004f;

    for (const Note& n : recipe.notes) {
        const auto first = static_cast<std::size_t>(n.at * static_cast<float>(rate));
        // Cut to the buffer, since a recipe's own length may end before a note does. When a note
        // has no samples left, the loop below does not run.
        const auto last =
            std::min(count, static_cast<std::size_t>((n.at + n.length) * static_cast<float>(rate)));
        float phase = 0.0f;
        float low = 0.0f;  // the noise's low-pass state
        // Sweeps and decays advance by one factor a sample: no pow or exp per sample.
        const float ratio = n.from > 0.0f ? n.to / n.from : 1.0f;
        // The factor that, applied once a sample over the note's length, takes `from` to `to`. The
        // pitch moves by equal ratios: a sweep from 190 to 80 Hz passes about 123 Hz halfway, not
        // 135.
        const float sweep = n.length > 0.0f ? std::pow(ratio, dt / n.length) : 1.0f;
        const float fade = n.decay > 0.0f ? std::exp(-n.decay * dt) : 1.0f;
        float f = n.from;
        float decay = 1.0f;
        for (std::size_t i = first; i < last; ++i) {
            const float t = static_cast<float>(i - first) * dt;
            float v = Oscillator(n.wave, phase, noise);
            if (n.wave == Wave::Noise) {
                // A one-step low-pass: 1 lets the noise through as it is, 0.25 moves only a
                // quarter of the way to each new value and sounds duller. The clamp keeps the
                // filter moving and stops it from overshooting.
                low += std::clamp(n.from, 0.02f, 1.0f) * (v - low);
                v = low;
            } else {
                phase += f * dt;  // under a whole turn a sample: f stays below the rate
                // Keeps the phase in the range Oscillator needs. Adding the phase up sample by
                // sample also lets a sweep change the pitch without a jump in the wave.
                if (phase >= 1.0f) phase -= 1.0f;
                f *= sweep;
            }
            // The lowest of full level, the 4 ms ramp in and the 4 ms ramp out: 1 ms into a note
            // the level is at most 0.25. Rounding can carry `t` past the note's end, so a negative
            // level is cut to zero below.
            const float env = decay * std::min({1.0f, t * perRamp, (n.length - t) * perRamp});
            decay *= fade;
            mix[i] += n.volume * std::max(env, 0.0f) * v;
        }
    }

    // Every clip at one peak, music lower: many play at once, and the sum has room.
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    const float target = entry->music ? kMusicPeak : kEffectPeak;
    // A silent mix would divide by zero, so it keeps a gain of 1. Otherwise the loudest sample
    // lands on the target: a mix that peaks at 1.6 is scaled by 0.3125 for an effect. Both targets
    // are below 1, so the 16-bit cast further down cannot overflow.
    const float gain = peak > 0.0f ? target / peak : 1.0f;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767.0f));
    }
    return samples;
}

std::vector<std::uint8_t> ClipSynth::Wav(std::string_view clip, int rate) {
    const std::vector<std::int16_t> samples = Render(clip, rate);
    if (samples.empty()) return {};
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    // The string_view leaves out the literal's closing zero, which would shift everything after it
    // by a byte.
    for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The size of all that follows this field: the 44 header bytes less the first 8, plus the
    // samples.
    Put32(out, 36 + bytes);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    Put32(out, 16);  // the format block
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate) * 2);  // bytes a second
    Put16(out, 2);                                     // bytes a frame
    Put16(out, 16);                                    // bits a sample
    for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
    Put32(out, bytes);
    // The cast keeps the bits of negative samples, so -1 is written as FF FF.
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace app
