// The printed report through a real CUPS server of the tests' own: raw queues and queues with a
// driver whose device is a socket here, a listener capturing the bytes; queues stopped, rejecting
// jobs or failing them at once; and servers that never answer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>

#include "platform/printer/cups_library.h"
#include "platform/printer/cups_printer.h"
#include "platform/printer/printer.h"
#include "printer/cups_server.h"
#include "stages/reports.h"
#include "stages/session/report_text.h"
#include "support/headless.h"

namespace velmor {
namespace {

using test::ByteListener;
using test::Headless;
using test::Queue;

const std::string kHeadlessDay = "March 5, 1993";  // HeadlessBackend::kToday in words

class CupsPrinter : public ::testing::Test {
protected:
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

    // The report of the sample session as printed on the headless machine's fixed day.
    static bool IsTheReport(const std::string& job, const std::function<std::string(std::string)>& form) {
        return job == form(PrintedReportText(ReportSession(), kHeadlessDay));
    }

    // Prints the sample session's report on the named queue from the headless machine; whether
    // the program says it printed. A run that does not come back fails the test.
    static bool PrintSampleReport(Headless<>& h, const std::string& queueName) {
        h.app.settings.printer = queueName;
        h.app.session = ReportSession();
        bool printed = false;
        EXPECT_TRUE(h.run([&] { printed = PrintedReport(h.app); })) << "the report did not come back";
        return printed;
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
    bool printed = PrintSampleReport(h, queue.name());
    EXPECT_TRUE(printed);
    std::optional<std::string> job = listener.nextJob();
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(*job, PrintedReportText(ReportSession(), kHeadlessDay));
    EXPECT_TRUE(job->starts_with("\x1b@\r\n"));
    EXPECT_TRUE(
        job->ends_with("9.0\r\n" + std::string(9, ' ') + "bread van" + std::string(50, ' ') + "6.4\r\n\x0c\r\n"));
}

TEST_F(CupsPrinter, PrintedReportOnAStoppedQueueWarnsAndSendsNothing) {
    ByteListener listener;
    Queue queue("warned", listener.port());
    ASSERT_TRUE(queue.disable());
    Headless<> h;
    bool printed = PrintSampleReport(h, queue.name());
    EXPECT_FALSE(printed);
    EXPECT_TRUE(QueueEmpty(queue));
    EXPECT_EQ(h.sound->tones.empty(), false);  // the adviser spoke
}

TEST_F(CupsPrinter, QueueWithADriverGetsTheReportAsPlainText) {
    ByteListener listener;
    Queue queue("driver", listener.port(), Queue::Kind::kTextDriver);
    ASSERT_TRUE(queue.created());
    Headless<> h;
    bool printed = PrintSampleReport(h, queue.name());
    EXPECT_TRUE(printed);
    std::optional<std::string> job = listener.nextJob();
    ASSERT_TRUE(job.has_value());
    EXPECT_TRUE(IsTheReport(*job, PlainText)) << *job;
    EXPECT_EQ(job->find_first_of("\x1b\x0c\r"), std::string::npos);
    EXPECT_NE(job->find("bread van"), std::string::npos);
}

TEST_F(CupsPrinter, JobThatCupsAbortsOrHoldsAtOnceIsToldAndNotReportedAsPrinted) {
    for (std::string policy : {"abort-job", "stop-printer"}) {
        // A folder as the printer device: the backend fails at once.
        Queue queue("unreachable-" + policy, "parallel:" + test::SuiteCupsd().root().string());
        ASSERT_TRUE(queue.created());
        ASSERT_TRUE(queue.setOption("printer-error-policy=" + policy));
        ASSERT_TRUE(OpenPrinter(queue.name())->ready()) << policy;  // so the warning is not "not ready"
        Headless<> h;
        bool printed = PrintSampleReport(h, queue.name());
        EXPECT_FALSE(printed) << policy;
        EXPECT_FALSE(h.sound->tones.empty()) << policy;  // the adviser spoke
    }
}

// Points libcups, in the calling thread, at another server until the object goes.
class OtherServer {
public:
    explicit OtherServer(int port) { CupsLibrary::Get()->SetServer(("127.0.0.1:" + std::to_string(port)).c_str()); }
    ~OtherServer() { CupsLibrary::Get()->SetServer(nullptr); }
};

TEST_F(CupsPrinter, ServerThatNeverAnswersIsNotReadyAndLeftAfterAFewSeconds) {
    ASSERT_NE(CupsLibrary::Get(), nullptr);
    ByteListener silent;  // takes the connection and the request, and never answers
    auto asking = std::async(std::launch::async, [&] {
        OtherServer other(silent.port());
        return OpenPrinter("velmor-test-silent")->ready();
    });
    // Velmor hangs up by itself well within the listener's grace time.
    EXPECT_TRUE(silent.nextJob().has_value()) << "still waiting for a server that never answers";
    EXPECT_FALSE(asking.get());
}

TEST_F(CupsPrinter, StopRequestEndsTheWaitForAServerThatNeverAnswers) {
    ASSERT_NE(CupsLibrary::Get(), nullptr);
    ByteListener silent;
    std::atomic<int> asked = 0;
    auto printing = std::async(std::launch::async, [&] {
        OtherServer other(silent.port());
        return OpenPrinter("velmor-test-silent", [&] { return ++asked > 0; })->print("report\r\n");
    });
    EXPECT_TRUE(silent.nextJob().has_value()) << "still waiting for a server that never answers";
    EXPECT_FALSE(printing.get());
    EXPECT_GT(asked.load(), 0);
}

// libcups limits only a server's silence; a server that trickles its answer is left once the
// whole conversation has lasted its deadline.
TEST_F(CupsPrinter, ServerThatTricklesItsAnswerIsLeftAtTheDeadline) {
    ASSERT_NE(CupsLibrary::Get(), nullptr);
    test::TricklingServer trickling;
    auto printing = std::async(std::launch::async, [&] {
        OtherServer other(trickling.port());
        return OpenPrinter("velmor-test-trickling", {}, std::chrono::seconds(2))->print("report\r\n");
    });
    EXPECT_TRUE(trickling.bytesBeforeHangUp().has_value()) << "still reading a server that trickles";
    EXPECT_FALSE(printing.get());
}

// A stop request (Ctrl-C, SIGTERM, the terminal closed) ends the conversation at once, long
// before the deadline, however the server trickles.
TEST_F(CupsPrinter, StopRequestEndsAConversationWithAServerThatTricklesAtOnce) {
    ASSERT_NE(CupsLibrary::Get(), nullptr);
    // The deadline at a tenth of a second a byte, and well within it.
    constexpr int kBytesByTheDeadline = static_cast<int>(kPrintDeadline / std::chrono::milliseconds(100));
    constexpr int kBytesAtOnce = kBytesByTheDeadline / 3;
    for (bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printing" : "asking whether ready");
        test::TricklingServer trickling;
        auto asking = std::async(std::launch::async, [&] {
            OtherServer other(trickling.port());
            auto printer = OpenPrinter("velmor-test-trickling", [&] { return trickling.trickling(); });
            return printing ? static_cast<bool>(printer->print("report\r\n")) : printer->ready();
        });
        std::optional<int> taken = trickling.bytesBeforeHangUp();
        ASSERT_TRUE(taken.has_value()) << "still reading a server that trickles";
        EXPECT_LT(*taken, kBytesAtOnce);
        EXPECT_FALSE(asking.get());
    }
}

}  // namespace
}  // namespace velmor
