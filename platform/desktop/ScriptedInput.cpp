#include "platform/desktop/ScriptedInput.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/input/ScriptNumbers.h"

namespace desktop {

namespace {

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
    errno = 0;
    long v = std::strtol(w.c_str(), &end, 10);
    if (w.empty() || *end != '\0' || errno == ERANGE || v == 0 || v < -100 || v > 100) return false;
    out = v;
    return true;
}

}  // namespace

std::optional<std::vector<ScriptedAction>> parseScriptedInput(const std::string& text, std::string& error) {
    using K = ScriptedAction::Kind;
    std::vector<ScriptedAction> actions;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        };
        ScriptedAction a;
        const std::string& cmd = w[0];
        auto point = [&](size_t at) { return w.size() == at + 2 && toNumber(w[at], a.x) && toNumber(w[at + 1], a.y); };
        if (cmd == "frames") {
            a.kind = K::Frames;
            if (w.size() != 2 || !toCount(w[1], a.count)) return fail("usage: frames N");
        } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
            a.kind = cmd == "tap" ? K::Tap : cmd == "down" ? K::MouseDown : cmd == "move" ? K::MouseMove : K::MouseUp;
            if (!point(1)) return fail("usage: " + cmd + " X Y");
        } else if (cmd == "finger") {
            if (w.size() != 5 || !toCount(w[2], a.count) || !point(3)) return fail("usage: finger down|move|up ID X Y");
            if (w[1] == "down") a.kind = K::FingerDown;
            else if (w[1] == "move") a.kind = K::FingerMove;
            else if (w[1] == "up") a.kind = K::FingerUp;
            else return fail("usage: finger down|move|up ID X Y");
        } else if (cmd == "wheel") {
            a.kind = K::Wheel;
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

}  // namespace desktop
