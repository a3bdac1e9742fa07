#pragma once

#include <string>

#include "platform/AudioOut.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "play/PlayFixture.h"

// The play scene with what the panel tests read: sounds played, pop-up messages shown,
// texts, and a click on an object as a finger makes it.
class PanelTest : public PlayTest {
protected:
    void Click(const char* path) { TapOn(*engine->FindAny(path)); }
    int Sounds(const char* clip) const {
        return dynamic_cast<eng::RecordingAudioOut&>(engine->audio())
            .Count(eng::AudioOp::Play, clip);
    }
    int Messages(const char* key) const {
        int n = 0;
        for (const auto& line : eng::Log::Peek()) {
            if (line.text == std::string("message: ") + key) ++n;
        }
        return n;
    }
    std::string TextOf(const char* path) const {
        return engine->FindAny(path)->GetComponent<eng::Text>()->text;
    }
    bool Shown(const char* path) const { return engine->FindAny(path)->activeInHierarchy(); }
};
