#pragma once

#include <string_view>

// Where the cloud's notices go in a scene without the play scene's message hub (the title
// scene's message box), and which panels close once a player is signed in there. The
// scene's component sets `current` while it lives.
class CloudNoticeBoard {
public:
    inline static CloudNoticeBoard* current = nullptr;

    virtual void ShowCloudNotice(std::string_view key) = 0;
    virtual void MessageEmailErrorOn() = 0;
    virtual void MessagePasswordErrorOn() = 0;
    virtual void CloseSignupPanel() = 0;

protected:
    ~CloudNoticeBoard() = default;
};
