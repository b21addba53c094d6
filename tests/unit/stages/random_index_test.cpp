// The random pick behind the idea generation's pairs.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "stages/run/random_index.h"

namespace velmor {
namespace {

// A source that gives one fixed fraction and remembers the times it was handed.
struct FixedFraction {
    double fraction;
    std::vector<uint64_t>* times;
    double operator()(uint64_t time) const {
        times->push_back(time);
        return fraction;
    }
};

TEST(RandomIndex, MapsTheFractionToTheSmallestWholeNumberNotBelowRTimesN) {
    struct Case {
        double r;
        int n;
        int expected;
    };
    for (auto c : {Case{0.0, 5, 0},
                   {0.0, 1, 0},
                   {1e-12, 5, 1},
                   {0.25, 4, 1},
                   {0.2500001, 4, 2},
                   {0.5, 2, 1},
                   {0.5000001, 2, 2},
                   {0.75, 4, 3},
                   {0.3, 1, 1},
                   {0.999999, 100, 100},
                   {0.99, 100, 99},
                   {0.990001, 100, 100}}) {
        std::vector<uint64_t> times;
        FractionSource source = FixedFraction{c.r, &times};
        EXPECT_EQ(RandomIndex(source, 77, c.n), c.expected) << "r " << c.r << ", n " << c.n;
        EXPECT_EQ(times, std::vector<uint64_t>{77}) << "the time reaches the source";
    }
}

TEST(TimeMixedFractions, FractionsLieInTheUnitIntervalAndFollowTheTimeAndTheHistory) {
    TimeMixedFractions a, b, c;
    EXPECT_EQ(a(40), b(40)) << "the same history and time give the same draw";
    EXPECT_NE(a(41), c(41)) << "an earlier draw changes the next one";
    double first = a(50);
    double second = a(50);
    EXPECT_NE(first, second) << "two draws within one tick differ";

    TimeMixedFractions d, e;
    EXPECT_NE(d(1000), e(1001)) << "the time is mixed in";

    TimeMixedFractions f;
    for (uint64_t time = 0; time < 5000; ++time) {
        double r = f(time / 3);
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(TimeMixedFractions, EveryIndexIsEquallyLikely) {
    constexpr int kBuckets = 10;
    constexpr int kDraws = 30000;
    FractionSource source = TimeMixedFractions{};
    std::array<int, kBuckets + 1> seen{};
    for (int i = 0; i < kDraws; ++i) ++seen[RandomIndex(source, static_cast<uint64_t>(i / 2), kBuckets)];
    EXPECT_EQ(seen[0], 0);
    // 3000 expected per index, a standard deviation of about 52.
    for (int k = 1; k <= kBuckets; ++k) EXPECT_NEAR(seen[k], kDraws / kBuckets, 300) << "index " << k;
}

// A generator restarted from the time at every draw would give both assets of a pair, drawn
// within the same tick from lists of the same length, the same index every time.
TEST(TimeMixedFractions, TheTwoDrawsOfAPairWithinOneTickAreIndependent) {
    constexpr int kPairs = 10000;
    constexpr int kListLength = 10;
    FractionSource source = TimeMixedFractions{};
    int same = 0;
    std::array<std::array<int, kListLength + 1>, kListLength + 1> pairs{};
    for (int i = 0; i < kPairs; ++i) {
        uint64_t tick = static_cast<uint64_t>(i) * 7;
        int tangible = RandomIndex(source, tick, kListLength);
        int intangible = RandomIndex(source, tick, kListLength);
        if (tangible == intangible) ++same;
        ++pairs[tangible][intangible];
    }
    // One pair in ten matches by chance: 1000 expected, a standard deviation of about 30.
    EXPECT_NEAR(same, kPairs / kListLength, 200);
    // Every one of the 100 pairs comes up, about 100 times each.
    for (int t = 1; t <= kListLength; ++t)
        for (int i = 1; i <= kListLength; ++i) EXPECT_GT(pairs[t][i], 50) << "pair " << t << ", " << i;
}

}  // namespace
}  // namespace velmor
