// Comb, straightener and roller.
#include "PlayArea.h"

// The styling tools come with the grooming tools; until then they change nothing.
void PlayArea::combMoved() {}
void PlayArea::straightenerMoved() {}
void PlayArea::rollerMoved() {}
