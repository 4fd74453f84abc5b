#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/BitCast.h"

namespace Trelvex {
namespace {

// Usable in constant expressions, as std::bit_cast is.
static_assert(bitCast<std::uint32_t>(1.0f) == 0x3f800000u);
static_assert(bitCast<float>(std::uint32_t{0xc0000000u}) == -2.0f);

TEST(BitCastTest, KeepsEveryBitBothWays) {
    struct Case {
        float value;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {0.0f, 0x00000000u},
        {-0.0f, 0x80000000u},
        {std::numeric_limits<float>::infinity(), 0x7f800000u},
        {std::numeric_limits<float>::denorm_min(), 0x00000001u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bitCast<std::uint32_t>(c.value), c.bits) << c.value;
        EXPECT_EQ(bitCast<std::uint32_t>(bitCast<float>(c.bits)), c.bits);
    }
    // A NaN's payload survives, which a comparison of values could never show.
    const std::uint64_t nanBits = 0x7ff8000000000123ull;
    EXPECT_EQ(bitCast<std::uint64_t>(bitCast<double>(nanBits)), nanBits);
}

}  // namespace
}  // namespace Trelvex
