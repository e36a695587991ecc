#pragma once
// What every grooming tool asks of a strand: whether the probe under the finger touches it,
// and which frame-1 image it shows for a colour index and a curl.
#include <optional>
#include <string>

#include "HairImages.h"
#include "Names.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

inline constexpr int kLastColourIndex = 50;  // colour indices run 0..50, one per swatch

inline bool isColourIndex(int colour) { return colour >= 0 && colour <= kLastColourIndex; }

inline bool touches(const engine::Sprite* probe, const engine::Node* strand) {
    return probe->boundingBox().intersectsRect(strand->boundingBox());
}

// The straight or curly frame-1 image of colour `colour`; nothing (and a log line naming the
// index) for an index that has no images.
inline std::optional<std::string> strandFrameImage(int colour, int curled) {
    if (!isColourIndex(colour)) {
        engine::log(engine::kGameLogTag, "no hair images for colour index %d", colour);
        return std::nullopt;
    }
    return indexedName(curled ? kCurlyFrame1 : kStraightFrame1, colour);
}
