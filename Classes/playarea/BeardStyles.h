#pragma once
// The beard in the salon: its strands and stubs planted on the character, and the per-strand
// blow, straighten and curl animations the shaping tools play.
#include "Beard.h"
#include "SalonContext.h"

class ToolSelection;

// The stubs, then the strands over them, all of the character's natural colour.
void plantBeard(const SalonContext& ctx, Beard& beard);
// One set of style animations, for the first shaping tool selected (the dryer, the
// straightener, then the roller), from every strand's own colour; nothing without one.
void prepareStrandStyles(Beard& beard, const ToolSelection& selection);
