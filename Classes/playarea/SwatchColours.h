#pragma once
// The tints of the hair-colour panel's 51 swatches, in panel order. Strands and stubs of
// colour index c show swatch c: the asset baker draws them from this table (so it holds no
// game classes), and what the player picks is what the hair becomes.
#include <array>

#include "engine/base/Math.h"

inline constexpr std::array<engine::Color3B, 51> kHairColourSwatches = {{
    {75, 58, 35},   {0, 13, 22},    {49, 33, 28},   {157, 62, 21},  {64, 38, 21},
    {49, 22, 11},   {35, 11, 4},    {9, 9, 9},      {33, 33, 33},   {95, 95, 95},
    {93, 73, 72},   {189, 149, 57}, {54, 29, 0},    {11, 10, 6},    {20, 17, 16},
    {40, 27, 21},   {72, 63, 60},   {71, 58, 41},   {75, 34, 17},   {51, 43, 50},
    {33, 8, 2},     {30, 15, 12},   {57, 48, 45},   {69, 58, 54},   {34, 34, 34},
    {76, 33, 0},    {66, 33, 0},    {116, 80, 46},  {234, 184, 117}, {98, 49, 8},
    {79, 79, 79},   {79, 58, 0},    {232, 147, 12}, {38, 28, 19},   {45, 37, 23},
    {119, 81, 62},  {81, 60, 47},   {94, 69, 34},   {29, 15, 14},   {96, 45, 14},
    {73, 7, 7},     {127, 95, 58},  {208, 207, 207}, {109, 76, 44}, {162, 141, 109},
    {104, 103, 107}, {97, 62, 50},  {41, 21, 58},   {175, 122, 88}, {179, 165, 136},
    {41, 21, 20},
}};
