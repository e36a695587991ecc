#pragma once
// The engine's end of every input event, as a runner script line names it: touches by the
// script's ids in window points, the back and save keys, going to the background and back. The
// headless runner and a window's session both deliver through it, so that a session's record
// replays to exactly the touches the window delivered.
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
class Application;
class Touch;
}

namespace platform {

class InputDelivery {
public:
    struct Point {
        int id;
        engine::Vec2 gl;
    };

    explicit InputDelivery(engine::Application& app);
    ~InputDelivery();

    // The first touch of `points` that must be down for `phase` and is not: every phase but
    // began moves or lifts touches already down. Nothing when all are.
    std::optional<int> notDown(engine::TouchPhase phase, const std::vector<Point>& points) const;
    // Hands `points` to the touch dispatcher in `phase` (check notDown first). A touch that
    // begins again replaces one of its id that was never lifted.
    void touch(engine::TouchPhase phase, const std::vector<Point>& points);
    void back();
    void save();
    void background();
    void foreground();

    bool isDown(int id) const { return touches_.count(id) != 0; }
    bool anyDown() const { return !touches_.empty(); }
    // The ids now down, in order.
    std::vector<int> down() const;
    // Where touch `id`, which is down, was last delivered.
    engine::Vec2 at(int id) const;
    // Forgets every touch without delivering anything (the engine is going away).
    void clear();

private:
    engine::Application& app_;
    std::map<int, engine::Ptr<engine::Touch>> touches_;
    std::map<int, engine::Vec2> gl_;
};

}  // namespace platform
