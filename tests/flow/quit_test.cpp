// Quitting: the unsaved-session warning, the ordinary question, and the screen Velmor leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/run_velmor.h"
#include "stages/stages.h"
#include "support/headless.h"
#include "support/menu_marks.h"
#include "support/named_values.h"

namespace velmor {
namespace {

using test::ChoseFromMainMenu;
using test::Headless;
using test::HelpTopicOf;
using test::MarkedMainMenuItem;
using test::MenuChoiceOf;
using test::OfferedNext;

const Key kYes{'y', 0}, kNo{'n', 0};

// The whole 80-column row is searched, so the text may sit at any column.
bool RowShows(const Headless<App>& h, int row, const std::string& text) {
    return h.text(row, 1, 80).find(text) != std::string::npos;
}

bool ScreenShows(const Headless<App>& h, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (RowShows(h, row, text)) return true;
    return false;
}

// The frequencies of every tone played during the run, in order.
std::vector<double> Frequencies(const Headless<App>& h) {
    std::vector<double> out;
    for (const auto& tone : h.sound->tones) out.push_back(tone.frequency);
    return out;
}

// The three tones expected, in this order, whenever an unsaved session is warned about.
const std::vector<double> kSoundEffect{300, 1200, 900};

struct QuitCase {
    const char* what;
    bool saved;
    std::vector<Key> keys;
    bool ends;
    // When this is empty, the run ends and the menu choice is expected to be left at Quit.
    std::optional<MenuItem> offered;  // what the main menu offers next when the run goes on
};

// For example, unsaved with Esc and then No offers Load previous session, while unsaved with No
// offers Save this session. Esc on both questions, or on the single question when saved, quits.
TEST(Quit, AnswersDecideBetweenEndingAndTheItemOfferedNext) {
    const std::vector<QuitCase> cases{
        {"unsaved, YES to the warning quits at once", false, {kYes}, true, {}},
        {"unsaved, Enter takes the first button", false, {keys::Enter}, true, {}},
        {"unsaved, No offers Save this session", false, {kNo}, false, MenuItem::SaveSession},
        {"unsaved, Esc then YES", false, {keys::Esc, kYes}, true, {}},
        {"unsaved, Esc then No offers Load previous session", false, {keys::Esc, kNo}, false, MenuItem::LoadSession},
        {"unsaved, Esc on both questions quits", false, {keys::Esc, keys::Esc}, true, {}},
        {"saved, YES", true, {Key{'Y', 0}}, true, {}},
        {"saved, No offers Load previous session", true, {Key{'N', 0}}, false, MenuItem::LoadSession},
        {"saved, Esc quits", true, {keys::Esc}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        h.app.session.sessionSaved = c.saved;
        // Setting the choice to Quit first lets the "untouched" check see that QuitProgram left it
        // as it was.
        ChoseFromMainMenu(h.app, MenuItem::Quit);
        for (Key key : c.keys) h.press(key);
        bool ends = false;
        // ASSERT_TRUE means the queued answers were enough for QuitProgram to return without
        // waiting.
        ASSERT_TRUE(h.run([&] { ends = QuitProgram(h.app); }));
        EXPECT_EQ(ends, c.ends);
        if (c.offered) EXPECT_EQ(OfferedNext(h.app), *c.offered);
        else EXPECT_EQ(MenuChoiceOf(h.app), MenuItem::Quit) << "untouched";
        // Only the unsaved warning plays the sound effect; a saved session asks in silence.
        EXPECT_EQ(Frequencies(h), c.saved ? std::vector<double>{} : kSoundEffect);
        // Answering never changes whether the session counts as saved.
        EXPECT_EQ(h.app.session.sessionSaved, c.saved);
    }
}

TEST(Quit, UnsavedSessionIsWarnedWithTheSoundEffectBeforeTheQuestion) {
    Headless<App> h;
    h.app.setHelpTopic(HelpTopic::MainMenu);
    // With no keys, the run stops while the warning waits for its answer.
    EXPECT_FALSE(h.run([&] { QuitProgram(h.app); }));
    EXPECT_TRUE(RowShows(h, 12, "Session not saved!"));
    EXPECT_TRUE(RowShows(h, 13, "Do you still want to quit?"));
    EXPECT_TRUE(RowShows(h, 15, "YES"));
    EXPECT_TRUE(RowShows(h, 15, "No"));
    EXPECT_EQ(h.attr(11, 39), 79);  // the box, white on red, from row 11, column 39
    ASSERT_EQ(Frequencies(h), kSoundEffect);
    // The clock has at least reached the third tone's start, so the sound is played before the
    // question waits.
    EXPECT_GE(h.app.machine.nowMicros(), h.sound->tones[2].startMicros);
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::MainMenu);

    Headless<App> after;
    // Esc answers the warning and brings up the ordinary question on the same rows.
    after.press(keys::Esc);
    EXPECT_FALSE(after.run([&] { QuitProgram(after.app); }));
    EXPECT_FALSE(RowShows(after, 12, "Session not saved!"));
    EXPECT_TRUE(RowShows(after, 12, "Do you really want"));
    EXPECT_TRUE(RowShows(after, 13, "to quit now?"));
}

TEST(Quit, SavedSessionIsAskedOnceWithoutSound) {
    Headless<App> h;
    h.app.session.sessionSaved = true;
    EXPECT_FALSE(h.run([&] { QuitProgram(h.app); }));
    EXPECT_TRUE(RowShows(h, 12, "Do you really want"));
    EXPECT_TRUE(RowShows(h, 13, "to quit now?"));
    EXPECT_TRUE(h.sound->tones.empty());
}

// The names are fixed here because none of the quit tests depend on them.
bool RunFromStart(Headless<App>& h) {
    h.app.UserFirstName = "Ann";
    h.app.UserLastName = "Lee";
    return h.run([&] { RunVelmor(h.app); });
}

TEST(Quit, ConfirmedQuitEndsTheRunOnABlankGreyScreen) {
    Headless<App> h;
    // 'q' picks Quit Velmor from the main menu and 'y' confirms, on an unsaved session.
    h.type("qy");
    EXPECT_TRUE(RunFromStart(h));
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(h.ch(row, column), ' ') << row << "," << column;
            ASSERT_EQ(h.attr(row, column), 7) << row << "," << column;
        }
    // The ending leaves the cursor at row 24, column 1, and resets the border and colours.
    EXPECT_EQ(h.cursor().row, 24);
    EXPECT_EQ(h.cursor().column, 1);
    EXPECT_EQ(h.app.machine.border, 0);
    EXPECT_EQ(h.app.fg, 7);
    EXPECT_EQ(h.app.bg, 0);
    // The help flag still reads as enabled, so only the key test below shows that help is gone.
    ASSERT_TRUE(h.app.helpEngine.helpEnabled);
    h.app.machine.keyArrived(keys::F1);
    EXPECT_EQ(h.app.PollKey(), keys::F1) << "the help engine is taken out when the run ends";
}

TEST(Quit, DeclinedQuitReturnsToTheMainMenuOnTheItemThatSuits) {
    struct Case {
        const char* what;
        bool saved;
        std::string keys;
        int marked;
    };
    // No to the warning marks item 8, Save this session. Going through Esc first, or starting from
    // a saved session, marks item 1 instead.
    for (const auto& c : {Case{"No to the warning", false, "qn", 8}, Case{"Esc, then No", false, "q\x1bn", 1},
                          Case{"No when saved", true, "qn", 1}}) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        h.app.session.sessionSaved = c.saved;
        h.type(c.keys);
        EXPECT_FALSE(RunFromStart(h));
        EXPECT_EQ(MarkedMainMenuItem(h.page()), c.marked);
        EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::MainMenu);
        EXPECT_EQ(h.app.machine.border, 4);
    }
}

// The window's close button, pressed in the middle of typing a goal: the questions of "Quit
// Velmor" over the screen as it stands.
TEST(Quit, TheWindowsCloseButtonAsksOverTheScreenAsItStands) {
    Headless<App> h;
    // "gg" opens the goal entry, part of a goal is typed, and then the close request arrives in
    // the middle of the field.
    h.type("gg").type("Open a bak").requestClose();
    EXPECT_FALSE(RunFromStart(h));  // the question waits for its answer
    EXPECT_TRUE(RowShows(h, 12, "Session not saved!"));
    EXPECT_TRUE(RowShows(h, 13, "Do you still want to quit?"));
    EXPECT_TRUE(ScreenShows(h, " Open a bak")) << "the goal's screen stays beneath";
    ASSERT_GE(h.sound->tones.size(), kSoundEffect.size());
    std::vector<double> last = Frequencies(h);
    // Only the last three tones are kept, since earlier ones come from the opening tune.
    last.erase(last.begin(), last.end() - static_cast<std::ptrdiff_t>(kSoundEffect.size()));
    EXPECT_EQ(last, kSoundEffect);
}

// No keeps Velmor running where the user was; YES (and Esc on the last question) ends the run
// as quitting does.
TEST(Quit, TheWindowsCloseButtonEndsTheRunOnlyWhenTheUserConfirms) {
    struct Case {
        const char* what;
        bool saved;
        std::string answers;
        bool ends;
    };
    for (const auto& c :
         {Case{"unsaved, YES", false, "y", true}, Case{"unsaved, No", false, "n", false},
          Case{"unsaved, Esc then No", false, "\x1bn", false}, Case{"unsaved, Esc then Esc", false, "\x1b\x1b", true},
          Case{"saved, No", true, "n", false}, Case{"saved, YES", true, "y", true}}) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        h.app.session.sessionSaved = c.saved;
        h.type("gg").type("Open a bak").requestClose();
        // After the answers, "ery", Enter and 'b' finish the goal and leave the submenu when the
        // run goes on. When the run has ended, they are never read.
        h.type(c.answers).type("ery\rb");
        bool ended = RunFromStart(h);
        EXPECT_EQ(ended, c.ends);
        if (c.ends) {
            EXPECT_EQ(h.attr(12, 40), 7) << "the blank light grey on black of the ending";
            EXPECT_EQ(h.cursor().row, 24);
        } else {
            // The field kept its text, so the typing carried on from where the close request cut
            // in.
            EXPECT_EQ(h.app.session.goal, "Open a bakery") << "the goal's field went on";
            EXPECT_TRUE(ScreenShows(h, " MAIN MENU  F1= Help ")) << "and then the main menu";
        }
    }
}

}  // namespace
}  // namespace velmor
