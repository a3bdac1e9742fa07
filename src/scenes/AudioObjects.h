#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The play scene's sounds: the layered sound-effect player, the music tracks and fixed
// effects of AudioManager, and the button sounds.
void AddGamePlayAudio(eng::Engine& e);

// The title scene's sounds: the same sound-effect player (whichever scene comes first
// keeps its copy for the whole run), the title music and gem sound, and the button
// sounds.
void AddTitleAudio(eng::Engine& e);

}  // namespace scenes
