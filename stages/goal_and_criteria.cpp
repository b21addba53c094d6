// Goal and criteria: a small sub-menu leading to the goal screen and to the criteria screen,
// where up to five criteria get a weight from 1 to 9 each.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "feedback/player.h"
#include "feedback/rating_range_box.h"
#include "platform/cp437.h"
#include "stages/shared/command_words.h"
#include "stages/shared/stage_screen.h"
#include "stages/shared/sub_menu.h"
#include "stages/stages.h"
#include "ui/choose_box.h"
#include "ui/edit_line.h"
#include "ui/screen.h"

namespace velmor {
namespace {

constexpr int kCriterionColumn = 12;
constexpr int kWeightColumn = 62;
constexpr int kFirstCriterionRow = 15;

// Criterion i stands on the i-th row from the first.
constexpr int CriterionRow(int i) { return kFirstCriterionRow + i - 1; }

constexpr std::array<PlacedText, 3> kCriteriaInstructions{{
    {7, 23, "Please enter your criteria (max. 5)"},
    {8, 21, "and weights (1-9) in the line(s) below"},
    {9, 23, "When finished, please enter (S)TOP"},
}};
constexpr PlacedText kCriteriaHelpHint{11, 32, "Press F1 for help"};
constexpr PlacedText kCriteriaHeadings{13, 12, "Criteria (max. 5)                            Weight (1-9)"};

void DrawStageFrame(App& app) {
    DrawStageBorder(app);
    DrawRightMarker(app);
}

void Print(App& app, const PlacedText& placed) { VideoPrint(app, placed, kStageAttribute); }

// Edits a field in yellow on blue, starting at (row, column), and gives back its text once Enter
// accepts it. The field opens with `text`; the session's own text stays as it was until then, so
// that a stop in the middle of typing keeps what the user has not yet replaced.
std::string EditField(App& app, int row, int column, const std::string& text, int width) {
    std::string edited = text;
    app.SetColor(kStageForeground, kStageBackground);
    app.MoveCursor(row, column);
    EditLine(app, edited, width);
    return edited;
}

constexpr std::array kCriterionCommands{
    CommandWord{"STOP", EntryCommand::Stop},
    CommandWord{"S", EntryCommand::Stop},
};

// A field holding only "STOP" or "S", in any letter case, or nothing at all, ends the list.
bool EndsTheList(const std::string& text) {
    return text.empty() || CommandOf(text, kCriterionCommands) == EntryCommand::Stop;
}

// A digit gives its value; anything else, an empty field included, gives 0.
int WeightValue(const std::string& text) {
    if (text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0]))) return text[0] - '0';
    return 0;
}

void AtLeastOneCriterionBox(App& app) {
    SoundEffect(app);
    OkBox(app, {.top = 7,
                .left = 20,
                .line1 = " You MUST enter at least 1 criterion! ",
                .line2 = "     Press ENTER to resume input      ",
                .buttonText = "OK"});
}

void GoalScreen(App& app) {
    app.session.sessionSaved = false;
    DrawBox(app, Box{12, 18, 21, 62}, kStageAttribute, Frame::Double, Shadow::Cast);
    VideoPrint(app, "Please enter your goal below", 14, 26, kStageAttribute);
    app.setHelpTopic(HelpTopic::Goal);
    VideoPrint(app, "Press F1 for help", 16, 32, kStageAttribute);
    // Whatever is typed, nothing too, is the goal.
    app.session.goal = EditField(app, 19, 20, app.session.goal, Session::kGoalWidth);
    WipeToBlue(app);
}

void DrawCriteriaScreen(App& app) {
    app.session.sessionSaved = false;
    WipeToBlue(app);
    DrawStageFrame(app);
    DrawBox(app, Box{5, 10, 20, 70}, kStageAttribute, Frame::Double, Shadow::Cast);
    for (const auto& line : kCriteriaInstructions) Print(app, line);
    app.setHelpTopic(HelpTopic::Criteria);
    Print(app, kCriteriaHelpHint);
    Print(app, kCriteriaHeadings);
    VideoPrint(app, Glyphs(59, glyph::DoubleHorizontal), 14, 11, kStageAttribute);
}

// Edits the weight of criterion i until it is a digit from 1 to 9. A refused weight is not kept:
// in a one-cell field it would leave no room for the digit typed next.
void EnterWeight(App& app, int i) {
    Session& s = app.session;
    int row = CriterionRow(i);
    std::string text = s.weightTexts[i];
    for (;;) {
        text = EditField(app, row, kWeightColumn, text, Session::kRatingWidth);
        int weight = WeightValue(text);
        if (Session::IsRating(weight)) {
            s.weightTexts[i] = text;
            s.weights[i] = static_cast<int16_t>(weight);
            return;
        }
        RatingRangeBox(app);
        text.clear();
    }
}

// Criterion 1 cannot be left empty; the list ends at the first empty or STOP field after it,
// or when the fifth criterion has its weight. While the list is typed again, the criteria not yet
// reached keep their places in the count, so that the session never holds less than it did
// before (a stop in the middle keeps them); a criterion beyond those counts once it has its
// weight. Ending the list early is what shortens it.
void EnterCriteria(App& app) {
    Session& s = app.session;
    const int countBefore = s.criterionCount;
    std::string first = s.criteria[1];
    for (;;) {
        first = EditField(app, kFirstCriterionRow, kCriterionColumn, first, Session::kCriterionWidth);
        if (!EndsTheList(first)) break;
        AtLeastOneCriterionBox(app);
    }
    s.criteria[1] = first;
    EnterWeight(app, 1);
    s.criterionCount = std::max(countBefore, 1);
    for (int i = 2; i <= Session::kMaxCriteria; ++i) {
        std::string criterion =
            EditField(app, CriterionRow(i), kCriterionColumn, s.criteria[i], Session::kCriterionWidth);
        if (EndsTheList(criterion)) {
            s.criteria[i].clear();
            s.criterionCount = i - 1;
            return;
        }
        s.criteria[i] = criterion;
        EnterWeight(app, i);
        s.criterionCount = std::max(countBefore, i);
    }
}

void CriteriaScreen(App& app) {
    for (;;) {
        DrawCriteriaScreen(app);
        EnterCriteria(app);
        Choice answer = ChooseBox(app, {.top = 7,
                                        .left = 26,
                                        .line1 = "Are these criteria",
                                        .line2 = "and weights OK?",
                                        .button1 = "YES",
                                        .button2 = "No"});
        if (answer != Choice::Button2) break;  // Esc lets the criteria stand, as YES does
    }
    WipeToBlue(app);
}

}  // namespace

void GoalAndCriteria(App& app) {
    RunTwoScreenMenu(app, {.title = " GOAL/CRITERIA F1= Help ",
                           .items = {"Goal Setting", "Criteria Setting/Rating ", "Back to Main Menu"},
                           .screens = {GoalScreen, CriteriaScreen}});
}

}  // namespace velmor
