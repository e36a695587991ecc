/*
 * Converts the touch's stored view points through the director whenever a location is asked for.
 */
#include "engine/input/Touch.h"

#include "engine/runtime/Director.h"

namespace engine {

Vec2 Touch::getLocation() const { return Director::instance().convertToGL(view_); }

Vec2 Touch::getPreviousLocation() const { return Director::instance().convertToGL(previous_); }

}  // namespace engine
