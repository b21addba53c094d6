// The report menu as the user drives it: the report file with its dialog, the printed report
// through each kind of destination that needs no print server, and the printer warning.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "flow/warning_spy.h"
#include "stages/reports.h"
#include "stages/session/report_text.h"
#include "stages/stages.h"
#include "support/file_size_limit.h"
#include "support/headless.h"
#include "support/menu_marks.h"
#include "support/named_values.h"
#include "support/sample_sessions.h"
#include "support/screen_picture.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::ChoseFromMainMenu;
using test::FileSizeLimit;
using test::Headless;
using test::HelpTopicOf;
using test::MenuChoiceOf;
using test::ScreenPicture;
using test::TempDir;
using test::WarningSpy;

// The dialog's colours: white on red, the stage's red on blue around it, its shadow.
const test::AttributeLegend kDialogLegend{
    {'w', kWarningAttribute}, {'r', Attribute(Colour::Red, Colour::Blue)}, {'s', kShadowAttribute}};
namespace fs = std::filesystem;

// Lists the current directory's entries by name and sorts them, so the result does not depend on
// the order the directory returns them. The tests compare it with exact lists, so any leftover
// file, such as a half-written report, fails them.
std::vector<std::string> FilesHere() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The five lines of the printer warning. They are compared whole with what the spy heard, so a
// changed word or line break in the box fails the test.
const std::vector<std::string> kPrinterNotReady{"Your printer is not ready! Please", "make sure that your printer is",
                                                "connected, switched on and not", "out of paper, and set the print-",
                                                "head at the beginning of a page."};

// Members are built in declaration order: the temporary directory first, then the headless host,
// then the spy, which is constructed on h and so must come after it.
struct Reports : ::testing::Test {
    TempDir dir;
    Headless<> h;
    WarningSpy spy{h};

    // An evaluated session, so the reports have results to print.
    Reports() { h.app.session = test::EvaluatedBakerySession(); }

    // Runs the report menu on the keys; the script ends with the menu waiting again.
    void menu(const std::string& keys) {
        h.type(keys);
        // run gives false here because PrintReport loops on its menu and is still waiting for a
        // key when the typed keys run out. Only choosing Back lets it return, as the Esc and Back
        // test shows.
        EXPECT_FALSE(h.run([&] { PrintReport(h.app); }));
    }
    // The number of the marked entry, counted down the menu: 1 is the ASCII file report, 2 the
    // printed report, 3 Back to Main Menu.
    int offeredItem() const { return test::MarkedSubMenuEntry(h.page()); }
    // The report as it should be on the headless machine's fixed day, whatever the system
    // clock says.
    bool matches(const std::string& bytes, std::string (*report)(const Session&, const std::string&)) const {
        // The expected text comes from the same report function, with the same session and a fixed
        // date. These tests therefore check which bytes reach the destination, not the report's
        // layout.
        return bytes == report(test::EvaluatedBakerySession(), "March 5, 1993");
    }
};

TEST_F(Reports, MenuAsTheUserSeesIt) {
    // No keys: the menu is drawn and waits, and that is the screen checked below.
    menu("");
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::ReportMenu);
    EXPECT_EQ(h.ch(1, 1), 219);
    EXPECT_EQ(h.attr(1, 1), 20);
    std::string top = h.text(2, 1, 80);
    EXPECT_NE(top.find("PRINT REPORT  F1= Help"), std::string::npos);
    // Read over 24 cells, so the blanks that pad the first entry are checked as well as its words.
    EXPECT_EQ(h.text(4, 6, 24), "ASCII file report       ");
    EXPECT_EQ(h.text(6, 6, 14), "Printed report");
    EXPECT_EQ(h.text(8, 6, 17), "Back to Main Menu");
    EXPECT_EQ(offeredItem(), 1);
}

TEST_F(Reports, AsciiReportIsWrittenAndTheMenuThenOffersPrintedReport) {
    // A picks the ASCII report, REPORT is the name and Enter confirms. .ASC is added, so
    // REPORT.ASC must be the only file.
    menu("AREPORT\r");
    ASSERT_EQ(FilesHere(), std::vector<std::string>{"REPORT.ASC"});
    std::string bytes = TempDir::read("REPORT.ASC");
    EXPECT_TRUE(matches(bytes, AsciiReportText)) << bytes;
    // Each rating line is nine blanks, the name, then blanks up to 68 characters: 9 + 10 + 49, 9 +
    // 9 + 50 and 9 + 13 + 46. Every rating therefore starts at the 69th character and ends with
    // CRLF.
    std::string ratings = std::string(9, ' ') + "cake stall" + std::string(49, ' ') + "9.0\r\n" + std::string(9, ' ') +
                          "bread van" + std::string(50, ' ') + "6.4\r\n" + std::string(9, ' ') + "baking course" +
                          std::string(46, ' ') + "3.9\r\n";
    EXPECT_TRUE(bytes.ends_with(ratings));
    // After writing the file, the menu moves its mark to the next entry, the printed report.
    EXPECT_EQ(offeredItem(), 2);
    // Every window the dialog opened has been closed again.
    EXPECT_TRUE(h.app.WindowSaveArea.empty());
}

TEST_F(Reports, ReportDialogAsTheUserSeesIt) {
    // No Enter: the script ends while the dialog still waits for the name, so the frame and the
    // four letters typed so far are on screen.
    menu("ANAME");
    // The double frame, rows 13 to 21, columns 22 to 58, with its shadow; the name field's frame
    // and the name typed so far, white on red.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 13, .left = 22, .bottom = 22, .right = 60}, kDialogLegend), R"(
╔═══════════════════════════════════╗    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwrr
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║   Please enter   ┌────────┐       ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║   filename (no   │NAME░░░░│.ASC   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║   extension!)    └────────┘       ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
║                                   ║    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
╚═══════════════════════════════════╝    wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss
                                         rrsssssssssssssssssssssssssssssssssssss
)");
}

TEST_F(Reports, ReportBarGrowsInFiveStepsToTwentyNineCells) {
    std::vector<int> filled;
    // Runs at each wait. It reads the 29 bar cells of row 19 from column 26 and skips screens
    // holding neither bar character (176 or 219). It records the count of 219 cells only when that
    // count changes, so each step appears once however many waits it lasts.
    h.app.machine.setWaitHook([&] {
        std::string bar = h.text(19, 26, 29);
        if (bar.find(static_cast<char>(176)) == std::string::npos &&
            bar.find(static_cast<char>(219)) == std::string::npos)
            return;
        int cells = static_cast<int>(std::count(bar.begin(), bar.end(), static_cast<char>(219)));
        if (filled.empty() || filled.back() != cells) filled.push_back(cells);
    });
    menu("AR\r");
    // Six distinct fills, from empty to all 29 cells.
    EXPECT_EQ(filled, (std::vector<int>{0, 4, 11, 18, 24, 29}));
}

TEST_F(Reports, OverwriteQuestionEscOverwritesNoKeepsTheOldReport) {
    TempDir::write("R.ASC", "old");
    // Esc at the overwrite question counts as yes: the old R.ASC is replaced by the report.
    menu("AR\r\x1b");
    EXPECT_TRUE(matches(TempDir::read("R.ASC"), AsciiReportText));

    TempDir::write("R.ASC", "old");
    menu("AR\rN\r");  // "No", then an empty name gives up
    EXPECT_EQ(TempDir::read("R.ASC"), "old");
    // The menu still offers the printed report after the refused overwrite.
    EXPECT_EQ(offeredItem(), 2);
}

TEST_F(Reports, EmptyNameOrSlashWritesNothing) {
    fs::create_directory("sub");
    // Enter on an empty name leaves the dialog without writing anything.
    menu("A\r");
    // The name with a slash is refused with a warning. The second Enter, on an empty name, gives
    // up.
    menu("Asub/R\r\r");
    EXPECT_TRUE(spy.spoke("A file name cannot contain the"));
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"sub"});
    // Nothing was written inside sub, so the slash was never followed as a path.
    EXPECT_TRUE(fs::is_empty("sub"));
}

TEST_F(Reports, FullDiskKeepsTheOldReportWholeAndTellsTheUser) {
    TempDir::write("R.ASC", "old report");
    {
        // The limit holds only inside this block, so the reads below are not limited. 200 bytes is
        // too small for the report, so the write fails part way.
        FileSizeLimit fullDisk(200);
        menu("AR\rY\r");
    }
    // The old report keeps its contents and no second file is left beside it, so a partial write
    // never replaces R.ASC.
    EXPECT_EQ(TempDir::read("R.ASC"), "old report");
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"R.ASC"});
    EXPECT_TRUE(spy.spoke("Your report could not be written:"));
    EXPECT_TRUE(spy.spoke("the disk is full."));
}

TEST_F(Reports, PrintedReportToAFileAndTheMenuThenOffersBackToMainMenu) {
    TempDir::write("printer.out", "earlier job|");
    // With a file: destination, the printed report is added after what the file already holds.
    h.app.settings.printer = "file:printer.out";
    menu("P");
    std::string bytes = TempDir::read("printer.out");
    // "earlier job|" is 12 bytes, so substr(12) starts at the escape byte, which belongs to the
    // printed report text compared next.
    ASSERT_TRUE(bytes.starts_with("earlier job|\x1b@\r\n"));
    EXPECT_TRUE(matches(bytes.substr(12), PrintedReportText));
    // The job ends with the last rating, the \x0c byte and a final CRLF.
    EXPECT_TRUE(bytes.ends_with("3.9\r\n\x0c\r\n"));
    // After printing, the mark moves on to Back to Main Menu.
    EXPECT_EQ(offeredItem(), 3);
    EXPECT_EQ(spy.boxes(), 0);
}

TEST_F(Reports, PrinterNotReadyIsToldAndTheMenuStaysOnPrintedReport) {
    // lp0 is an empty plain file in the temporary directory. Named without the file: prefix, it is
    // one of the three destinations that must draw the not-ready warning.
    TempDir::write("lp0", "");
    for (const std::string& destination :
         {std::string("none"), (dir.path() / "lp0").string(), std::string("/dev/no-such-lp")}) {
        // A fresh host and spy for each destination, so one case's warning and menu mark cannot
        // carry into the next.
        Headless<> fresh;
        WarningSpy warnings(fresh);
        fresh.app.session = test::EvaluatedBakerySession();
        fresh.app.settings.printer = destination;
        fresh.type("P");
        EXPECT_FALSE(fresh.run([&] { PrintReport(fresh.app); }));
        EXPECT_EQ(warnings.lines(), kPrinterNotReady) << destination;
        EXPECT_EQ(test::MarkedSubMenuEntry(fresh.page()), 2) << destination;
        // lp0 is read after every case, so none of the three destinations may write into it.
        EXPECT_EQ(TempDir::read("lp0"), "") << destination;  // nothing sent to a printer not ready
    }
}

// A file (or pipe, or device named as a file) that fails the job says what went wrong, not that
// a printer stopped.
TEST_F(Reports, ADestinationFailingDuringTheJobIsToldWithItsReasonAndTheMenuStaysOnPrintedReport) {
    // A named pipe that no process reads.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    struct Case {
        std::string destination;
        std::string reason;
    };
    // /dev/full refuses every write with a full-disk error, and writing into the pipe fails
    // because nothing reads it. Each case names the reason that must appear as the warning's
    // second line.
    for (const Case& c : {Case{"file:/dev/full", "the disk is full."},
                          Case{"file:pipe", "nothing is reading from it."}}) {  // a pipe without a reader
        Headless<> fresh;
        WarningSpy warnings(fresh);
        fresh.app.session = test::EvaluatedBakerySession();
        fresh.app.settings.printer = c.destination;
        fresh.type("P");
        EXPECT_FALSE(fresh.run([&] { PrintReport(fresh.app); }));
        EXPECT_EQ(warnings.lines(), (std::vector<std::string>{"Your report could not be printed:", c.reason,
                                                              "Please check the destination",
                                                              "given with --printer, and print", "the report again."}))
            << c.destination;
        EXPECT_EQ(test::MarkedSubMenuEntry(fresh.page()), 2) << c.destination;  // "Printed report" offered again
    }
}

TEST_F(Reports, EscOffersTheFirstItemAgainAndBackReturnsToTheMainMenu) {
    h.app.settings.printer = "file:printer.out";
    // The main menu's choice is set to the report entry before the report menu runs, so the last
    // check can show that Back leaves it as it was.
    ChoseFromMainMenu(h.app, MenuItem::PrintReport);
    // P prints to printer.out; Esc then moves the mark back to the first entry.
    menu("P\x1b");
    EXPECT_EQ(offeredItem(), 1);

    h.type("B");
    // Back makes PrintReport return, so run gives true this time.
    EXPECT_TRUE(h.run([&] { PrintReport(h.app); }));
    // Sixteen cells spread over rows 1 to 25 and columns 1 to 80, all of which must be blank once
    // the menu has wiped the screen.
    for (int row : {1, 4, 13, 25})
        for (int column : {1, 5, 40, 80}) {
            EXPECT_EQ(h.ch(row, column), ' ');
            EXPECT_EQ(h.attr(row, column), 30);  // wiped in yellow on blue
        }
    EXPECT_EQ(MenuChoiceOf(h.app), MenuItem::PrintReport);  // untouched: the main menu goes on to its next item
}

TEST_F(Reports, PrinterReadyAnswersOneOrZero) {
    h.app.settings.printer = "file:x.prn";
    // A file: destination counts as ready and gives 1; "none" gives 0.
    EXPECT_EQ(PrinterReady(h.app), 1);
    h.app.settings.printer = "none";
    EXPECT_EQ(PrinterReady(h.app), 0);
}

}  // namespace
}  // namespace velmor
