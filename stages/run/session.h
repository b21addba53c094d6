#pragma once
// The whole brainstorming work of one user. Lists are numbered from 1; slot 0 is never used.
#include <array>
#include <cstdint>
#include <string>

namespace velmor {

struct Session {
    static constexpr int kMaxCriteria = 5;
    static constexpr int kMaxTangibles = 100;
    static constexpr int kMaxIntangibles = 100;
    static constexpr int kMaxIdeas = 200;
    static constexpr int kMaxEvaluated = 50;

    // The longest text of each field: what its entry screen lets a user type, and what a session
    // file may hold.
    static constexpr int kGoalWidth = 41;
    static constexpr int kCriterionWidth = 43;
    static constexpr int kAssetWidth = 41;
    static constexpr int kIdeaWidth = 52;
    // A criterion's weight and an idea's rating on it: one digit from 1 to 9.
    static constexpr int kRatingWidth = 1;
    static constexpr int kLowestRating = 1;
    static constexpr int kHighestRating = 9;
    static constexpr bool IsRating(int value) { return value >= kLowestRating && value <= kHighestRating; }

    // Persistent part (session files).
    std::string goal;
    int criterionCount = 0;
    std::array<std::string, kMaxCriteria + 1> criteria;
    std::array<std::string, kMaxCriteria + 1> weightTexts;
    std::array<int16_t, kMaxCriteria + 1> weights{};
    int tangibleCount = 0;
    std::array<std::string, kMaxTangibles + 1> tangibles;
    int intangibleCount = 0;
    std::array<std::string, kMaxIntangibles + 1> intangibles;
    int ideaCount = 0;
    std::array<std::string, kMaxIdeas + 1> ideas;

    // Working part (never saved).
    std::array<int16_t, kMaxIdeas + 1> tagged{};
    int taggedCount = 0;
    int selectionSize = 0;
    std::array<std::string, kMaxEvaluated + 1> rankedIdeas;
    int rankedCount = 0;
    std::array<std::array<std::string, kMaxCriteria + 1>, kMaxEvaluated + 1> ratingTexts;
    std::array<std::array<int16_t, kMaxCriteria + 1>, kMaxEvaluated + 1> ratings{};
    std::array<float, kMaxEvaluated + 1> scores{};
    bool sessionSaved = false;
};

}  // namespace velmor
