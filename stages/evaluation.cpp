// Main-menu item 6: the user rates every tagged idea against every criterion, one screen per
// idea; the ideas are then scored and ranked for the final results and the reports.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "feedback/rating_range_box.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "stages/session/ranking.h"
#include "stages/shared/stage_screen.h"
#include "stages/shared/warn.h"
#include "stages/stages.h"
#include "ui/edit_line.h"
#include "ui/screen.h"

namespace velmor {
namespace {

const WarningLines kCannotCompare{"You cannot compare ideas when", "you have not picked at least",
                                  "2 of them for evaluation.", "Please pick at least 2 ideas",
                                  "before evaluating them."};
const WarningLines kNoGoalOrCriteria{"You cannot evaluate ideas when", "you have no goal or criteria to",
                                     "evaluate them with!", "Please enter your goal and", "criteria first."};

constexpr int kGoalWidth = 43;          // the goal frame's inside
constexpr int kIdeaWidth = 56;          // the idea frame's inside
constexpr int kFirstCriterionRow = 18;  // criterion c sits on row 17 + c
constexpr int kCriterionColumn = 11;
constexpr int kRatingColumn = 59;

// One blank, the text, and blanks up to `width` characters in all; cut to the frame's inside
// should a text read from a session file be longer than the entry screens allow.
std::string Field(const std::string& text, int width) {
    std::string field = " " + text;
    field.resize(static_cast<size_t>(width), ' ');
    return field;
}

// The criteria to rate: those from 1 on that are in use and not empty. The entry screen keeps
// them the same as 1..criterionCount; counting them here keeps the rating loop and the score's
// divisor over the same criteria even if a loaded session breaks that rule.
int CriteriaToRate(const Session& s) {
    int inUse = std::clamp(s.criterionCount, 0, Session::kMaxCriteria);
    int count = 0;
    while (count < inUse && !s.criteria[count + 1].empty()) ++count;
    return count;
}

// The numbers of the ideas to evaluate, in idea order: those tagged in the last selection that
// are still in the idea list, and no more than the evaluation tables hold.
std::vector<int> IdeasToEvaluate(const Session& s) {
    std::vector<int> numbers;
    int last = std::min({s.selectionSize, s.ideaCount, Session::kMaxIdeas});
    for (int k = 1; k <= last && static_cast<int>(numbers.size()) < Session::kMaxEvaluated; ++k)
        if (s.tagged[k] == 1) numbers.push_back(k);
    return numbers;
}

// The value of a leading number in the text (0 when there is none), to the nearest whole number.
int LeadingNumber(std::string_view text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0;
    double sign = 1.0;
    if (text[at] == '+' || text[at] == '-') sign = text[at++] == '-' ? -1.0 : 1.0;
    double value = 0.0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = value * 10 + (text[at] - '0');
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, scale /= 10)
            value += (text[at] - '0') * scale;
    }
    return RoundHalfEven(sign * value);
}

void DrawScreen(App& app, int ideaCount) {
    const Session& s = app.session;
    WipeToBlue(app);
    DrawStageBorder(app);
    DrawRightMarker(app);
    DrawBox(app, Box{2, 7, 23, 68}, kStageAttribute, Frame::Double, Shadow::Cast);
    app.PrintAt(4, 31, "Your goal is:");
    DrawBox(app, Box{5, 15, 7, 59}, kStageAttribute, Frame::Single, Shadow::None);
    VideoPrint(app, Field(s.goal, kGoalWidth), 6, 16, Attribute(Colour::Black, Colour::LightGrey));
    app.PrintAt(8, 15, "You have selected" + PrintedNumber(ideaCount) + "ideas to reach this goal");
    DrawBox(app, Box{11, 9, 13, 66}, kStageAttribute, Frame::Single, Shadow::None);
}

void ShowIdea(App& app, int v) {
    app.SetColor(kStageForeground, kStageBackground);
    app.PrintAt(10, 20, "Below, you see selected idea no." + PrintedNumber(v));
    VideoPrint(app, Field(app.session.rankedIdeas[v], kIdeaWidth), 12, 10, Attribute(Colour::Black, Colour::LightGrey));
    VideoPrint(app, "Please evaluate this idea, using the criteria below", 14, 12, kStageAttribute);
    app.setHelpTopic(HelpTopic::Evaluation);
    VideoPrint(app, "Press F1 for help", 15, 29, kStageAttribute);
    VideoPrint(app, "Criterion                                 Rating (1-9)", 16, 11, kStageAttribute);
    VideoPrint(app, Glyphs(60, glyph::Horizontal), 17, 8, kStageAttribute);
}

// Edits the rating of idea v on criterion c until it is a whole number from 1 to 9; the field
// starts with the text accepted there in an earlier evaluation of the run. A refused rating is
// not kept: in a one-cell field it would leave no room for the digit typed next.
void RateCriterion(App& app, int v, int c) {
    Session& s = app.session;
    int row = kFirstCriterionRow + c - 1;
    VideoPrint(app, s.criteria[c], row, kCriterionColumn, kStageAttribute);
    for (;;) {
        app.SetColor(kStageForeground, kStageBackground);
        app.MoveCursor(row, kRatingColumn);
        EditLine(app, s.ratingTexts[v][c], Session::kRatingWidth);
        int rating = LeadingNumber(s.ratingTexts[v][c]);
        if (Session::IsRating(rating)) {
            s.ratings[v][c] = static_cast<int16_t>(rating);
            return;
        }
        RatingRangeBox(app);
        s.ratingTexts[v][c].clear();
    }
}

void RateIdea(App& app, int v, int criteria) {
    ShowIdea(app, v);
    for (int c = 1; c <= criteria; ++c) RateCriterion(app, v, c);
    DrawBox(app, Box{kFirstCriterionRow, 9, kFirstCriterionRow + Session::kMaxCriteria - 1, 67}, kStageAttribute,
            Frame::Blank, Shadow::None);
}

void ScoreAndRank(Session& s, int criteria) {
    for (int i = 1; i <= s.rankedCount; ++i) s.scores[i] = WeightedScore(s.ratings[i], s.weights, criteria);
    RankByScore(s.scores, s.rankedIdeas, s.rankedCount);
}

}  // namespace

void Evaluation(App& app) {
    Session& s = app.session;
    std::vector<int> ideas = IdeasToEvaluate(s);
    if (s.taggedCount < 2 || ideas.size() < 2) {
        Warn(app, kCannotCompare, MenuItem::ChooseIdeas);
        return;
    }
    int criteria = CriteriaToRate(s);
    if (s.goal.empty() || criteria == 0) {
        Warn(app, kNoGoalOrCriteria, MenuItem::GoalAndCriteria);
        return;
    }

    s.sessionSaved = false;
    DrawScreen(app, static_cast<int>(ideas.size()));
    s.rankedCount = 0;
    for (int k : ideas) s.rankedIdeas[++s.rankedCount] = s.ideas[k];
    for (int v = 1; v <= s.rankedCount; ++v) RateIdea(app, v, criteria);
    ScoreAndRank(s, criteria);

    WipeToBlue(app);
}

}  // namespace velmor
