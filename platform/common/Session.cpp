#include "platform/common/Session.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace platform {

namespace {

using engine::TouchPhase;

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
    if (e.kind == K::MouseMove && !queue_.empty() && queue_.back().kind == K::MouseMove) {
        queue_.back().view = e.view;
        return;
    }
    if (e.kind == K::FingerMove) {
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
            queue_.back().notches += e.notches;
            return;
        }
        queue_.push_back({K::Wheel, 0, e.view, {}, e.notches, 0});
        return;
    }
    // Minimising an unfocused window, or focusing a restored one, says the same twice.
    if (e.kind == K::Background) {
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
    while (!queue_.empty() && !used) {
        bool keep = false;
        used = deliver(queue_.front(), keep);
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

int Session::freeFingerId() const {
    int id = 0;
    while (delivery_.isDown(id)) ++id;
    return id;
}

bool Session::deliver(Queued& q, bool& keep) {
    using K = InputEvent::Kind;
    switch (q.kind) {
        case K::MouseDown: {
            if (mouseDown_ || delivery_.isDown(0)) return false;  // finger 0 is down: the mouse waits its turn
            engine::Vec2 gl = glPoint(q.view);
            mouseDown_ = true;
            recorder_.event("down " + pointText(gl));
            delivery_.touch(TouchPhase::Began, {{0, gl}});
            return true;
        }
        case K::MouseMove: {
            if (!mouseDown_) return false;
            engine::Vec2 gl = glPoint(q.view);
            if (gl == delivery_.at(0)) return false;  // no move at the record's resolution
            recorder_.event("move " + pointText(gl));
            delivery_.touch(TouchPhase::Moved, {{0, gl}});
            return true;
        }
        case K::MouseUp: {
            if (!mouseDown_) return false;
            engine::Vec2 gl = glPoint(q.view);
            mouseDown_ = false;
            recorder_.event("up " + pointText(gl));
            delivery_.touch(TouchPhase::Ended, {{0, gl}});
            return true;
        }
        case K::FingerDown: {
            if (fingerIds_.count(q.finger)) return false;
            int id = freeFingerId();
            fingerIds_[q.finger] = id;
            engine::Vec2 gl = glPoint(q.view);
            recorder_.event(touchLine("began", id, gl));
            delivery_.touch(TouchPhase::Began, {{id, gl}});
            return true;
        }
        case K::FingerMove: {
            bool changed = false;
            std::map<int, engine::Vec2> next;
            for (const auto& [finger, id] : fingerIds_) next[id] = delivery_.at(id);
            for (const auto& [finger, view] : q.moves) {
                auto it = fingerIds_.find(finger);
                if (it == fingerIds_.end()) continue;
                engine::Vec2 gl = glPoint(view);
                changed = changed || !(gl == next[it->second]);
                next[it->second] = gl;
            }
            if (!changed) return false;
            // Every finger on the screen, as a touch screen reports a move.
            std::vector<Point> points;
            std::string line = "touch moved";
            for (const auto& [id, gl] : next) {
                points.push_back({id, gl});
                appendTouch(line, id, gl);
            }
            recorder_.event(line);
            delivery_.touch(TouchPhase::Moved, points);
            return true;
        }
        case K::FingerUp: {
            auto it = fingerIds_.find(q.finger);
            if (it == fingerIds_.end()) return false;
            int id = it->second;
            fingerIds_.erase(it);
            engine::Vec2 gl = glPoint(q.view);
            recorder_.event(touchLine("ended", id, gl));
            delivery_.touch(TouchPhase::Ended, {{id, gl}});
            return true;
        }
        case K::Back:
            recorder_.event("back");
            delivery_.back();
            return true;
        case K::Save:
            recorder_.event("save");
            delivery_.save();
            return true;
        case K::Undo:
            recorder_.event("undo");
            engine::Director::instance().keypadDispatcher().dispatchUndo();
            return true;
        case K::Redo:
            recorder_.event("redo");
            engine::Director::instance().keypadDispatcher().dispatchRedo();
            return true;
        case K::Background: {
            if (deliveredBackground_) return false;
            // Fingers and the mouse are lifted off a window that goes away, one event each.
            if (mouseDown_) {
                keep = true;
                mouseDown_ = false;
                engine::Vec2 gl = delivery_.at(0);
                recorder_.event("cancel " + pointText(gl));
                delivery_.touch(TouchPhase::Cancelled, {{0, gl}});
                return true;
            }
            if (!fingerIds_.empty()) {
                keep = true;
                std::vector<Point> points;
                for (const auto& [finger, id] : fingerIds_) points.push_back({id, delivery_.at(id)});
                fingerIds_.clear();
                std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.id < b.id; });
                std::string line = "touch cancelled";
                for (const Point& p : points) appendTouch(line, p.id, p.gl);
                recorder_.event(line);
                delivery_.touch(TouchPhase::Cancelled, points);
                return true;
            }
            deliveredBackground_ = true;
            recorder_.event("pause");
            delivery_.background();
            return true;
        }
        case K::Wheel:
            return deliverWheel(q, keep);
        case K::Foreground:
            if (!deliveredBackground_) return false;
            deliveredBackground_ = false;
            recorder_.event("resume");
            delivery_.foreground();
            return true;
    }
    return false;
}

bool Session::deliverWheel(Queued& q, bool& keep) {
    // Only a free screen is pinched: never while the mouse button or a finger is down.
    if (q.stage == 0 && (mouseDown_ || delivery_.anyDown())) return false;
    const int notches = std::clamp(q.notches, -WheelPinch::kMaxNotches, WheelPinch::kMaxNotches);
    const engine::Vec2 under = glPoint(q.view);
    // The second finger goes to the side with room for it.
    const float width = engine::Director::instance().getWinSize().width;
    const float reach = WheelPinch::kSpread * std::pow(WheelPinch::kPerNotch, float(WheelPinch::kMaxNotches));
    const float side = under.x + reach <= width ? 1.0f : -1.0f;
    const float spread = q.stage == 0 ? WheelPinch::kSpread
                                      : WheelPinch::kSpread * std::pow(WheelPinch::kPerNotch, float(notches));
    const engine::Vec2 beside{float(std::lround(under.x + side * spread)), under.y};
    const std::vector<Point> points = {{0, under}, {1, beside}};

    std::string line = q.stage == 0 ? "touch began" : q.stage == 1 ? "touch moved" : "touch ended";
    for (const Point& p : points) appendTouch(line, p.id, p.gl);
    recorder_.event(line);
    delivery_.touch(q.stage == 0 ? TouchPhase::Began : q.stage == 1 ? TouchPhase::Moved : TouchPhase::Ended, points);
    keep = ++q.stage < 3;
    return true;
}

}  // namespace platform
