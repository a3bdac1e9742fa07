#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "desktop/MixerAudioOut.h"
#include "desktop/WidgetRenderer.h"
#include "platform/Engine.h"

namespace app {

// The desktop game: a portrait window showing the 720x1280 canvas scaled to fit, the
// mouse or a finger as the pointer, the keyboard as keys. Each loop turn polls events,
// runs one engine frame (1/60 s of game time, always) and draws it; turns are paced to
// 60 a second when there is a screen to watch. The canvas is a target texture of the
// window's renderer (the graphics card's where there is one), redrawn only where the
// picture changed, and then shown scaled in the window; screenshots read that texture
// back, so runs under SDL's dummy drivers draw exactly what a player would see. A window
// without a renderer gets a software canvas copied to its surface. Sounds play through
// SDL_mixer; without an audio device the game runs silent.
class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options);
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;
    ~DesktopApp();

    // Runs to the end; returns the process exit code (0; 1 when SDL, the screenshot or the
    // last save fails; 2 for a bad script line, an unreadable script or an unwritable
    // screenshot file, found before anything runs).
    int Run();

    // The whole program: parses the command line, runs, shuts down.
    static int Main(int argc, char** argv);

    // The parts of Run, for driving the app step by step.
    // Starts SDL, opens the window and the player's store; loads no scene. False when
    // the app cannot run (the reason is on stderr).
    bool Open();
    // One turn of the loop: events, then a frame and its drawing unless the game is in
    // the background. Returns whether a frame ran.
    bool Step();
    // Ends the session through the game's quit path, unless the game quit already.
    void Close();

    eng::Engine& engine() { return *engine_; }
    SDL_Window* window() const { return window_; }
    // The software canvas, only when the window has no renderer (else nullptr).
    SDL_Surface* canvas() const { return canvas_; }
    bool paused() const { return paused_; }

private:
    bool InitSdl();
    bool CreateWindowAndCanvas();
    // A surface over the software window texture's own pixels; nullptr where the
    // renderer does not keep them in place.
    SDL_Surface* CanvasInTexture();
    int RunScript(std::istream& in);
    void PollEvents(bool acceptInput);
    void HandleEvent(const SDL_Event& e);
    void HandleKey(const SDL_KeyboardEvent& e, bool down);
    void UpdatePause();
    void UpdateTextInput();
    void RunFrame();
    void DrawCanvas();
    void Present();
    void Pace();
    bool SaveScreenshot();
    bool SavePicture(SDL_Surface* canvas, const std::string& file);
    eng::Vec2 ToCanvas(int x, int y) const;
    SDL_Rect CanvasPlacement(int windowW, int windowH) const;
    void Shutdown();

    DesktopOptions options_;
    bool sdlVideo_ = false;
    bool sdlAudio_ = false;
    bool ttf_ = false;
    bool img_ = false;
    bool mixer_ = false;
    bool pace_ = true;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;  // null: blit to the window surface instead
    // What the window renderer shows: its target, or on a software window the canvas
    // surface's pixels copied in where they changed.
    SDL_Texture* canvasTexture_ = nullptr;
    bool softwareWindow_ = false;    // keeps its picture between presents
    bool presentDue_ = true;         // the window needs all of the canvas again
    bool patched_ = false;           // parts were shown since the last whole copy
    bool coarse_ = false;            // the window shows an unsmoothed copy
    std::vector<SDL_Rect> changed_;  // canvas areas redrawn since the last present
    // Drawn on by the CPU too, on a software window or without a window renderer.
    SDL_Surface* canvas_ = nullptr;
    bool canvasInTexture_ = false;  // canvas_ holds canvasTexture_'s own pixels
    SDL_Renderer* canvasRenderer_ = nullptr;
    std::unique_ptr<WidgetRenderer> widgets_;

    std::unique_ptr<eng::Engine> engine_;
    MixerAudioOut* audio_ = nullptr;  // owned by the engine
    eng::Vec2 pointerAt_;             // where the pointer was last seen, for the wheel

    bool minimized_ = false;
    bool focused_ = true;
    bool background_ = false;
    bool paused_ = false;
    bool screenSaverOff_ = false;
    std::array<bool, static_cast<int>(eng::Key::Count)> heldKeys_{};

    std::string banner_;
    std::chrono::steady_clock::time_point bannerUntil_;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace app
