// The two reports' bytes, column by column, with a fixed date, and the report file's columns.
#include <gtest/gtest.h>

#include "stages/reports.h"
#include "stages/session/report_text.h"
#include "support/headless.h"
#include "support/sample_sessions.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

// The nine blanks put the text in column 10, and each line ends in CR LF.
std::string At10(const std::string& text) { return std::string(9, ' ') + text + "\r\n"; }

// The margin of 9, "Low cost" of 8 and 39 blanks make 56 characters, so " 9 " fills columns 57 to
// 59.
const std::string kHeadAfterTitle =
    "\r\n\r\n" + At10("GOAL:") + At10("Open a bakery") + "\r\n\r\n" + At10("CRITERIA:") + "\r\n" +
    At10("Criterion:" + std::string(35, ' ') + "Weight:") +
    At10("Low cost" + std::string(39, ' ') + " 9 ") +  // the digit in column 58, a blank in 59
    At10("Fun" + std::string(44, ' ') + " 3 ");

// The margin of 9, "cake stall" of 10 and 49 blanks make 68, so each rating starts in column 69.
const std::string kBestIdeas =
    "\r\n\r\n" + At10("BEST IDEAS (in descending order of importance):") + "\r\n" +
    At10("Idea:" + std::string(52, ' ') + "Rating:") + At10("cake stall" + std::string(49, ' ') + "9.0") +
    At10("bread van" + std::string(50, ' ') + "6.4") + At10("baking course" + std::string(46, ' ') + "3.9");

TEST(AsciiReportText, EveryLineByteForByte) {
    std::string expected = "\r\n" + At10("REPORT ON VELMOR SESSION DATED MARCH 5, 1993") + kHeadAfterTitle +
                           "\r\n\r\n" + At10("TANGIBLE ASSETS:") + At10("van") + "\r\n\r\n" +
                           At10("INTANGIBLE ASSETS:") + At10("baking") + "\r\n\r\n" + At10("ALL IDEAS:") +
                           At10("bread van") + At10("cake stall") + At10("baking course") + kBestIdeas;
    // The date text is passed in, which keeps the output fixed, and it shows upper-cased in the
    // title.
    EXPECT_EQ(AsciiReportText(test::EvaluatedBakerySession(), "March 5, 1993"), expected);
}

// The last line of the report that starts with `start` after the ten-column margin, without its
// CR LF: for an idea, its line among the best ideas.
std::string LastLineStarting(const std::string& report, const std::string& start) {
    // rfind takes the last occurrence, because an idea's name appears in the ALL IDEAS list before
    // the best ideas.
    size_t at = report.rfind("\r\n" + std::string(9, ' ') + start);
    // A missing line gives an empty string, so the size assertion below fails and prints the
    // report.
    if (at == std::string::npos) return "";
    at += 2;
    // Without a later CR LF, npos minus at is a huge count, and substr takes the rest of the
    // report.
    return report.substr(at, report.find("\r\n", at) - at);
}

TEST(AsciiReportFile, WeightsAndRatingsStandInTheirColumns) {
    test::TempDir dir;
    test::Headless<> h;
    h.app.session = test::EvaluatedBakerySession();
    // The queued 'R' and Enter are read while AsciiReport runs, and the report is then read back
    // from R.ASC.
    h.type("R\r");
    ASSERT_TRUE(h.run([&] { AsciiReport(h.app); }));
    std::string report = test::TempDir::read("R.ASC");
    std::string weightLine = LastLineStarting(report, "Low cost");
    // 9 + 8 + 39 + 3 = 59 characters.
    ASSERT_EQ(weightLine.size(), 59u) << report;
    EXPECT_EQ(weightLine.substr(56, 3), " 9 ");  // columns 57 to 59
    std::string ratingLine = LastLineStarting(report, "bread van");
    // 9 + 9 + 50 + 3 = 71 characters.
    ASSERT_EQ(ratingLine.size(), 71u) << report;
    EXPECT_EQ(ratingLine.substr(68, 3), "6.4");  // from column 69
}

TEST(AsciiReportText, SectionsMakeUpTheReport) {
    Session s = test::EvaluatedBakerySession();
    // The whole report is exactly its five sections, in this order, head first.
    EXPECT_EQ(AsciiReportHead(s, "May 1, 2000") + AsciiReportTangibles(s) + AsciiReportIntangibles(s) +
                  AsciiReportIdeas(s) + ReportBestIdeas(s),
              AsciiReportText(s, "May 1, 2000"));
}

TEST(AsciiReportText, BeforeAnyEvaluationTheBestIdeasHaveOnlyTheirHeadings) {
    Session s = test::EvaluatedBakerySession();
    // A rankedCount of 0 leaves the best-ideas section with only its heading and column titles,
    // which then end the report.
    s.rankedCount = 0;
    std::string report = AsciiReportText(s, "May 1, 2000");
    std::string tail = "\r\n\r\n" + At10("BEST IDEAS (in descending order of importance):") + "\r\n" +
                       At10("Idea:" + std::string(52, ' ') + "Rating:");
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST(AsciiReportText, EmptySessionStillHasEveryHeadingAndTheEmptyGoalItsBlanks) {
    std::string report = AsciiReportText(Session{}, "May 1, 2000");
    // 2 + 9 + 42 + 2 covers the leading CR LF, the margin, the 42-character title and its CR LF.
    EXPECT_EQ(report.substr(0, 2 + 9 + 42 + 2), "\r\n" + At10("REPORT ON VELMOR SESSION DATED MAY 1, 2000"));
    // An empty goal still takes a line of nine blanks.
    EXPECT_NE(report.find(At10("GOAL:") + At10("")), std::string::npos);
    for (const char* heading : {"TANGIBLE ASSETS:", "INTANGIBLE ASSETS:", "ALL IDEAS:"})
        EXPECT_NE(report.find("\r\n\r\n" + At10(heading) + "\r\n"), std::string::npos) << heading;
}

TEST(PrintedReportText, ResetFirstFormFeedLastNoAssetsNorIdeas) {
    // ESC @ comes first and a form feed with CR LF comes last. The concise report leaves out the
    // asset and idea lists.
    std::string expected = "\x1b@\r\n" + At10("CONCISE REPORT ON VELMOR SESSION DATED MARCH 5, 1993") +
                           kHeadAfterTitle + kBestIdeas + "\x0c\r\n";
    EXPECT_EQ(PrintedReportText(test::EvaluatedBakerySession(), "March 5, 1993"), expected);
}

// The rating is score / best * 9, rounded to one decimal. 5 of 7 gives 6.43, shown as 6.4, and 3
// of 7 gives 3.857, shown as 3.9.
TEST(RelativeRating, BestIsNineAndTheOthersTheirShareWithOneDecimal) {
    struct Case {
        float score, best;
        const char* rating;
    };
    for (auto c :
         {Case{7, 7, "9.0"}, {5, 7, "6.4"}, {3, 7, "3.9"}, {1.0f / 9, 9, "0.1"}, {4.5f, 9, "4.5"}, {8, 8.5f, "8.5"}})
        EXPECT_EQ(RelativeRating(c.score, c.best), c.rating) << c.score << " of " << c.best;
}

}  // namespace
}  // namespace velmor
