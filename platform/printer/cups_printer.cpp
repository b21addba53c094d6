#include "platform/printer/cups_printer.h"

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/printer/cups_library.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kConnectMillis = 5000;
// The server's silence is measured in slices; each slice also asks whether to stop.
constexpr double kSilenceSliceSeconds = 0.25;
constexpr int kSilenceSlicesAllowed = 20;  // 5 s without an answer: the server is not answering
// How long the queued job is watched for CUPS stopping or aborting it at once.
constexpr auto kJobLook = 2s;
constexpr auto kJobLookStep = 100ms;
// What CUPS calls every queue without a driver.
constexpr std::string_view kRawQueueModel = "Local Raw Printer";

// How often the watchdog looks at the clock and asks whether to stop.
constexpr auto kWatchStep = 50ms;

// libcups limits only the server's silence: a server that trickles its answer a byte at a time
// would hold a wait for ever. The watchdog, a thread of its own, shuts the connection's socket
// once the deadline has passed or a stop is wanted, which ends any wait on it at once. It shuts
// the socket libcups holds at that moment, again at every step, since libcups may reconnect.
class Watchdog {
public:
    Watchdog(const CupsLibrary& cups, http_t* http, const StopWanted& stopWanted, Clock::time_point deadline)
        : cups_(cups), http_(http), stopWanted_(stopWanted), deadline_(deadline), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    bool fired() const { return fired_.load(); }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!finished_) {
            if (fired_ || Clock::now() >= deadline_ || (stopWanted_ && stopWanted_())) {
                fired_ = true;
                shutdown(cups_.GetFd(http_), SHUT_RDWR);
            }
            changed_.wait_for(lock, kWatchStep);
        }
    }

    const CupsLibrary& cups_;
    http_t* http_;
    const StopWanted& stopWanted_;
    Clock::time_point deadline_;
    std::atomic<bool> fired_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool finished_ = false;
    std::thread thread_;  // last, so that it starts once the rest is in place
};

// A connection of our own to the server, whose waits end after a few silent seconds, when the
// deadline has passed, or at once when a stop is wanted.
class Connection {
public:
    Connection(const CupsLibrary& cups, const StopWanted& stopWanted, std::chrono::milliseconds deadline)
        : cups_(cups), stopWanted_(stopWanted) {
        http_ =
            cups.Connect(cups.Server(), cups.Port(), nullptr, AF_UNSPEC, cups.Encryption(), 1, kConnectMillis, nullptr);
        if (http_ == nullptr) return;
        cups.SetTimeout(http_, kSilenceSliceSeconds, &Connection::KeepWaiting, this);
        watchdog_ = std::make_unique<Watchdog>(cups, http_, stopWanted_, Clock::now() + deadline);
    }
    ~Connection() {
        watchdog_.reset();  // before the socket goes
        if (http_ != nullptr) cups_.Close(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* get() const { return http_; }
    bool givenUp() const {
        return stopWanted() || silentSlices_ >= kSilenceSlicesAllowed || (watchdog_ && watchdog_->fired());
    }
    bool stopWanted() const { return stopWanted_ && stopWanted_(); }

private:
    static int KeepWaiting(http_t*, void* self) {
        auto& connection = *static_cast<Connection*>(self);
        ++connection.silentSlices_;
        return connection.givenUp() ? 0 : 1;
    }

    const CupsLibrary& cups_;
    const StopWanted& stopWanted_;
    http_t* http_ = nullptr;
    int silentSlices_ = 0;
    std::unique_ptr<Watchdog> watchdog_;
};

// A printer or class as the server describes it now.
struct Destination {
    std::string name;
    std::string uri;
    std::string model;
    ipp_pstate_t state = IPP_PSTATE_STOPPED;
    bool accepting = false;
};

// Owns an IPP response.
struct ResponseDeleter {
    const CupsLibrary* cups;
    void operator()(ipp_t* response) const { cups->Delete(response); }
};
using Response = std::unique_ptr<ipp_t, ResponseDeleter>;

// Asks the server on the connection; none when it gave no answer.
Response Ask(const CupsLibrary& cups, const Connection& connection, ipp_t* request) {
    return Response(cups.DoRequest(connection.get(), request, "/"), ResponseDeleter{&cups});  // takes the request
}

std::string Text(const CupsLibrary& cups, ipp_t* response, const char* name, ipp_tag_t tag) {
    ipp_attribute_t* attribute = cups.FindAttribute(response, name, tag);
    const char* value = attribute ? cups.GetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
}

class CupsPrinter : public Printer {
public:
    CupsPrinter(std::string name, StopWanted stopWanted, std::chrono::milliseconds deadline)
        : name_(std::move(name)), stopWanted_(std::move(stopWanted)), deadline_(deadline) {}

    bool ready() override {
        const CupsLibrary* cups = CupsLibrary::Get();
        if (cups == nullptr) return false;  // a printer that cannot be reached is not ready
        Connection connection(*cups, stopWanted_, deadline_);
        std::optional<Destination> dest = Describe(*cups, connection);
        return dest && (dest->state == IPP_PSTATE_IDLE || dest->state == IPP_PSTATE_PROCESSING) && dest->accepting;
    }

    PrintResult print(std::string_view bytes) override {
        const CupsLibrary* cups = CupsLibrary::Get();
        if (cups == nullptr) return {};
        Connection connection(*cups, stopWanted_, deadline_);
        std::optional<Destination> dest = Describe(*cups, connection);
        if (!dest) return {};
        bool raw = IsRawQueue(*dest);
        std::string document = raw ? std::string(bytes) : PlainText(bytes);
        int job = Send(*cups, connection, dest->name, raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT, document);
        return {job != 0 && !JobFailedAtOnce(*cups, connection, *dest, job), 0};
    }

private:
    // The named destination, or the server's default for an empty name.
    std::optional<Destination> Describe(const CupsLibrary& cups, const Connection& connection) const {
        static const char* const kWanted[] = {"printer-name", "printer-uri-supported", "printer-make-and-model",
                                              "printer-state", "printer-is-accepting-jobs"};
        if (connection.get() == nullptr || connection.givenUp()) return std::nullopt;
        ipp_t* request = cups.NewRequest(name_.empty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES);
        if (!name_.empty()) {
            std::string uri = "ipp://localhost/printers/" + name_;
            cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
        }
        cups.AddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(kWanted),
                        nullptr, kWanted);
        Response response = Ask(cups, connection, request);
        if (!response) return std::nullopt;
        ipp_attribute_t* state = cups.FindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
        ipp_attribute_t* accepting = cups.FindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        Destination dest;
        dest.name = Text(cups, response.get(), "printer-name", IPP_TAG_NAME);
        if (state == nullptr || dest.name.empty()) return std::nullopt;  // no such printer
        dest.uri = Text(cups, response.get(), "printer-uri-supported", IPP_TAG_URI);
        dest.model = Text(cups, response.get(), "printer-make-and-model", IPP_TAG_TEXT);
        dest.state = static_cast<ipp_pstate_t>(cups.GetInteger(state, 0));
        dest.accepting = accepting && cups.GetBoolean(accepting, 0);
        return dest;
    }

    // A queue without a driver sends what it gets to the printer as it is; one whose model is
    // not told is taken as raw too, as Velmor always did.
    static bool IsRawQueue(const Destination& dest) { return dest.model.empty() || dest.model == kRawQueueModel; }

    // The job's number, 0 when it could not be queued whole (then nothing of it stays).
    static int Send(const CupsLibrary& cups, const Connection& connection, const std::string& name, const char* format,
                    std::string_view document) {
        http_t* http = connection.get();
        if (connection.givenUp()) return 0;
        int job = cups.CreateJob(http, name.c_str(), "Velmor report", 0, nullptr);
        if (job == 0) return 0;
        bool sent = cups.StartDocument(http, name.c_str(), job, "report", format, 1) == HTTP_STATUS_CONTINUE &&
                    cups.WriteRequestData(http, document.data(), document.size()) == HTTP_STATUS_CONTINUE;
        bool finished = cups.FinishDocument(http, name.c_str()) == IPP_STATUS_OK;
        if (sent && finished) return job;
        if (!connection.givenUp()) cups.CancelJob2(http, name.c_str(), job, 0);
        return 0;
    }

    // Watches the queued job briefly: true when CUPS held, stopped, cancelled or aborted it, or
    // stopped the printer with the job waiting (a device that cannot be reached, as the queue's
    // error policy says). A job still on its way when the look ends is printing.
    bool JobFailedAtOnce(const CupsLibrary& cups, const Connection& connection, const Destination& dest,
                         int job) const {
        auto end = std::chrono::steady_clock::now() + kJobLook;
        for (;;) {
            std::optional<ipp_jstate_t> state = JobState(cups, connection, dest, job);
            if (!state || *state == IPP_JSTATE_COMPLETED) return false;
            if (*state != IPP_JSTATE_PENDING && *state != IPP_JSTATE_PROCESSING) return true;
            if (*state == IPP_JSTATE_PENDING && PrinterStopped(cups, connection)) return true;
            if (std::chrono::steady_clock::now() >= end || connection.stopWanted()) return false;
            std::this_thread::sleep_for(kJobLookStep);
        }
    }

    bool PrinterStopped(const CupsLibrary& cups, const Connection& connection) const {
        std::optional<Destination> now = Describe(cups, connection);
        return now && now->state == IPP_PSTATE_STOPPED;
    }

    static std::optional<ipp_jstate_t> JobState(const CupsLibrary& cups, const Connection& connection,
                                                const Destination& dest, int job) {
        if (dest.uri.empty() || connection.givenUp()) return std::nullopt;
        ipp_t* request = cups.NewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, dest.uri.c_str());
        cups.AddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.User());
        Response response = Ask(cups, connection, request);
        ipp_attribute_t* state = response ? cups.FindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
        if (state == nullptr) return std::nullopt;
        return static_cast<ipp_jstate_t>(cups.GetInteger(state, 0));
    }

    std::string name_;
    StopWanted stopWanted_;
    std::chrono::milliseconds deadline_;
};

}  // namespace

std::unique_ptr<Printer> OpenCupsPrinter(std::string name, StopWanted stopWanted, std::chrono::milliseconds deadline) {
    return std::make_unique<CupsPrinter>(std::move(name), std::move(stopWanted), deadline);
}

}  // namespace velmor
