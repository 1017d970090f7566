/*
 * Checks the generator behind Random: each draw sets the seed to seed * 134775813 + 1 modulo 2^32,
 * and the integer result is the high half of seed * range.
 */
#include "rtl/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The state in rtl::rnd is global, so it is reset on both sides of a test; otherwise a seed or a
// randomize_source would carry over into the next one.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { rtl::rnd = {}; }
    void TearDown() override { rtl::rnd = {}; }
};

TEST_F(RandomTest, FollowsTheLinearCongruentialSequence)
{
    rtl::SetRandSeed(0);
    EXPECT_EQ(rtl::Random(0x80000000u), 0u) << "seed 1 lands in the lowest bucket";
    EXPECT_EQ(rtl::rnd.RandSeed, 1u);
    rtl::Random(10);
    EXPECT_EQ(rtl::rnd.RandSeed, 134775814u);
    rtl::SetRandSeed(0xFFFFFFFFu);
    // The inner product wraps in 32 bits as the seed does, giving 4160191484; widening it first
    // keeps the outer product whole, and the result is 968.
    EXPECT_EQ(rtl::Random(1000), (uint64_t{0xFFFFFFFFu * 134775813u + 1u} * 1000) >> 32);
}

TEST_F(RandomTest, StaysInRangeAndReachesEveryValue)
{
    rtl::SetRandSeed(12345);
    std::set<uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const uint32_t r = rtl::Random(20);
        ASSERT_LT(r, 20u);
        seen.insert(r);
        const double x = rtl::Random();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(rtl::Random(0), 0u);
}

TEST_F(RandomTest, SameSeedSameSequence)
{
    rtl::SetRandSeed(99);
    const uint32_t a = rtl::Random(60000), b = rtl::Random(60000);
    rtl::SetRandSeed(99);
    EXPECT_EQ(rtl::Random(60000), a);
    EXPECT_EQ(rtl::Random(60000), b);
}

TEST_F(RandomTest, RandomizeTakesTheSuppliedSource)
{
    rtl::rnd.randomize_source = [] { return 4242u; };
    rtl::Randomize();
    EXPECT_EQ(rtl::rnd.RandSeed, 4242u);
}

}  // namespace
