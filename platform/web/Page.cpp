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
#include "engine/base/DesignSpace.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/FrameRenderer.h"
#include "engine/resources/Gallery.h"
#include "platform/common/Boot.h"
#include "platform/common/HairColours.h"
#include "platform/common/Letterbox.h"
#include "platform/common/Session.h"
#include "platform/common/ShareSheet.h"
#include "platform/common/StateDump.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/WebAudioEngine.h"

// The content scale the page chose before it loaded (index.html): 2 on a screen of 1.5 device
// pixels per CSS pixel or more, which fetched the "@2x" images too; else 1.
EM_JS(int, trimora_page_scale, (), { return Module.trimoraScale === 2 ? 2 : 1; });
// The threads that draw the bands of a frame, the page's own included: more than one only in the
// threaded build, which the page loads when it is cross-origin isolated.
EM_JS(int, trimora_page_band_threads, (), { return Math.max(1, Module.trimoraBandThreads | 0); });

// The page's size in CSS pixels: the frame is letterboxed in it.
EM_JS(int, trimora_page_css_width, (), { return window.innerWidth; });
EM_JS(int, trimora_page_css_height, (), { return window.innerHeight; });

// The canvas holds the frame's own pixels (its backing store is the frame's size, so nothing is
// stretched into it) and is laid out on the letterbox, in CSS pixels; the page's black shows
// in the bars beside it.
EM_JS(void, trimora_page_place_canvas, (int frameW, int frameH, int x, int y, int w, int h), {
    const canvas = Module.canvas;
    if (canvas.width !== frameW || canvas.height !== frameH) {
        canvas.width = frameW;
        canvas.height = frameH;
        Module.trimoraPresent = null;
    }
    const style = canvas.style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = w + 'px';
    style.height = h + 'px';
});

// The changed rectangles of the frame (x, y, width, height each) go into the canvas as they are.
// Without threads an ImageData lies over the frame's own memory (made again when the memory
// grows); memory shared with threads cannot back one, so there their rows are copied into an
// ImageData of the page's.
EM_JS(void, trimora_page_present, (const unsigned char* pixels, int w, int h, const int* rects, int count), {
    const memory = wasmMemory.buffer;
    const shared = typeof SharedArrayBuffer !== 'undefined' && memory instanceof SharedArrayBuffer;
    let p = Module.trimoraPresent;
    if (!p) p = Module.trimoraPresent = { ctx : Module.canvas.getContext('2d', {alpha : false}), image : null };
    if (shared && !p.image) p.image = new ImageData(w, h);
    if (!shared && (!p.image || p.image.data.buffer !== memory || p.pixels !== pixels)) {
        p.image = new ImageData(new Uint8ClampedArray(memory, pixels, w * h * 4), w, h);
        p.pixels = pixels;
    }
    const heap = new Uint8Array(memory);
    const rect = new Int32Array(memory, rects, count * 4);
    for (let i = 0; i < count * 4; i += 4) {
        const x = rect[i], y = rect[i + 1], rw = rect[i + 2], rh = rect[i + 3];
        if (shared) {
            const into = p.image.data;
            for (let row = y; row < y + rh; ++row) {
                const first = (row * w + x) * 4;
                into.set(heap.subarray(pixels + first, pixels + first + rw * 4), first);
            }
        }
        p.ctx.putImageData(p.image, 0, 0, x, y, rw, rh);
    }
    if (!Module.trimoraFirstFrameShown) {
        Module.trimoraFirstFrameShown = true;
        if (typeof performance !== 'undefined' && performance.mark) performance.mark('trimora-first-frame');
    }
});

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

// The page's waiting screen, over the frame, while a touch waits for art still on its way:
// `packages` the names of the packages it waits for, space between ("" for every package still
// to come), or null to take the screen away.
EM_JS(void, trimora_page_waiting, (const char* packages), {
    if (window.trimoraApp) window.trimoraApp.waiting(packages !== 0, packages ? UTF8ToString(packages) : "");
});

// Whether every package named in `packages` (space between) is in the page (app.js).
EM_JS(int, trimora_page_packages_in, (const char* packages), {
    const names = UTF8ToString(packages).split(' ').filter((n) => n);
    const arrived = (window.trimoraApp && window.trimoraApp.packagesIn) || [];
    return names.every((n) => arrived.includes(n)) ? 1 : 0;
});

EM_JS(void, trimora_page_ready, (), {
    if (Module.onTrimoraReady) Module.onTrimoraReady();
});

namespace web {

namespace {

using platform::InputEvent;
using platform::Letterbox;
using K = InputEvent::Kind;

constexpr int kFrameW = engine::DesignSpace::kWidth, kFrameH = engine::DesignSpace::kHeight;
constexpr size_t kFrameTimesKept = 600;

class Page {
public:
    void start();
    void frame();

    // Until every file has arrived, a press on a scene whose touches may lead to art still on its
    // way waits on the waiting screen, and everything after it behind it; the game plays on
    // meanwhile. A new press goes to the game only once the game has had every event before it
    // and the packages of the scene then running are in (the game's step comes after it in the
    // same frame): a tap that opens the next scene leaves what follows waiting for that scene's.
    void push(const InputEvent& e) {
        if (!session_) return;
        if (!heldBack_.empty() || (!arrived_ && waitsForTheArt(e) && (session_->pending() > 0 || missing()))) {
            heldBack_.push_back(e);
            playHeldBack();
            return;
        }
        deliver(e);
    }
    void allArrived() { arrived_ = true; }
    // The packages the running scene's touches wait for: their names, space between, "" for
    // none, "*" for every package still to come.
    std::string touchesWaitFor() const {
        const char* m = missing();
        return !m ? "" : *m ? m : "*";
    }
    void playHeldBack() {
        while (!heldBack_.empty()) {
            const char* waitsFor = nullptr;
            if (waitsForTheArt(heldBack_.front()) && !arrived_) {
                if (session_->pending() > 0) return;
                waitsFor = missing();
            }
            if (waitsFor) {
                if (waitingFor_ != waitsFor) trimora_page_waiting(waitsFor);
                waitingFor_ = waitsFor;
                return;
            }
            const bool press = waitsForTheArt(heldBack_.front());
            deliver(heldBack_.front());
            heldBack_.erase(heldBack_.begin());
            if (waitingFor_) trimora_page_waiting(nullptr);
            waitingFor_ = nullptr;
            if (press && !arrived_) return;  // what follows it waits for the game to have had it
        }
    }
    Letterbox inputBox() const { return Letterbox::fit(kFrameW, kFrameH, trimora_page_css_width(), trimora_page_css_height()); }
    engine::Vec2 clampedView(float x, float y) const {
        return inputBox().toFrameClamped({x, y}, kFrameW, kFrameH);
    }

    std::string state() const { return platform::dumpState(app_.get()).dump(); }
    std::string record() {
        session_->flushRecord();
        return record_.str();
    }
    std::string frameTimes() const;
    bool storageBusy() const { return filesChanged_ || browserStorageBusy(); }
    int scale() const { return scale_; }
    int bandThreads() const { return renderer_ ? renderer_->threads() : 0; }
    int64_t differencesFromOneThread() const;
    bool mouseDown = false;

    // The game goes to the background while the page is hidden or asks for the device to be
    // turned, and comes back when neither holds.
    void setHidden(bool hidden) { hidden_ = hidden, updateBackground(); }
    void setTurnHint(bool shown) { turnHint_ = shown, updateBackground(); }

private:
    void listen();
    void updateBackground() { push({hidden_ || turnHint_ ? K::Background : K::Foreground, 0, {}}); }
    // The page hidden or shown leads nowhere, nor does the rest of a press the game has had
    // the start of (its scene may have gone on meanwhile: the new one did not see it begin);
    // a new press, a key or the wheel may.
    bool waitsForTheArt(const InputEvent& e) const {
        switch (e.kind) {
            case K::Background:
            case K::Foreground:
                return false;
            case K::MouseMove:
            case K::MouseUp:
                return !mousePressed_;
            case K::FingerMove:
            case K::FingerUp:
                return std::find(fingersDown_.begin(), fingersDown_.end(), e.finger) == fingersDown_.end();
            default:
                return true;
        }
    }
    void deliver(const InputEvent& e) {
        if (e.kind == K::MouseDown || e.kind == K::MouseUp) mousePressed_ = e.kind == K::MouseDown;
        if (e.kind == K::FingerDown) fingersDown_.push_back(e.finger);
        if (e.kind == K::FingerUp) std::erase(fingersDown_, e.finger);
        session_->push(e);
    }
    bool mousePressed_ = false;          // the game has had the mouse's press, not yet its lift
    std::vector<int64_t> fingersDown_;  // the fingers the game has had land and not yet lift
    // The packages the running scene's touches may lead to that are still on their way ("" for
    // the whole game), or null when they are in.
    const char* missing() const;
    bool arrived_ = false;
    std::vector<InputEvent> heldBack_;
    const char* waitingFor_ = nullptr;  // what the waiting screen shows it waits for: null when hidden
    bool hidden_ = false, turnHint_ = false;

    // The frame, of the points at the page's content scale, is drawn again only where it
    // changed, in bands on the page's threads where it has them; the screen's copy of it is
    // opaque, whatever the frame's alpha says.
    int scale_ = 1;
    std::unique_ptr<engine::FrameRenderer> renderer_;
    std::vector<uint8_t> screen_;
    bool shown_ = false;
    Letterbox placed_;
    std::vector<int> rects_;  // the rectangles of the frame to present: x, y, width, height each
    std::unique_ptr<engine::Application> app_;
    std::ostringstream record_;
    std::unique_ptr<platform::Session> session_;
    bool filesChanged_ = false;
    struct FrameTime {
        double ms;
        int64_t pixelsDrawn;
        double gameMs, drawMs;  // of ms: the game's step, and the rasterizer's
    };
    std::vector<FrameTime> frameMs_;  // the newest kFrameTimesKept frames, oldest first
};

Page& page() {
    static Page p;
    return p;
}

// What each scene's touches may lead to: the packages of the scenes they open (packages.txt
// names them; the page fetches them in this order). The album's touches stay in it or go back
// to the menu. A scene not here (the salon, the drawing scene, a page turning between scenes)
// waits for the whole game: the salon's stages and panels are the game's own, which the page
// does not see, and any of its touches may lead to the wardrobe, the drawing scene or a colour.
struct TouchesLeadTo {
    const char* scene;
    const char* packages;  // space between
};
constexpr TouchesLeadTo kTouchesLeadTo[] = {
    {"SplashActivity", "menu"},
    {"HelloWorld", "choose album"},
    {"Choose_char", "characters salon"},
    {"Album", "album"},
};

const char* Page::missing() const {
    if (arrived_) return nullptr;
    const std::string scene = platform::runningSceneName();
    for (const TouchesLeadTo& row : kTouchesLeadTo)
        if (scene == row.scene) return trimora_page_packages_in(row.packages) ? nullptr : row.packages;
    return "";
}

void Page::start() {
    // The shared pictures are kept with the other files of the site, so they last as they do.
    platform::resetEngine({"/assets/", kDataDir}, platform::galleryInDataDir(kDataDir));
    // The data packages carry the beard's shapes instead of its strand images in 51 colours: the
    // images are made from them as the game reads them.
    engine::FileUtils::instance().setMaker(platform::hairColoursFromShapes());
    scale_ = trimora_page_scale();
    renderer_ = std::make_unique<engine::FrameRenderer>(kFrameW * scale_, kFrameH * scale_,
                                                        engine::FrameRenderer::Options{.threads = trimora_page_band_threads()});
    screen_.assign(size_t(renderer_->width()) * size_t(renderer_->height()) * 4, 255);
    engine::Director::instance().setContentScaleFactor(float(scale_));
    engine::Director::instance().getOpenGLView()->setFrameSize(kFrameW, kFrameH);
    engine::AudioEngine::install(std::make_unique<WebAudioEngine>());
    platform::keepRecentRecordsOnly();
    engine::FileUtils::instance().setWriteListener([this](const std::string&) { filesChanged_ = true; });
    // A picture is kept once the browser's storage has taken it; the page then offers it.
    setBrowserPicturesDir(platform::galleryInDataDir(kDataDir));
    engine::Gallery::instance().setCommit([](const std::string& path, engine::Gallery::Answer answer) {
        commitBrowserPicture(path, std::move(answer));
    });
    // The album throws a picture out of the browser's storage (there is no trash), and offers
    // an opened picture as the page offers a kept one.
    engine::Gallery::instance().setDiscard([](const std::string& path, engine::Gallery::Answer answer) {
        removeBrowserPicture(path, std::move(answer));
    });
    engine::Gallery::instance().setOffer([](const std::string& path) { offerBrowserPicture(path); });
    // The main menu's share goes to the tablet's share sheet (or a download) as it is, without
    // being kept among the player's pictures.
    platform::ShareSheetJavaBridge::setSheet([](const std::string& path) { offerBrowserPicture(path); });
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
    playHeldBack();
    session_->frame();
    const double stepped = emscripten_get_now();
    renderer_->render();
    const double drawn = emscripten_get_now();
    const engine::Canvas& frame = renderer_->frame();
    const int pixelW = frame.width(), pixelH = frame.height();
    // Only the rectangles drawn again are copied, not all that lies between them; the first
    // frame goes to the canvas whole.
    const engine::PixelRect whole{0, 0, pixelW, pixelH};
    const std::vector<engine::PixelRect>& damage = renderer_->lastDamage();
    const engine::PixelRect* changed = shown_ ? damage.data() : &whole;
    const size_t changedCount = shown_ ? damage.size() : 1;
    int64_t pixelsDrawn = 0;
    rects_.clear();
    for (size_t i = 0; i < changedCount; ++i) {
        const engine::PixelRect& r = changed[i];
        if (r.empty()) continue;
        for (int row = r.y0; row < r.y1; ++row) {
            const size_t first = (size_t(row) * size_t(pixelW) + size_t(r.x0)) * 4;
            const uint8_t* from = frame.pixels() + first;
            uint8_t* to = screen_.data() + first;
            std::copy(from, from + size_t(r.x1 - r.x0) * 4, to);
            for (int i = 3, n = (r.x1 - r.x0) * 4; i < n; i += 4) to[i] = 255;
        }
        rects_.insert(rects_.end(), {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        pixelsDrawn += r.area();
    }
    // A still frame costs nothing more; a page that changed size moves the canvas only.
    const Letterbox box = inputBox();
    if (!shown_ || box != placed_) {
        trimora_page_place_canvas(pixelW, pixelH, box.x, box.y, box.w, box.h);
        placed_ = box;
    }
    if (!rects_.empty()) {
        trimora_page_present(screen_.data(), pixelW, pixelH, rects_.data(), int(rects_.size() / 4));
        shown_ = true;
    }
    if (filesChanged_) {
        filesChanged_ = false;
        persistBrowserStorage();
    }
    if (frameMs_.size() == kFrameTimesKept) frameMs_.erase(frameMs_.begin());
    frameMs_.push_back({emscripten_get_now() - began, pixelsDrawn, stepped - began, drawn - stepped});
}

// The current frame drawn again whole on one thread: the bytes where it differs from the frame
// the page drew (none, when banding and drawing only the changes cost nothing in the picture).
int64_t Page::differencesFromOneThread() const {
    engine::FrameRenderer one(renderer_->width(), renderer_->height(), {.threads = 1, .onlyChanges = false});
    one.render();
    const uint8_t* a = one.frame().pixels();
    const uint8_t* b = renderer_->frame().pixels();
    int64_t differences = 0;
    for (size_t i = 0, n = size_t(one.width()) * size_t(one.height()) * 4; i < n; ++i) differences += a[i] != b[i];
    return differences;
}

std::string Page::frameTimes() const {
    std::string out = "[";
    for (size_t i = 0; i < frameMs_.size(); ++i) {
        if (i) out += ',';
        const FrameTime& t = frameMs_[i];
        out += '[' + std::to_string(t.ms) + ',' + std::to_string(t.pixelsDrawn) + ',' + std::to_string(t.gameMs) + ',' +
               std::to_string(t.drawMs) + ']';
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
    // Ctrl+Z takes the last step of the drawing back, Ctrl+Shift+Z puts it again.
    if ((key == "z" || key == "Z") && (e->ctrlKey || e->metaKey) && !e->altKey) {
        if (!e->repeat) page().push({e->shiftKey ? K::Redo : K::Undo, 0, {}});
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

// Every file of the game is in the page (app.js, once its last package has arrived).
EMSCRIPTEN_KEEPALIVE void trimora_web_arrived() { web::page().allArrived(); }

// What a touch on the running scene would wait for (Page::touchesWaitFor).
EMSCRIPTEN_KEEPALIVE const char* trimora_web_touches_wait_for() {
    web::hookText() = web::page().touchesWaitFor();
    return web::hookText().c_str();
}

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

// Each of the last frames: the milliseconds it took (game, rasterizer and the copy to the canvas),
// the pixels it drew again, and of its milliseconds the game's and the rasterizer's, as
// [ms, pixels, game ms, rasterizer ms].
EMSCRIPTEN_KEEPALIVE const char* trimora_web_frame_times() {
    web::hookText() = web::page().frameTimes();
    return web::hookText().c_str();
}

// How the page draws: its content scale, the threads that draw the bands of its frames, and the
// bytes in which its current frame differs from the same frame drawn whole on one thread.
EMSCRIPTEN_KEEPALIVE int trimora_web_scale() { return web::page().scale(); }
EMSCRIPTEN_KEEPALIVE int trimora_web_band_threads() { return web::page().bandThreads(); }
EMSCRIPTEN_KEEPALIVE double trimora_web_differences_from_one_thread() {
    return double(web::page().differencesFromOneThread());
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
