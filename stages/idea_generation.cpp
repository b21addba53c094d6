// Item 4 of the main menu: random pairs of one tangible and one intangible asset, and the ideas
// the user types for them, cheered on at every tenth idea. Up to 200 ideas.
#include "stages/idea_generation.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "feedback/praise.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "stages/run/random_index.h"
#include "stages/shared/command_words.h"
#include "stages/shared/stage_screen.h"
#include "stages/shared/warn.h"
#include "stages/stages.h"
#include "ui/edit_line.h"
#include "ui/list_window.h"
#include "ui/screen.h"

namespace velmor {
namespace {

constexpr int kPairWidth = 51;
// The field each idea is typed in, which the praise replaces at every tenth idea.
constexpr FieldPlace kIdeaField{.row = 20, .column = 18, .width = Session::kIdeaWidth};
// The idea bar: a frame at the left edge, the bar's rows inside it from the bottom up, and the
// count on the row below them.
constexpr Box kBarFrame{2, 3, 24, 7};
constexpr int kIdeasPerBarRow = 10;
constexpr int kBarBottom = 22;
constexpr int kBarTop = 3;
constexpr int kCountRow = kBarBottom + 1;
constexpr int kBarColumn = kBarFrame.left + 1;
constexpr int kBarWidth = 3;

constexpr std::array kIdeaCommands{
    CommandWord{"LIST", EntryCommand::List}, CommandWord{"L", EntryCommand::List},
    CommandWord{"NEW", EntryCommand::New},   CommandWord{"N", EntryCommand::New},
    CommandWord{"STOP", EntryCommand::Stop}, CommandWord{"S", EntryCommand::Stop},
};

WarningLines NoAssetsLines() {
    return {"It is not possible to generate", "ideas when you have no assets", "base.", "So please enter your tangible",
            "and intangible assets first."};
}

// Index 0 (a fraction of exactly 0) names no entry: the line then shows the dash alone.
template <size_t N>
std::string_view EntryOrNothing(const std::array<std::string, N>& entries, int index) {
    return (index >= 1 && static_cast<size_t>(index) < N) ? std::string_view(entries[index]) : std::string_view();
}

int DrawIndex(App& app, int n) { return RandomIndex(app.randomFractions, app.machine.ticks(), n); }

void ShowPairLine(App& app, int row, std::string_view asset) {
    app.PrintAt(row, 18, std::string(kPairWidth, ' '));
    app.PrintAt(row, 18, std::string("- ").append(asset));
}

// A fresh pair, the tangible always drawn first and shown on the upper line.
void NewPair(App& app) {
    const Session& s = app.session;
    app.SetColor(kStageForeground, kStageBackground);
    ShowPairLine(app, 8, EntryOrNothing(s.tangibles, DrawIndex(app, s.tangibleCount)));
    ShowPairLine(app, 9, EntryOrNothing(s.intangibles, DrawIndex(app, s.intangibleCount)));
}

void DrawScreen(App& app) {
    DrawStageBorder(app);
    DrawLeftMarker(app);
    IdeaBar(app, app.session.ideaCount);
    app.SetColor(kStageForeground, kStageBackground);
    app.PrintAt(4, 21, "Below, you see a randomly produced pair of the");
    app.PrintAt(5, 19, "intangible and tangible assets you entered before ");
    DrawBox(app, Box{7, 16, 10, 71}, kStageAttribute, Frame::Double, Shadow::Cast);
}

void DrawPromptsAndIdeaBox(App& app) {
    app.SetColor(kStageForeground, kStageBackground);
    app.PrintAt(14, 21, "Please enter your ideas below. Enter (N)EW for");
    app.PrintAt(15, 18, "a new pair of assets or (S)TOP to return to Main Menu");
    app.setHelpTopic(HelpTopic::IdeaGeneration);
    app.PrintAt(17, 19, "Enter (L)IST to view your ideas. Press F1 for help");
    DrawBox(app, Box{19, 16, 21, 71}, kStageAttribute, Frame::Double, Shadow::Cast);
}

std::string NextEntry(App& app) {
    std::string text;
    app.SetColor(kStageForeground, kStageBackground);
    app.MoveCursor(kIdeaField.row, kIdeaField.column);
    EditLine(app, text, kIdeaField.width);
    return text;
}

// Stores one idea and cheers; true when the list is now full (the praise has wiped the screen).
bool StoreIdea(App& app, const std::string& idea) {
    Session& s = app.session;
    s.ideas[++s.ideaCount] = idea;
    IdeaBar(app, s.ideaCount);
    PraiseMilestone(app, app.UserFirstName, s.ideaCount, kIdeaField);
    return s.ideaCount >= Session::kMaxIdeas;
}

}  // namespace

void IdeaBar(App& app, int count) {
    DrawBox(app, kBarFrame, Attribute(Colour::Yellow, Colour::Green), Frame::Double, Shadow::None);
    app.SetColor(Colour::Yellow, Colour::Green);
    for (int row = kBarBottom; row >= kBarTop; --row)
        app.PrintAt(row, kBarColumn, Glyphs(kBarWidth, glyph::LightShade));
    app.SetColor(Colour::Yellow, Colour::Red);
    app.PrintAt(kCountRow, kBarColumn, RightAligned3(count));
    int top = std::max(kBarBottom + 1 - count / kIdeasPerBarRow, kBarTop);
    app.SetColor(Colour::Red, Colour::Green);
    for (int row = kBarBottom; row >= top; --row) app.PrintAt(row, kBarColumn, Glyphs(kBarWidth, glyph::FullBlock));
    app.SetColor(kStageForeground, kStageBackground);
}

void IdeaGeneration(App& app) {
    Session& s = app.session;
    if (s.ideaCount >= Session::kMaxIdeas) {
        MaximumIdeasNotice(app);  // menuChoice stays 4: the menu moves on to item 5
        return;
    }
    if (s.tangibleCount == 0 || s.intangibleCount == 0) {
        Warn(app, NoAssetsLines(), MenuItem::AssetsInput);
        return;
    }
    s.sessionSaved = false;
    WipeToBlue(app);
    DrawScreen(app);
    for (;;) {
        NewPair(app);
        DrawPromptsAndIdeaBox(app);
        for (bool samePair = true; samePair;) {
            std::string text = NextEntry(app);
            switch (CommandOf(text, kIdeaCommands)) {
                case EntryCommand::List:
                    ListWindow(app, app.WindowSaveArea, ListKind::Ideas, s.ideas, s.ideaCount);
                    break;
                case EntryCommand::New: samePair = false; break;
                case EntryCommand::Stop: WipeToBlue(app); return;
                case EntryCommand::None:
                    if (text.size() >= kShortestEntry && StoreIdea(app, text)) return;
                    break;
            }
        }
    }
}

}  // namespace velmor
