/*
 * Runs the game in an SDL window at up to 60 frames a second. Each round pushes the script's
 * events, turns SDL events into session input, lets the session advance one frame and shows what
 * changed. Drawing goes from the FrameRenderer's canvas through a streaming texture to a letterbox
 * in the renderer's output. Input goes the other way, from window points through a letterbox of
 * its own to frame points. The window must be open before the engine boots, as its size picks the
 * content scale, and teardown runs in the reverse order.
 */
#include "platform/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameRenderer.h"
#include "platform/common/Boot.h"
#include "platform/common/Letterbox.h"
#include "platform/common/Session.h"
#include "platform/common/StateDump.h"
#include "platform/desktop/QuietStderr.h"
#include "platform/desktop/ScriptedInput.h"
#include "platform/desktop/SdlMixerAudioEngine.h"
#include "platform/desktop/WindowSettings.h"

namespace desktop {

using platform::InputEvent;
using platform::Letterbox;
using platform::Session;

namespace {

constexpr int kFrameW = engine::DesignSpace::kWidth, kFrameH = engine::DesignSpace::kHeight;

constexpr const char* kNoDisplay =
    "no display: set DISPLAY or WAYLAND_DISPLAY, or run headless with --headless --script FILE";

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's own messages: on the terminal with --log only, and never in the game's debug log, so
// a window's dump stays the one its record replays to headless.
void sdlLogToTerminal(void*, int, SDL_LogPriority, const char* message) {
    std::fprintf(stderr, "[SDL] %s\n", message);
}
void sdlLogNowhere(void*, int, SDL_LogPriority, const char*) {}

// The icon the desktop shows for the game: installed beside the program, else the build tree's.
std::string iconFile() {
    // The filesystem calls below report through `ec` instead of throwing, so a failed look-up just
    // leads to the next place or to "".
    std::error_code ec;
#ifdef TRIMORA_INSTALLED_ICON
    // The link leads to the real program file, so the icon is found relative to it whatever the
    // working directory is.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        std::filesystem::path installed = (exe.parent_path() / TRIMORA_INSTALLED_ICON).lexically_normal();
        if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
    }
#endif
#ifdef TRIMORA_BUILD_ICON
    if (std::filesystem::is_regular_file(TRIMORA_BUILD_ICON, ec)) return TRIMORA_BUILD_ICON;
#endif
    return "";
}

// The icon is optional: a missing or undecodable file is logged and the window opens without it.
void setWindowIcon(SDL_Window* window) {
    const std::string file = iconFile();
    std::string error;
    std::optional<std::vector<uint8_t>> bytes;
    std::optional<engine::Image> image;
    if (file.empty() || !(bytes = engine::FileUtils::instance().readFile(file)) ||
        !(image = engine::decodeImage(*bytes, &error))) {
        engine::log("Window", "no window icon (%s)", file.empty() ? "none found" : (file + ": " + error).c_str());
        return;
    }
    // SDL wants straight alpha.
    std::vector<uint8_t>& px = image->rgba;
    // Colours stored multiplied by alpha are divided back, rounded to nearest: with alpha 128, a
    // stored 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 255 needs no change and alpha 0 cannot
    // be divided by. The cap at 255 covers a colour larger than its alpha.
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        for (size_t c = 0; c < 3 && a > 0 && a < 255; ++c) px[i + c] = uint8_t(std::min(255u, (px[i + c] * 255u + a / 2) / a));
    }
    // The surface borrows the pixels of `image`, which therefore has to live until the surface is
    // freed. SDL keeps its own copy of the icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

int fail(const char* what) {
    std::fprintf(stderr, "trimora: %s: %s\n", what, SDL_GetError());
    return 1;
}

// The first size: the frame's shape, as tall as 90 % of the display allows, at most 1024.
void firstSize(const WindowOptions& o, int& w, int& h) {
    // A size asked for is taken as it is, but only when both sides are given.
    if (o.width > 0 && o.height > 0) {
        w = o.width;
        h = o.height;
        return;
    }
    SDL_Rect usable{0, 0, kFrameW, kFrameH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kFrameW, kFrameH};
    // A usable height of 1080 gives 972 x 729 (height x width); 1440 would give 1296 and is cut to
    // 1024 x 768.
    h = std::max(256, std::min(kFrameH, usable.h * 9 / 10));
    w = h * kFrameW / kFrameH;
    // On a narrow display the width leads instead. With 600 x 1000 usable, the height of 900 would
    // need a width of 675, so the width becomes 540 and the height 720.
    if (w > usable.w && usable.w > 0) {
        w = std::max(192, usable.w * 9 / 10);
        h = w * kFrameH / kFrameW;
    }
}

// Owns the SDL objects, the engine's application and the session for one run. run() may return at
// any stage of the start, so the destructor copes with members that were never set.
class Window {
public:
    explicit Window(const WindowOptions& options) : options_(options) {}
    ~Window();
    int run();

private:
    bool open();
    void boot();
    void pollEvents();
    void handle(const SDL_Event& e);
    void draw();
    int wantedScale() const;
    bool useScale(int scale);
    void toggleFullscreen();
    void writeScreenshot(const std::string& file);
    void writeWindowState(const std::string& file);
    Letterbox inputBox() const;
    engine::Vec2 windowPointOf(float glX, float glY) const;
    engine::Vec2 clampedView(engine::Vec2 window) const;

    // Only a reference: the options have to outlive the window, destructor included.
    const WindowOptions& options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool sdlStarted_ = false;
    // Keeps the frame between frames and draws again only what changed.
    std::unique_ptr<engine::FrameRenderer> frame_renderer_;
    // The window shows the frame again even if it did not change (exposed, resized).
    bool presentAgain_ = true;
    int scale_ = 1;  // pixels per point of the frame
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<std::ofstream> record_;
    // Built on the application and the record stream, so it is declared after both and goes before
    // them.
    std::unique_ptr<Session> session_;
    bool quit_ = false;
    long frame_ = 0;

    ScriptedInput script_;
    std::vector<std::string> screenshots_;  // to write at the next present
    std::vector<std::string> windowStates_;  // likewise
    std::string dataDir_;
    WindowSettings settings_;
    int windowedW_ = 0, windowedH_ = 0;  // the size before full screen
};

// The session is dropped first, while the application and the record it was given still exist.
// Then the engine shuts down, the mixer is replaced, and the SDL objects go from texture to
// window, each before the one it was made from.
Window::~Window() {
    session_.reset();
    // There is no application when the start failed before boot(), and then no engine to shut
    // down.
    if (app_) {
        platform::shutdownEngine();
        app_.reset();
    }
    QuietStderr quiet(!options_.log);
    // The mixer closes before SDL does.
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
    SDL_LogSetOutputFunction(nullptr, nullptr);
}

// On failure it returns false with whatever was made so far still in the members; the destructor
// releases it.
bool Window::open() {
    // Fingers and the mouse are told apart here, so SDL must not imitate one with the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A texture takes its filter from this hint when it is created, so it is set before the first
    // one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_LogSetOutputFunction(options_.log ? sdlLogToTerminal : sdlLogNowhere, nullptr);
    QuietStderr quiet(!options_.log);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    sdlStarted_ = true;
    int w = 0, h = 0;
    firstSize(options_, w, h);
    // With high DPI allowed, the output can have more pixels than the window has points. Input is
    // therefore measured with SDL_GetWindowSize and drawing with SDL_GetRendererOutputSize; mixing
    // them would shift touches on such displays.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Trimora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, kFrameW / 4, kFrameH / 4);
    setWindowIcon(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Without a usable graphics driver the software renderer takes over.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    return useScale(wantedScale());
}

// The content scale nearest to the window's pixels: 2 from 1.5 times the frame's height in
// points (a HiDPI or tablet-sized window), else 1.
int Window::wantedScale() const {
    // A scale given in the options wins over the window's size, and also stays fixed when the
    // window is resized.
    if (options_.scale) return options_.scale;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Letterbox box = Letterbox::fit(kFrameW, kFrameH, outW, outH);
    // In whole numbers, to avoid fractions: a frame shown 1536 pixels high gives 3072 >= 3072 and
    // so scale 2, one of 1535 gives 3070 and stays at 1.
    return box.h * 2 >= kFrameH * 3 ? 2 : 1;
}

// A frame of the window's points at `scale`; images loaded from now on come from its set.
bool Window::useScale(int scale) {
    // The size events of a resize mostly leave the scale as it is; then the texture and the kept
    // frame stay. On the first call there is no texture yet, so one is made even for the initial
    // scale of 1.
    if (texture_ && scale == scale_) return true;
    // The new texture is made before the old one goes, so a failure leaves the window drawing at
    // the old scale.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                             kFrameW * scale, kFrameH * scale);
    if (!texture) return false;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = texture;
    scale_ = scale;
    frame_renderer_ = std::make_unique<engine::FrameRenderer>(kFrameW * scale, kFrameH * scale);
    // While the window is being opened there is no application yet; boot() passes the scale on
    // after it has reset the engine.
    if (app_) engine::Director::instance().setContentScaleFactor(float(scale));
    // The new texture holds no picture yet, so the next draw must not be skipped.
    presentAgain_ = true;
    return true;
}

// The launch the headless runner makes, with the mixer in place of the silent recorder.
void Window::boot() {
    std::string assets = options_.assets.empty() ? platform::defaultAssetDir() : options_.assets;
    // The reset comes first, and the scale and frame size follow before the application is created
    // and launched, so that what it loads at launch already meets the right scale.
    platform::resetEngine({assets, dataDir_});
    engine::Director::instance().setContentScaleFactor(float(scale_));
    engine::Director::instance().getOpenGLView()->setFrameSize(kFrameW, kFrameH);
    {
        // Standard error is hidden only while the audio device opens; the block ends before the
        // application starts.
        QuietStderr quiet(!options_.log);
        engine::AudioEngine::install(std::make_unique<desktop::SdlMixerAudioEngine>());
    }
    platform::keepRecentRecordsOnly();
    app_ = createApplication();
    // Without a record option the stream pointer is null.
    session_ = std::make_unique<Session>(*app_, record_.get());
    platform::launch(*app_);
}

// Returns 0 after a normal run, 1 when there is no display or no window, and 2 when the record
// cannot be written or the event script cannot be loaded. The files are tried before the window
// opens, so a wrong path ends the program without a window flashing up.
int Window::run() {
    engine::Log& log = engine::Log::instance();
    log.setEcho(options_.log);
    log.setWarningStream(stderr);
    // Without a display SDL would fall back to drawing off screen, unseen, until killed. A video
    // driver named in SDL_VIDEODRIVER is the caller's own choice.
    const bool driverChosen = envSet("SDL_VIDEODRIVER");
    if (!driverChosen && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s\n", kNoDisplay);
        return 1;
    }
    dataDir_ = options_.data.empty() ? platform::defaultDataDir() : options_.data;
    settings_ = loadWindowSettings(windowSettingsPath(dataDir_));
    if (!options_.record.empty()) {
        record_ = std::make_unique<std::ofstream>(options_.record, std::ios::binary | std::ios::trunc);
        if (!*record_) {
            std::fprintf(stderr, "trimora: cannot write the record '%s'\n", options_.record.c_str());
            return 2;
        }
    }
    if (!options_.events.empty()) {
        std::string error;
        std::optional<ScriptedInput> script = ScriptedInput::load(options_.events, error);
        if (!script) {
            std::fprintf(stderr, "trimora: %s\n", error.c_str());
            return 2;
        }
        script_ = std::move(*script);
    }
    // open() has put standard error back by the time it returns, so the message is seen.
    if (!open()) return fail("cannot open a window");
    // A display variable can be set and yet lead nowhere; SDL may then settle on a driver that
    // shows nothing, which is treated like having no display. The name is null when no driver is
    // running.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        std::fprintf(stderr, "%s\n", kNoDisplay);
        return 1;
    }
    boot();

    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 period = ticksPerSecond / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    while (!quit_) {
        // The script runs before the queue is read, so its events are handled in the same frame,
        // along with the player's.
        script_.frame(window_, [this](float x, float y) { return windowPointOf(x, y); }, screenshots_, windowStates_);
        pollEvents();
        // A quit ends the loop at once: the session gets no further frame and nothing more is
        // drawn.
        if (quit_) break;
        session_->frame();
        ++frame_;
        // frame_ has just been raised, so frames count from 1, and the picture requested here is
        // taken by the draw() that follows.
        if (frame_ == options_.screenshotAfter) screenshots_.push_back(options_.screenshotFile);
        draw();
        // A negative value means no limit. The test comes after the frame, so 0 and 1 both run a
        // single frame.
        if (options_.quitAfter >= 0 && frame_ >= options_.quitAfter) quit_ = true;

        // 60 frames a second; a slow frame is not made up for, the game's clock is the frame count.
        next += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            // Reached only with now < next, as the unsigned difference would wrap otherwise. Whole
            // milliseconds are rounded down: a wait of 16.6 ms sleeps 16, and the fixed schedule
            // in `next` keeps the rest from adding up.
            SDL_Delay(Uint32((next - now) * 1000 / ticksPerSecond));
        } else if (now - next > period) {
            // Up to one period late, the schedule stands and the next wait is shorter. Later than
            // that it restarts from now; after a stall of a second the game would otherwise rush
            // through some 60 frames without a pause.
            next = now;
        }
    }

    // The session finishes before the state is dumped, so the dump shows the state after it.
    session_->finish();
    if (!options_.dumpAtExit.empty()) {
        std::string text = platform::dumpState(app_.get()).dump(1);
        if (options_.dumpAtExit == "-") {
            std::cout << text << std::endl;
        } else {
            std::ofstream out(options_.dumpAtExit, std::ios::binary | std::ios::trunc);
            out << text << '\n';
            if (!out) std::fprintf(stderr, "trimora: cannot write the dump '%s'\n", options_.dumpAtExit.c_str());
        }
    }
    return 0;
}

// The letterbox in window points, the unit of SDL's mouse events; draw() fits its own in output
// pixels. It is computed at each call, so a resize needs no bookkeeping.
Letterbox Window::inputBox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(kFrameW, kFrameH, w, h);
}

// A drag that leaves the frame is held at its edge instead of giving points outside it.
engine::Vec2 Window::clampedView(engine::Vec2 window) const {
    return inputBox().toFrameClamped(window, kFrameW, kFrameH);
}

// The opposite way to clampedView: from a design point to the view and from there into the window.
// Scripted events made from it come back through handle() like real ones.
engine::Vec2 Window::windowPointOf(float glX, float glY) const {
    engine::Vec2 view = engine::Director::instance().convertToUI({glX, glY});
    return inputBox().toWindow(view, kFrameW, kFrameH);
}

void Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

// Only the start of a touch is tested against the bars. Moves and releases pass from anywhere,
// clamped, because a drag that began on the frame and ended on a bar would otherwise never be
// released.
void Window::handle(const SDL_Event& e) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                // A press on the bars beside the frame touches nothing.
                engine::Vec2 p(float(e.button.x), float(e.button.y));
                if (inputBox().contains(p.x, p.y)) session_->push({K::MouseDown, 0, clampedView(p)});
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held; plain hovering is not passed on.
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                session_->push({K::MouseMove, 0, clampedView({float(e.motion.x), float(e.motion.y)})});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                session_->push({K::MouseUp, 0, clampedView({float(e.button.x), float(e.button.y)})});
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0) {
                engine::Vec2 p(float(e.wheel.mouseX), float(e.wheel.mouseY));
                // With a flipped (natural) wheel SDL reports the opposite sign, so it is turned
                // back and a notch means the same on every setup.
                const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (inputBox().contains(p.x, p.y)) session_->push({K::Wheel, 0, clampedView(p), notches});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // SDL gives finger positions as fractions of the window: 0.5 in a window 800 points
            // wide is 400. After that they are treated like mouse positions.
            engine::Vec2 p(e.tfinger.x * float(w), e.tfinger.y * float(h));
            K kind = e.type == SDL_FINGERDOWN ? K::FingerDown : e.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove;
            if (kind == K::FingerDown && !inputBox().contains(p.x, p.y)) break;
            // The finger's id goes along, so several fingers can be followed at once.
            session_->push({kind, int64_t(e.tfinger.fingerId), clampedView(p)});
            break;
        }
        case SDL_KEYDOWN:
            // Each branch ignores repeats, so a key held down acts once, and full screen does not
            // flip back and forth.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                  e.key.keysym.sym == SDLK_AC_BACK))
                session_->push({K::Back, 0, {}});
            else if (!e.key.repeat && e.key.keysym.sym == SDLK_s && (e.key.keysym.mod & KMOD_CTRL))
                session_->push({K::Save, 0, {}});
            else if (!e.key.repeat && e.key.keysym.sym == SDLK_z && (e.key.keysym.mod & KMOD_CTRL))
                session_->push({(e.key.keysym.mod & KMOD_SHIFT) ? K::Redo : K::Undo, 0, {}});
            else if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                       ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                        (e.key.keysym.mod & KMOD_ALT))))
                toggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for changes made by the program as well as by the user, so
                // switching full screen also picks a new scale here.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (!useScale(wantedScale())) std::fprintf(stderr, "trimora: %s\n", SDL_GetError());
                    presentAgain_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                    presentAgain_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimising a focused window can bring both events, and each one pushes a
                // Background.
                case SDL_WINDOWEVENT_MINIMIZED:
                    session_->push({K::Background, 0, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    session_->push({K::Foreground, 0, {}});
                    presentAgain_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// A still frame costs only the comparison of its draws with the last frame's: nothing is
// drawn, uploaded or presented.
void Window::draw() {
    // Called on every frame, even when nothing is shown afterwards, because each comparison is
    // made with the frame before.
    const engine::PixelRect changed = frame_renderer_->render();
    // A waiting screenshot or window state forces a full pass, since the picture is read back from
    // what the renderer has just drawn.
    if (changed.empty() && !presentAgain_ && screenshots_.empty() && windowStates_.empty()) return;
    presentAgain_ = false;
    const engine::Canvas& frame = frame_renderer_->frame();
    if (!changed.empty()) {
        // x1 and y1 lie just outside the changed area, so the differences are its width and
        // height.
        const SDL_Rect area{changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0};
        // The address of the area's top left pixel, at 4 bytes a pixel: in a frame 768 wide, x0 =
        // 10 and y0 = 2 give (2 * 768 + 10) * 4 = 6184.
        const uint8_t* first = frame.pixels() + (size_t(changed.y0) * frame.width() + changed.x0) * 4;
        // The row length is that of the whole frame, not of the area, so SDL steps to the same
        // column one row down.
        SDL_UpdateTexture(texture_, &area, first, frame.width() * 4);
    }

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Letterbox box = Letterbox::fit(kFrameW, kFrameH, outW, outH);
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    // A frame shown pixel for pixel needs no filtering, and one that fills the window no
    // black bars: both cost a software renderer the whole window again.
    const bool oneToOne = box.w == frame.width() && box.h == frame.height();
    SDL_SetTextureScaleMode(texture_, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (box.w != outW || box.h != outH) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    // Read before the present, as the back buffer's contents are not defined after it.
    for (const std::string& file : screenshots_) writeScreenshot(file);
    screenshots_.clear();
    for (const std::string& file : windowStates_) writeWindowState(file);
    windowStates_.clear();
    SDL_RenderPresent(renderer_);
}

// Full screen at the desktop's resolution and back; the frame is letterboxed in whatever size
// results, and the size change picks the content scale. Kept for the next launch.
void Window::toggleFullscreen() {
    // The desktop flag contains the plain full-screen bit, so either kind of full screen counts as
    // on and is switched off.
    const bool on = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The size is taken before the switch, as afterwards it would be the display's. If the game
    // started in full screen it stays 0, and no size is asked for on the way back.
    if (on) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::warn("Window", "cannot switch full screen %s: %s", on ? "on" : "off", SDL_GetError());
        return;
    }
    // A window manager gives the window its old size back; without one, the window asks.
    if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    presentAgain_ = true;
    // The setting changes only after the switch has worked, so a refused one is not carried to the
    // next launch. If it cannot be saved, the window keeps its new mode and a warning is logged.
    settings_.fullscreen = on;
    std::string error;
    if (!saveWindowSettings(windowSettingsPath(dataDir_), settings_, &error))
        engine::warn("Window", "cannot keep the window settings: %s", error.c_str());
}

// The window as SDL has it, for tests: its flags, sizes and content scale, as JSON.
void Window::writeWindowState(const std::string& file) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    int w = 0, h = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_Rect display{0, 0, 0, 0};
    // The index is negative when SDL cannot tell the display; the first one is used then.
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    const Letterbox box = Letterbox::fit(kFrameW, kFrameH, outW, outH);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // All bits of the flag must be set. Desktop full screen has two, one shared with plain full
    // screen, so a test for any bit would report it for both kinds.
    auto flag = [&](Uint32 f) { return (flags & f) == f ? "true" : "false"; };
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "{\"flags\": " << flags << ", \"fullscreen\": " << flag(SDL_WINDOW_FULLSCREEN)
        << ", \"fullscreenDesktop\": " << flag(SDL_WINDOW_FULLSCREEN_DESKTOP)
        << ", \"resizable\": " << flag(SDL_WINDOW_RESIZABLE) << ", \"size\": [" << w << ", " << h
        << "], \"output\": [" << outW << ", " << outH << "], \"display\": [" << display.w << ", " << display.h
        << "], \"frame\": [" << box.x << ", " << box.y << ", " << box.w << ", " << box.h << "], \"viewport\": [" << viewport.x << ", " << viewport.y << ", " << viewport.w << ", " << viewport.h
        << "], \"renderer\": \"" << (info.name ? info.name : "") << "\", \"scale\": " << scale_
        << "}\n";
    if (!out) std::fprintf(stderr, "trimora: cannot write the window state '%s'\n", file.c_str());
}

void Window::writeScreenshot(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Sized in output pixels, so on a high-DPI display the picture is larger than the window's
    // point size. It includes the black bars.
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        std::fprintf(stderr, "trimora: cannot read the window's picture: %s\n", SDL_GetError());
        return;
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
    std::string error;
    if (!engine::writePng(file, w, h, pixels.data(), false, &error))
        std::fprintf(stderr, "trimora: cannot write the screenshot '%s': %s\n", file.c_str(), error.c_str());
}

}  // namespace

// The window is a local object, so its teardown runs on every way out of run(), after the exit
// code is settled.
int runWindow(const WindowOptions& options) {
    Window window(options);
    return window.run();
}

}  // namespace desktop
