// The printed report through a real CUPS server of the tests' own: raw queues whose device is a
// socket here, a listener capturing the bytes, and queues stopped or rejecting jobs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "feedback/date_text.h"
#include "platform/printer.h"
#include "printer/cups_server.h"
#include "stages/report_text.h"
#include "stages/reports.h"
#include "support/headless.h"

namespace velmor {
namespace {

using test::ByteListener;
using test::Headless;
using test::Queue;

class CupsPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& failed = test::SuiteCupsd().failed();
        ASSERT_FALSE(failed) << "the tests' own cupsd: " << *failed;
    }

    static Session ReportSession() {
        Session s;
        s.goal = "Open a bakery";
        s.criterionCount = 1;
        s.criteria[1] = "Low cost";
        s.weights[1] = 7;
        s.rankedCount = 2;
        s.rankedIdeas[1] = "cake stall";
        s.rankedIdeas[2] = "bread van";
        s.scores[1] = 7;
        s.scores[2] = 5;
        return s;
    }

    // Nothing waits in the queue (no job was sent to it).
    static bool QueueEmpty(const Queue& queue) {
        std::string jobs;
        test::Run({"lpstat", "-o", queue.name()}, &jobs);
        return jobs.empty();
    }
};

TEST_F(CupsPrinter, TheTestsTalkOnlyToTheirOwnServer) {
    std::string server;
    ASSERT_TRUE(test::Run({"lpstat", "-H"}, &server));
    EXPECT_EQ(server, test::SuiteCupsd().socketPath() + "\n");
}

TEST_F(CupsPrinter, ReadyRawQueueTakesTheBytesAsOneJobExactly) {
    ByteListener listener;
    Queue queue("raw", listener.port());
    auto printer = OpenPrinter(queue.name());
    ASSERT_TRUE(printer->ready());
    std::string bytes = std::string("\x1b@\r\n         REPORT\r\n\0\xff\x0c\r\n", 24);
    ASSERT_TRUE(printer->print(bytes));
    EXPECT_EQ(listener.nextJob(), bytes);
}

TEST_F(CupsPrinter, NoNameMeansTheServersDefaultDestination) {
    ByteListener listener;
    Queue queue("default", listener.port());
    ASSERT_TRUE(queue.makeDefault());
    auto printer = OpenPrinter("");
    ASSERT_TRUE(printer->ready());
    ASSERT_TRUE(printer->print("default\r\n"));
    EXPECT_EQ(listener.nextJob(), "default\r\n");
}

TEST_F(CupsPrinter, StoppedOrRejectingQueueIsNotReady) {
    for (auto stop : {&Queue::disable, &Queue::reject}) {
        ByteListener listener;
        Queue queue(stop == &Queue::disable ? "stopped" : "rejecting", listener.port());
        ASSERT_TRUE(OpenPrinter(queue.name())->ready());
        ASSERT_TRUE((queue.*stop)());
        EXPECT_FALSE(OpenPrinter(queue.name())->ready()) << queue.name();
    }
}

TEST_F(CupsPrinter, UnknownDestinationIsNotReadyAndTakesNoJob) {
    auto printer = OpenPrinter("velmor-test-no-such-queue");
    EXPECT_FALSE(printer->ready());
    EXPECT_FALSE(printer->print("x"));
}

TEST_F(CupsPrinter, PrintedReportSendsTheConciseReport) {
    ByteListener listener;
    Queue queue("report", listener.port());
    Headless<> h;
    h.app.settings.printer = queue.name();
    h.app.session = ReportSession();
    std::string date = DateText(TodayDateText());
    bool printed = false;
    ASSERT_TRUE(h.run([&] { printed = PrintedReport(h.app); }));
    EXPECT_TRUE(printed);
    std::optional<std::string> job = listener.nextJob();
    ASSERT_TRUE(job.has_value());
    std::string dateAfter = DateText(TodayDateText());  // the job may have crossed midnight
    EXPECT_TRUE(*job == PrintedReportText(ReportSession(), date) ||
                *job == PrintedReportText(ReportSession(), dateAfter))
        << *job;
    EXPECT_TRUE(job->starts_with("\x1b@\r\n"));
    EXPECT_TRUE(job->ends_with("9.0\r\n" + std::string(9, ' ') + "bread van" + std::string(50, ' ') + "6.4\r\n\x0c\r\n"));
}

TEST_F(CupsPrinter, PrintedReportOnAStoppedQueueWarnsAndSendsNothing) {
    ByteListener listener;
    Queue queue("warned", listener.port());
    ASSERT_TRUE(queue.disable());
    Headless<> h;
    h.app.settings.printer = queue.name();
    h.app.session = ReportSession();
    bool printed = true;
    ASSERT_TRUE(h.run([&] { printed = PrintedReport(h.app); }));
    EXPECT_FALSE(printed);
    EXPECT_TRUE(QueueEmpty(queue));
    EXPECT_EQ(h.sound->tones.empty(), false);  // the adviser spoke
}

}  // namespace
}  // namespace velmor
