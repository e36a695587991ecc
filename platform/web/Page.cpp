// The game in a browser page: the rasterizer's frame on the page's canvas with the letterbox
// the window uses, the mouse and touch-screen fingers as touches (the wheel pinching as in the
// window), Escape, Backspace and the browser's back as the back key, the page hidden and shown
// as background and foreground, Web Audio, and the data directory kept in the browser.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/Gallery.h"
#include "platform/AppFactory.h"
#include "platform/headless/Boot.h"
#include "platform/headless/StateDump.h"
#include "platform/input/Letterbox.h"
#include "platform/input/Session.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/WebAudioEngine.h"

// The canvas fills the page; the frame is drawn into it, letterboxed as in the window.
// Keeps the canvas's pixels at the screen's own resolution for the size it shows at; true when
// it had to change them (and so lost its picture).
EM_JS(int, trimora_page_fit_canvas, (), {
    const canvas = Module.canvas;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === w && canvas.height === h) return 0;
    canvas.width = w;
    canvas.height = h;
    return 1;
});

EM_JS(int, trimora_page_canvas_width, (), { return Module.canvas.width; });
EM_JS(int, trimora_page_canvas_height, (), { return Module.canvas.height; });

// The frame reaches the canvas through an ImageData over the frame's own memory (made again
// when the memory grows), only its changed rectangle put in, then is drawn into the letterbox,
// smoothed as the window does.
EM_JS(void, trimora_page_present, (const unsigned char* pixels, int w, int h, int changedX, int changedY,
                                   int changedW, int changedH, int x, int y, int boxW, int boxH), {
    let p = Module.trimoraPresent;
    if (!p) {
        const frame = document.createElement('canvas');
        frame.width = w;
        frame.height = h;
        p = Module.trimoraPresent = {
            frame : frame,
            frameCtx : frame.getContext('2d'),
            image : null,
            ctx : Module.canvas.getContext('2d', {alpha : false}),
        };
    }
    if (!p.image || p.image.data.buffer !== HEAPU8.buffer || p.pixels !== pixels) {
        p.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
        p.pixels = pixels;
    }
    if (changedW > 0 && changedH > 0) p.frameCtx.putImageData(p.image, 0, 0, changedX, changedY, changedW, changedH);
    const canvas = Module.canvas;
    if (x > 0 || y > 0 || boxW < canvas.width || boxH < canvas.height) {
        p.ctx.fillStyle = "#000";
        p.ctx.fillRect(0, 0, canvas.width, canvas.height);
    }
    p.ctx.imageSmoothingEnabled = true;
    p.ctx.imageSmoothingQuality = "low";
    p.ctx.drawImage(p.frame, x, y, boxW, boxH);
});

EM_JS(int, trimora_page_css_width, (), { return Module.canvas.clientWidth; });
EM_JS(int, trimora_page_css_height, (), { return Module.canvas.clientHeight; });

// The browser's back gesture: an entry of our own in the history, taken back by the gesture and
// put there again. Browsers skip entries made without a tap, so it is made at the first one.
EM_JS(void, trimora_page_watch_history, (), {
    const arm = () => history.pushState({trimora : true}, document.title);
    window.addEventListener('pointerdown', arm, {once : true, capture : true});
    window.addEventListener('popstate', () => {
        arm();
        Module._trimora_web_back();
    });
});

EM_JS(void, trimora_page_ready, (), {
    if (Module.onTrimoraReady) Module.onTrimoraReady();
});

namespace web {

namespace {

using platform::InputEvent;
using platform::Letterbox;
using K = InputEvent::Kind;

constexpr int kFrameW = 768, kFrameH = 1024;
constexpr size_t kFrameTimesKept = 600;

class Page {
public:
    void start();
    void frame();

    void push(const InputEvent& e) {
        if (session_) session_->push(e);
    }
    Letterbox inputBox() const { return Letterbox::fit(kFrameW, kFrameH, trimora_page_css_width(), trimora_page_css_height()); }
    engine::Vec2 clampedView(float x, float y) const {
        engine::Vec2 v = inputBox().toFrame({x, y}, kFrameW, kFrameH);
        return {std::clamp(v.x, 0.0f, float(kFrameW)), std::clamp(v.y, 0.0f, float(kFrameH))};
    }

    std::string state() const { return headless::dumpState(app_.get()).dump(); }
    std::string record() {
        session_->flushRecord();
        return record_.str();
    }
    std::string frameTimes() const;
    bool storageBusy() const { return filesChanged_ || browserStorageBusy(); }
    bool mouseDown = false;

    // The game goes to the background while the page is hidden or asks for the device to be
    // turned, and comes back when neither holds.
    void setHidden(bool hidden) { hidden_ = hidden, updateBackground(); }
    void setTurnHint(bool shown) { turnHint_ = shown, updateBackground(); }

private:
    void listen();
    void updateBackground() { push({hidden_ || turnHint_ ? K::Background : K::Foreground, 0, {}}); }
    bool hidden_ = false, turnHint_ = false;

    // The frame is drawn again only where it changed, on this one thread (a page has no others);
    // the screen's copy of it is opaque, whatever the frame's alpha says.
    engine::FrameRenderer renderer_{kFrameW, kFrameH, {.threads = 1}};
    std::vector<uint8_t> screen_ = std::vector<uint8_t>(size_t(kFrameW) * kFrameH * 4, 255);
    bool shown_ = false;
    std::unique_ptr<engine::Application> app_;
    std::ostringstream record_;
    std::unique_ptr<platform::Session> session_;
    bool filesChanged_ = false;
    struct FrameTime {
        double ms;
        int64_t pixelsDrawn;
    };
    std::vector<FrameTime> frameMs_;  // the newest kFrameTimesKept frames, oldest first
};

Page& page() {
    static Page p;
    return p;
}

void Page::start() {
    // The shared pictures are kept with the other files of the site, so they last as they do.
    platform::resetEngine({"/assets/", kDataDir}, platform::galleryInDataDir(kDataDir));
    engine::Director::instance().getOpenGLView()->setFrameSize(kFrameW, kFrameH);
    engine::AudioEngine::install(std::make_unique<WebAudioEngine>());
    platform::keepRecentRecordsOnly();
    engine::FileUtils::instance().setWriteListener([this](const std::string&) { filesChanged_ = true; });
    // A picture is kept once the browser's storage has taken it; the page then offers it.
    setBrowserPicturesDir(platform::galleryInDataDir(kDataDir));
    engine::Gallery::instance().setCommit([](const std::string& path, engine::Gallery::Answer answer) {
        commitBrowserPicture(path, std::move(answer));
    });
    app_ = createApplication();
    session_ = std::make_unique<platform::Session>(*app_, &record_);
    platform::launch(*app_);
    listen();
    trimora_page_watch_history();
    emscripten_set_main_loop([] { page().frame(); }, 0, false);
    trimora_page_ready();
}

void Page::frame() {
    const double began = emscripten_get_now();
    runBrowserStorageAnswers();
    session_->frame();
    const engine::PixelRect changed = renderer_.render();
    const engine::Canvas& frame = renderer_.frame();
    for (int row = changed.y0; row < changed.y1; ++row) {
        const size_t first = (size_t(row) * kFrameW + size_t(changed.x0)) * 4;
        const uint8_t* from = frame.pixels() + first;
        uint8_t* to = screen_.data() + first;
        std::copy(from, from + size_t(changed.x1 - changed.x0) * 4, to);
        for (int i = 3, n = (changed.x1 - changed.x0) * 4; i < n; i += 4) to[i] = 255;
    }
    // A still frame costs nothing more; a canvas that changed size is drawn again.
    const bool resized = trimora_page_fit_canvas() != 0;
    if (!changed.empty() || resized || !shown_) {
        const Letterbox box = Letterbox::fit(kFrameW, kFrameH, trimora_page_canvas_width(), trimora_page_canvas_height());
        trimora_page_present(screen_.data(), kFrameW, kFrameH, changed.x0, changed.y0, changed.x1 - changed.x0,
                             changed.y1 - changed.y0, box.x, box.y, box.w, box.h);
        shown_ = true;
    }
    if (filesChanged_) {
        filesChanged_ = false;
        persistBrowserStorage();
    }
    if (frameMs_.size() == kFrameTimesKept) frameMs_.erase(frameMs_.begin());
    frameMs_.push_back({emscripten_get_now() - began, changed.area()});
}

std::string Page::frameTimes() const {
    std::string out = "[";
    for (size_t i = 0; i < frameMs_.size(); ++i) {
        if (i) out += ',';
        out += '[' + std::to_string(frameMs_[i].ms) + ',' + std::to_string(frameMs_[i].pixelsDrawn) + ']';
    }
    return out + "]";
}

// ---- The browser's events ----

const char* const kCanvas = "#canvas";

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0) return EM_FALSE;
    Page& p = page();
    // A press on the bars beside the frame touches nothing.
    if (!p.inputBox().contains(float(e->clientX), float(e->clientY))) return EM_TRUE;
    p.mouseDown = true;
    p.push({K::MouseDown, 0, p.clampedView(float(e->clientX), float(e->clientY))});
    return EM_TRUE;
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* e, void*) {
    Page& p = page();
    if (!p.mouseDown || !(e->buttons & 1)) return EM_FALSE;
    p.push({K::MouseMove, 0, p.clampedView(float(e->clientX), float(e->clientY))});
    return EM_TRUE;
}

EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* e, void*) {
    Page& p = page();
    if (e->button != 0 || !p.mouseDown) return EM_FALSE;
    p.mouseDown = false;
    p.push({K::MouseUp, 0, p.clampedView(float(e->clientX), float(e->clientY))});
    return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void*) {
    if (e->deltaY == 0) return EM_FALSE;
    // One notch: 100 pixels, 3 lines or a page; a fine-grained wheel still gives one.
    const double per = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    const int size = std::max(1, int(std::lround(std::fabs(e->deltaY) / per)));
    const int notches = e->deltaY < 0 ? size : -size;  // scrolled away from the player: positive
    Page& p = page();
    const float x = float(e->mouse.clientX), y = float(e->mouse.clientY);
    if (!p.inputBox().contains(x, y)) return EM_TRUE;
    p.push({K::Wheel, 0, p.clampedView(x, y), notches});
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    Page& p = page();
    const K kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? K::FingerDown
                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? K::FingerMove
                                                        : K::FingerUp;  // ended or cancelled
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const float x = float(t.clientX), y = float(t.clientY);
        if (kind == K::FingerDown && !p.inputBox().contains(x, y)) continue;
        p.push({kind, int64_t(t.identifier), p.clampedView(x, y)});
    }
    return EM_TRUE;  // no imitation mouse events after the fingers
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    const std::string key = e->key;
    // Ctrl+S (Cmd+S on a Mac) keeps the drawing, as in the window, instead of saving the page.
    if ((key == "s" || key == "S") && (e->ctrlKey || e->metaKey) && !e->altKey) {
        if (!e->repeat) page().push({K::Save, 0, {}});
        return EM_TRUE;
    }
    if (key != "Escape" && key != "Backspace" && key != "GoBack" && key != "BrowserBack") return EM_FALSE;
    if (!e->repeat) page().push({K::Back, 0, {}});
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    page().setHidden(e->hidden != 0);
    return EM_FALSE;
}

void Page::listen() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouseDown);
    emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, onMouseMove);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, onMouseUp);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, onWheel);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
}

std::string& hookText() {
    static std::string text;
    return text;
}

}  // namespace

}  // namespace web

// The page's hook for tests and bug reports (window.trimora in index.html).
extern "C" {

EMSCRIPTEN_KEEPALIVE void trimora_web_back() { web::page().push({web::K::Back, 0, {}}); }

// The page shows or takes away its picture asking to turn the device (app.js).
EMSCRIPTEN_KEEPALIVE void trimora_web_turn_hint(int shown) { web::page().setTurnHint(shown != 0); }

// The state dump, as the headless runner writes it.
EMSCRIPTEN_KEEPALIVE const char* trimora_web_state() {
    web::hookText() = web::page().state();
    return web::hookText().c_str();
}

// Everything delivered so far as a runner script, which replays headless to the same state.
EMSCRIPTEN_KEEPALIVE const char* trimora_web_record() {
    web::hookText() = web::page().record();
    return web::hookText().c_str();
}

// Each of the last frames: the milliseconds it took (game, rasterizer and the copy to the canvas)
// and the pixels it drew again, as [ms, pixels].
EMSCRIPTEN_KEEPALIVE const char* trimora_web_frame_times() {
    web::hookText() = web::page().frameTimes();
    return web::hookText().c_str();
}

// Whether files written by the game are still on their way to the browser's storage.
EMSCRIPTEN_KEEPALIVE int trimora_web_storage_busy() { return web::page().storageBusy() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void trimora_web_hold(int hold) {
    if (hold) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
}

}  // extern "C"

int main() {
    web::openBrowserStorage([] { web::page().start(); });
    return 0;
}
