/*
 * Turns touches and keys given by a runner or a window into engine events. Two maps keyed by touch
 * id, one of engine touches and one of their last points, are changed together, so they hold the
 * same ids. Keys go to the keypad dispatcher, and background changes go to the application.
 */
#include "platform/common/InputDelivery.h"

#include "engine/input/Touch.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace platform {

InputDelivery::InputDelivery(engine::Application& app) : app_(app) {}

InputDelivery::~InputDelivery() = default;

std::optional<int> InputDelivery::notDown(engine::TouchPhase phase, const std::vector<Point>& points) const {
    if (phase == engine::TouchPhase::Began) return std::nullopt;
    for (const Point& p : points)
        if (!isDown(p.id)) return p.id;
    return std::nullopt;
}

void InputDelivery::touch(engine::TouchPhase phase, const std::vector<Point>& points) {
    engine::Director& d = engine::Director::instance();
    // Owns the touches until dispatch returns; `event` has bare pointers, and ended touches leave
    // touches_ before that.
    std::vector<engine::Ptr<engine::Touch>> held;
    std::vector<engine::Touch*> event;
    for (const Point& p : points) {
        const engine::Vec2 view = d.convertToUI(p.gl);
        engine::Ptr<engine::Touch> t;
        if (phase == engine::TouchPhase::Began) {
            t = engine::Ptr<engine::Touch>(new engine::Touch(p.id, view));
            touches_[p.id] = t;
        } else {
            // The object that began is moved, so a touch keeps its identity until it is lifted.
            // at() throws for an id that is not down.
            t = touches_.at(p.id);
            t->moveTo(view);
        }
        // Stored as given, before conversion, so at() answers in the caller's coordinates.
        gl_[p.id] = p.gl;
        held.push_back(t);
        event.push_back(t.get());
    }
    // Erased before the dispatch, so code run by it already finds these ids up.
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
        for (const Point& p : points) {
            touches_.erase(p.id);
            gl_.erase(p.id);
        }
    }
    d.touchDispatcher().dispatch(phase, event);
}

void InputDelivery::back() { engine::Director::instance().keypadDispatcher().dispatchBack(); }

void InputDelivery::save() { engine::Director::instance().keypadDispatcher().dispatchSave(); }

void InputDelivery::background() { app_.applicationDidEnterBackground(); }

void InputDelivery::foreground() { app_.applicationWillEnterForeground(); }

std::vector<int> InputDelivery::down() const {
    std::vector<int> ids;
    for (const auto& [id, t] : touches_) ids.push_back(id);
    return ids;
}

engine::Vec2 InputDelivery::at(int id) const {
    const auto it = gl_.find(id);
    return it == gl_.end() ? engine::Vec2() : it->second;
}

void InputDelivery::clear() {
    touches_.clear();
    gl_.clear();
}

}  // namespace platform
