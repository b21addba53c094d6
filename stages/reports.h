#pragma once
// The report menu's two reports and the printer test.
#include "stages/run/app.h"

namespace velmor {

// The full report, written to a file named by the user (".ASC" appended).
void AsciiReport(App& app);
// The concise report, sent to the printer. False when nothing was printed: the printer was not
// ready or failed during the job, which the warning box has told.
bool PrintedReport(App& app);
// 1 when the printer of this run (RunSettings::printer) is ready, else 0.
int PrinterReady(App& app);

}  // namespace velmor
