// The classic float arctangent (argument reduction to four breakpoints, then an odd polynomial),
// written without fused multiply-adds (the build passes -ffp-contract=off) so that every
// processor rounds each step alike.
//
// The method and its constants are those of the freely distributable fdlibm:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted,
//   provided that this notice is preserved.
#include "engine/base/Atan2.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

int32_t bits(float f) {
    int32_t i;
    std::memcpy(&i, &f, sizeof i);
    return i;
}

// atan(0.5), atan(1), atan(1.5) and atan(inf), each split into a high and a low part.
constexpr float kAtanHi[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
constexpr float kAtanLo[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
constexpr float kAT[] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f,  -1.1111110449e-01f,
                         9.0908870101e-02f,  -7.6918758452e-02f, 6.6610731184e-02f,  -5.8335702866e-02f,
                         4.9768779427e-02f,  -3.6531571299e-02f, 1.6285819933e-02f};
constexpr float kHuge = 1.0e30f, kTiny = 1.0e-30f;
constexpr float kPiOver4 = 7.8539818525e-01f, kPiOver2 = 1.5707963705e+00f, kPi = 3.1415927410e+00f,
                kPiLo = -8.7422776573e-08f;

float atan(float x) {
    const int32_t hx = bits(x), ix = hx & 0x7fffffff;
    int id;
    if (ix >= 0x4c000000) {  // |x| >= 2^25
        if (ix > 0x7f800000) return x + x;
        return hx > 0 ? kAtanHi[3] + kAtanLo[3] : -kAtanHi[3] - kAtanLo[3];
    }
    if (ix < 0x3ee00000) {                                       // |x| < 0.4375
        if (ix < 0x31000000 && kHuge + x > 1.0f) return x;       // |x| < 2^-29
        id = -1;
    } else {
        x = std::fabs(x);
        if (ix < 0x3f980000) {    // |x| < 1.1875
            if (ix < 0x3f300000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0f * x - 1.0f) / (2.0f + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0f) / (x + 1.0f);
            }
        } else if (ix < 0x401c0000) {  // |x| < 2.4375
            id = 2;
            x = (x - 1.5f) / (1.0f + 1.5f * x);
        } else {  // 2.4375 <= |x| < 2^25
            id = 3;
            x = -1.0f / x;
        }
    }
    const float z = x * x, w = z * z;
    const float s1 = z * (kAT[0] + w * (kAT[2] + w * (kAT[4] + w * (kAT[6] + w * (kAT[8] + w * kAT[10])))));
    const float s2 = w * (kAT[1] + w * (kAT[3] + w * (kAT[5] + w * (kAT[7] + w * kAT[9]))));
    if (id < 0) return x - x * (s1 + s2);
    const float r = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
    return hx < 0 ? -r : r;
}

}  // namespace

float atan2f(float y, float x) {
    const int32_t hx = bits(x), ix = hx & 0x7fffffff, hy = bits(y), iy = hy & 0x7fffffff;
    if (ix > 0x7f800000 || iy > 0x7f800000) return x + y;  // a NaN
    if (hx == 0x3f800000) return atan(y);                  // x == 1
    const int m = ((hy >> 31) & 1) | ((hx >> 30) & 2);     // the signs of y and x
    if (iy == 0) {
        switch (m) {
            case 0:
            case 1: return y;
            case 2: return kPi + kTiny;
            default: return -kPi - kTiny;
        }
    }
    if (ix == 0) return hy < 0 ? -kPiOver2 - kTiny : kPiOver2 + kTiny;
    if (ix == 0x7f800000) {
        if (iy == 0x7f800000) {
            switch (m) {
                case 0: return kPiOver4 + kTiny;
                case 1: return -kPiOver4 - kTiny;
                case 2: return 3.0f * kPiOver4 + kTiny;
                default: return -3.0f * kPiOver4 - kTiny;
            }
        }
        switch (m) {
            case 0: return 0.0f;
            case 1: return -0.0f;
            case 2: return kPi + kTiny;
            default: return -kPi - kTiny;
        }
    }
    if (iy == 0x7f800000) return hy < 0 ? -kPiOver2 - kTiny : kPiOver2 + kTiny;
    const int k = (iy - ix) >> 23;
    float z;
    if (k > 26) {  // |y / x| > 2^26: a quarter turn (then turned as any other angle, by the signs)
        z = kPiOver2 + 0.5f * kPiLo;
    } else if (hx < 0 && k < -26) {  // |y| / x < -2^26
        z = 0.0f;
    } else {
        z = atan(std::fabs(y / x));
    }
    switch (m) {
        case 0: return z;
        case 1: return -z;
        case 2: return kPi - (z - kPiLo);
        default: return (z - kPiLo) - kPi;
    }
}

}  // namespace engine
