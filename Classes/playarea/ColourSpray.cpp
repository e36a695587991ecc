// The colour spray: strands and stubs under the probe take the picked colour.
#include "PlayArea.h"

// Comes with the grooming tools; until then the spray colours nothing.
void PlayArea::applyColour(engine::Sprite*) {}
