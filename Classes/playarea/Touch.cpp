// The play area's touch handlers and the washing and hair-style routines they share.
#include "PlayArea.h"
#include "engine/actions/Actions.h"

// The grooming gestures come with the tool handling; until then a touch changes nothing.
void PlayArea::touchesBegan(const std::vector<engine::Touch*>&) {}
void PlayArea::touchesMoved(const std::vector<engine::Touch*>&) {}
void PlayArea::touchesEnded(const std::vector<engine::Touch*>&) {}

// Shower bubbles: fading and shrinking come with the washing tools.
void PlayArea::remove_bubble() {}
void PlayArea::scale_bubble() {}

// Per-strand blow, straighten and curl sets: built when the shaping tools arrive.
void PlayArea::Curly_Stright_Blow_Animation() {}

// Maps an atan2 result in degrees from (-180, 180] to [0, 360); the points are not used.
float PlayArea::changingAngleAccordingToCoordinateSystem(engine::Vec2, engine::Vec2, float angle) {
    if (angle >= 0 && angle <= 180) return angle;
    if (angle >= -180 && angle < 0) return angle + 360;
    return angle;
}
