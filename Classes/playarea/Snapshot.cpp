// The paint button: the groomed character saved as a picture, then the drawing scene.
#include "PlayArea.h"

// Comes with the drawing scene; until then a press does nothing.
void PlayArea::method_paint(engine::Ref*) {}
