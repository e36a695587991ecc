// The blow-dryer's wind on the strands.
#include "PlayArea.h"

// The wind comes with the grooming tools; until then the dryer blows nothing.
void PlayArea::dryerWindBegan() {}
void PlayArea::dryerWindMoved() {}
