// Saving and loading sessions as the user does it: the save dialog and its overwrite question,
// the pick list, the progress bars, and every failure told by Miss Take with nothing lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <map>

#include "flow/warning_spy.h"
#include "platform/files/files.h"
#include "platform/stop_request.h"
#include "stages/session/recovery.h"
#include "stages/session/session_format.h"
#include "stages/stages.h"
#include "support/file_size_limit.h"
#include "support/headless.h"
#include "support/sample_sessions.h"
#include "support/screen_picture.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::FileSizeLimit;
using test::Headless;
using test::ScreenPicture;
using test::TempDir;
using test::WarningSpy;
namespace fs = std::filesystem;

// The character the progress bars use for a filled cell.
constexpr uint8_t kFullBlock = 219;

// The dialogs' colours: white on red, the blank page around them, their shadows.
const test::AttributeLegend kDialogLegend{{'w', kWarningAttribute}, {'.', 7}, {'s', kShadowAttribute}};

// 5 criteria, 100 and 100 assets, 200 ideas, with commas and quotes among the texts.
Session FullSession() {
    // Each weight is i + 4, so 5 to 9, kept both as text and as a number. The commas and quotes in
    // the goal and the texts exercise the file's quoting.
    Session s;
    s.goal = "Grow, \"quickly\"";
    s.criterionCount = 5;
    for (int i = 1; i <= 5; ++i) {
        s.criteria[i] = "criterion " + std::to_string(i);
        s.weightTexts[i] = std::to_string(i + 4);
        s.weights[i] = static_cast<int16_t>(i + 4);
    }
    s.tangibleCount = 100;
    s.intangibleCount = 100;
    for (int i = 1; i <= 100; ++i) {
        s.tangibles[i] = "tangible " + std::to_string(i);
        s.intangibles[i] = "intangible, " + std::to_string(i);
    }
    s.ideaCount = 200;
    for (int i = 1; i <= 200; ++i) s.ideas[i] = "idea \"" + std::to_string(i) + "\"";
    return s;
}

// Sorted names of the current directory's entries. The tests compare them with exact lists, so a
// temporary file left behind by a save fails them.
std::vector<std::string> FilesHere() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary directory is built first, then the host, then the spy on the host.
struct SessionFiles : ::testing::Test {
    TempDir dir;
    Headless<> h;
    WarningSpy spy{h};

    void save(const std::string& keys) {
        h.type(keys);
        // ASSERT_TRUE needs SaveSession to return within the typed keys. A question that the
        // script does not answer leaves it waiting, and the test fails here.
        ASSERT_TRUE(h.run([&] { SaveSession(h.app); }));
    }
    void load(const std::string& keys) {
        h.type(keys);
        ASSERT_TRUE(h.run([&] { LoadSession(h.app); }));
    }
};

// --- saving ---

TEST_F(SessionFiles, FreshSessionSavesAsOneLineOfAnEmptyGoalAndFourZeroCounts) {
    // The screen's bytes before the save, compared afterwards to show that every window was
    // restored.
    auto before = h.page().bytes;
    save("FRESH\r");
    // An empty quoted goal and four zero counts, on one line ending in CRLF.
    EXPECT_EQ(TempDir::read("FRESH.VSN"), "\"\",0,0,0,0\r\n");
    EXPECT_TRUE(h.app.session.sessionSaved);
    EXPECT_EQ(h.page().bytes, before);  // both windows closed
    EXPECT_TRUE(h.app.WindowSaveArea.empty());
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"FRESH.VSN"});
}

TEST_F(SessionFiles, SaveDialogAsTheUserSeesIt) {
    // Ten letters are typed with no Enter, so the run ends with the dialog waiting, as pictured
    // below.
    h.type("ABCDEFGHIJ");  // a ninth and tenth character are not taken
    EXPECT_FALSE(h.run([&] { SaveSession(h.app); }));
    // The double frame, rows 10 to 18, columns 39 to 75, with its shadow; the name field's single
    // frame, rows 12 to 14, columns 58 to 67, holding the first eight characters, white on red.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 10, .left = 39, .bottom = 19, .right = 77}, kDialogLegend), R"(
╔═══════════════════════════════════╗    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║   Please enter   ┌────────┐       ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║   filename (no   │ABCDEFGH│.VSN   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║   extension!)    └────────┘       ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
╚═══════════════════════════════════╝    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
                                         ..sssssssssssssssssssssssssssssssssssss
)");
}

TEST_F(SessionFiles, FullSessionSavesByteForByteAndLoadsBackWhole) {
    h.app.session = FullSession();
    save("FULL\r");
    std::string bytes = TempDir::read("FULL.VSN");
    // SessionFileText gives the expected bytes; the literal checks below pin down the format
    // itself.
    EXPECT_EQ(bytes, SessionFileText(FullSession()));
    // Texts are quoted, with inner quotes doubled. The header holds the goal and the four counts.
    // Each criterion then takes three lines: its name, its weight as typed in quotes, and the
    // weight as a bare number.
    EXPECT_TRUE(bytes.starts_with("\"Grow, \"\"quickly\"\"\",5,100,100,200\r\n\"criterion 1\"\r\n\"5\"\r\n5\r\n"));
    EXPECT_TRUE(bytes.ends_with("\"idea \"\"199\"\"\"\r\n\"idea \"\"200\"\"\"\r\n"));
    // One header line, 3 lines for each of 5 criteria, then one line per asset and per idea: 416
    // lines in all.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + 15 + 100 + 100 + 200);

    Headless<> other;
    // Enter picks the first entry of the pick list, which is the only session file here.
    other.type("\r");
    ASSERT_TRUE(other.run([&] { LoadSession(other.app); }));
    EXPECT_EQ(SessionFileText(other.app.session), bytes);
    EXPECT_EQ(other.app.session.goal, "Grow, \"quickly\"");
    EXPECT_EQ(other.app.session.intangibles[7], "intangible, 7");
    EXPECT_EQ(other.app.session.ideas[200], "idea \"200\"");
    // A loaded session counts as saved.
    EXPECT_TRUE(other.app.session.sessionSaved);
}

TEST_F(SessionFiles, SaveBarGrowsInFourStepsToTwentyNineCells) {
    std::vector<int> filled;
    h.app.machine.setWaitHook([&] {
        // Row 16, 29 cells from column 43, is the save dialog's bar. Steps are recorded as in the
        // report test, once each time the count of full cells changes.
        std::string bar = h.text(16, 43, 29);
        if (bar.find(static_cast<char>(176)) == std::string::npos &&
            bar.find(static_cast<char>(kFullBlock)) == std::string::npos)
            return;
        int cells = static_cast<int>(std::count(bar.begin(), bar.end(), static_cast<char>(kFullBlock)));
        if (filled.empty() || filled.back() != cells) filled.push_back(cells);
    });
    h.app.session = test::BakerySession();
    save("BAR\r");
    EXPECT_EQ(filled, (std::vector<int>{0, 4, 12, 21, 29}));
}

TEST_F(SessionFiles, OverwriteQuestionYesAndEscOverwriteNoAsksAgain) {
    struct Case {
        const char* answer;
        bool overwritten;
    };
    // Y and Esc both overwrite. N goes back to the name field, where Enter on an empty name gives
    // up.
    for (auto c : {Case{"Y", true}, {"\x1b", true}, {"N\r", false}}) {
        TempDir::write("OLD.VSN", "old\r\n");
        Headless<> fresh;
        fresh.type(std::string("OLD\r") + c.answer);
        ASSERT_TRUE(fresh.run([&] { SaveSession(fresh.app); })) << c.answer;
        EXPECT_EQ(TempDir::read("OLD.VSN"), c.overwritten ? "\"\",0,0,0,0\r\n" : "old\r\n") << c.answer;
        EXPECT_EQ(fresh.app.session.sessionSaved, c.overwritten);
        // Only OLD.VSN remains in each case, so no temporary file is left behind.
        EXPECT_EQ(FilesHere(), std::vector<std::string>{"OLD.VSN"});
    }
}

TEST_F(SessionFiles, OverwriteQuestionAsTheUserSeesIt) {
    TempDir::write("OLD.VSN", "old\r\n");
    h.type("OLD\r");
    EXPECT_FALSE(h.run([&] { SaveSession(h.app); }));
    auto shown = [&](const std::string& text) {
        for (int row = 11; row <= 17; ++row)
            for (int column = 43; column + static_cast<int>(text.size()) <= 81; ++column)
                if (h.text(row, column, static_cast<int>(text.size())) == text) return true;
        return false;
    };
    EXPECT_TRUE(shown("File already exists!"));
    EXPECT_TRUE(shown("Overwrite?"));
    // The cursor is hidden while the question waits.
    EXPECT_FALSE(h.cursor().visible);
}

TEST_F(SessionFiles, AnEmptyFileOfThatNameIsWrittenWithoutAsking) {
    TempDir::write("EMPTY.VSN", "");
    save("EMPTY\r");  // no answer typed: a question would end the script
    EXPECT_EQ(TempDir::read("EMPTY.VSN"), "\"\",0,0,0,0\r\n");
}

TEST_F(SessionFiles, EmptyNameSavesNothing) {
    auto before = h.page().bytes;
    save("\r");
    EXPECT_TRUE(FilesHere().empty());
    EXPECT_FALSE(h.app.session.sessionSaved);
    EXPECT_EQ(h.page().bytes, before);
}

TEST_F(SessionFiles, NameWithASlashIsRefusedAndAskedAgain) {
    fs::create_directory("sub");
    save("sub/X\rGOOD\r");
    EXPECT_TRUE(spy.spoke("A file name cannot contain the"));
    EXPECT_TRUE(spy.spoke("character /, because Velmor"));
    EXPECT_TRUE(fs::is_empty("sub"));
    EXPECT_EQ(TempDir::read("GOOD.VSN"), "\"\",0,0,0,0\r\n");
    // The warning window and the dialog have both been closed.
    EXPECT_TRUE(h.app.WindowSaveArea.empty());
}

TEST_F(SessionFiles, NameBeginningWithADotIsRefusedAndAskedAgain) {
    h.app.session = test::BakerySession();
    save(".x\r..\r\r");  // two hidden names, then an empty one gives up
    EXPECT_TRUE(spy.spoke("A file name cannot begin with"));
    EXPECT_TRUE(spy.spoke("is hidden and Velmor could"));
    EXPECT_TRUE(FilesHere().empty());
    EXPECT_FALSE(h.app.session.sessionSaved);
    // The same host runs a second save. The hidden name is refused and asked again, and GOOD is
    // accepted.
    save(".x\rGOOD\r");
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"GOOD.VSN"});
    EXPECT_TRUE(h.app.session.sessionSaved);
}

// The locale's character type for the length of a test, as main sets it from the environment.
class ScopedLocale {
public:
    // setlocale with a null name returns the current locale. It is copied into a string because a
    // later setlocale call may overwrite the text it points to.
    explicit ScopedLocale(const char* name) : old_(std::setlocale(LC_CTYPE, nullptr)) {
        std::setlocale(LC_CTYPE, name);
    }
    // Puts the saved locale back, so later tests run as before.
    ~ScopedLocale() { std::setlocale(LC_CTYPE, old_.c_str()); }

private:
    std::string old_;
};

TEST_F(SessionFiles, NamesWithLettersBeyondAsciiAreKeptAsTypedAndShownAsRead) {
    ScopedLocale utf8("C.UTF-8");
    h.app.session = test::BakerySession();
    save("Caf\x82\r");  // Café, typed on the PC's keyboard
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"Caf\u00e9.VSN"}) << "kept in the locale's UTF-8";

    TempDir::write("Gr\u00fc\u00df \u2603.VSN", SessionFileText(test::BakerySession()));  // Grüß ☃
    // bad\xff is not valid UTF-8.
    TempDir::write("bad\xff.VSN", SessionFileText(test::BakerySession()));
    TempDir::write("\u0141\u00f3d\u017a.VSN", SessionFileText(test::BakerySession()));  // Łódź
    // The order the pick list uses, so row 6 + i shows order[i].
    std::vector<std::string> order = ListDirectory("*.VSN").names;
    ASSERT_EQ(order.size(), 4u);
    Headless<> picker;
    picker.type("");
    EXPECT_FALSE(picker.run([&] { LoadSession(picker.app); }));  // the pick list waits for a key
    // How the pick list shows each name: the snowman and the invalid byte each become one ?, and Ł
    // is shown as a plain L.
    const std::map<std::string, std::string> shown{{"Caf\u00e9.VSN", "Caf\x82.VSN"},
                                                   {"Gr\u00fc\u00df \u2603.VSN", "Gr\x81\xe1 ?.VSN"},
                                                   {"bad\xff.VSN", "bad?.VSN"},
                                                   {"\u0141\u00f3d\u017a.VSN", "L\242dz.VSN"}};  // transliterated
    for (int i = 0; i < 4; ++i) {
        const std::string& expected = shown.at(order[static_cast<size_t>(i)]);
        // Entries start at row 6, column 41.
        EXPECT_EQ(picker.text(6 + i, 41, static_cast<int>(expected.size())), expected) << order[static_cast<size_t>(i)];
    }
}

TEST_F(SessionFiles, FullDiskWithNoOlderFileSaysNothingWasWritten) {
    h.app.session = FullSession();
    {
        // 1000 bytes is far below the size of FullSession's 416 lines, so the write fails part
        // way.
        FileSizeLimit fullDisk(1000);
        save("S\r\r");  // the write fails; then an empty name gives up
    }
    // Nothing is left, not even part of a file.
    EXPECT_TRUE(FilesHere().empty());
    EXPECT_TRUE(spy.spoke("the disk is full."));
    EXPECT_TRUE(spy.spoke("No file was written, and your"));
    // There is no older file, so the warning does not mention one.
    EXPECT_FALSE(spy.spoke("An older file of that name is"));
    EXPECT_FALSE(h.app.session.sessionSaved);
}

TEST_F(SessionFiles, FullDiskLeavesTheOldFileWholeAndTellsTheUser) {
    std::string old = SessionFileText(test::BakerySession());
    TempDir::write("S.VSN", old);
    h.app.session = FullSession();
    {
        FileSizeLimit fullDisk(1000);
        save("S\rY\r");  // overwrite; the write fails; then an empty name gives up
    }
    // The old file keeps its bytes, and no temporary file remains beside it.
    EXPECT_EQ(TempDir::read("S.VSN"), old);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"S.VSN"});  // no temporary file left
    EXPECT_TRUE(spy.spoke("Your session could not be saved:"));
    EXPECT_TRUE(spy.spoke("the disk is full."));
    EXPECT_TRUE(spy.spoke("An older file of that name is"));
    EXPECT_FALSE(h.app.session.sessionSaved);
    // The work in memory is untouched, so the user can try again.
    EXPECT_EQ(SessionFileText(h.app.session), SessionFileText(FullSession()));
    EXPECT_TRUE(h.app.WindowSaveArea.empty());
}

TEST_F(SessionFiles, ASaveWhoseTemporaryFileAnotherProgramRemovesSaysSo) {
    std::string old = SessionFileText(test::BakerySession());
    TempDir::write("S.VSN", old);
    h.app.session = FullSession();
    bool removed = false;
    // This spy's hook also runs at each wait; the removed flag makes it act only once.
    WarningSpy listening(h, [&] {
        // Column 55 is the 13th of the bar's 29 cells, which start at column 43.
        if (removed || h.ch(16, 55) != kFullBlock) return;  // the bar half grown: the file half written
        for (const auto& name : FilesHere())
            if (name.starts_with(".velmor-save-")) removed = fs::remove(name);
    });
    save("S\rY\r");
    EXPECT_TRUE(removed);
    EXPECT_TRUE(listening.spoke("another program removed the file."));
    // The reason given must name the removal, not a problem with the name.
    EXPECT_FALSE(listening.spoke("the disk does not take that name."));
    EXPECT_TRUE(listening.spoke("An older file of that name is"));
    EXPECT_EQ(TempDir::read("S.VSN"), old);
    EXPECT_FALSE(h.app.session.sessionSaved);
}

TEST_F(SessionFiles, NameTheDiskCannotTakeIsTold) {
    fs::create_directory("DIR.VSN");
    fs::create_directory("DIR.VSN/inside");  // not empty, so nothing can be renamed over it
    // Y answers the overwrite question, so the directory counts as an existing file of that name.
    save("DIR\rY\r");
    EXPECT_TRUE(spy.spoke("Your session could not be saved:"));
    EXPECT_TRUE(fs::is_directory("DIR.VSN/inside"));
    EXPECT_FALSE(h.app.session.sessionSaved);
}

// --- loading ---

TEST_F(SessionFiles, NoSessionFilesIsToldAndNothingChanges) {
    TempDir::write("notes.txt", "x");
    // A later test lists file1.vsn, so lower-case extensions count. folder.vsn is therefore left
    // out for being a folder, and notes.txt for its extension.
    fs::create_directory("folder.vsn");
    h.app.session = test::BakerySession();
    load("");
    EXPECT_EQ(spy.lines(),
              (std::vector<std::string>{"There was no previous session,", "or such a session hasn't been",
                                        "properly saved. There are no", "Velmor Session Files in this", "Directory!"}));
    EXPECT_EQ(SessionFileText(h.app.session), SessionFileText(test::BakerySession()));
    EXPECT_FALSE(h.app.session.sessionSaved);  // unsaved work is still protected at quitting
}

TEST_F(SessionFiles, PickListOfThreeFilesHasThreeRowsAndDownDownEnterLoadsTheThird) {
    // The files differ only in their goals, "goal 1" to "goal 3".
    for (int n = 1; n <= 3; ++n) {
        Session s;
        s.goal = "goal " + std::to_string(n);
        TempDir::write("file" + std::to_string(n) + ".vsn", SessionFileText(s));
    }
    // The pick list's order, which the rows below follow.
    std::vector<std::string> order = ListDirectory("*.VSN").names;
    ASSERT_EQ(order.size(), 3u);

    h.type("");
    EXPECT_FALSE(h.run([&] { LoadSession(h.app); }));  // the pick list waits for a key
    EXPECT_EQ(h.text(4, 40, 14), "Choose session");
    // Each row starts with a blank before the name, from column 40.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.text(6 + i, 40, 1 + static_cast<int>(order[i].size())), " " + order[i]);
    EXPECT_EQ(h.ch(9, 39), 212);           // bottom frame right below the third entry: window rows 3 to 9
    EXPECT_EQ(h.attr(6, 40), 0 + 16 * 7);  // the first entry marked

    Headless<> picker;
    picker.type("");
    // Two Downs from the first entry mark the third, and Enter loads it.
    picker.press(keys::Down).press(keys::Down).press(keys::Enter);
    ASSERT_TRUE(picker.run([&] { LoadSession(picker.app); }));
    Session third;
    // order[2] is "fileN.vsn", and its fifth character is the digit, so the expected goal is "goal
    // N".
    third.goal = "goal " + order[2].substr(4, 1);
    EXPECT_EQ(SessionFileText(picker.app.session), SessionFileText(third));
}

TEST_F(SessionFiles, PickListOfTwentyFilesShowsSevenAndEndReachesTheLast) {
    for (int n = 1; n <= 20; ++n) {
        Session s;
        s.goal = "goal " + std::to_string(n);
        TempDir::write("S" + std::to_string(n) + ".VSN", SessionFileText(s));
    }
    std::vector<std::string> order = ListDirectory("*.VSN").names;
    ASSERT_EQ(order.size(), 20u);
    // End moves the mark to the last entry; the run then ends waiting for the next key.
    h.press(keys::End);
    EXPECT_FALSE(h.run([&] { LoadSession(h.app); }));
    EXPECT_EQ(h.ch(13, 39), 212);  // 7 rows: window rows 3 to 13
    // Seven rows, 6 to 12: the last of the 20 names is on row 12, and the top row shows order[13],
    // since 20 - 7 = 13.
    EXPECT_EQ(h.text(12, 41, static_cast<int>(order[19].size())), order[19]);
    EXPECT_EQ(h.attr(12, 41), 0 + 16 * 7);
    EXPECT_EQ(h.text(6, 41, static_cast<int>(order[13].size())), order[13]);

    Headless<> picker;
    picker.press(keys::End).press(keys::Enter);
    ASSERT_TRUE(picker.run([&] { LoadSession(picker.app); }));
    // The loaded session, written out again, matches the file byte for byte.
    EXPECT_EQ(SessionFileText(picker.app.session), TempDir::read(order[19]));
}

TEST_F(SessionFiles, EscInThePickListLoadsNothing) {
    TempDir::write("A.VSN", SessionFileText(test::BakerySession()));
    load("\x1b");
    EXPECT_EQ(SessionFileText(h.app.session), SessionFileText(Session{}));
    EXPECT_FALSE(h.app.session.sessionSaved);
}

TEST_F(SessionFiles, LoadBarIsFullAfterwardsAndTheSessionMarkedSaved) {
    TempDir::write("A.VSN", SessionFileText(test::BakerySession()));
    // Enter loads the only file. The progress box is still drawn when LoadSession returns.
    load("\r");
    // The double-framed progress box, rows 5 to 7, columns 42 to 72, its bar full.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 5, .left = 42, .bottom = 8, .right = 74}, kDialogLegend), R"(
╔═════════════════════════════╗    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..
║ ███████████████████████████ ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
╚═════════════════════════════╝    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
                                   ..sssssssssssssssssssssssssssssss
)");
    EXPECT_TRUE(h.app.session.sessionSaved);
    EXPECT_EQ(SessionFileText(h.app.session), SessionFileText(test::BakerySession()));
}

TEST_F(SessionFiles, LoadingKeepsTheEarlierEvaluationsResults) {
    TempDir::write("A.VSN", SessionFileText(test::BakerySession()));
    Session& s = h.app.session;
    s = FullSession();
    // Results of an earlier evaluation: three ranked ideas with scores 6, 4 and 2, one tag, and a
    // selection size.
    s.rankedCount = 3;
    for (int i = 1; i <= 3; ++i) {
        s.rankedIdeas[i] = "ranked " + std::to_string(i);
        s.scores[i] = static_cast<float>(8 - 2 * i);
    }
    s.tagged[2] = 1;
    s.taggedCount = 1;
    s.selectionSize = 200;
    load("\r");
    // The inputs now match the loaded file, while every result below is unchanged.
    EXPECT_EQ(SessionFileText(s), SessionFileText(test::BakerySession()));
    EXPECT_EQ(s.rankedCount, 3);
    EXPECT_EQ(s.rankedIdeas[3], "ranked 3");
    EXPECT_EQ(s.scores[1], 6.0f);
    EXPECT_EQ(s.tagged[2], 1);
    EXPECT_EQ(s.taggedCount, 1);
    EXPECT_EQ(s.selectionSize, 200);
}

TEST_F(SessionFiles, DamagedOrOverLimitFilesAreRefusedAndTheSessionStaysAsItWas) {
    struct Case {
        std::string bytes;
        const char* firstLine;
    };
    // In order: counts that promise two tangibles while the file holds one; an unclosed quote; an
    // empty file; 201 ideas and 6 criteria, each one more than FullSession's accepted 200 and 5; a
    // 42-character goal; and a valid header followed by 100000 empty lines.
    for (const auto& c : std::initializer_list<Case>{
             {"\"g\",0,2,0,0\r\n\"only one\"\r\n", "This session file is damaged"},
             {"\"g,0,0,0,0\r\n", "This session file is damaged"},
             {"", "This session file is damaged"},
             {"\"g\",0,0,0,201\r\n", "This session file holds more"},
             {"\"g\",6,0,0,0\r\n", "This session file holds more"},
             {"\"" + std::string(42, 'g') + "\",0,0,0,0\r\n", "A text in this session file is"},
             {"\"g\",0,0,0,0\r\n" + std::string(100000, '\n'), "This session file holds more"},
         }) {
        TempDir::write("BAD.VSN", c.bytes);
        Headless<> fresh;
        WarningSpy warnings(fresh);
        fresh.app.session = test::BakerySession();
        // rankedCount = 1 marks the session, so the check below shows that a refused file changes
        // nothing.
        fresh.app.session.rankedCount = 1;
        fresh.type("\r");
        ASSERT_TRUE(fresh.run([&] { LoadSession(fresh.app); }));
        EXPECT_TRUE(warnings.spoke(c.firstLine)) << c.bytes.substr(0, 40);
        EXPECT_EQ(SessionFileText(fresh.app.session), SessionFileText(test::BakerySession()));
        EXPECT_EQ(fresh.app.session.rankedCount, 1);
        EXPECT_FALSE(fresh.app.session.sessionSaved);
    }
}

// --- the recovery file ---

TEST_F(SessionFiles, RecoveryFileHoldsTheUnsavedSessionUnderTheFirstFreeName) {
    h.app.session = test::BakerySession();
    // The first free name is RECOVERY.VSN, and writing it marks the session saved.
    EXPECT_EQ(SaveRecoveryFile(h.app), "RECOVERY.VSN");
    EXPECT_EQ(TempDir::read("RECOVERY.VSN"), SessionFileText(test::BakerySession()));
    EXPECT_TRUE(h.app.session.sessionSaved);
    EXPECT_EQ(SaveRecoveryFile(h.app), std::nullopt);  // saved now: nothing more to keep

    TempDir::write("RECOVER1.VSN", "x");
    TempDir::write("RECOVER2.VSN", "y");
    h.app.session.sessionSaved = false;
    // RECOVERY.VSN, RECOVER1 and RECOVER2 are taken, so the third numbered name is used and none
    // of the taken files changes.
    EXPECT_EQ(SaveRecoveryFile(h.app), "RECOVER3.VSN");
    EXPECT_EQ(TempDir::read("RECOVERY.VSN"), SessionFileText(test::BakerySession()));
    EXPECT_EQ(TempDir::read("RECOVER1.VSN"), "x");
    std::vector<std::string> listed = ListDirectory("*.VSN").names;
    // The recovery file is a session file the pick list will offer.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "RECOVER3.VSN"), listed.end());
}

TEST_F(SessionFiles, RecoveryNeverOverwritesWhenEveryNameIsTaken) {
    TempDir::write("RECOVERY.VSN", "keep");
    // RECOVERY.VSN and RECOVER1 to RECOVER9: all ten names are taken.
    for (char n = '1'; n <= '9'; ++n) TempDir::write(std::string("RECOVER") + n + ".VSN", "keep");
    h.app.session = test::BakerySession();
    EXPECT_EQ(SaveRecoveryFile(h.app), std::nullopt);
    // Nothing was kept, so the session stays unsaved.
    EXPECT_FALSE(h.app.session.sessionSaved);
    for (const auto& name : FilesHere()) EXPECT_EQ(TempDir::read(name), "keep") << name;
}

TEST_F(SessionFiles, WorkTheCurrentDirectoryCannotTakeGoesToTheUsersOwnFolderOrIsToldLost) {
    TempDir::write("RECOVERY.VSN", "keep");
    for (char n = '1'; n <= '9'; ++n) TempDir::write(std::string("RECOVER") + n + ".VSN", "keep");
    h.app.session = test::BakerySession();
    // With all ten names taken here, the work goes under RECOVERY.VSN in the given folder, which
    // is created for it.
    KeptWork kept = KeepUnsavedWork(h.app, "data/velmor");
    EXPECT_EQ(kept.file, "data/velmor/RECOVERY.VSN");
    EXPECT_EQ(TempDir::read("data/velmor/RECOVERY.VSN"), SessionFileText(test::BakerySession()));
    EXPECT_TRUE(h.app.session.sessionSaved);
    EXPECT_EQ(KeptWorkNotice(kept), "velmor: your unsaved work is kept in data/velmor/RECOVERY.VSN\n");

    Headless<> nowhere;
    nowhere.app.session = test::BakerySession();
    // A plain file stands where the folder's parent should be, so the folder cannot be made.
    TempDir::write("plain", "a file where the folder should be");
    KeptWork lost = KeepUnsavedWork(nowhere.app, "plain/velmor");
    EXPECT_EQ(lost.file, std::nullopt);
    EXPECT_FALSE(nowhere.app.session.sessionSaved);
    EXPECT_EQ(KeptWorkNotice(lost),
              "velmor: your unsaved work could not be kept: RECOVERY.VSN and RECOVER1.VSN to RECOVER9.VSN are all "
              "taken in the current directory; cannot make plain/velmor: Not a directory\n");

    Headless<> saved;
    // A fresh session has nothing to keep, so the notice is empty.
    EXPECT_EQ(KeptWorkNotice(KeepUnsavedWork(saved.app, "data/velmor")), "") << "no work, nothing said";
}

TEST(UserDataFolder, FromXdgDataHomeElseTheHomeFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string folder;
    };
    // An absolute XDG_DATA_HOME is used with velmor appended. A missing, relative or empty one
    // falls back to HOME/.local/share/velmor, and with neither variable the result is empty.
    for (const Case& c :
         {Case{"/x/data", "/home/ann", "/x/data/velmor"}, Case{nullptr, "/home/ann", "/home/ann/.local/share/velmor"},
          Case{"relative", "/home/ann", "/home/ann/.local/share/velmor"},
          Case{"", "/home/ann", "/home/ann/.local/share/velmor"}, Case{nullptr, nullptr, ""}})
        EXPECT_EQ(UserDataFolder(c.xdgDataHome, c.home), c.folder) << (c.xdgDataHome ? c.xdgDataHome : "(none)");
}

TEST_F(SessionFiles, StopInTheMiddleOfASaveLeavesTheOldFileAndTheWorkGoesToTheRecoveryFile) {
    std::string old = SessionFileText(test::BakerySession());
    TempDir::write("S.VSN", old);
    h.app.session = FullSession();
    h.app.machine.setWaitHook([&] {
        // The terminal closes while the bar is half grown: the file is half written.
        if (h.ch(16, 55) == kFullBlock) throw StopRequested(1);
    });
    // S, Enter and Y start the overwrite; the hook stops the run while the file is being written.
    h.type("S\rY");
    // The stop travels out of SaveSession and run as an exception.
    EXPECT_THROW(h.run([&] { SaveSession(h.app); }), StopRequested);
    // Removes the hook so nothing later in the test can trip it.
    h.app.machine.setWaitHook(nullptr);
    EXPECT_EQ(TempDir::read("S.VSN"), old);
    // Neither a half-written S.VSN nor a temporary file remains.
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"S.VSN"});
    // The interrupted save did not mark the session saved, so a recovery file is still written,
    // and it holds the full work.
    EXPECT_EQ(SaveRecoveryFile(h.app), "RECOVERY.VSN");
    EXPECT_EQ(TempDir::read("RECOVERY.VSN"), SessionFileText(FullSession()));
}

// Several Velmors in one folder stopped at the same moment (a terminal with several tabs closed,
// a logout): each keeps its own work under a name of its own and says which.
TEST_F(SessionFiles, RunsStoppedTogetherEachKeepTheirOwnWorkUnderTheirOwnName) {
    // Four processes per round, over ten rounds, each saving its own recovery file in the same
    // directory at the same moment.
    constexpr int kRuns = 4;
    for (int round = 0; round < 10; ++round) {
        int go[2];
        int told[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(told), 0);
        std::vector<pid_t> runs;
        for (int run = 0; run < kRuns; ++run) {
            pid_t child = fork();
            // The forked child has its own copy of the fixture; its goal tells its file apart from
            // the others'.
            if (child == 0) {
                // Each child closes its copy of the write end, so the read below sees end of file
                // once the parent closes its own.
                close(go[1]);
                h.app.session = test::BakerySession();
                h.app.session.goal = "run " + std::to_string(run);
                char byte = 0;
                // The read blocks until every write end of go is closed. The parent closes its
                // ends only after forking all the children, which releases them together.
                if (read(go[0], &byte, 1) < 0) _exit(2);  // all are released at once
                std::string name = SaveRecoveryFile(h.app).value_or("none") + "\n";
                // _exit ends the child without running exit handlers or destructors, so the test
                // framework's state copied into it is not torn down. The status is 0 only if the
                // whole name line was written.
                _exit(write(told[1], name.data(), name.size()) == static_cast<ssize_t>(name.size()) ? 0 : 1);
            }
            runs.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        // The parent closes its write end of told, so the read below cannot block once every child
        // has exited.
        close(told[1]);
        for (pid_t child : runs) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::string names(4096, '\0');
        // One read of up to 4096 bytes takes the four name lines, which were all written before
        // the children exited. A failed read counts as no bytes.
        names.resize(static_cast<size_t>(std::max<ssize_t>(read(told[0], names.data(), names.size()), 0)));
        close(told[0]);
        std::vector<std::string> goals;
        for (const std::string& file : FilesHere()) {
            // Every file left must be one that a run reported, followed by a newline.
            EXPECT_NE(names.find(file + "\n"), std::string::npos) << file << " was not the name its run told";
            std::optional<Session> kept = ReadSessionFile(TempDir::read(file)).session;
            // An unreadable file is recorded under its own name, so the goal comparison fails and
            // names it.
            goals.push_back(kept ? kept->goal : "unreadable " + file);
            // Removed so the next round starts with every name free.
            fs::remove(file);
        }
        std::sort(goals.begin(), goals.end());
        // Four distinct goals: each run's work is in its own file, and none overwrote another.
        EXPECT_EQ(goals, (std::vector<std::string>{"run 0", "run 1", "run 2", "run 3"})) << "round " << round;
    }
}

TEST_F(SessionFiles, SavedOrEmptySessionNeedsNoRecoveryFile) {
    h.app.session = test::BakerySession();
    h.app.session.sessionSaved = true;
    // A saved session needs no recovery file.
    EXPECT_EQ(SaveRecoveryFile(h.app), std::nullopt);
    h.app.session = Session{};  // unsaved, but nothing in it to lose
    EXPECT_EQ(SaveRecoveryFile(h.app), std::nullopt);
    EXPECT_TRUE(FilesHere().empty());
    // The + turns each capture-free lambda into a plain function pointer, so the braced list has
    // one element type. Each lambda adds one kind of work on its own.
    for (auto addWork : {+[](Session& s) { s.ideaCount = 1; }, +[](Session& s) { s.goal = "g"; },
                         +[](Session& s) { s.intangibleCount = 1; }}) {
        Headless<> fresh;
        addWork(fresh.app.session);
        EXPECT_EQ(SaveRecoveryFile(fresh.app), "RECOVERY.VSN");
        // Removed so the next case finds RECOVERY.VSN free again.
        fs::remove("RECOVERY.VSN");
    }
}

}  // namespace
}  // namespace velmor
