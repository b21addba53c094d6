#pragma once
// Small sessions the tests share: a bakery with two criteria, one tangible and one intangible,
// and the same bakery after an evaluation of three ideas.
#include <string>

#include "stages/run/session.h"

namespace velmor::test {

inline Session BakerySession(int lowCostWeight = 7, int funWeight = 3) {
    Session s;
    s.goal = "Open a bakery";
    s.criterionCount = 2;
    s.criteria[1] = "Low cost";
    s.weightTexts[1] = std::to_string(lowCostWeight);
    s.weights[1] = static_cast<int16_t>(lowCostWeight);
    s.criteria[2] = "Fun";
    s.weightTexts[2] = std::to_string(funWeight);
    s.weights[2] = static_cast<int16_t>(funWeight);
    s.tangibleCount = 1;
    s.tangibles[1] = "van";
    s.intangibleCount = 1;
    s.intangibles[1] = "baking";
    return s;
}

// Weights 9 and 3; ideas ranked "cake stall", "bread van", "baking course" with scores 7, 5, 3.
inline Session EvaluatedBakerySession() {
    Session s = BakerySession(9, 3);
    s.ideaCount = 3;
    s.ideas[1] = "bread van";
    s.ideas[2] = "cake stall";
    s.ideas[3] = "baking course";
    s.rankedCount = 3;
    s.rankedIdeas[1] = "cake stall";
    s.rankedIdeas[2] = "bread van";
    s.rankedIdeas[3] = "baking course";
    s.scores[1] = 7;
    s.scores[2] = 5;
    s.scores[3] = 3;
    return s;
}

}  // namespace velmor::test
