#pragma once
// The hair points as the play area uses them: one for each of its strands.
#include "HairPointTable.h"
#include "Beard.h"

static_assert(kHairPoints.size() == kStrandCount, "one hair point for every strand");
