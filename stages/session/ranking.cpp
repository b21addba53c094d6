#include "stages/session/ranking.h"

#include <algorithm>
#include <utility>

namespace velmor {
namespace {

// One ranked entry: a score and its idea text always move together.
struct Entry {
    float score;
    std::string text;
};

class Ranking {
public:
    Ranking(std::span<float> scores, std::span<std::string> texts) : scores_(scores), texts_(texts) {}

    void sort(int count) {
        int left = count / 2 + 1;
        int right = count;
        for (;;) {
            Entry taken;
            if (left > 1) {
                --left;
                taken = takeOut(left);
            } else {
                taken = takeOut(right);
                move(1, right);
                --right;
                if (right == 1) {
                    put(std::move(taken), 1);
                    return;
                }
            }
            int hole = sinkHole(left, right);
            raise(std::move(taken), hole, left);
        }
    }

private:
    Entry takeOut(int position) { return {scores_[position], std::move(texts_[position])}; }
    void put(Entry entry, int position) {
        scores_[position] = entry.score;
        texts_[position] = std::move(entry.text);
    }
    void move(int from, int to) {
        scores_[to] = scores_[from];
        texts_[to] = std::move(texts_[from]);
    }

    // Moves the hole at `left` down the heap, always towards the smaller child (the left one on
    // equal scores); returns where it ends.
    int sinkHole(int left, int right) {
        int hole = left;
        for (int child = 2 * hole; child <= right; child = 2 * hole) {
            if (child < right && scores_[child] > scores_[child + 1]) ++child;
            move(child, hole);
            hole = child;
        }
        return hole;
    }

    // Lifts the taken entry from the hole until its parent is not larger, or the heap's top
    // (`left`) is reached.
    void raise(Entry taken, int hole, int left) {
        int position = hole;
        for (;;) {
            int parent = position / 2;
            if (position == left || scores_[parent] <= taken.score) {
                put(std::move(taken), position);
                return;
            }
            move(parent, position);
            position = parent;
        }
    }

    std::span<float> scores_;
    std::span<std::string> texts_;
};

}  // namespace

float WeightedScore(std::span<const int16_t> ratings, std::span<const int16_t> weights, int criterionCount) {
    if (criterionCount < 1) return 0.0f;
    double total = 0.0;
    for (int c = 1; c <= criterionCount; ++c) total += static_cast<double>(ratings[c]) * weights[c] / 9.0;
    return static_cast<float>(total / criterionCount);
}

void RankByScore(std::span<float> scores, std::span<std::string> texts, int count) {
    if (count < 2) return;  // the procedure needs two entries to start from
    int room = static_cast<int>(std::min(scores.size(), texts.size())) - 1;
    if (count > room) count = room;
    Ranking(scores, texts).sort(count);
}

}  // namespace velmor
