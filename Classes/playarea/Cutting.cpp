// Scissors, electric razor, razor and hair oil.
#include "PlayArea.h"

// The cutting tools come with the grooming tools; until then they change nothing.
void PlayArea::scissorsMoved() {}
void PlayArea::electricRazorMoved() {}
void PlayArea::razorMoved() {}
void PlayArea::oilMoved() {}
