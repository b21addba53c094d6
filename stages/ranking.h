#pragma once
// The evaluation's ranking: entries 1..count of a score list and its idea texts, put in order of
// falling score together. Equal scores come out in the order a heapsort on a heap with the
// smallest score at its root leaves them, which users see in the final results and reports, so
// the procedure is fixed step by step rather than left to a library sort.
#include <span>
#include <string>

namespace velmor {

// Both lists are numbered from 1 (entry 0 unused) and hold at least count + 1 entries.
// Counts below 2 leave the lists as they are.
void RankByScore(std::span<float> scores, std::span<std::string> texts, int count);

}  // namespace velmor
