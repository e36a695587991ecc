/*
 * Turns the words of a script line into engine events. deliverInputLine looks the first word up
 * among the mouse lines, then the key lines, then touch, tap and drag. Touches go through
 * Deliverer, which checks that they are down, delivers them and runs the caller's hook, so a line
 * of several events runs it after each. Word counts and numbers are checked before a line's first
 * event, so a malformed line delivers nothing.
 */
#include "platform/common/InputLines.h"

#include <sstream>

#include "engine/runtime/Director.h"
#include "platform/common/InputDelivery.h"
#include "platform/common/ScriptNumbers.h"

namespace platform {

namespace {

using engine::TouchPhase;
using Words = std::vector<std::string>;
using Point = InputDelivery::Point;

engine::TouchPhase parsePhase(const std::string& word) {
    if (word == "began") return TouchPhase::Began;
    if (word == "moved") return TouchPhase::Moved;
    if (word == "ended") return TouchPhase::Ended;
    if (word == "cancelled") return TouchPhase::Cancelled;
    throw ScriptError("bad touch phase '" + word + "' (began, moved, ended or cancelled)");
}

// Reads w[i] and w[i + 1] unchecked; the caller must have checked the number of words.
engine::Vec2 pointAt(const Words& w, size_t i) {
    return engine::Vec2(lineNumber(w[i], "x"), lineNumber(w[i + 1], "y"));
}

// One event handed over, then whatever the caller runs after each.
struct Deliverer {
    InputDelivery& input;
    // Only refers to the caller's function, so a Deliverer must not outlive the call it was made
    // for.
    const std::function<void()>& afterEvent;

    void done() const {
        if (afterEvent) afterEvent();
    }
    void touch(TouchPhase phase, const std::vector<Point>& points) const {
        // Checked first because InputDelivery::touch throws a bare out_of_range for an id it does
        // not hold; here the script gets a readable message.
        if (std::optional<int> id = input.notDown(phase, points))
            throw ScriptError("touch " + std::to_string(*id) + " is not down");
        input.touch(phase, points);
        done();
    }
};

// A line of one word and no arguments that hands over one key or change of state.
struct KeyLine {
    const char* word;
    void (*deliver)(InputDelivery&);
};

// Undo and redo ignore the InputDelivery and go straight to the keypad dispatcher.
constexpr KeyLine kKeyLines[] = {
    {"back", [](InputDelivery& in) { in.back(); }},
    {"save", [](InputDelivery& in) { in.save(); }},
    {"undo", [](InputDelivery&) { engine::Director::instance().keypadDispatcher().dispatchUndo(); }},
    {"redo", [](InputDelivery&) { engine::Director::instance().keypadDispatcher().dispatchRedo(); }},
    {"pause", [](InputDelivery& in) { in.background(); }},
    {"resume", [](InputDelivery& in) { in.foreground(); }},
};

// The mouse's lines: finger 0 at one point.
struct MouseLine {
    const char* word;
    TouchPhase phase;
};

constexpr MouseLine kMouseLines[] = {
    {"down", TouchPhase::Began},
    {"move", TouchPhase::Moved},
    {"up", TouchPhase::Ended},
    {"cancel", TouchPhase::Cancelled},
};

void touchLine(const Deliverer& d, const Words& w) {
    // After the command and the phase come groups of three. "touch moved 0 10 20 1 30 40" has 8
    // words, so 6 remain for two touches. The minimum of 5 is tested first, which also keeps the
    // unsigned subtraction from wrapping.
    if (w.size() < 5 || (w.size() - 2) % 3 != 0) throw ScriptError("usage: touch PHASE ID X Y [ID X Y ...]");
    TouchPhase phase = parsePhase(w[1]);
    std::vector<Point> points;
    for (size_t i = 2; i < w.size(); i += 3) {
        long id = lineCount(w[i], "touch id");
        // A repeated id would give one touch two points within a single event.
        for (const auto& p : points)
            if (p.id == id) throw ScriptError("touch id " + w[i] + " listed twice");
        points.push_back({int(id), pointAt(w, i + 1)});
    }
    d.touch(phase, points);
}

void dragLine(const Deliverer& d, const Words& w) {
    expectArgs(w, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]");
    engine::Vec2 a = pointAt(w, 1), b = pointAt(w, 3);
    long steps = w.size() == 6 ? lineCount(w[5], "steps") : 10;
    // Only a given STEPS can be below 1, since the default is 10, so w[5] exists here. Zero would
    // leave the drag without moves.
    if (steps < 1) throw ScriptError("bad steps '" + w[5] + "'");
    d.touch(TouchPhase::Began, {{0, a}});
    for (long i = 1; i <= steps; ++i) {
        // Runs from 1/steps up to 1. From x 0 to 100 in 4 steps the moves are at 25, 50, 75 and
        // 100; with the two ends that makes six events.
        float t = float(i) / float(steps);
        d.touch(TouchPhase::Moved, {{0, a + (b - a) * t}});
    }
    d.touch(TouchPhase::Ended, {{0, b}});
}

}  // namespace

std::vector<std::string> scriptWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

float lineNumber(const std::string& word, const std::string& what) {
    if (std::optional<float> v = scriptNumber(word)) return *v;
    throw ScriptError("bad " + what + " '" + word + "'");
}

long lineCount(const std::string& word, const std::string& what) {
    if (std::optional<long> v = scriptCount(word)) return *v;
    throw ScriptError("bad " + what + " '" + word + "'");
}

void expectArgs(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
    // The command itself is not counted: "tap 3 4" has two. For an empty list the subtraction
    // wraps to the largest size_t, which exceeds `max` and throws too.
    if (w.size() - 1 < min || w.size() - 1 > max) throw ScriptError(std::string("usage: ") + usage);
}

bool deliverInputLine(InputDelivery& input, const std::vector<std::string>& w,
                      const std::function<void()>& afterEvent) {
    if (w.empty()) return false;
    const std::string& cmd = w[0];
    const Deliverer d{input, afterEvent};
    for (const MouseLine& m : kMouseLines)
        if (cmd == m.word) {
            // The joined string lives until the call returns, so its c_str() is valid throughout.
            expectArgs(w, 2, 2, (cmd + " X Y").c_str());
            d.touch(m.phase, {{0, pointAt(w, 1)}});
            return true;
        }
    for (const KeyLine& k : kKeyLines)
        if (cmd == k.word) {
            expectArgs(w, 0, 0, k.word);
            k.deliver(input);
            // Key lines do not pass through Deliverer::touch, so the hook is run here.
            d.done();
            return true;
        }
    if (cmd == "touch") {
        touchLine(d, w);
    } else if (cmd == "tap") {
        expectArgs(w, 2, 2, "tap X Y");
        // The point is parsed before the touch begins, so a bad number cannot leave finger 0 down.
        d.touch(TouchPhase::Began, {{0, pointAt(w, 1)}});
        d.touch(TouchPhase::Ended, {{0, pointAt(w, 1)}});
    } else if (cmd == "drag") {
        dragLine(d, w);
    } else {
        return false;
    }
    return true;
}

}  // namespace platform
