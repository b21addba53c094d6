#pragma once
// The random pick of the idea generation: which tangible and which intangible asset to pair.
#include <cstdint>
#include <functional>
#include <random>

namespace velmor {

// Fractions uniform in [0, 1) from a 64-bit Mersenne Twister that lives for the whole run.
// Before every draw the time is mixed into its state together with the previous draw, so two
// draws within one clock tick still differ, and the generator never starts again from scratch
// (which would put both assets of a pair at the same relative place in their lists).
class TimeMixedFractions {
public:
    // `history` stands for the draws before the first: the real program starts it from the
    // time of day, since its clock counts from the start of the run.
    explicit TimeMixedFractions(uint64_t history = 0) : previous_(history) {}
    double operator()(uint64_t time);

private:
    std::mt19937_64 engine_;
    uint64_t previous_ = 0;
};

// The time of day in timer ticks (18.2 a second): the random pairs of a real run start from it,
// since the machine's own clock counts from the start of the run and would repeat every run.
uint64_t TimeOfDayTicks();

// Where RandomIndex takes its fractions from: the time, in timer ticks, goes in; a fraction
// uniform in [0, 1) comes out. The App keeps one for the run; tests may put in their own.
using FractionSource = std::function<double(uint64_t time)>;

// A whole number from 1 to n (n at least 1), each equally likely: the smallest whole number not
// below r × n for a fraction r of the source. Only r = 0 exactly gives 0, which names no entry.
int RandomIndex(FractionSource& source, uint64_t time, int n);

}  // namespace velmor
