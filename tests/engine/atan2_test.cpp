// The float angle of a point is the same to the last bit on every processor (the strands and the
// tools turn by it, and the dumps and shots must not depend on the machine), and it is the angle
// amd64's C library gives, so that no recorded game changes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Atan2.h"

namespace {

struct Case {
    float y, x;
    uint32_t bits;  // amd64's atan2f(y, x)
};

// Each quadrant and axis, both zeros, infinities, the tiny and huge ratios, and x == 1.
const Case kCases[] = {
    {1.0f, 2.0f, 0x3eed6338},         {1.0f, -2.0f, 0x402b6374},      {-1.0f, -2.0f, 0xc02b6374},
    {-1.0f, 2.0f, 0xbeed6338},        {0.0f, 1.0f, 0x00000000},       {-0.0f, 1.0f, 0x80000000},
    {0.0f, -1.0f, 0x40490fdb},        {-0.0f, -1.0f, 0xc0490fdb},     {1.0f, 0.0f, 0x3fc90fdb},
    {-1.0f, 0.0f, 0xbfc90fdb},        {0.7f, 1.0f, 0x3f1c5889},       {1e30f, 1e-10f, 0x3fc90fdb},
    {1e30f, -1e-10f, 0x3fc90fda},     {-1e-30f, 1e10f, 0x800116c2},   {1e-30f, -1e10f, 0x40490fdb},
    {INFINITY, INFINITY, 0x3f490fdb}, {INFINITY, -INFINITY, 0x4016cbe4},
    {-INFINITY, 5.0f, 0xbfc90fdb},    {3.0f, INFINITY, 0x00000000},   {3.0f, -INFINITY, 0x40490fdb},
    {-345.25f, 12.5f, 0xbfc46dfc},    {2.4375f, 1.0f, 0x3f973ab9},    {1.1875f, 1.0f, 0x3f5ef387},
};
TEST(Atan2Test, GivesAmd64sAnglesAtTheEdgesOfEveryRange) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "atan2f(" << c.y << ", " << c.x << ")");
        EXPECT_EQ(std::bit_cast<uint32_t>(engine::atan2f(c.y, c.x)), c.bits);
    }
    EXPECT_TRUE(std::isnan(engine::atan2f(std::numeric_limits<float>::quiet_NaN(), 1.0f)));
    EXPECT_TRUE(std::isnan(engine::atan2f(1.0f, std::numeric_limits<float>::quiet_NaN())));
}

// Four million points of the frame and beyond, at fractions of a point: every bit of every angle
// goes into one hash, made on amd64 (where it equals the C library's atan2f at each point).
TEST(Atan2Test, EveryPointOfAWideGridHasAmd64sAngle) {
    uint64_t hash = 1469598103934665603ull;
    for (int i = -1024; i <= 1024; ++i)
        for (int j = -1024; j <= 1024; ++j) {
            const uint32_t bits = std::bit_cast<uint32_t>(engine::atan2f(i * 0.7f + 0.1f, j * 0.9f - 0.3f));
            for (int b = 0; b < 32; b += 8) hash = (hash ^ ((bits >> b) & 0xff)) * 1099511628211ull;
        }
    EXPECT_EQ(hash, 0x47ee984bd515666aull);
}

}  // namespace
