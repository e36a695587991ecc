#pragma once
// Which frame-1 image a strand shows for a colour index and a curl.
#include <optional>
#include <string>

#include "HairImages.h"
#include "Names.h"
#include "engine/base/Log.h"

inline constexpr int kLastColourIndex = 50;  // colour indices run 0..50, one per swatch

inline bool isColourIndex(int colour) { return colour >= 0 && colour <= kLastColourIndex; }

// The straight or curly frame-1 image of colour `colour`; nothing (and a log line naming the
// index) for an index that has no images.
inline std::optional<std::string> strandFrameImage(int colour, int curled) {
    if (!isColourIndex(colour)) {
        engine::log(engine::kGameLogTag, "no hair images for colour index %d", colour);
        return std::nullopt;
    }
    return indexedName(curled ? kCurlyFrame1 : kStraightFrame1, colour);
}
