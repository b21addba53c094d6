/*
 * Holds every list with a count beside it that says how many entries are in use, so an entry above
 * its count holds nothing that counts. The persistent part is what session files hold, and the
 * working part is rebuilt by the selection and evaluation stages.
 */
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
    // The bound on rankedIdeas, ratingTexts, ratings and scores: at most 50 ideas are evaluated at
    // once.
    static constexpr int kMaxEvaluated = 50;

    // Persistent part (session files).
    std::string goal;
    // This gives how many entries of criteria, weightTexts and weights are in use.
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
    // This and ratings are indexed first by evaluated idea and then by criterion, both from 1.
    std::array<std::array<std::string, kMaxCriteria + 1>, kMaxEvaluated + 1> ratingTexts;
    std::array<std::array<int16_t, kMaxCriteria + 1>, kMaxEvaluated + 1> ratings{};
    std::array<float, kMaxEvaluated + 1> scores{};
    // A new session starts unsaved.
    bool sessionSaved = false;
};

}  // namespace velmor
