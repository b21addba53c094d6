// The pop-up help on the headless machine: F1 and Ctrl-F1 over a screen and during a pause,
// the topic viewer's keys, the index, the disabled engine, and damaged help files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "app/run_velmor.h"
#include "flow/stage_keys.h"
#include "help/help_engine.h"
#include "help/help_file.h"
#include "help_source.h"
#include "help_writer.h"
#include "support/headless.h"
#include "support/little_endian.h"
#include "support/named_values.h"
#include "support/read_file.h"
#include "ui/screen.h"

namespace velmor {
namespace {

using test::Headless;
using test::HelpTopicOf;
using test::Put16;
using test::Put32;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// The attribute bytes of topic text, of marked text, and of the inverted status line and index
// highlight, as the tests below compare them.
constexpr uint8_t kText = 0x70, kMarked = 0x74, kInverted = 0x07;
// Topic text starts at column 15 and is 51 cells wide; the scroll bar stands in column 66, just
// right of it.
constexpr int kTopicTextColumn = 15, kTopicWidth = 51, kScrollBar = 66;
// The topic window's status line when the topic was opened with F1; it offers the index hot key.
const std::string kStatusFromHotKey = "<Ctrl-F1 Index> <\x19\x18\x1a\x1b Scroll> <Esc=Exit> ";
// The shorter status line of a topic picked from the index, where Ctrl-F1 does nothing.
const std::string kStatusFromIndex = "<\x19\x18\x1a\x1b Scroll> <Esc=Exit>";

// Lines are named prefix plus 0 to count - 1, so a row's text tells which line scrolled onto it.
std::vector<std::string> NumberedLines(int count, const std::string& prefix = "line ") {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) lines.push_back(prefix + std::to_string(n));
    return lines;
}

// Pads text with blanks to width. The width must be at least the text's size, since the
// subtraction is unsigned.
std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// The help file most tests use: a topic for screens 0 to 3, one of 10 and one of 40 lines.
HelpBook StandardBook() {
    // Each topic is keyed by the list of screen numbers it serves. Each index entry pairs a label
    // with the topic number that Enter on it opens.
    return {.topics = {{{0}, {"Final results help"}},
                       {{1}, {"Main menu help", "second line"}},
                       {{2}, {"Sub-menu help"}},
                       {{3}, {"Your goal help"}},
                       {{10}, NumberedLines(10)},
                       {{40}, NumberedLines(40)}},
            .index = {{"Main menu", 1}, {"Goal", 3}, {"Ten lines", 10}}};
}

// Each test gets its own headless machine, a fresh folder and parameters that name HLPTEST.
// install writes a help file there and starts the engine over it, and runScreen plays a program
// screen that records the keys reaching it.
class HelpFlow : public ::testing::Test {
public:
    Headless<App> h;
    // A folder and a name of the test's own, so that no help file of the build answers: made
    // unique, since cases of one name run at once and another user's run may have left theirs.
    std::string dir = UniqueFolder();
    // The engine looks in dir for a help file with this base name.
    HelpParameters parameters{.HelpBaseName = "HLPTEST"};

    static std::string UniqueFolder() {
        std::string pattern = ::testing::TempDir() + "velmor-help-XXXXXX";
        // mkdtemp replaces the six X's in place and creates the folder, returning null on failure.
        // The trailing slash lets file names be appended directly.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
        return pattern + "/";
    }

    // The folder already exists through mkdtemp, so create_directories finds nothing to do.
    // TearDown removes the folder with everything written into it.
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    void writeFile(const Bytes& bytes, const std::string& name = "HLPTEST.hlp") {
        std::ofstream(dir + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void install(const Bytes& bytes) {
        writeFile(bytes);
        // The engine is started only after the file is written, so it reads the file as it stands.
        InstallHelpEngine(h.app, parameters, dir);
    }
    void install(const HelpBook& book) { install(WriteHelpFile(book)); }

    // A screen of the program: its own cells everywhere, the cursor at 12,30; it sets its topic
    // number and takes keys until "q", keeping what it got.
    std::vector<std::string> received;
    // Each cell's character and attribute come from its index, so any cell the help fails to
    // restore shows in a byte comparison. For example, cell 24 holds 'b' (24 mod 23 = 1) with
    // attribute 0x13 (24 mod 7 = 3).
    static TextPage ScreenCells() {
        TextPage page;
        for (int n = 0; n < kCells; ++n) {
            page.bytes[2 * n] = static_cast<uint8_t>('a' + n % 23);
            page.bytes[2 * n + 1] = static_cast<uint8_t>(0x10 + n % 7);
        }
        return page;
    }
    // Sets the screen's cells, the cursor at row 12, column 30, and the topic number, without
    // reading keys, for tests that drive the machine themselves.
    void drawScreen(uint16_t context) {
        h.app.machine.page = ScreenCells();
        h.app.MoveCursor(12, 30, true);
        h.app.HelpContext = context;
    }
    void runScreen(uint16_t context) {
        drawScreen(context);
        h.run([&] {
            // Keys the help engine takes never arrive here. Every other key is recorded as text
            // until q, which ends the loop without being recorded.
            for (Key key = h.app.ReadKey(); key != Key{'q', 0}; key = h.app.ReadKey()) received.push_back(textOf(key));
        });
    }

    // Text row 0 of the topic window is screen row 4.
    std::string topicRow(int textRow) { return h.text(4 + textRow, kTopicTextColumn, kTopicWidth); }
    std::string topicLine(const std::string& text) { return Padded(text, kTopicWidth); }
    // The text row of the scroll bar's thumb, checking that the bar has exactly one.
    int thumbRow() {
        // Rows 4 to 22 make the bar's 19 cells. Each cell except the thumb must hold 176. The
        // thumb's row is returned counted from row 4, or -1 if the bar has none.
        int found = -1;
        for (int row = 4; row <= 22; ++row) {
            if (h.ch(row, kScrollBar) == 178) {
                EXPECT_EQ(found, -1) << "two thumbs";
                found = row - 4;
            } else {
                EXPECT_EQ(h.ch(row, kScrollBar), 176) << row;
            }
        }
        return found;
    }
    // The 20 label cells of an index entry start at column 29.
    std::string indexRow(int row) { return h.text(row, 29, 20); }
    // The index row drawn in the highlight colours, or 0.
    int highlightedIndexRow() {
        // Scans the nine index rows, 7 to 15, at column 29, and fails the test on a second
        // highlight.
        int found = 0;
        for (int row = 7; row <= 15; ++row)
            if (h.attr(row, 29) == kInverted) {
                EXPECT_EQ(found, 0) << "two highlights";
                found = row;
            }
        return found;
    }
    // Column 49 is the index's scroll bar: 176 marks its thumb and 177 every other row. 0 means no
    // thumb was found.
    int indexThumbRow() {
        int found = 0;
        for (int row = 7; row <= 15; ++row) {
            if (h.ch(row, 49) == 176) found = row;
            else EXPECT_EQ(h.ch(row, 49), 177) << row;
        }
        return found;
    }
    // A key as text: its character, or a zero character and its scan code.
    static std::string textOf(Key k) {
        // An extended key becomes two characters, a zero and its scan code, the same form in which
        // received stores the keys.
        return k.extended() ? std::string{'\0', static_cast<char>(k.scan)} : std::string(1, static_cast<char>(k.ch));
    }
    std::vector<std::string> keysOf(std::initializer_list<Key> list) {
        std::vector<std::string> out;
        for (Key k : list) out.push_back(textOf(k));
        return out;
    }
};

// --- the engine ---

struct ScreenCase {
    // The topic number the screen sets before F1 is pressed.
    uint16_t context;
    std::string firstLine;
};

class HelpOnEveryScreen : public HelpFlow, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HelpOnEveryScreen, F1ShowsTheTopicOfTheScreenItIsPressedOn) {
    install(StandardBook());
    h.press(keys::F1);
    // F1 was queued first, so the help opens at the screen's first key read.
    runScreen(GetParam().context);
    EXPECT_EQ(topicRow(0), topicLine(GetParam().firstLine));
    // The topic window's top-left corner stands at row 3, column 14.
    EXPECT_EQ(h.ch(3, 14), 218);
    // The status line covers 53 cells of row 23 from column 14, in inverted colours from its first
    // cell to its last.
    EXPECT_EQ(h.text(23, 14, 53), Padded(kStatusFromHotKey, 53));
    EXPECT_EQ(h.attr(23, 14), kInverted);
    EXPECT_EQ(h.attr(23, 66), kInverted);
    EXPECT_EQ(h.attr(4, 15), kText);
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpOnEveryScreen,
                         ::testing::Values(ScreenCase{1, "Main menu help"}, ScreenCase{2, "Sub-menu help"},
                                           ScreenCase{3, "Your goal help"}, ScreenCase{0, "Final results help"}));

TEST_F(HelpFlow, EscOrEnterPutBackEveryCellAndTheCursorAndTheProgramGoesOn) {
    install(StandardBook());
    // Either Esc or Enter closes a topic.
    for (Key leave : {keys::Esc, keys::Enter}) {
        received.clear();
        // Down scrolls the 40-line topic before it closes, so restoring after a scroll is covered.
        // The x typed after the help reaches the program.
        h.press(keys::F1).press(keys::Down).press(leave).type("x");
        runScreen(40);
        // Every character and attribute is back as ScreenCells drew it.
        EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
        EXPECT_EQ(h.cursor(), (Cursor{12, 30, true}));
        EXPECT_EQ(received, std::vector<std::string>{"x"});
        // helpBusy is cleared once the topic closes.
        EXPECT_FALSE(h.app.helpEngine.helpBusy);
    }
}

TEST_F(HelpFlow, CtrlF1ShowsTheIndexAndEscPutsTheScreenBack) {
    install(StandardBook());
    h.press(keys::CtrlF1);
    runScreen(1);
    EXPECT_EQ(indexRow(7), "Main menu           ");
    // The index shows its exit hint on row 17.
    EXPECT_EQ(h.text(17, 30, 17), "<Esc=Exit>       ");
    // The second run starts again from ScreenCells; Esc closes the index and x reaches the
    // program.
    h.press(keys::CtrlF1).press(keys::Esc).type("x");
    runScreen(1);
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
    EXPECT_EQ(h.cursor(), (Cursor{12, 30, true}));
    EXPECT_EQ(received, std::vector<std::string>{"x"});
}

// Only plain F1 and Ctrl-F1 are help keys. Shift-F1 and Alt-F1 reach the program as ordinary
// extended keys, in the order pressed.
TEST_F(HelpFlow, ShiftF1AndAltF1ReachTheProgram) {
    install(StandardBook());
    h.press(keys::ShiftF1).press(keys::AltF1).type("x");
    runScreen(1);
    EXPECT_EQ(received, keysOf({keys::ShiftF1, keys::AltF1, Key{'x', 0}}));
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
}

TEST_F(HelpFlow, F1InsideTheHelpIsAnOrdinaryKeyToIt) {
    install(StandardBook());
    // The second F1 is taken by the open topic and changes nothing, so one Esc closes the help.
    h.press(keys::F1).press(keys::F1).press(keys::Esc).type("x");
    runScreen(1);
    EXPECT_EQ(received, std::vector<std::string>{"x"});
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
}

TEST_F(HelpFlow, TheLastHotKeyBeforeTheHelpIsServedDecides) {
    install(StandardBook());
    drawScreen(1);
    // Both keys arrive in the same tick of a pause; the index, asked for last, opens.
    h.pressAfterTicks(keys::F1, 5).pressAfterTicks(keys::CtrlF1, 0);
    // No screen reads keys here: the pause itself serves the hot keys that arrive during it.
    h.run([&] { WaitTicks(h.app, 100); });
    EXPECT_EQ(indexRow(7), "Main menu           ");
}

struct DisabledCase {
    std::string name;
    // Changes the file bytes or the parameters before the engine is installed. A case that writes
    // nothing leaves no file in the folder.
    std::function<void(HelpFlow&, Bytes&, HelpParameters&)> prepare;
};

class DisabledHelp : public HelpFlow, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(DisabledHelp, PassesF1AndCtrlF1ToTheProgramAsOrdinaryKeys) {
    Bytes file = WriteHelpFile(StandardBook());
    GetParam().prepare(*this, file, parameters);
    InstallHelpEngine(h.app, parameters, dir);
    // Each of the four preparations leaves the engine disabled.
    EXPECT_FALSE(h.app.helpEngine.helpEnabled);
    h.press(keys::F1).press(keys::CtrlF1).type("x");
    runScreen(1);
    // F1 and Ctrl-F1 arrive as plain extended keys, followed by x.
    EXPECT_EQ(received, keysOf({keys::F1, keys::CtrlF1, Key{'x', 0}}));
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisabledHelp,
                         ::testing::Values(DisabledCase{"NoFile", [](HelpFlow&, Bytes&, HelpParameters&) {}},
                                           DisabledCase{"NoSignature",
                                                        [](HelpFlow& f, Bytes& file, HelpParameters&) {
                                                            file[16] = 'd';  // "dambrix"
                                                            f.writeFile(file);
                                                        }},
                                           DisabledCase{"EmptyBaseName",
                                                        [](HelpFlow& f, Bytes& file, HelpParameters& p) {
                                                            f.writeFile(file);
                                                            // The file is in place, but the base name is
                                                            // emptied.
                                                            p.HelpBaseName.clear();
                                                        }},
                                           DisabledCase{"ShorterThanTheSignature",
                                                        [](HelpFlow& f, Bytes& file, HelpParameters&) {
                                                            // Only the first 20 bytes are written.
                                                            f.writeFile(Bytes(file.begin(), file.begin() + 20));
                                                        }}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(HelpFlow, TheHelpFileIsFoundInAnyLetterCase) {
    // The file is written as hlpTest.HLP while the base name is HLPTEST, so the engine finds the
    // file whatever the letter case.
    writeFile(WriteHelpFile(StandardBook()), "hlpTest.HLP");
    InstallHelpEngine(h.app, parameters, dir);
    ASSERT_TRUE(h.app.helpEngine.helpEnabled);
    h.press(keys::F1);
    runScreen(1);
    EXPECT_EQ(topicRow(0), topicLine("Main menu help"));
}

TEST_F(HelpFlow, ATopicTheFileLacksOrAFileGoneSinceStartShowNothing) {
    install(StandardBook());
    h.press(keys::F1).type("x");
    runScreen(4);  // the file has no topic 4
    EXPECT_EQ(received, std::vector<std::string>{"x"});
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);

    // Removing the file after installing leaves the engine enabled but with nothing to read: F1
    // and Ctrl-F1 are then consumed, nothing is drawn, and only y reaches the program.
    fs::remove(dir + "HLPTEST.hlp");
    received.clear();
    h.press(keys::F1).press(keys::CtrlF1).type("y");
    runScreen(1);
    EXPECT_EQ(received, std::vector<std::string>{"y"});
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
}

TEST_F(HelpFlow, FinalResultsWithoutTopicZeroInTheFileShowNothing) {
    HelpBook book = StandardBook();
    book.topics.erase(book.topics.begin());  // no topic 0
    install(book);
    h.press(keys::F1).type("x");
    // Screen 0 has no topic in this file, so F1 is consumed and the screen stays as drawn.
    runScreen(0);
    EXPECT_EQ(received, std::vector<std::string>{"x"});
}

TEST_F(HelpFlow, UninstalledHelpLeavesF1ToTheProgram) {
    install(StandardBook());
    // After uninstalling, F1 reaches the program like any other key.
    UninstallHelpEngine(h.app);
    h.press(keys::F1).type("x");
    runScreen(1);
    EXPECT_EQ(received, keysOf({keys::F1, Key{'x', 0}}));
}

// F1 ten ticks into a pause of 100: the help opens at once; the clock runs on while it is
// shown, so the pause ends when the help closes if its time has passed, else at its own end.
TEST_F(HelpFlow, F1DuringAPauseOpensTheHelpAtOnce) {
    install(StandardBook());
    drawScreen(1);
    h.pressAfterTicks(keys::F1, 10);
    // False: the script ends while the topic waits for a key, so the pause never returns.
    EXPECT_FALSE(h.run([&] { WaitTicks(h.app, 100); }));
    // The clock stood at tick 10, when F1 arrived and the help opened.
    EXPECT_NEAR(h.ticks(), 10, 0.01);
    EXPECT_EQ(topicRow(0), topicLine("Main menu help"));
}

struct PauseCase {
    // Ticks between F1, at tick 10, and the Esc that closes the help.
    double helpOpenFor;
    // The tick at which WaitTicks is expected to return.
    double pauseEndsAt;
};

class HelpDuringAPause : public HelpFlow, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(HelpDuringAPause, ThePauseEndsWhenItsTimeHasPassed) {
    install(StandardBook());
    drawScreen(1);
    h.pressAfterTicks(keys::F1, 10).pressAfterTicks(keys::Esc, GetParam().helpOpenFor);
    // True this time: Esc closes the help and the pause returns on its own.
    EXPECT_TRUE(h.run([&] { WaitTicks(h.app, 100); }));
    EXPECT_NEAR(h.ticks(), GetParam().pauseEndsAt, 1.0);
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
}

// Open for 200 ticks, Esc comes at 210, past the pause's end at 100, so the pause ends on closing.
// Open for 30 ticks, Esc comes at 40, and the pause runs on to 100.
INSTANTIATE_TEST_SUITE_P(Pauses, HelpDuringAPause, ::testing::Values(PauseCase{200, 210}, PauseCase{30, 100}));

// --- the topic viewer ---

TEST_F(HelpFlow, ATopicShorterThanTheWindowShowsWholeAndDoesNotScroll) {
    install(StandardBook());
    h.press(keys::F1);
    runScreen(10);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(topicRow(n), topicLine("line " + std::to_string(n)));
    // Rows 10 to 18 of the 19-row window are blank.
    for (int n = 10; n < 19; ++n) EXPECT_EQ(topicRow(n), std::string(kTopicWidth, ' '));
    EXPECT_EQ(thumbRow(), 0);
    TextPage shown = h.page();
    // No scroll key changes a topic that fits the window, so the page equals the first run's
    // exactly.
    h.press(keys::F1).press(keys::Down).press(keys::Up).press(keys::PgDn).press(keys::PgUp).press(keys::Left);
    runScreen(10);
    EXPECT_EQ(h.page().bytes, shown.bytes);
}

struct ScrollCase {
    std::string name;
    std::vector<Key> keys;
    // The number of the topic line drawn on the window's first text row.
    int firstLine;  // the line on the first text row
    int thumb;      // the thumb's text row
};

class TopicScrolling : public HelpFlow, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TopicScrolling, FortyLines) {
    install(StandardBook());
    h.press(keys::F1);
    for (Key key : GetParam().keys) h.press(key);
    runScreen(40);
    // All 19 rows must show consecutive lines from firstLine.
    for (int n = 0; n < 19; ++n)
        EXPECT_EQ(topicRow(n), topicLine("line " + std::to_string(GetParam().firstLine + n))) << n;
    EXPECT_EQ(thumbRow(), GetParam().thumb);
    EXPECT_EQ(h.ch(3, 66), 191);  // the frame's corners stay
    // Column 66 of row 23 is the status line's last cell, a blank of its padding.
    EXPECT_EQ(h.ch(23, 66), ' ');
}

// Returns times copies of key, followed by then.
std::vector<Key> Repeat(Key key, int times, std::vector<Key> then = {}) {
    std::vector<Key> keys(static_cast<size_t>(times), key);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TopicScrolling,
    ::testing::Values(ScrollCase{"Start", {}, 0, 0}, ScrollCase{"DownOnce", {keys::Down}, 1, 0},
                      ScrollCase{"DownEleven", Repeat(keys::Down, 11), 11, 9},  // (29-19)*19/21
                      ScrollCase{"DownToTheEnd", Repeat(keys::Down, 21), 21, 18},
                      ScrollCase{"DownPastTheEnd", Repeat(keys::Down, 25), 21, 18},
                      ScrollCase{"UpAgain", Repeat(keys::Down, 21, {keys::Up, keys::Up}), 19, 16},
                      ScrollCase{"UpAtTheTop", {keys::Up}, 0, 0},
                      ScrollCase{"PageDown", {keys::PgDn}, 18, 15},  // lines 18 to 36
                      ScrollCase{"PageDownTwice", {keys::PgDn, keys::PgDn}, 21, 18},
                      ScrollCase{"PageDownPastTheEnd", {keys::PgDn, keys::PgDn, keys::PgDn}, 21, 18},
                      ScrollCase{"PageUpToTheTop", Repeat(keys::Down, 5, {keys::PgUp}), 0, 0},
                      ScrollCase{"PageUpKeepsOneLine", {keys::PgDn, keys::PgDn, keys::PgUp}, 3, 1}),
    [](const auto& testInfo) { return testInfo.param.name; });

// With 30 lines the first line stops at 11 and the thumb at 17, one short of the bottom. With 38
// lines, twice the window, it stops at 19 and the thumb at 18.
TEST_F(HelpFlow, TheThumbReachesTheLastRowOnlyForTopicsOfTwiceTheWindow) {
    install(HelpBook{.topics = {{{1}, NumberedLines(30)}, {{2}, NumberedLines(38)}}, .index = {}});
    h.press(keys::F1).press(keys::PgDn).press(keys::PgDn);
    runScreen(1);
    EXPECT_EQ(topicRow(18), topicLine("line 29"));
    EXPECT_EQ(thumbRow(), 17);  // (29-19)*19/11
    h.press(keys::F1).press(keys::PgDn).press(keys::PgDn);
    runScreen(2);
    EXPECT_EQ(topicRow(18), topicLine("line 37"));
    EXPECT_EQ(thumbRow(), 18);
}

TEST_F(HelpFlow, MarkedTextShowsInTheMarkedColours) {
    // The bytes \001 and \002 take no cell on screen; the letters between them show in the marked
    // colours.
    install(HelpBook{.topics = {{{1}, {"ab\001cd\002ef", "\001gh", "ij"}}}, .index = {}});
    h.press(keys::F1);
    runScreen(1);
    EXPECT_EQ(topicRow(0), topicLine("abcdef"));
    std::string colours;
    // One letter per column from 15 to 22: m for the marked attribute, t for any other.
    for (int column = 15; column <= 22; ++column) colours += h.attr(4, column) == kMarked ? 'm' : 't';
    EXPECT_EQ(colours, "ttmmtttt");
    EXPECT_EQ(h.attr(5, 15), kMarked);  // a mark left open carries to the end of its line...
    EXPECT_EQ(h.attr(6, 15), kText);    // ...but the next line starts in the text colours
}

TEST_F(HelpFlow, RightScrollsWhileTheWidestLineHasMoreToShow) {
    std::string widest;
    // The line has 53 letters, two more than the 51-cell window.
    for (int n = 0; n < 53; ++n) widest += static_cast<char>('A' + n % 26);
    install(HelpBook{.topics = {{{1}, {widest, "ab\001cd\002ef"}}}, .index = {}});
    struct Step {
        int rights;
        int offset;
    } steps[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (const auto& step : steps) {
        h.press(keys::F1);
        for (int n = 0; n < step.rights; ++n) h.press(keys::Right);
        runScreen(1);
        // Both lines move left together by the offset: the widest line and the shorter marked one.
        EXPECT_EQ(topicRow(0), Padded(widest.substr(static_cast<size_t>(step.offset), kTopicWidth), kTopicWidth));
        EXPECT_EQ(topicRow(1), topicLine(std::string("abcdef").substr(static_cast<size_t>(step.offset))));
        // The marked c and d move left with their line.
        for (int column = 15; column < 21; ++column) {
            int letter = column - 15 + step.offset;  // a=0 ... f=5
            EXPECT_EQ(h.attr(5, column), letter == 2 || letter == 3 ? kMarked : kText) << step.rights << "," << column;
        }
    }
    // With the last step the widest line ends one column before the scroll bar.
    EXPECT_EQ(h.ch(4, 64), widest.back());
    EXPECT_EQ(h.ch(4, 65), ' ');
    // Two Rights then one Left leave the offset at 1.
    h.press(keys::F1).press(keys::Right).press(keys::Right).press(keys::Left);
    runScreen(1);
    EXPECT_EQ(topicRow(0), widest.substr(1, kTopicWidth));
}

TEST_F(HelpFlow, AnEmptyTopicShowsItsWindowAndLeavesOnEsc) {
    install(HelpBook{.topics = {{{1}, {}}}, .index = {}});
    // Scroll keys in an empty topic move nothing.
    h.press(keys::F1).press(keys::Down).press(keys::PgDn).press(keys::Right);
    runScreen(1);
    for (int n = 0; n < 19; ++n) EXPECT_EQ(topicRow(n), std::string(kTopicWidth, ' '));
    EXPECT_EQ(thumbRow(), 0);
    // The status line keeps its hot-key form.
    EXPECT_EQ(h.text(23, 14, 41), kStatusFromHotKey);
    h.press(keys::F1).press(keys::Esc).type("x");
    runScreen(1);
    EXPECT_EQ(received, std::vector<std::string>{"x"});
}

// --- the index ---

HelpBook IndexBook(int entries) {
    // Every entry points to topic 3, and the labels run Entry 0, Entry 1 and so on, so a row's
    // text gives its entry number.
    HelpBook book{.topics = {{{1}, {"Main menu help"}}, {{3}, {"Your goal help"}}}, .index = {}};
    for (int n = 0; n < entries; ++n) book.index.push_back({"Entry " + std::to_string(n), 3});
    return book;
}

struct IndexCase {
    std::string name;
    int entries;
    std::vector<Key> keys;
    int firstShown;   // the entry on row 7
    int highlighted;  // the row of the selected entry
    int thumb;        // the row of the thumb
};

class IndexPages : public HelpFlow, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(IndexPages, ShowTheSelectedEntry) {
    const IndexCase& c = GetParam();
    install(IndexBook(c.entries));
    h.press(keys::CtrlF1);
    for (Key key : c.keys) h.press(key);
    runScreen(1);
    // The nine rows 7 to 15 show entries from firstShown on; rows past the last entry are blank.
    for (int row = 7; row <= 15; ++row) {
        int entry = c.firstShown + row - 7;
        EXPECT_EQ(indexRow(row),
                  entry < c.entries ? Padded("Entry " + std::to_string(entry), 20) : std::string(20, ' '))
            << row;
        // Column 28 holds the index's left border on every row.
        EXPECT_EQ(h.ch(row, 28), 179);
    }
    EXPECT_EQ(highlightedIndexRow(), c.highlighted);
    EXPECT_EQ(indexThumbRow(), c.thumb);
    // Rows 6 and 16 hold the frame's top and bottom edges, 22 cells wide from column 28.
    EXPECT_EQ(h.text(6, 28, 22), "\xDA" + std::string(20, '\xC4') + "\xBF");
    EXPECT_EQ(h.text(16, 28, 22), "\xC0" + std::string(20, '\xC4') + "\xD9");
}

// The thumb rows fit 7 plus the selected entry times 10 over the entry count plus 2, capped at 8.
// For example, three entries with the second selected give 7 + 10 / 5 = 9. PgDn from the first of
// thirty entries selects entry 8, at the bottom of the page.
INSTANTIATE_TEST_SUITE_P(
    Keys, IndexPages,
    ::testing::Values(IndexCase{"ThreeAtStart", 3, {}, 0, 7, 7}, IndexCase{"ThreeSecond", 3, {keys::Down}, 0, 8, 9},
                      IndexCase{"ThreeThird", 3, {keys::Down, keys::Down}, 0, 9, 11},
                      IndexCase{"ThreeDownOnTheLast", 3, Repeat(keys::Down, 3), 0, 9, 11},
                      IndexCase{"ThreeUpOnTheFirst", 3, {keys::Up}, 0, 7, 7},
                      IndexCase{"TenEnd", 10, {keys::End}, 1, 15, 14},  // 9*10/12 = 7
                      IndexCase{"TenEndThenHome", 10, {keys::End, keys::Home}, 0, 7, 7},
                      IndexCase{"TenDownPastThePage", 10, Repeat(keys::Down, 9), 1, 15, 14},
                      IndexCase{"TenUpPastThePage", 10, Repeat(keys::Down, 9, Repeat(keys::Up, 9)), 0, 7, 7},
                      IndexCase{"ThirtyPageDown", 30, {keys::PgDn}, 0, 15, 9},                     // 80/32 = 2
                      IndexCase{"ThirtyPageDownTwice", 30, {keys::PgDn, keys::PgDn}, 12, 11, 12},  // 160/32 = 5
                      IndexCase{"ThirtyPageDownThenUp", 30, {keys::PgDn, keys::PgDn, keys::PgUp}, 0, 15, 9},
                      IndexCase{"ThirtyEnd", 30, {keys::End}, 21, 15, 15},  // 290/32 = 9, at most 8
                      IndexCase{
                          "ThirtyEndThenPageUp", 30, {keys::End, keys::PgUp}, 21, 7, 13},  // near the end: 21 to 29
                      IndexCase{"ThirtyUpScrollsDown",
                                30,
                                {keys::PgDn, keys::PgDn, keys::Up, keys::Up, keys::Up, keys::Up, keys::Up},
                                11,
                                7,
                                10}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(HelpFlow, LettersFindTheNextLabelWithThatInitialWrappingRound) {
    HelpBook book{.topics = {{{1}, {"help"}}},
                  .index = {{"Alpha", 1}, {"Mango", 1}, {"beta", 1}, {"mike", 1}, {"Zulu", 1}, {"Moon", 1}}};
    install(book);
    struct Step {
        std::string typed;
        int row;  // the highlighted row after typing
    } steps[] = {
        {"M", 8},  {"Mm", 10}, {"MmM", 12}, {"MmMm", 8},  // Mango, mike, Moon, back round to Mango
        {"z", 11}, {"zz", 11},                            // the only Z: nothing changes
        {"q", 7},                                         // no label starts with q
        {"B", 9},
    };
    for (const auto& step : steps) {
        // Each step opens a fresh index on its first entry and types its letters. Matching ignores
        // case: m finds mike after Mango, and M then finds Moon.
        h.press(keys::CtrlF1).type(step.typed);
        runScreen(1);
        EXPECT_EQ(highlightedIndexRow(), step.row) << step.typed;
    }
}

TEST_F(HelpFlow, APickedTopicReturnsToTheSameEntryAndHelpContextComesBack) {
    install(HelpBook{.topics = {{{1}, {"Main menu help"}}, {{3}, {"Your goal help"}}},
                     .index = {{"Main menu", 1}, {"Goal", 3}}});
    // Enter on the second entry shows its topic with the shorter status line.
    h.press(keys::CtrlF1).press(keys::Down).press(keys::Enter);
    runScreen(1);
    EXPECT_EQ(topicRow(0), topicLine("Your goal help"));
    EXPECT_EQ(h.text(23, 14, 53), Padded(kStatusFromIndex, 53));
    // Ctrl-F1 in it does nothing; Esc brings the index back on the same entry.
    h.press(keys::CtrlF1).press(keys::Down).press(keys::Enter).press(keys::CtrlF1).press(keys::Esc);
    runScreen(1);
    EXPECT_EQ(indexRow(8), Padded("Goal", 20));
    EXPECT_EQ(highlightedIndexRow(), 8);
    // Esc in the index returns to the program, which still has its own topic number.
    h.press(keys::CtrlF1).press(keys::Down).press(keys::Enter).press(keys::Esc).press(keys::Esc).type("x");
    runScreen(1);
    // Browsing the index leaves the program's own topic number as it was.
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::MainMenu);
    EXPECT_EQ(received, std::vector<std::string>{"x"});
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
    EXPECT_EQ(h.cursor(), (Cursor{12, 30, true}));
    // F1 then shows the program's topic, not the one picked.
    h.press(keys::F1);
    runScreen(1);
    EXPECT_EQ(topicRow(0), topicLine("Main menu help"));
}

TEST_F(HelpFlow, CtrlF1InATopicClosesItAndOpensTheIndex) {
    install(StandardBook());
    h.press(keys::F1).press(keys::CtrlF1);
    runScreen(1);
    EXPECT_EQ(indexRow(7), Padded("Main menu", 20));
    // ScreenCells gives each cell the character 'a' plus its index mod 23, so seeing it back at
    // row 3, column 14 shows the topic window came down before the index opened.
    EXPECT_EQ(h.ch(3, 14), 'a' + TextPage::cellIndex(3, 14) % 23);  // the topic's window is gone
    // Esc in that index ends the help.
    h.press(keys::F1).press(keys::CtrlF1).press(keys::Esc).type("x");
    runScreen(1);
    EXPECT_EQ(received, std::vector<std::string>{"x"});
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
    // indexMode is cleared once the help ends from the index.
    EXPECT_FALSE(h.app.helpEngine.indexMode);
}

TEST_F(HelpFlow, AnEntryWithoutATopicClosesTheIndexAndOneWithAMissingTopicComesBack) {
    // Nowhere points at topic 0, and Missing at topic 9, which the file lacks.
    install(HelpBook{.topics = {{{1}, {"help"}}}, .index = {{"Nowhere", 0}, {"Missing", 9}}});
    // Enter on an entry whose topic is 0 ends the help at once, and x reaches the program.
    h.press(keys::CtrlF1).press(keys::Enter).type("x");
    runScreen(1);
    EXPECT_EQ(received, std::vector<std::string>{"x"});
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
    // Enter on Missing finds no topic and leaves the index open on the same entry, at row 8.
    h.press(keys::CtrlF1).press(keys::Down).press(keys::Enter);
    runScreen(1);
    EXPECT_EQ(highlightedIndexRow(), 8);
}

TEST_F(HelpFlow, AFileWithoutIndexEntriesShowsNoIndex) {
    install(HelpBook{.topics = {{{1}, {"help"}}}, .index = {}});
    // With no entries, Ctrl-F1 is consumed, nothing is drawn, and x reaches the program.
    h.press(keys::CtrlF1).type("x");
    runScreen(1);
    EXPECT_EQ(received, std::vector<std::string>{"x"});
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
}

// --- damaged files ---

struct DamageCase {
    std::string name;
    std::function<void(Bytes&)> damage;
    // Whether F1 opens a topic window. When it does not, the browse keys are not pressed, since
    // they would reach the program.
    bool topicShows;
    // Whether Ctrl-F1 opens the index, with the same effect on which keys are queued.
    bool indexShows;
};

class DamagedHelpFile : public HelpFlow, public ::testing::WithParamInterface<DamageCase> {};

// Whatever the file holds, F1 and Ctrl-F1 show what they can, every key works, and Esc puts
// the screen back.
TEST_P(DamagedHelpFile, ShowsWhatItCanAndThenPutsTheScreenBack) {
    Bytes file = WriteHelpFile(StandardBook());
    GetParam().damage(file);
    install(file);
    // Every movement key of the topic viewer and the index, with Right pressed twice to reach past
    // the first column.
    const std::vector<Key> browse = {keys::Down, keys::PgDn, keys::End,  keys::Right, keys::Right,
                                     keys::PgUp, keys::Up,   keys::Left, keys::Home};
    h.press(keys::F1);
    if (GetParam().topicShows)
        for (Key key : browse) h.press(key);
    if (GetParam().topicShows) h.press(keys::Esc);
    // x is typed between the two hot keys, so it shows that the topic was closed, or never opened.
    h.type("x").press(keys::CtrlF1);
    if (GetParam().indexShows) {
        for (Key key : browse) h.press(key);
        h.press(keys::Esc);
    }
    h.type("y");
    // Topic 40 is the entry that the damage at kEntry40 targets.
    runScreen(40);
    // Only x and y reach the program, whatever part of the file was damaged.
    EXPECT_EQ(received, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(h.page().bytes, ScreenCells().bytes);
    EXPECT_EQ(h.cursor(), (Cursor{12, 30, true}));
}

// Offsets in the file StandardBook writes.
constexpr size_t kTopicTable = 52, kEntry40 = kTopicTable + 5 * 12;

// Each case corrupts one field at an offset based on kTopicTable or kEntry40, or at a fixed header
// offset, and states whether the topic and the index still open.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHelpFile,
    ::testing::Values(
        DamageCase{"HeaderCutShort", [](Bytes& f) { f.resize(45); }, false, false},
        DamageCase{"TopicTableBeyondTheFile", [](Bytes& f) { Put32(f, 40, 0xFFFFFFF0u); }, false, true},
        DamageCase{"TopicCountBeyondTheTable",
                   [](Bytes& f) {
                       // The count is raised to 65535 and the file cut six bytes after kEntry40,
                       // so the table ends long before the count it claims.
                       Put16(f, 44, 65535);
                       f.resize(kEntry40 + 6);
                   },
                   false, false},
        DamageCase{"TextBeyondTheFile", [](Bytes& f) { Put32(f, kEntry40 + 2, 0x7FFFFFFFu); }, true, true},
        DamageCase{"TextLengthBeyondTheFile", [](Bytes& f) { Put16(f, kEntry40 + 6, 65535); }, true, true},
        DamageCase{"MoreLinesCountedThanWritten", [](Bytes& f) { Put16(f, kEntry40 + 8, 65535); }, true, true},
        DamageCase{"FewerLinesCountedThanWritten", [](Bytes& f) { Put16(f, kEntry40 + 8, 3); }, true, true},
        DamageCase{"NoLineEnds", [](Bytes& f) { std::replace(f.begin() + 200, f.end(), uint8_t{4}, uint8_t{'-'}); },
                   true, true},
        DamageCase{"HugeWidth", [](Bytes& f) { Put16(f, kEntry40 + 10, 65535); }, true, true},
        DamageCase{"IndexBeyondTheFile", [](Bytes& f) { Put32(f, 48, 0xFFFFFF00u); }, true, false},
        DamageCase{"IndexCountTooLarge", [](Bytes& f) { Put16(f, 46, 60000); }, true, true}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(HelpFlow, LinesOverTheFormatsWidthShowAsFarAsTheyCanBeScrolled) {
    // 300 characters ending in E, far wider than the 51-cell window.
    std::string longLine(300, 'x');
    longLine.back() = 'E';
    install(HelpBook{.topics = {{{1}, {longLine}}}, .index = {}});
    h.press(keys::F1);
    // 249 Rights put the E, 299 characters in, at column 15 + 299 - 249 = 65, the last text column
    // before the bar.
    for (int n = 0; n < 249; ++n) h.press(keys::Right);
    runScreen(1);
    EXPECT_EQ(h.ch(4, 65), 'E');
    // The bar's thumb stays in column 66, beside the scrolled text.
    EXPECT_EQ(h.ch(4, 66), 178);
}

// --- the help Velmor ships, over its own screens ---

// A session with something in every list, so that every stage opens its screen.
void FillSession(Session& s) {
    // The lists are numbered from 1, as in the stages. Both ideas are tagged, to match taggedCount
    // 2.
    s.goal = "Earn a living from home";
    s.criterionCount = 1;
    s.criteria[1] = "Little money needed";
    s.weightTexts[1] = "5";
    s.weights[1] = 5;
    s.tangibleCount = s.intangibleCount = 1;
    s.tangibles[1] = "van";
    s.intangibles[1] = "cooking";
    s.ideaCount = s.selectionSize = s.taggedCount = 2;
    s.ideas[1] = "lunch deliveries";
    s.ideas[2] = "cooking classes";
    s.tagged[1] = s.tagged[2] = 1;
}

struct RealScreen {
    std::string name;
    std::string keys;  // from the main menu to the screen
    std::string title;
};

class ShippedHelpOnScreens : public ::testing::TestWithParam<RealScreen> {};

TEST_P(ShippedHelpOnScreens, F1ShowsTheScreensOwnTopic) {
    Headless<App> h;
    FillSession(h.app.session);
    // The keys walk the program's menus to the screen, and F1 is queued after them.
    test::TypeKeys(h, GetParam().keys);
    h.press(keys::F1);
    // False: the program is still running, with the help open, when the script ends.
    EXPECT_FALSE(h.run([&] { RunVelmor(h.app); }));
    ASSERT_TRUE(h.app.helpEngine.helpEnabled);
    // Each shipped topic's first line is its title, after one blank.
    EXPECT_EQ(h.text(4, 15, 51), Padded(" " + GetParam().title, 51));
    EXPECT_EQ(h.text(23, 14, 41), kStatusFromHotKey);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShippedHelpOnScreens,
    ::testing::Values(
        RealScreen{"MainMenu", "", "The main menu"}, RealScreen{"GoalMenu", "G", "The goal and assets menus"},
        RealScreen{"Goal", "GG", "Your goal"}, RealScreen{"Criteria", "GC", "Criteria and weights"},
        RealScreen{"AssetsMenu", "A", "The goal and assets menus"}, RealScreen{"Tangibles", "AT", "Tangible assets"},
        RealScreen{"Intangibles", "AI", "Intangible assets"}, RealScreen{"IdeaGeneration", "I", "Idea generation"},
        RealScreen{"IdeaSelection", "C", "Choosing ideas to evaluate"}, RealScreen{"Evaluation", "E", "Evaluation"},
        RealScreen{"FinalResults", "F", "Final results"}, RealScreen{"ReportMenu", "P", "The report menu"}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The opening picture invites F1: it has a welcome of its own, and the main menu keeps topic 1.
TEST(ShippedHelpOnTheOpening, F1ShowsTheWelcomeAndTheMainMenuStillItsOwnTopic) {
    Headless<App> opening;
    // F1 arrives five ticks into the run, while the opening picture is shown.
    opening.pressAfterTicks(keys::F1, 5);
    EXPECT_FALSE(opening.run([&] { RunVelmor(opening.app); }));
    EXPECT_EQ(opening.text(4, 15, 51), Padded(" Welcome to Velmor", 51));
    EXPECT_EQ(opening.text(21, 15, 51), Padded(" or press Esc and the digit together.", 51))
        << "the keys for terminals that keep F1 are seen without scrolling";
    EXPECT_EQ(opening.text(23, 14, 41), kStatusFromHotKey);
    EXPECT_EQ(opening.ch(25, 40), 205) << "over the opening picture";

    Headless<App> menu;
    // F1 during the opening picture, Esc to close its help, then F1 again once the main menu reads
    // keys.
    menu.pressAfterTicks(keys::F1, 5).press(keys::Esc).press(keys::F1);
    EXPECT_FALSE(menu.run([&] { RunVelmor(menu.app); }));
    EXPECT_EQ(menu.text(4, 15, 51), Padded(" The main menu", 51));
}

// Every topic of the shipped help, opened with F1 and paged through with PgDn: each of its
// lines is seen whole in the topic window, none cut at the right or left unreachable below.
TEST(ShippedHelpTopics, EveryTopicFitsItsWindow) {
    // The shipped help source is read from the source tree and parsed with the window's 51-cell
    // width.
    HelpSourceResult parsed = ParseHelpSource(
        test::ReadFileBytes(std::string(VELMOR_SOURCE_DIR) + "/data/help/velmor-help.txt"), kTopicWidth);
    ASSERT_TRUE(parsed.errors.empty());
    // More than ten topics, so an empty or cut-short source fails here.
    ASSERT_GT(parsed.book.topics.size(), 10u);
    constexpr int kFirstTextRow = 4, kLastTextRow = 22;
    for (const auto& topic : parsed.book.topics) {
        // A topic listed under several screen numbers is opened through its first.
        uint16_t number = topic.numbers.front();
        SCOPED_TRACE("topic " + std::to_string(number));
        // What the window shows after F1 and then PgDn pressed `pages` times.
        std::vector<TextPage> shown;
        // One run per page. For example, a 40-line topic gets runs after 0, 1 and 2 presses of
        // PgDn, since 40 / 19 = 2.
        for (size_t pages = 0; pages <= topic.lines.size() / (kLastTextRow - kFirstTextRow + 1); ++pages) {
            Headless<App> h;
            h.press(keys::F1);
            for (size_t n = 0; n < pages; ++n) h.press(keys::PgDn);
            h.run([&] {
                // The engine is installed inside the run with the default parameters and the
                // settings' data folder, so the shipped help file is read.
                InstallHelpEngine(h.app, HelpParameters{}, h.app.settings.dataDir);
                h.app.HelpContext = number;
                // Keys are read without end; the run stops when the script of F1 and PgDns runs
                // out.
                for (;;) h.app.ReadKey();
            });
            ASSERT_TRUE(h.app.helpEngine.helpEnabled);
            shown.push_back(h.page());
        }
        for (const std::string& line : topic.lines) {
            std::string text;
            // Mark bytes take no cell, so they are dropped before the width check and the row
            // comparison.
            for (char c : line)
                if (c != static_cast<char>(help_format::kMarkOn) && c != static_cast<char>(help_format::kMarkOff))
                    text += c;
            ASSERT_LE(text.size(), static_cast<size_t>(kTopicWidth)) << text;
            bool seen = std::any_of(shown.begin(), shown.end(), [&](const TextPage& page) {
                for (int row = kFirstTextRow; row <= kLastTextRow; ++row)
                    if (page.text(row, kTopicTextColumn, kTopicWidth) == Padded(text, kTopicWidth)) return true;
                return false;
            });
            EXPECT_TRUE(seen) << "[" << text << "]";
        }
    }
}

TEST(ShippedHelpIndex, CtrlF1OnTheMainMenuOpensTheIndexAndEscRestoresTheMenu) {
    Headless<App> plain, helped;
    // plain holds the main menu as drawn with no help, for comparing with the run that closes the
    // index.
    EXPECT_FALSE(plain.run([&] { RunVelmor(plain.app); }));
    helped.press(keys::CtrlF1);
    EXPECT_FALSE(helped.run([&] { RunVelmor(helped.app); }));
    // The shipped index's first entry.
    EXPECT_EQ(helped.text(7, 29, 20), "About this help     ");

    Headless<App> closed;
    // Enter opens the first entry's topic, the first Esc brings the index back, and the second Esc
    // ends the help.
    closed.press(keys::CtrlF1).press(keys::Enter).press(keys::Esc).press(keys::Esc);
    EXPECT_FALSE(closed.run([&] { RunVelmor(closed.app); }));
    EXPECT_EQ(closed.page().bytes, plain.page().bytes);
    // The cursor is restored as well as the cells.
    EXPECT_EQ(closed.cursor(), plain.cursor());
    EXPECT_EQ(HelpTopicOf(closed.app), HelpTopic::MainMenu);
}

}  // namespace
}  // namespace velmor
