// The ranking of evaluated ideas: falling scores, and equal scores in the heapsort's own order.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "stages/session/ranking.h"

namespace velmor {
namespace {

// Ranks ideas named "1", "2", ... with the given scores; returns the names, best first.
std::vector<std::string> RankedNames(const std::vector<float>& scoresInIdeaOrder) {
    // The tables are 1-based: slot 0 gets -1 and "unused", and the checks below prove RankByScore
    // leaves it alone.
    int count = static_cast<int>(scoresInIdeaOrder.size());
    std::vector<float> scores(count + 1, -1.0f);
    std::vector<std::string> texts(count + 1, "unused");
    for (int i = 1; i <= count; ++i) {
        scores[i] = scoresInIdeaOrder[i - 1];
        texts[i] = std::to_string(i);
    }
    // Only entries 1 to count are ranked, and each text moves with its score.
    RankByScore(scores, texts, count);
    EXPECT_EQ(texts[0], "unused");
    EXPECT_EQ(scores[0], -1.0f);
    // Drops slot 0, so the result holds count names.
    return {texts.begin() + 1, texts.end()};
}

// The sort is not stable, so the expected orders are the ones the heapsort gives: three equal
// scores come out as 3, 1, 2, not in idea order. Any change to the heap's steps changes these
// rows, even where the scores still fall.
TEST(RankByScore, EqualAndMixedScoresComeOutInTheHeapsortsOrder) {
    struct Case {
        std::vector<float> scores;
        std::vector<std::string> expected;
    };
    // clang-format off
    const Case cases[] = {
        {{5, 5}, {"1", "2"}},
        {{5, 5, 5}, {"3", "1", "2"}},
        {{5, 5, 5, 5}, {"3", "1", "2", "4"}},
        {{5, 5, 5, 5, 5}, {"3", "5", "1", "2", "4"}},
        {{3, 1, 2, 3}, {"1", "4", "3", "2"}},
        {{1, 2, 3}, {"3", "2", "1"}},
        {{2, 9, 2, 9, 2}, {"2", "4", "3", "1", "5"}},
        {{1, 2}, {"2", "1"}},
        {{2, 1}, {"1", "2"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string label;
        for (float s : c.scores) label += std::to_string(s) + " ";
        EXPECT_EQ(RankedNames(c.scores), c.expected) << "scores " << label;
    }
}

TEST(RankByScore, ScoresFallAndTravelWithTheirTexts) {
    // 50 ideas, the evaluation's largest list, with many ties and a spread of values.
    std::array<float, 51> scores{};
    std::array<std::string, 51> texts;
    for (int i = 1; i <= 50; ++i) {
        // (i * 37) % 11 spreads 0 to 10 over the ideas, so scores run from 0 to 10/9 with many
        // ties; idea 1 gets 4/9.
        scores[i] = static_cast<float>((i * 37) % 11) / 9.0f;
        texts[i] = "idea " + std::to_string(i);
    }
    // Keeps the old scores by idea, so each text's score can be checked after the sort.
    auto before = scores;
    RankByScore(scores, texts, 50);
    std::vector<bool> seen(51, false);
    for (int i = 1; i <= 50; ++i) {
        if (i > 1) {
            EXPECT_GE(scores[i - 1], scores[i]) << "at " << i;
        }
        // Skips "idea " to get back the idea's number.
        int idea = std::stoi(texts[i].substr(5));
        EXPECT_FALSE(seen[idea]) << texts[i];
        seen[idea] = true;
        // The score beside each text must be the one that idea had, proving score and text moved
        // together.
        EXPECT_EQ(scores[i], before[idea]) << texts[i];
    }
}

TEST(RankByScore, FewerThanTwoEntriesAndEntriesBeyondTheCountStayPut) {
    std::array<float, 5> scores{0, 1, 7, 9, 8};
    std::array<std::string, 5> texts{"", "a", "b", "c", "d"};
    // A count of 1, like the count of 0 below, leaves everything unchanged.
    RankByScore(scores, texts, 1);
    EXPECT_EQ(texts, (std::array<std::string, 5>{"", "a", "b", "c", "d"}));
    RankByScore(scores, texts, 0);
    EXPECT_EQ(texts, (std::array<std::string, 5>{"", "a", "b", "c", "d"}));
    // With count 2, the 7 moves ahead of the 1. Slots 3 and 4 stay in place although 9 and 8 are
    // larger.
    RankByScore(scores, texts, 2);
    EXPECT_EQ(texts, (std::array<std::string, 5>{"", "b", "a", "c", "d"}));
    EXPECT_EQ(scores, (std::array<float, 5>{0, 7, 1, 9, 8}));
}

// In the second row, ratings 1 and 1 with weights 9 and 3 give the terms 1 and 1/3, a mean of 2/3.
// The float result is compared exactly.
TEST(WeightedScore, IsTheMeanOfRatingTimesWeightOverNineStoredAsFloat) {
    struct Case {
        std::vector<int16_t> ratings, weights;  // criteria 1.. (entry 0 added below)
        float expected;
    };
    // clang-format off
    const Case cases[] = {
        {{9, 6}, {9, 3}, 5.5f},                                // terms 9 and 2
        {{1, 1}, {9, 3}, static_cast<float>(2.0 / 3.0)},       // terms 1 and 1/3
        {{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 9.0f},              // the highest score
        {{1}, {1}, static_cast<float>(1.0 / 9.0)},             // the lowest score
        {{9, 9, 9}, {2, 5, 7}, static_cast<float>(14.0 / 3.0)},  // all 9: the mean weight
    };
    // clang-format on
    for (const auto& c : cases) {
        // Slot 0 is put in front so that the criteria stand at 1 onward, where WeightedScore reads
        // them.
        std::vector<int16_t> ratings{0}, weights{0};
        ratings.insert(ratings.end(), c.ratings.begin(), c.ratings.end());
        weights.insert(weights.end(), c.weights.begin(), c.weights.end());
        EXPECT_EQ(WeightedScore(ratings, weights, static_cast<int>(c.ratings.size())), c.expected)
            << "ratings " << c.ratings[0] << " weights " << c.weights[0];
    }
}

}  // namespace
}  // namespace velmor
