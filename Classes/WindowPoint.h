#pragma once
// Where a finger is, in window points, as the scenes read their touches.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"

inline engine::Vec2 windowPoint(const engine::Touch* touch) { return engine::Director::instance().windowLocation(touch); }

// The first finger of a touch event.
inline engine::Vec2 windowPoint(const std::vector<engine::Touch*>& touches) { return windowPoint(touches.front()); }
