#pragma once
// The evaluation's arithmetic: an idea's weighted score, and the ranking of the ideas by it.
#include <cstdint>
#include <span>
#include <string>

namespace velmor {

// The mean over criteria 1..criterionCount of rating x weight / 9 (both lists numbered from 1),
// summed in double precision and stored in single precision like every score. 0 without criteria.
float WeightedScore(std::span<const int16_t> ratings, std::span<const int16_t> weights, int criterionCount);

// Entries 1..count of a score list and its idea texts, put in order of falling score together.
// Equal scores come out in the order a heapsort on a heap with the smallest score at its root
// leaves them, which users see in the final results and reports, so the procedure is fixed
// step by step rather than left to a library sort.

// Both lists are numbered from 1 (entry 0 unused) and hold at least count + 1 entries.
// Counts below 2 leave the lists as they are.
void RankByScore(std::span<float> scores, std::span<std::string> texts, int count);

}  // namespace velmor
