/*
 * Builds the report texts as byte strings from a Session. Small helpers place text at fixed
 * columns and end each line with CR LF, and the public functions join sections in a fixed order.
 * The full report and the printed concise report share GoalAndCriteria and ReportBestIdeas; the
 * printed one wraps them in a printer reset and a form feed. Lists are read from index 1 up to
 * their count.
 */
#include "stages/session/report_text.h"

#include <span>

#include "platform/cp437.h"
#include "platform/numbers.h"

namespace velmor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The printed report begins by resetting the printer (ESC @) and ends by feeding the page out.
constexpr std::string_view kPrinterReset = "\x1b@";
constexpr std::string_view kFormFeed = "\x0c";
// Columns count from 1, so text at column 10 follows nine blanks.
constexpr int kTextColumn = 10;

// Blanks up to column `column` - 1 after what the line holds already.
void PadTo(std::string& line, int column) {
    // Only pads and never trims: a line already at or past column - 1 gets nothing, so an
    // over-long first text runs straight into the second with no blank between.
    if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<size_t>(column - 1), ' ');
}

std::string EmptyLine() { return std::string(kLineEnd); }

// A line with `text` at column 10 (an empty text still gets the blanks before it).
std::string Line(std::string_view text) {
    std::string line;
    PadTo(line, kTextColumn);
    return line.append(text).append(kLineEnd);
}

// A line with `text` at column 10 and `second` at column `secondColumn`.
std::string TwoColumnLine(std::string_view text, int secondColumn, std::string_view second) {
    std::string line;
    PadTo(line, kTextColumn);
    line += text;
    PadTo(line, secondColumn);
    return line.append(second).append(kLineEnd);
}

// Entries sit at indexes 1 to count and index 0 is never printed, so `list` must hold at least
// count + 1 entries.
std::string ListLines(std::span<const std::string> list, int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += Line(list[static_cast<size_t>(i)]);
    return lines;
}

// Heading, goal and criteria: the part both reports share after their first line.
std::string GoalAndCriteria(const Session& s) {
    std::string text = EmptyLine() + EmptyLine() + Line("GOAL:") + Line(s.goal) + EmptyLine() + EmptyLine() +
                       Line("CRITERIA:") + EmptyLine() + TwoColumnLine("Criterion:", 55, "Weight:");
    for (int i = 1; i <= s.criterionCount; ++i) {
        auto c = static_cast<size_t>(i);
        // The weights stand two columns right of their "Weight:" heading (57 against 55), in
        // PrintedNumber's text.
        text += TwoColumnLine(s.criteria[c], 57, PrintedNumber(s.weights[c]));
    }
    return text;
}

std::string Section(std::string_view heading, std::span<const std::string> list, int count) {
    return EmptyLine() + EmptyLine() + Line(heading) + ListLines(list, count);
}

}  // namespace

std::string RelativeRating(float score, float bestScore) {
    // The best score maps to 9. With score 32 and best 45 the rating is 6.4, tenths is 64, and the
    // text is "6.4". A best score of 0 or less gives "0.0" for every idea.
    float rating = bestScore > 0 ? score / bestScore * 9.0f : 0.0f;
    // Rounding to whole tenths first, then splitting with / and %, always gives exactly one
    // decimal digit.
    int tenths = RoundHalfEven(static_cast<double>(rating) * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string AsciiReportHead(const Session& s, const std::string& dateText) {
    return EmptyLine() + Line("REPORT ON VELMOR SESSION DATED " + UpperCased(dateText)) + GoalAndCriteria(s);
}

std::string AsciiReportTangibles(const Session& s) { return Section("TANGIBLE ASSETS:", s.tangibles, s.tangibleCount); }

std::string AsciiReportIntangibles(const Session& s) {
    return Section("INTANGIBLE ASSETS:", s.intangibles, s.intangibleCount);
}

std::string AsciiReportIdeas(const Session& s) { return Section("ALL IDEAS:", s.ideas, s.ideaCount); }

std::string ReportBestIdeas(const Session& s) {
    std::string text = EmptyLine() + EmptyLine() + Line("BEST IDEAS (in descending order of importance):") +
                       EmptyLine() + TwoColumnLine("Idea:", 67, "Rating:");
    for (int i = 1; i <= s.rankedCount; ++i) {
        auto r = static_cast<size_t>(i);
        // Every rating is relative to s.scores[1], the first ranked idea's score, so the first
        // line reads 9.0 whenever that score is positive.
        text += TwoColumnLine(s.rankedIdeas[r], 69, RelativeRating(s.scores[r], s.scores[1]));
    }
    return text;
}

std::string AsciiReportText(const Session& s, const std::string& dateText) {
    return AsciiReportHead(s, dateText) + AsciiReportTangibles(s) + AsciiReportIntangibles(s) + AsciiReportIdeas(s) +
           ReportBestIdeas(s);
}

std::string PrintedReportText(const Session& s, const std::string& dateText) {
    // Unlike the full report, this one has no blank line before the title and leaves out the asset
    // and idea sections.
    return std::string(kPrinterReset) + std::string(kLineEnd) +
           Line("CONCISE REPORT ON VELMOR SESSION DATED " + UpperCased(dateText)) + GoalAndCriteria(s) +
           ReportBestIdeas(s) + std::string(kFormFeed) + std::string(kLineEnd);
}

}  // namespace velmor
