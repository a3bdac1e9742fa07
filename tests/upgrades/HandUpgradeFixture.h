/*
 * Opens the hand-upgrade panel for the tests built on it and lets them tap buttons, read labels
 * and count the sounds and messages that follow.
 */
#pragma once

#include <string>

#include "platform/AudioOut.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"

// The hand-upgrade panel open, its buttons pressed as a player presses them.
class HandUpgradeTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        TapOn(*engine->FindAny("HandUpgradeButton"));
        eng::Log::Reset();
    }
    void Buy(const char* button) { TapOn(*engine->FindAny(button)); }
    // Counts plays since recording began, so callers compare before and after. Needs the recording
    // audio output; with another one the cast throws.
    int Sounds(const char* clip) const {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio())
            .Count(eng::AudioOp::Play, clip);
    }
    int Messages(const char* key) const {
        int n = 0;
        // Matches by the start of the key, so a longer key beginning the same way counts too.
        for (const auto& line : eng::Log::Peek()) {
            if (line.text.find(std::string("message: ") + key) != std::string::npos) ++n;
        }
        return n;
    }
    std::string TextOf(const char* path) const {
        return engine->FindAny(path)->GetComponent<eng::Text>()->text;
    }
};
