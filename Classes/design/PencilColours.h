#pragma once
// The drawing scene's pencils: 1 the eraser, 2 the multicolour pencil, 3..24 fixed colours.
// One table gives both the body colour of a pencil's picture and the paint it chooses.
#include "engine/base/Math.h"

inline constexpr int kEraserPencil = 1;
inline constexpr int kMulticolourPencil = 2;
inline constexpr int kFirstFixedColourPencil = 3;
inline constexpr int kLastPencil = 24;

inline constexpr engine::Color3B kPencilColours[kLastPencil - kFirstFixedColourPencil + 1] = {
    {235, 0, 0},     {89, 100, 0},    {100, 150, 236}, {122, 0, 0},     {208, 28, 112},  {235, 138, 0},
    {231, 182, 1},   {227, 206, 100}, {0, 0, 0},       {120, 236, 50},  {32, 0, 236},    {30, 146, 146},
    {38, 170, 208},  {135, 36, 132},  {177, 0, 236},   {147, 40, 10},   {235, 36, 132},  {185, 133, 57},
    {222, 191, 163}, {230, 231, 131}, {122, 123, 124}, {38, 43, 26},
};

// The colour of fixed-colour pencil n (3..24).
constexpr engine::Color3B pencilColourOf(int n) { return kPencilColours[n - kFirstFixedColourPencil]; }
