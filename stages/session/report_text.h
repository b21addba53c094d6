#pragma once
// The lines of the two reports, as bytes: every line ends with CR LF, texts stand at fixed
// columns, whole numbers are printed with their sign place and a trailing blank.
#include <string>

#include "stages/run/session.h"

namespace velmor {

// The best idea's share of `score` on a scale to 9, with one decimal: "9.0", "6.4".
std::string RelativeRating(float score, float bestScore);

// The full report, in the sections its progress bar follows. `dateText` is DateText's words.
std::string AsciiReportHead(const Session& session, const std::string& dateText);  // up to the criteria
std::string AsciiReportTangibles(const Session& session);
std::string AsciiReportIntangibles(const Session& session);
std::string AsciiReportIdeas(const Session& session);
std::string ReportBestIdeas(const Session& session);
std::string AsciiReportText(const Session& session, const std::string& dateText);

// The concise report for the printer: reset command first, form feed last.
std::string PrintedReportText(const Session& session, const std::string& dateText);

}  // namespace velmor
