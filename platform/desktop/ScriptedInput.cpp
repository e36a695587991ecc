/*
 * Plays a text script of player actions into the window by pushing forged SDL events. load reads
 * the file and has parseScriptedInput turn it into a list of actions, refusing the whole script at
 * the first bad line. After that frame is to be called once per frame: it works through the list
 * until a "frames" action makes it wait. forge turns one action into events on SDL's queue, except
 * that a resize calls SDL directly, and screenshot and window-state requests are handed to the
 * caller as file names.
 */
#include "platform/desktop/ScriptedInput.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/common/ScriptNumbers.h"

namespace desktop {

namespace {

// On failure out keeps its old value; toCount and toNotches hold to the same rule.
bool toNumber(const std::string& w, float& out) {
    std::optional<float> v = platform::scriptNumber(w);
    if (v) out = *v;
    return v.has_value();
}

bool toCount(const std::string& w, long& out) {
    std::optional<long> v = platform::scriptCount(w);
    if (v) out = *v;
    return v.has_value();
}

// A whole number of notches, either way, not zero.
bool toNotches(const std::string& w, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise be taken
    // for ours.
    errno = 0;
    long v = std::strtol(w.c_str(), &end, 10);
    // The end pointer catches trailing text such as "3x", and the limits of -100 and 100 keep the
    // later conversion to int exact.
    if (w.empty() || *end != '\0' || errno == ERANGE || v == 0 || v < -100 || v > 100) return false;
    out = v;
    return true;
}

bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    // An empty file inserts nothing and sets the string stream's fail bit, but str() still gives
    // "", which parses as a script without actions.
    all << in.rdbuf();
    out = all.str();
    return true;
}

// The SDL events of one action, as the window would have them from the system.
void forge(const ScriptedAction& a, SDL_Window* window, const ScriptedInput::WindowPointOf& windowPointOf,
           std::vector<std::string>& screenshots, std::vector<std::string>& windowStates) {
    using K = ScriptedAction::Kind;
    Uint32 id = SDL_GetWindowID(window);
    // Zeroed, so fields that a case does not set are 0. One event is enough for the cases that
    // push a single one; mouseButton has its own because a tap pushes two.
    SDL_Event e{};
    auto mouseButton = [&](Uint32 type, float x, float y) {
        engine::Vec2 p = windowPointOf(x, y);
        SDL_Event b{};
        b.type = type;
        b.button.windowID = id;
        b.button.which = 0;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        // SDL's mouse positions are whole numbers while the mapped point is not, so it goes to the
        // nearest: 99.6 becomes 100.
        b.button.x = int(std::lround(p.x));
        b.button.y = int(std::lround(p.y));
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&b);
    };
    auto windowEvent = [&](Uint8 which) {
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = which;
        SDL_PushEvent(&e);
    };
    switch (a.kind) {
        case K::Frames:
            break;
        case K::Tap:
            // Both events are queued in the same call, press before release, so no frame of the
            // script passes between them.
            mouseButton(SDL_MOUSEBUTTONDOWN, a.x, a.y);
            mouseButton(SDL_MOUSEBUTTONUP, a.x, a.y);
            break;
        case K::MouseDown:
            mouseButton(SDL_MOUSEBUTTONDOWN, a.x, a.y);
            break;
        case K::MouseUp:
            mouseButton(SDL_MOUSEBUTTONUP, a.x, a.y);
            break;
        case K::MouseMove: {
            engine::Vec2 p = windowPointOf(a.x, a.y);
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = id;
            // The left button is reported as held, so a scripted move is a drag whether or not a
            // "down" came before it.
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = int(std::lround(p.x));
            e.motion.y = int(std::lround(p.y));
            SDL_PushEvent(&e);
            break;
        }
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp: {
            int w = 0, h = 0;
            // SDL gives finger positions as fractions of the window, not as pixels: in a window
            // 800 wide, x = 200 becomes 0.25. The max(1, ...) below avoids dividing by zero when
            // the size is reported as 0.
            SDL_GetWindowSize(window, &w, &h);
            engine::Vec2 p = windowPointOf(a.x, a.y);
            e.type = a.kind == K::FingerDown ? SDL_FINGERDOWN : a.kind == K::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = SDL_FingerID(100 + a.count);  // not the runner's numbering
            // Script finger 0 becomes SDL finger 100, so code that took the platform's id for the
            // runner's would show up.
            e.tfinger.x = p.x / float(std::max(1, w));
            e.tfinger.y = p.y / float(std::max(1, h));
            e.tfinger.pressure = 1;
            e.tfinger.windowID = id;
            SDL_PushEvent(&e);
            break;
        }
        case K::Wheel: {
            engine::Vec2 p = windowPointOf(a.x, a.y);
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = id;
            e.wheel.which = 0;
            e.wheel.y = int(a.count);
            // SDL keeps a whole and a fractional amount for the wheel; both carry the same number
            // of notches, so either may be read.
            e.wheel.preciseY = float(a.count);
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            e.wheel.mouseX = int(std::lround(p.x));
            e.wheel.mouseY = int(std::lround(p.y));
            SDL_PushEvent(&e);
            break;
        }
        case K::Key:
            e.type = SDL_KEYDOWN;
            e.key.windowID = id;
            e.key.state = SDL_PRESSED;
            // The parser lets through five key names only, so the last branch stands for
            // "backspace".
            e.key.keysym.sym = a.text == "escape"      ? SDLK_ESCAPE
                               : a.text == "ctrl+s"    ? SDLK_s
                               : a.text == "f11"       ? SDLK_F11
                               : a.text == "alt+enter" ? SDLK_RETURN
                                                       : SDLK_BACKSPACE;
            // The scancode is looked up from the key through SDL's current keyboard layout.
            e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
            e.key.keysym.mod = a.text == "ctrl+s" ? KMOD_LCTRL : a.text == "alt+enter" ? KMOD_LALT : KMOD_NONE;
            SDL_PushEvent(&e);
            break;
        case K::FocusLost:
            windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            break;
        case K::FocusGained:
            windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case K::Minimise:
            windowEvent(SDL_WINDOWEVENT_MINIMIZED);
            break;
        case K::Restore:
            windowEvent(SDL_WINDOWEVENT_RESTORED);
            break;
        case K::Resize:
            // No event is forged here: SDL is asked for the new size. The casts drop fractions,
            // and the parser has refused sizes below 1, so neither side becomes 0.
            SDL_SetWindowSize(window, int(a.x), int(a.y));
            break;
        case K::Screenshot:
            // Only the file name is noted; taking the picture is left to the caller, as is writing
            // the window state below.
            screenshots.push_back(a.text);
            break;
        case K::WindowState:
            windowStates.push_back(a.text);
            break;
        case K::Quit:
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            break;
    }
}

}  // namespace

// Returns the actions in script order, or nothing, with error giving the line number, the reason
// and the line itself. Blank and comment lines add no action.
std::optional<std::vector<ScriptedAction>> parseScriptedInput(const std::string& text, std::string& error) {
    using K = ScriptedAction::Kind;
    std::vector<ScriptedAction> actions;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so the number in a message matches the one in a
        // text editor, starting at 1.
        ++number;
        // Without a '#', find returns npos and substr keeps the whole line. The cut comes before
        // the words are split, so a file name cannot contain '#'.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> w;
        // Splitting on whitespace also drops the carriage return of a file with Windows line ends,
        // which the binary read leaves in.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            // The caller returns this at once; nullopt converts to the empty result, so actions
            // already collected are thrown away.
            return std::nullopt;
        };
        ScriptedAction a;
        const std::string& cmd = w[0];
        // The two coordinates must be the last words of the line: "tap 10 20" has 3 words, which
        // is 1 + 2. A missing or extra word fails here.
        auto point = [&](size_t at) { return w.size() == at + 2 && toNumber(w[at], a.x) && toNumber(w[at + 1], a.y); };
        if (cmd == "frames") {
            a.kind = K::Frames;
            if (w.size() != 2 || !toCount(w[1], a.count)) return fail("usage: frames N");
        } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
            a.kind = cmd == "tap" ? K::Tap : cmd == "down" ? K::MouseDown : cmd == "move" ? K::MouseMove : K::MouseUp;
            if (!point(1)) return fail("usage: " + cmd + " X Y");
        } else if (cmd == "finger") {
            // The id lands in count, which forge reads back as the finger number; point(3) also
            // checks that there are exactly five words.
            if (w.size() != 5 || !toCount(w[2], a.count) || !point(3)) return fail("usage: finger down|move|up ID X Y");
            if (w[1] == "down") a.kind = K::FingerDown;
            else if (w[1] == "move") a.kind = K::FingerMove;
            else if (w[1] == "up") a.kind = K::FingerUp;
            else return fail("usage: finger down|move|up ID X Y");
        } else if (cmd == "wheel") {
            a.kind = K::Wheel;
            // The coordinates are not last on this line, so point cannot be used. count takes the
            // signed number of notches.
            if (w.size() != 4 || !toNumber(w[1], a.x) || !toNumber(w[2], a.y) || !toNotches(w[3], a.count))
                return fail("usage: wheel X Y N (N whole notches, not 0)");
        } else if (cmd == "key") {
            a.kind = K::Key;
            if (w.size() != 2 || (w[1] != "escape" && w[1] != "backspace" && w[1] != "ctrl+s" && w[1] != "f11" &&
                                  w[1] != "alt+enter"))
                return fail("usage: key escape|backspace|ctrl+s|f11|alt+enter");
            a.text = w[1];
        } else if (cmd == "focus") {
            if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return fail("usage: focus lost|gained");
            a.kind = w[1] == "lost" ? K::FocusLost : K::FocusGained;
        } else if (cmd == "minimise" || cmd == "restore") {
            if (w.size() != 1) return fail("usage: " + cmd);
            a.kind = cmd == "minimise" ? K::Minimise : K::Restore;
        } else if (cmd == "resize") {
            a.kind = K::Resize;
            // Width and height travel in x and y.
            if (!point(1) || a.x < 1 || a.y < 1) return fail("usage: resize W H");
        } else if (cmd == "screenshot") {
            a.kind = K::Screenshot;
            if (w.size() != 2) return fail("usage: screenshot FILE");
            a.text = w[1];
        } else if (cmd == "window-state") {
            a.kind = K::WindowState;
            if (w.size() != 2) return fail("usage: window-state FILE");
            a.text = w[1];
        } else if (cmd == "quit") {
            if (w.size() != 1) return fail("usage: quit");
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        actions.push_back(a);
    }
    return actions;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& file, std::string& error) {
    std::string text, why;
    if (!readText(file, text)) {
        error = "cannot read the events '" + file + "'";
        return std::nullopt;
    }
    auto actions = parseScriptedInput(text, why);
    if (!actions) {
        error = file + ": " + why;
        return std::nullopt;
    }
    return ScriptedInput(std::move(*actions));
}

void ScriptedInput::frame(SDL_Window* window, const WindowPointOf& windowPointOf, std::vector<std::string>& screenshots,
                          std::vector<std::string>& windowStates) {
    // A wait still running uses up the whole call, and no action is taken in it.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Actions with no "frames" between them are all forged in this one call, in order. Once the
    // list is used up, further calls do nothing.
    while (at_ < actions_.size()) {
        // at_ moves on before the action is carried out, so the next call resumes after it, even
        // when a wait returns early.
        const ScriptedAction& a = actions_[at_++];
        if (a.kind == ScriptedAction::Kind::Frames) {
            wait_ = a.count;
            if (wait_ > 0) {
                // The current call counts as the first frame of the wait. "frames 3" leaves wait_
                // at 2, the next two calls bring it to 0, and the call after those takes the next
                // action. "frames 0" does not wait at all.
                --wait_;
                return;
            }
            continue;
        }
        forge(a, window, windowPointOf, screenshots, windowStates);
    }
}

}  // namespace desktop
