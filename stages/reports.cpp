/*
 * Runs the report menu in a loop until "Back to Main Menu" is chosen: item 1 writes the full
 * report to a file through the file dialog, item 2 checks the printer and sends it the concise
 * report, and item 3 leaves. After each pass the menu marks the item after the one just chosen,
 * except after a failed print, when it marks "Printed report" again. Every readiness check and
 * every print job opens its own printer from the run's --printer setting, and a stop request ends
 * any wait it makes.
 */
#include "stages/reports.h"

#include "feedback/date_text.h"
#include "feedback/warning_box.h"
#include "platform/printer/printer.h"
#include "stages/session/report_text.h"
#include "stages/shared/file_dialog.h"
#include "stages/shared/stage_screen.h"
#include "stages/shared/sub_menu.h"
#include "stages/stages.h"

namespace velmor {
namespace {

// The position of "Back to Main Menu" in kReportItems, which is the number the menu returns for
// it.
constexpr int kBackToMainMenu = 3;

// The menu numbers its items from 1, so entry 0 of both lists is unused.
const std::array<std::string, 4> kReportItems{"", "ASCII file report       ", "Printed report", "Back to Main Menu"};
constexpr std::array<int, 4> kReportHotPositions{0, 1, 1, 1};

// Shown when the readiness check fails before anything is sent; kPrinterFailed below is shown when
// the job stops partway.
const TextLines kPrinterNotReady{"",
                                 "Your printer is not ready! Please",
                                 "make sure that your printer is",
                                 "connected, switched on and not",
                                 "out of paper, and set the print-",
                                 "head at the beginning of a page."};
const TextLines kPrinterFailed{"",
                               "Your printer stopped during the",
                               "report! Please make sure that it",
                               "is connected, switched on and",
                               "not out of paper, and print the",
                               "report again."};

// A destination that is a file (or a pipe, or a device named as a file) says what went wrong.
TextLines DestinationFailed(int error) {
    // Used when the print result carries a nonzero error number, which FileProblemReason turns
    // into the middle line.
    return {"",
            "Your report could not be printed:",
            FileProblemReason(ProblemOf(error)),
            "Please check the destination",
            "given with --printer, and print",
            "the report again."};
}

int ReportMenu(App& app, int nextReportItem) {
    app.setHelpTopic(HelpTopic::ReportMenu);
    DrawStageBorder(app);
    // Three items, with nextReportItem as the one marked when the menu opens.
    return StageSideMenu(app, "PRINT REPORT  F1= Help", kReportItems, kReportHotPositions, 3, nextReportItem);
}

std::string ReportDate(App& app) { return DateText(DateDigits(app.machine.today())); }

// A stop request (Ctrl-C, SIGTERM, the terminal closed) ends any wait for the printer.
std::unique_ptr<Printer> ChosenPrinter(App& app) {
    return OpenPrinter(app.settings.printer, [&app] { return app.machine.backend().stopPending(); });
}

}  // namespace

void PrintReport(App& app) {
    WipeToBlue(app);
    // Traced: choosing 1 marks 2 next; 2 printed marks 3; 2 failed is turned into 1 and so marks 2
    // again.
    int nextReportItem = 1;
    for (;;) {
        int reportChoice = ReportMenu(app, nextReportItem);
        if (reportChoice == 1) AsciiReport(app);
        if (reportChoice == 2 && !PrintedReport(app)) reportChoice = 1;  // offer "Printed report" again
        if (reportChoice == kBackToMainMenu) break;
        nextReportItem = reportChoice + 1;
    }
    WipeToBlue(app);
}

void AsciiReport(App& app) {
    const Session& s = app.session;
    std::string date = ReportDate(app);
    // The report is written in these five parts, in this order, and the dialog appends ".ASC" to
    // the name the user gives.
    WriteFileWithDialog(
        app, {.top = 13, .left = 22, .extension = ".ASC", .failureHeading = "Your report could not be written:"},
        {{AsciiReportHead(s, date), 4},
         {AsciiReportTangibles(s), 7},
         {AsciiReportIntangibles(s), 7},
         {AsciiReportIdeas(s), 6},
         {ReportBestIdeas(s), 5}});
}

bool PrintedReport(App& app) {
    // This check and the print job below each open a separate printer.
    if (PrinterReady(app) == 0) {
        WarningBox(app, kPrinterNotReady);
        return false;
    }
    PrintResult result = ChosenPrinter(app)->print(PrintedReportText(app.session, ReportDate(app)));
    if (!result) {
        // A nonzero error means the destination failed; zero means the printer stopped during the
        // job.
        WarningBox(app, result.error != 0 ? DestinationFailed(result.error) : kPrinterFailed);
        return false;
    }
    return true;
}

int PrinterReady(App& app) { return ChosenPrinter(app)->ready() ? 1 : 0; }

}  // namespace velmor
