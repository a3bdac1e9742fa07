#include "desktop/DesktopApp.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "common/GameComposition.h"
#include "desktop/KeyMap.h"
#include "desktop/NullAudioOut.h"
#include "desktop/TtfTextMeasurer.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "sim/SimDriver.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kW = WidgetRenderer::kCanvasWidth;
constexpr int kH = WidgetRenderer::kCanvasHeight;
constexpr auto kFramePeriod = std::chrono::duration_cast<Clock::duration>(
    std::chrono::duration<double>(eng::Engine::kFrameSeconds));
constexpr auto kBannerTime = std::chrono::seconds(6);
constexpr auto kBannerFade = std::chrono::seconds(1);

// One "brittle: " line on stderr for each line of `text`.
void Say(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) std::cerr << "brittle: " << line << "\n";
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() { Shutdown(); }

int DesktopApp::Main(int argc, char** argv) {
    DesktopOptions options;
    if (auto error = ParseDesktopOptions(argc, argv, options)) {
        Say(*error);
        std::cerr << kDesktopUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kDesktopUsage;
        return 0;
    }
    // The game's log goes to stderr: stdout carries a script's JSON lines.
    spdlog::set_default_logger(spdlog::stderr_color_mt("brittle"));
    eng::Log::SetEcho(true);
    int code;
    {
        DesktopApp desktop(std::move(options));
        code = desktop.Run();
    }
    spdlog::shutdown();
    return code;
}

int DesktopApp::Run() {
    std::ifstream script;
    if (options_.script) {
        if (auto error = CheckScriptFile(*options_.script)) {
            Say(*error);
            return 2;
        }
        script.open(*options_.script);
    }
    // A picture that cannot be written is found out before the frames run, not after.
    if (options_.screenshot) {
        if (auto error = CheckWritableFile(*options_.screenshot)) {
            Say(*error);
            return 2;
        }
    }
    if (!Open()) return 1;

    int code = 0;
    if (options_.script) {
        // The script chooses its scenes, so its output matches the headless driver's.
        code = RunScript(script);
        if (code != 0) return code;
    } else {
        engine_->LoadSceneNow(0);
    }

    std::optional<std::uint64_t> limit = options_.frames;
    if (!limit && options_.screenshot && !options_.script) limit = 1;
    const bool stopAfterScript = options_.script && options_.screenshot && !options_.frames;
    if (!stopAfterScript) {
        std::uint64_t ran = 0;
        while (!engine_->QuitRequested() && (!limit || ran < *limit)) {
            if (Step()) ++ran;
        }
    }

    if (options_.screenshot) {
        DrawCanvas();
        if (!SaveScreenshot()) code = 1;
    }
    Close();
    // Changes a read-only store kept for the session, or a last commit that failed.
    if (engine_->prefs().HasPendingChanges()) {
        Say("the last changes could not be saved");
        if (code == 0) code = 1;
    }
    return code;
}

bool DesktopApp::Open() {
    if (!InitSdl() || !CreateWindowAndCanvas()) return false;
    std::string notice;
    engine_ = MakeGameEngine(options_.run, /*persistent=*/true, &notice);
    if (engine_) {
        engine_->SetNetwork(std::make_unique<eng::SystemNetwork>());
        engine_->SetPlatform(eng::Engine::Platform::Desktop);
    }
    if (mixer_) {
        auto out = std::make_unique<MixerAudioOut>();
        audio_ = out.get();
        engine_->SetAudioOut(std::move(out));
    } else {
        engine_->SetAudioOut(std::make_unique<NullAudioOut>());
    }
    // Web pages open in the desktop's browser.
    engine_->SetWebPages(std::make_unique<eng::SpawnWebPages>());
    // A canvas surface is drawn on by its own software renderer and by the CPU; a
    // graphics card draws on its target texture.
    widgets_ = std::make_unique<WidgetRenderer>(canvas_ ? canvasRenderer_ : windowRenderer_,
                                                BRITTLE_FONT_FILE, engine_->assetsDir());
    if (canvas_) {
        widgets_->DrawOnto(canvas_);
    } else {
        widgets_->SetTarget(canvasTexture_);
    }
    widgets_->textCache().SetFallbackFont(BRITTLE_FALLBACK_FONT_FILE);
    // The game reads text sizes in the font the window shows them in.
    engine_->SetTextMeasurer(std::make_unique<TtfTextMeasurer>(widgets_->textCache()));
    if (!notice.empty()) {
        Say(notice);
        banner_ = notice;
        bannerUntil_ = Clock::now() + kBannerTime;
    }
    nextFrame_ = Clock::now();
    return true;
}

void DesktopApp::Close() {
    if (engine_ && !engine_->QuitRequested()) engine_->Quit();
}

bool DesktopApp::InitSdl() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        Say(std::string("SDL cannot start: ") + SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string why = SDL_GetError();
        // A run that only makes frames or a picture needs no screen.
        const bool batch = options_.frames || options_.screenshot;
        if (!batch || !SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy") ||
            SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Say("no display (" + why + ")");
            return false;
        }
        Say("no display (" + why + "); drawing off-screen");
    }
    sdlVideo_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Nobody watches a dummy window: run as fast as the frames go.
    pace_ =
        !(driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0));

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Say(std::string("no audio device (") + SDL_GetError() + "); running silent");
    } else {
        sdlAudio_ = true;
        // Floats: the mixer sums them without clipping, and the limiter then brings
        // the sum under full scale (SDL converts to what the device takes).
        if (Mix_OpenAudio(48000, AUDIO_F32SYS, 2, 1024) != 0) {
            Say(std::string("no audio device (") + Mix_GetError() + "); running silent");
        } else {
            mixer_ = true;
        }
    }

    if (TTF_Init() != 0) {
        Say(std::string("SDL_ttf cannot start (") + TTF_GetError() + "); texts are not drawn");
    } else {
        ttf_ = true;
    }
    img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    return true;
}

SDL_Rect DesktopApp::CanvasPlacement(int windowW, int windowH) const {
    const double scale =
        std::min(static_cast<double>(windowW) / kW, static_cast<double>(windowH) / kH);
    const int w = std::max(1, static_cast<int>(std::lround(kW * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(kH * scale)));
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

bool DesktopApp::CreateWindowAndCanvas() {
    // Start as large as fits comfortably: most of the usable height, portrait.
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
    }
    int h = std::max(320, static_cast<int>(usable.h * 0.8));
    int w = h * kW / kH;
    if (w > usable.w && usable.w > 0) {
        w = std::max(180, static_cast<int>(usable.w * 0.8));
        h = w * kH / kW;
    }
    window_ = SDL_CreateWindow("brittle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Say(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kW / 4, kH / 4);
    // Typing only goes on while an input field is focused.
    SDL_StopTextInput();

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (windowRenderer_) {
        SDL_RenderSetLogicalSize(windowRenderer_, kW, kH);
        SDL_RendererInfo info;
        softwareWindow_ = SDL_GetRendererInfo(windowRenderer_, &info) != 0 ||
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Without a graphics card the CPU draws on a canvas surface: the pixels of the
        // texture the window shows, or where it cannot be, one copied into it where it
        // changed.
        canvasTexture_ = SDL_CreateTexture(
            windowRenderer_, SDL_PIXELFORMAT_ARGB8888,
            softwareWindow_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, kW, kH);
        if (!canvasTexture_) {
            SDL_DestroyRenderer(windowRenderer_);
            windowRenderer_ = nullptr;
            softwareWindow_ = false;
        } else {
            // The canvas is the whole picture: copied as it is, never blended over the
            // window (a texture with alpha blends by default, several times the cost).
            SDL_SetTextureBlendMode(canvasTexture_, SDL_BLENDMODE_NONE);
        }
    }
    if (windowRenderer_ && !softwareWindow_) return true;
    if (!windowRenderer_) {
        Say(std::string("no window renderer (") + SDL_GetError() +
            "); copying to the window surface");
    }
    if (softwareWindow_) canvas_ = CanvasInTexture();
    if (!canvas_) canvas_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas_) {
        Say(std::string("cannot make the canvas: ") + SDL_GetError());
        return false;
    }
    canvasRenderer_ = SDL_CreateSoftwareRenderer(canvas_);
    if (!canvasRenderer_) {
        Say(std::string("cannot draw on the canvas: ") + SDL_GetError());
        return false;
    }
    return true;
}

SDL_Surface* DesktopApp::CanvasInTexture() {
    // The software renderer hands out a streaming texture's own pixels when it is locked:
    // the canvas can be drawn there, with nothing to copy in afterwards. Only when the
    // pixels stay where they are and keep what is written between locks.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(canvasTexture_, nullptr, &pixels, &pitch) != 0) return nullptr;
    auto* at = static_cast<Uint32*>(pixels);
    const Uint32 kept = at[0];
    at[0] = 0x12345678u;
    SDL_UnlockTexture(canvasTexture_);
    void* again = nullptr;
    int pitchAgain = 0;
    const bool same = SDL_LockTexture(canvasTexture_, nullptr, &again, &pitchAgain) == 0 &&
                      again == pixels && pitchAgain == pitch && at[0] == 0x12345678u;
    at[0] = kept;
    SDL_UnlockTexture(canvasTexture_);
    if (!same) return nullptr;
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, kW, kH, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    canvasInTexture_ = canvas != nullptr;
    return canvas;
}

int DesktopApp::RunScript(std::istream& in) {
    SimDriver driver(*engine_, std::cout);
    driver.name = "brittle";
    driver.runFrame = [this] {
        // The window stays alive (it can be closed), but a script's run is its own:
        // the player's pointer and keys do not mix into it.
        PollEvents(false);
        if (engine_->QuitRequested()) return;
        RunFrame();
        DrawCanvas();
        Present();
        Pace();
    };
    const int code = driver.RunScript(in, options_.script->string(), std::cerr);
    if (code == 0 && !engine_->QuitRequested()) {
        DrawCanvas();
        Present();
    }
    return code;
}

bool DesktopApp::Step() {
    PollEvents(true);
    if (engine_->QuitRequested()) return false;
    if (paused_) {
        // In the background the game stands still, as on a phone.
        Present();
        SDL_WaitEventTimeout(nullptr, 100);
        nextFrame_ = Clock::now();
        return false;
    }
    RunFrame();
    // The lines are echoed to stderr as they come; nothing here reads them back.
    eng::Log::Drain();
    DrawCanvas();
    UpdateTextInput();
    Present();
    const bool keepAwake = engine_->sleepTimeout() == -1;
    if (keepAwake != screenSaverOff_) {
        screenSaverOff_ = keepAwake;
        keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    Pace();
    return true;
}

void DesktopApp::RunFrame() {
    engine_->Frame();
    if (audio_) audio_->Update();
}

void DesktopApp::PollEvents(bool acceptInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Shown, uncovered, resized: the window wants its picture again. Lost targets
        // want all of it redrawn.
        if (e.type == SDL_WINDOWEVENT) presentDue_ = true;
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            widgets_->Invalidate();
            presentDue_ = true;
        }
        if (e.type == SDL_QUIT) {
            // Closing the window is the game's own quit: the store is flushed.
            engine_->Quit();
            continue;
        }
        if (acceptInput) HandleEvent(e);
    }
}

void DesktopApp::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    // The engine lifts the pointer and releases the keys it holds.
                    engine_->input().FocusLost();
                    heldKeys_.fill(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                default: break;
            }
            UpdatePause();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            UpdatePause();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointerAt_ = ToCanvas(e.button.x, e.button.y);
                engine_->input().PointerDown(pointerAt_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointerAt_ = ToCanvas(e.button.x, e.button.y);
                engine_->input().PointerUp(pointerAt_);
            }
            break;
        case SDL_MOUSEMOTION:
            pointerAt_ = ToCanvas(e.motion.x, e.motion.y);
            engine_->input().PointerMove(pointerAt_);
            break;
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            engine_->input().Wheel(pointerAt_, {-flip * e.wheel.preciseX, flip * e.wheel.preciseY});
            break;
        }
        case SDL_KEYDOWN: HandleKey(e.key, true); break;
        case SDL_KEYUP: HandleKey(e.key, false); break;
        case SDL_TEXTINPUT: engine_->input().TypeText(e.text.text); break;
        default: break;
    }
}

void DesktopApp::HandleKey(const SDL_KeyboardEvent& e, bool down) {
    const eng::Key key = KeyFromSdl(e.keysym.sym);
    if (key == eng::Key::None) return;
    const auto index = static_cast<std::size_t>(key);
    if (!down) {
        if (heldKeys_[index]) {
            heldKeys_[index] = false;
            engine_->input().QueueKeyUp(key);
        }
        return;
    }
    // Held backspace keeps erasing in a text field.
    if (e.repeat && key == eng::Key::Backspace && engine_->input().FocusedField()) {
        engine_->input().QueueKeyPress(key);
        return;
    }
    if (e.repeat || heldKeys_[index]) return;
    heldKeys_[index] = true;
    engine_->input().QueueKeyDown(key);
}

void DesktopApp::UpdatePause() {
    const bool paused = minimized_ || !focused_ || background_;
    if (paused == paused_) return;
    paused_ = paused;
    engine_->Pause(paused);
    if (audio_) audio_->SetAppPaused(paused);
}

void DesktopApp::UpdateTextInput() {
    const bool editing = engine_->input().FocusedField() != nullptr;
    if (editing == static_cast<bool>(SDL_IsTextInputActive())) return;
    editing ? SDL_StartTextInput() : SDL_StopTextInput();
}

void DesktopApp::DrawCanvas() {
    float alpha = 0.0f;
    if (!banner_.empty()) {
        const auto left = bannerUntil_ - Clock::now();
        if (left <= Clock::duration::zero()) {
            banner_.clear();
        } else {
            alpha = std::min(
                1.0f, static_cast<float>(std::chrono::duration<double>(left).count() /
                                         std::chrono::duration<double>(kBannerFade).count()));
        }
    }
    widgets_->SetBanner(banner_, alpha);
    // Drawn into the window's texture itself, while it is locked; should the renderer
    // hand out other pixels after all, what was drawn is copied there.
    bool inTexture = false;
    if (canvasInTexture_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(canvasTexture_, nullptr, &pixels, &pitch) == 0) {
            inTexture = pixels == canvas_->pixels;
            if (!inTexture) SDL_UnlockTexture(canvasTexture_);
        }
    }
    widgets_->Draw(*engine_, engine_->frameCount());
    const auto& damage = widgets_->damage();
    changed_.insert(changed_.end(), damage.begin(), damage.end());
    SDL_RenderFlush(canvas_ ? canvasRenderer_ : windowRenderer_);
    if (inTexture) {
        SDL_UnlockTexture(canvasTexture_);
    } else if (canvas_ && canvasTexture_) {
        for (const SDL_Rect& r : damage) {
            const auto* from = static_cast<const Uint8*>(canvas_->pixels) +
                               static_cast<std::ptrdiff_t>(r.y) * canvas_->pitch + r.x * 4;
            SDL_UpdateTexture(canvasTexture_, &r, from, canvas_->pitch);
        }
    }
}

void DesktopApp::Present() {
    if (windowRenderer_) {
        // A software window keeps its picture, and scaling all of the canvas into it is
        // most of a frame's cost there: only the parts that changed are copied. When all
        // of it changes (a shake), it is copied unsmoothed, at a fraction of the cost, for
        // the few frames the shake lasts. A part scaled alone can also land a hair off
        // the whole (its own rounding), so once the picture stands still it is copied
        // whole again, smoothly, once; so is the first frame after a shake.
        const bool all = std::any_of(changed_.begin(), changed_.end(),
                                     [](const SDL_Rect& r) { return r.w >= kW && r.h >= kH; });
        if (softwareWindow_ && !presentDue_ && (all || !coarse_)) {
            if (!changed_.empty()) {
                coarse_ = all;
                SDL_SetTextureScaleMode(canvasTexture_,
                                        all ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                for (SDL_Rect r : changed_) {
                    constexpr int kMargin = 2;  // the scaled edges' smoothing
                    const int x0 = std::max(0, r.x - kMargin);
                    const int y0 = std::max(0, r.y - kMargin);
                    const int x1 = std::min(kW, r.x + r.w + kMargin);
                    const int y1 = std::min(kH, r.y + r.h + kMargin);
                    const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
                    SDL_RenderCopy(windowRenderer_, canvasTexture_, &part, &part);
                }
                changed_.clear();
                patched_ = true;
                SDL_RenderPresent(windowRenderer_);
                return;
            }
            if (!patched_) return;
        }
        presentDue_ = false;
        patched_ = false;
        coarse_ = false;
        changed_.clear();
        SDL_SetTextureScaleMode(canvasTexture_, SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(windowRenderer_);
        SDL_RenderCopy(windowRenderer_, canvasTexture_, nullptr, nullptr);
        SDL_RenderPresent(windowRenderer_);
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_Rect place = CanvasPlacement(target->w, target->h);
    SDL_BlitScaled(canvas_, nullptr, target, &place);
    SDL_UpdateWindowSurface(window_);
}

void DesktopApp::Pace() {
    if (!pace_) return;
    nextFrame_ += kFramePeriod;
    const auto now = Clock::now();
    // After a stall (a slow frame, a dragged window) start afresh rather than race to
    // catch up: game time is counted in frames, not read from the clock.
    if (nextFrame_ < now - 4 * kFramePeriod) {
        nextFrame_ = now;
        return;
    }
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

bool DesktopApp::SaveScreenshot() {
    const std::string file = options_.screenshot->string();
    SDL_Surface* canvas = canvas_;
    if (!canvas) {
        // The canvas as the renderer holds it, read back from its target.
        canvas = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* before = SDL_GetRenderTarget(windowRenderer_);
        const bool read = canvas && SDL_SetRenderTarget(windowRenderer_, canvasTexture_) == 0 &&
                          SDL_RenderReadPixels(windowRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               canvas->pixels, canvas->pitch) == 0;
        SDL_SetRenderTarget(windowRenderer_, before);
        if (!read) {
            Say("cannot read the canvas back: " + std::string(SDL_GetError()));
            if (canvas) SDL_FreeSurface(canvas);
            return false;
        }
    }
    const bool saved = SavePicture(canvas, file);
    if (canvas != canvas_) SDL_FreeSurface(canvas);
    return saved;
}

bool DesktopApp::SavePicture(SDL_Surface* canvas, const std::string& file) {
    SDL_Surface* picture = canvas;
    const float scale = options_.screenshotScale;
    if (scale != 1.0f) {
        const int w = std::max(1, static_cast<int>(std::lround(kW * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(kH * scale)));
        picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture || SDL_SoftStretchLinear(canvas, nullptr, picture, nullptr) != 0) {
            Say("cannot scale the screenshot: " + std::string(SDL_GetError()));
            if (picture) SDL_FreeSurface(picture);
            return false;
        }
    }
    const bool saved = IMG_SavePNG(picture, file.c_str()) == 0;
    if (!saved) Say("cannot write " + file + ": " + IMG_GetError());
    if (picture != canvas) SDL_FreeSurface(picture);
    return saved;
}

eng::Vec2 DesktopApp::ToCanvas(int x, int y) const {
    // With a logical size the renderer already hands out canvas coordinates.
    if (windowRenderer_) return {static_cast<float>(x), static_cast<float>(y)};
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const SDL_Rect place = CanvasPlacement(ww, wh);
    return {static_cast<float>(x - place.x) * kW / static_cast<float>(place.w),
            static_cast<float>(y - place.y) * kH / static_cast<float>(place.h)};
}

void DesktopApp::Shutdown() {
    // The engine owns the sound output: it goes before the mixer closes.
    audio_ = nullptr;
    engine_.reset();
    widgets_.reset();
    if (canvasRenderer_) SDL_DestroyRenderer(canvasRenderer_);
    canvasRenderer_ = nullptr;
    if (canvas_) SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
    if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
    canvasTexture_ = nullptr;
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    windowRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (mixer_) Mix_CloseAudio();
    mixer_ = false;
    Mix_Quit();
    if (img_) IMG_Quit();
    img_ = false;
    if (ttf_) TTF_Quit();
    ttf_ = false;
    SDL_Quit();
    sdlVideo_ = sdlAudio_ = false;
}

}  // namespace app
