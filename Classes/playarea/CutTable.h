#pragma once
// How far from its root the finger passes decides what a cut leaves of a strand. Distances are
// whole points; the gaps between rows (0, 30, 60, ..., 390, 410, 430) cut nothing. A row cuts
// only a strand at least `minLength` long. Lengths are compared after widening the strand's
// single-precision scale to double, so a strand left at 0.7 is below the 0.7 row.
#include <array>
#include <climits>

struct CutRow {
    int nearest, farthest;  // distance range, both ends included
    double minLength;       // the strand's scale Y must be at least this
    float newLength;        // scale Y after the cut
};

inline constexpr std::array<CutRow, 16> kCutRows = {{
    {1, 29, 0.2, 0.1f},
    {31, 59, 0.3, 0.2f},
    {61, 89, 0.4, 0.3f},
    {91, 119, 0.5, 0.4f},
    {121, 149, 0.6, 0.5f},
    {151, 179, 0.7, 0.6f},
    {181, 209, 0.8, 0.7f},
    {211, 239, 0.9, 0.8f},
    {241, 269, 1.0, 0.9f},
    {271, 299, 1.1, 1.0f},
    {301, 329, 1.2, 1.1f},
    {331, 359, 1.3, 1.2f},
    {361, 389, 1.4, 1.3f},
    {391, 409, 1.5, 1.4f},
    {411, 429, 1.6, 1.4f},
    {431, INT_MAX, 1.7, 1.4f},
}};
