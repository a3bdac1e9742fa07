#pragma once

// Which menu panel is open. The values are stored nowhere, but panels compare against
// them every frame, so they stay as they are.
enum class PanelEnum : int {
    HAND_UPGRADE = 0,
    ITEM_UPGRADE = 1,
    ACHIVEMENTS = 2,
    SHOP = 3,
    SETTINGS = 4,
    PROFILE = 5,
    CHALLANGE = 6,
    EXCHANGE = 7,
    CLONE_UPGRADE = 8,
    BACKGROUND = 77,
    PLAYING = 99,
};
