/*
 * Turns the input a window collects into at most one engine event a frame, each recorded as a
 * script line. push() merges or drops events as they are queued; frame() takes entries from the
 * front until one delivers something, then runs the engine's frame. The game is fed the recorded
 * line itself, parsed back, so what is recorded and what is played come from the same text. The
 * finger and mouse state changes when an entry is delivered, while background_ already changes
 * when it is queued.
 */
#include "platform/common/Session.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/common/InputLines.h"

namespace platform {

namespace {

// Rounds halves away from zero, so 12.5 is written "13" and -12.5 "-13"; -0.4 is written "0",
// without a sign.
std::string number(float v) { return std::to_string(std::lround(v)); }

std::string pointText(engine::Vec2 gl) { return number(gl.x) + " " + number(gl.y); }

// Appended piece by piece: GCC 12 warns wrongly about chains of `" " + std::string`.
void appendTouch(std::string& line, int id, engine::Vec2 gl) {
    line += ' ';
    line += std::to_string(id);
    line += ' ';
    line += pointText(gl);
}

std::string touchLine(const char* phase, int id, engine::Vec2 gl) {
    std::string line = "touch ";
    line += phase;
    appendTouch(line, id, gl);
    return line;
}

}  // namespace

Session::Session(engine::Application& app, std::ostream* record) : delivery_(app), recorder_(record) {}

Session::~Session() = default;

void Session::push(const InputEvent& e) {
    using K = InputEvent::Kind;
    // Only neighbours in the queue merge. A button event between two moves keeps them apart, so
    // the press or release still comes at its place on the path.
    if (e.kind == K::MouseMove && !queue_.empty() && queue_.back().kind == K::MouseMove) {
        queue_.back().view = e.view;
        return;
    }
    if (e.kind == K::FingerMove) {
        // One entry gathers the moves of all fingers, with one point for each. If finger 7 moves,
        // then 9, then 7 again, the entry holds two pairs, with 7 at its latest point.
        if (queue_.empty() || queue_.back().kind != K::FingerMove) queue_.push_back({K::FingerMove, 0, {}, {}});
        auto& moves = queue_.back().moves;
        for (auto& m : moves) {
            if (m.first == e.finger) {
                m.second = e.view;
                return;
            }
        }
        moves.emplace_back(e.finger, e.view);
        return;
    }
    if (e.kind == K::Wheel) {
        if (e.notches == 0) return;
        // A spinning wheel adds up to one pinch while the last one waits its turn.
        if (!queue_.empty() && queue_.back().kind == K::Wheel && queue_.back().stage == 0 &&
            queue_.back().view == e.view) {
            // Opposite turns cancel out: +3 then -1 leaves +2. A pinch that has already landed
            // (stage above 0) is not added to, as its fingers are under way; a new entry is queued
            // instead.
            queue_.back().notches += e.notches;
            return;
        }
        queue_.push_back({K::Wheel, 0, e.view, {}, e.notches, 0});
        return;
    }
    // Minimising an unfocused window, or focusing a restored one, says the same twice.
    if (e.kind == K::Background) {
        // background_ follows the queue, not the game, so a repeat is caught even while the first
        // one still waits to be delivered.
        if (background_) return;
        background_ = true;
    }
    if (e.kind == K::Foreground) {
        if (!background_) return;
        background_ = false;
    }
    queue_.push_back({e.kind, e.finger, e.view, {}});
}

void Session::frame() {
    bool used = false;
    // Entries that come to nothing, such as a mouse move with no button down, are dropped here
    // without costing a frame.
    while (!queue_.empty() && !used) {
        bool keep = false;
        used = deliver(queue_.front(), keep);
        // A kept entry stays at the front and goes on in the next frame, before anything queued
        // after it.
        if (!keep) queue_.pop_front();
    }
    if (!used) recorder_.idleFrame();
    engine::Director::instance().runFrame();
}

void Session::finish() { recorder_.finish(); }

std::vector<int> Session::touchesDown() const { return delivery_.down(); }

engine::Vec2 Session::glPoint(engine::Vec2 view) const {
    // Whole points, so that the record's numbers give back exactly what was delivered.
    engine::Vec2 gl = engine::Director::instance().convertToGL(view);
    return {float(std::lround(gl.x)), float(std::lround(gl.y))};
}

// The lowest free number. With 0 and 1 down the next finger is 2; once 0 has lifted, the next one
// is 0 again. While the mouse is down it holds 0, so fingers start at 1.
int Session::freeFingerId() const {
    int id = 0;
    while (delivery_.isDown(id)) ++id;
    return id;
}

// Returns true even when delivery throws, so callers can pass the result on as "this frame's event
// is used". The line is recorded first and stays in the record either way.
bool Session::send(const std::string& line) {
    recorder_.event(line);
    try {
        deliverInputLine(delivery_, scriptWords(line), nullptr);
    } catch (const ScriptError& e) {
        // The session writes only lines it can deliver; one it cannot is the session's fault.
        engine::Log::instance().warn("session", "cannot deliver '" + line + "': " + e.what());
    }
    return true;
}

bool Session::deliver(Queued& q, bool& keep) {
    using K = InputEvent::Kind;
    switch (q.kind) {
        case K::MouseDown:
            if (mouseDown_ || delivery_.isDown(0)) return false;  // finger 0 is down: the mouse waits its turn
            mouseDown_ = true;
            return send("down " + pointText(glPoint(q.view)));
        case K::MouseMove: {
            if (!mouseDown_) return false;
            engine::Vec2 gl = glPoint(q.view);
            if (gl == delivery_.at(0)) return false;  // no move at the record's resolution
            return send("move " + pointText(gl));
        }
        case K::MouseUp:
            if (!mouseDown_) return false;
            mouseDown_ = false;
            return send("up " + pointText(glPoint(q.view)));
        case K::FingerDown: {
            // A second landing of a finger already down is ignored, so its runner id is not
            // replaced while the first touch still holds it.
            if (fingerIds_.count(q.finger)) return false;
            int id = freeFingerId();
            fingerIds_[q.finger] = id;
            return send(touchLine("began", id, glPoint(q.view)));
        }
        case K::FingerMove: {
            bool changed = false;
            std::map<int, engine::Vec2> next;
            // Starts from where each finger was last delivered, then puts the new points over it.
            // The map is keyed by runner id, so the line lists ids in rising order: with 0 at 10
            // 20 and 1 moving to 55 60, it reads "touch moved 0 10 20 1 55 60".
            for (const auto& [finger, id] : fingerIds_) next[id] = delivery_.at(id);
            for (const auto& [finger, view] : q.moves) {
                auto it = fingerIds_.find(finger);
                // A finger that is not down here, for instance one cancelled when the window went
                // away, has no id to move.
                if (it == fingerIds_.end()) continue;
                engine::Vec2 gl = glPoint(view);
                changed = changed || !(gl == next[it->second]);
                next[it->second] = gl;
            }
            if (!changed) return false;
            // Every finger on the screen, as a touch screen reports a move.
            std::string line = "touch moved";
            for (const auto& [id, gl] : next) appendTouch(line, id, gl);
            return send(line);
        }
        case K::FingerUp: {
            auto it = fingerIds_.find(q.finger);
            if (it == fingerIds_.end()) return false;
            // The id is copied before the erase, which makes the iterator invalid.
            int id = it->second;
            fingerIds_.erase(it);
            return send(touchLine("ended", id, glPoint(q.view)));
        }
        case K::Back:
            return send("back");
        case K::Save:
            return send("save");
        case K::Undo:
            return send("undo");
        case K::Redo:
            return send("redo");
        case K::Background: {
            if (deliveredBackground_) return false;
            // Fingers and the mouse are lifted off a window that goes away, one event each.
            if (mouseDown_) {
                // The entry is kept until nothing is down. With the mouse and two fingers down it
                // takes three frames: "cancel", "touch cancelled" for both fingers, then "pause".
                keep = true;
                mouseDown_ = false;
                return send("cancel " + pointText(delivery_.at(0)));
            }
            if (!fingerIds_.empty()) {
                keep = true;
                std::vector<int> ids;
                for (const auto& [finger, id] : fingerIds_) ids.push_back(id);
                // Forgetting the fingers now makes their later moves and lifts come to nothing.
                // Their last points are still read below, from delivery_.
                fingerIds_.clear();
                // fingerIds_ is ordered by the platform's finger ids, so the runner ids have to be
                // sorted on their own.
                std::sort(ids.begin(), ids.end());
                std::string line = "touch cancelled";
                for (int id : ids) appendTouch(line, id, delivery_.at(id));
                return send(line);
            }
            deliveredBackground_ = true;
            return send("pause");
        }
        case K::Wheel:
            return deliverWheel(q, keep);
        case K::Foreground:
            if (!deliveredBackground_) return false;
            deliveredBackground_ = false;
            return send("resume");
    }
    return false;
}

bool Session::deliverWheel(Queued& q, bool& keep) {
    // Only a free screen is pinched: never while the mouse button or a finger is down.
    if (q.stage == 0 && (mouseDown_ || delivery_.anyDown())) return false;
    // A turn of 7 notches counts as 4, and one of -9 as -4.
    const int notches = std::clamp(q.notches, -WheelPinch::kMaxNotches, WheelPinch::kMaxNotches);
    const engine::Vec2 under = glPoint(q.view);
    // The second finger goes to the side with room for it.
    const float width = engine::Director::instance().getWinSize().width;
    // The widest the pinch can get: 40 * 1.25^4, about 97.7 points. On a screen 480 wide, a
    // pointer at x 300 has room to its right (397.7), while at 400 the second finger goes to the
    // left.
    const float reach = WheelPinch::kSpread * std::pow(WheelPinch::kPerNotch, float(WheelPinch::kMaxNotches));
    const float side = under.x + reach <= width ? 1.0f : -1.0f;
    // Stages 1 and 2 share one distance, so the fingers lift where they moved to. From x 100 to
    // the right, 2 notches give 62.5 points and x 163; -2 notches give 25.6 points and x 126.
    const float spread = q.stage == 0 ? WheelPinch::kSpread
                                      : WheelPinch::kSpread * std::pow(WheelPinch::kPerNotch, float(notches));
    const engine::Vec2 beside{float(std::lround(under.x + side * spread)), under.y};

    std::string line = q.stage == 0 ? "touch began" : q.stage == 1 ? "touch moved" : "touch ended";
    appendTouch(line, 0, under);
    appendTouch(line, 1, beside);
    // The stage goes up only after the line is built from it. Stages 0 and 1 keep the entry at the
    // front, so nothing queued later can come between landing and lifting; stage 2 lets it go.
    keep = ++q.stage < 3;
    return send(line);
}

}  // namespace platform
