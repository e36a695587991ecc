#pragma once
// A falling clipping is drawn larger the longer the strand it came from: the first row whose
// length the strand's scale Y exceeds gives the clipping's scale. Lengths are widened to double
// first, so a strand left at 0.3 is above the 0.3 row.
#include <array>

struct PieceScaleRow {
    double longerThan;
    float scale;
};

inline constexpr std::array<PieceScaleRow, 4> kPieceScaleRows = {{
    {1.5, 7.0f},
    {1.0, 5.0f},
    {0.5, 3.0f},
    {0.3, 2.0f},
}};
inline constexpr float kPieceScaleShortest = 1.0f;
