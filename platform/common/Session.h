#pragma once
// The game's side of a window or a browser page: input queued as the platform collects it,
// delivered to the engine one event per frame, exactly as the headless runner delivers a
// script line; and the record of it all as a runner script that replays to the same state.
#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "platform/common/InputDelivery.h"
#include "platform/common/Recorder.h"

namespace engine {
class Application;
}

namespace platform {

// What the window saw, in view coordinates (frame pixels, top-left origin).
struct InputEvent {
    enum class Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, Back, Background, Foreground,
                      Wheel, Save, Undo, Redo };
    Kind kind;
    int64_t finger = 0;  // the platform's finger id (finger events)
    engine::Vec2 view;   // Wheel: where the mouse pointer is
    int notches = 0;     // Wheel: turned away from the player (+) or towards (-)
};

// A mouse has one finger: a turn of the wheel over the game is delivered as a pinch of two
// fingers, one under the pointer and one beside it that moves out (away) or in (towards).
struct WheelPinch {
    static constexpr float kSpread = 40;     // points between the fingers as they land
    static constexpr float kPerNotch = 1.25f;  // the fingers' distance grows this much a notch
    static constexpr int kMaxNotches = 4;    // one gesture, however fast the wheel spins
};

class Session {
public:
    Session(engine::Application& app, std::ostream* record);
    ~Session();

    // Queues an event; a move right after a move of the same kind replaces it.
    void push(const InputEvent& e);
    // One frame: at most one queued event delivered, then Director::runFrame.
    void frame();
    // Ends the record.
    void finish();
    // Completes the record so far (its idle frames), for a replay of the session up to now.
    void flushRecord() { recorder_.flushIdle(); }

    size_t pending() const { return queue_.size(); }
    bool isBackground() const { return background_; }
    // The touch ids now down, in the runner's numbering (the mouse is 0).
    std::vector<int> touchesDown() const;

private:
    struct Queued {
        InputEvent::Kind kind;
        int64_t finger = 0;
        engine::Vec2 view;
        std::vector<std::pair<int64_t, engine::Vec2>> moves;  // FingerMove: every finger that moved
        int notches = 0;  // Wheel
        int stage = 0;    // Wheel: 0 the fingers land, 1 they move, 2 they lift
    };
    // True when it delivered something (and so used the frame's event).
    bool deliver(Queued& q, bool& keep);
    // Records `line` and delivers it as the runner would replay it.
    bool send(const std::string& line);
    engine::Vec2 glPoint(engine::Vec2 view) const;
    int freeFingerId() const;
    bool deliverWheel(Queued& q, bool& keep);

    InputDelivery delivery_;
    Recorder recorder_;
    std::deque<Queued> queue_;
    bool background_ = false;         // as queued
    bool deliveredBackground_ = false;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingerIds_;  // platform finger -> runner id
};

}  // namespace platform
