#include "core/watchdog/watchdog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "core/board/messages.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/pclink.h"
#include "core/port/ppdev_requests.h"
#include "core/port/record_file_port.h"
#include "core/timing/system_clock.h"
#include "core/timing/thread_readying.h"
#include "core/watchdog/stall_notice.h"

namespace quellar::watchdog {

namespace {

// The window's claim on a ppdev port goes when the kernel closes its files, which may be a moment
// after the pipe ended; the port is tried again meanwhile.
constexpr std::chrono::milliseconds kClaimPatience{150};
constexpr std::chrono::milliseconds kClaimRetry{5};
// How soon a claim that missed its deadline's signal is cut by the next.
constexpr std::chrono::milliseconds kClaimCutAgain{5};

constexpr std::string_view kPortWord = "port";
constexpr std::string_view kLanguageWord = "lang ";

std::optional<WatchedPort> parsePort(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string word;
    std::string data;
    std::string revision;
    WatchedPort port;
    if (!(in >> word >> port.openBase >> data >> revision) || word != kPortWord) {
        return std::nullopt;
    }
    if (data != "-") {
        std::istringstream addresses(data);
        std::string one;
        while (std::getline(addresses, one, ',')) {
            char* end = nullptr;
            const unsigned long address = std::strtoul(one.c_str(), &end, 10);
            if (end == one.c_str() || *end != '\0') {
                return std::nullopt;
            }
            port.dataAddresses.push_back(static_cast<std::uint32_t>(address));
        }
        std::sort(port.dataAddresses.begin(), port.dataAddresses.end());
    }
    port.revision = board::revisionFromText(revision);
    // The back-end runs to the end of the line: a file name may hold blanks.
    std::string choice;
    std::getline(in, choice);
    const auto backEnd = port_survey::parsePortChoice(choice);
    if (!backEnd) {
        return std::nullopt;
    }
    port.backEnd = *backEnd;
    return port;
}

std::unique_ptr<port::Port> reopen(port::SystemCalls& calls, const WatchedPort& watched,
                                   std::string& failure) {
    if (watched.backEnd.kind == port_survey::PortChoice::Kind::Record) {
        auto opened = port::RecordFilePort::open(watched.backEnd.device,
                                                 port::RecordFilePort::Start::Continue);
        failure = opened.failure ? opened.failure->message : std::string();
        return std::move(opened.port);
    }
    port_survey::PortSelection selection =
        selectPort(calls, watched.backEnd, watched.openBase, port_survey::Locking::HeldAlready);
    failure = selection.failure ? selection.failure->message : std::string();
    return std::move(selection.port);
}

void interruptClaim(int) {}

// PPCLAIM waits for as long as another driver holds the port, which may be for ever. The calls
// the port is opened again with cut every claim at one deadline: a timer signal whose handler
// does nothing, installed without SA_RESTART, is armed right before each claim with the time
// left, so the claim returns EINTR at the deadline however long the attempt's /proc reads and
// open took, and is off again once the claim returns. It repeats, so a claim entered only after
// its signal came is still cut at the next. Once no time is left no claim is made; it fails as a
// cut one does. Everything else goes to the calls underneath.
class ClaimDeadline final : public port::SystemCalls {
  public:
    ClaimDeadline(port::SystemCalls& calls, timing::Clock& clock, std::chrono::nanoseconds deadline)
        : m_calls(calls), m_clock(clock), m_deadline(deadline) {
        struct sigaction action {};
        action.sa_handler = interruptClaim;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &m_previous);
    }
    ~ClaimDeadline() override { ::sigaction(SIGALRM, &m_previous, nullptr); }
    ClaimDeadline(const ClaimDeadline&) = delete;
    ClaimDeadline& operator=(const ClaimDeadline&) = delete;

    int ioctl(int descriptor, unsigned long request, void* argument) override {
        if (request != PPCLAIM) {
            return m_calls.ioctl(descriptor, request, argument);
        }
        const std::chrono::nanoseconds left = m_deadline - m_clock.now();
        if (left <= std::chrono::nanoseconds::zero()) {
            return -EINTR;
        }
        // Rounded up: the signal never comes before the deadline. No claim goes without it.
        if (const int armed = m_calls.setAlarm(std::chrono::ceil<std::chrono::microseconds>(left),
                                               kClaimCutAgain);
            armed < 0) {
            return armed;
        }
        const int claimed = m_calls.ioctl(descriptor, request, argument);
        m_calls.setAlarm({}, {});
        return claimed;
    }

    int openDevice(const std::string& path) override { return m_calls.openDevice(path); }
    int close(int descriptor) override { return m_calls.close(descriptor); }
    int ioperm(unsigned long from, unsigned long count, bool enable) override {
        return m_calls.ioperm(from, count, enable);
    }
    int iopl(int level) override { return m_calls.iopl(level); }
    std::uint8_t inb(std::uint16_t address) override { return m_calls.inb(address); }
    void outb(std::uint8_t value, std::uint16_t address) override { m_calls.outb(value, address); }
    std::optional<std::string> readFile(const std::string& path) override {
        return m_calls.readFile(path);
    }
    std::vector<std::string> listDirectory(const std::string& path) override {
        return m_calls.listDirectory(path);
    }
    int setAlarm(std::chrono::microseconds first, std::chrono::microseconds every) override {
        return m_calls.setAlarm(first, every);
    }
    std::string lockFolder() override { return m_calls.lockFolder(); }

  private:
    port::SystemCalls& m_calls;
    timing::Clock& m_clock;
    std::chrono::nanoseconds m_deadline;
    struct sigaction m_previous {};
};

std::string addressesText(const std::vector<std::uint32_t>& addresses) {
    if (addresses.empty()) {
        return "-";
    }
    std::string text;
    for (const std::uint32_t address : addresses) {
        text += (text.empty() ? "" : ",") + std::to_string(address);
    }
    return text;
}

}  // namespace

std::string watchdogMessage(const WatchedPort& port) {
    return std::string(kPortWord) + " " + std::to_string(port.openBase) + " " +
           addressesText(port.dataAddresses) + " " + revisionText(port.revision) + " " +
           portChoiceText(port.backEnd) + "\n";
}

std::string watchdogLanguageMessage(i18n::Language language) {
    return std::string(kLanguageWord) + std::string(i18n::languageCode(language)) + "\n";
}

void WatchdogListener::feed(std::string_view bytes) {
    m_pending += bytes;
    std::size_t end = 0;
    while ((end = m_pending.find('\n')) != std::string::npos) {
        takeLine(std::string_view(m_pending).substr(0, end));
        m_pending.erase(0, end + 1);
    }
}

void WatchdogListener::takeLine(std::string_view line) {
    if (line == kWatchdogDone.substr(0, kWatchdogDone.size() - 1)) {
        m_done = true;
    } else if (line.starts_with(kLanguageWord)) {
        m_language = i18n::languageFromText(line.substr(kLanguageWord.size()));
    } else if (auto port = parsePort(line)) {
        if (m_port) {
            std::vector<std::uint32_t> merged;
            std::set_union(m_port->dataAddresses.begin(), m_port->dataAddresses.end(),
                           port->dataAddresses.begin(), port->dataAddresses.end(),
                           std::back_inserter(merged));
            port->dataAddresses = std::move(merged);
        }
        m_port = std::move(port);
        // A window that names its port again after "done" is still running.
        m_done = false;
    }
}

std::string switchOffAfterDeath(port::SystemCalls& calls, timing::Clock& clock,
                                const WatchedPort& watched) {
    if (watched.dataAddresses.empty() ||
        watched.backEnd.kind == port_survey::PortChoice::Kind::Simulated) {
        return {};
    }
    // Another program waiting in the kernel to claim the port holds these writes up there; a
    // thread of its own, at the normal priority, tells who.
    OffWatch offWatch(clock, watched);
    timing::prepareTimingThread();
    std::string failure;
    // The port goes on using the calls it was opened with.
    const std::chrono::nanoseconds giveUp = clock.now() + kClaimPatience;
    ClaimDeadline claimCalls(calls, clock, giveUp);
    std::unique_ptr<port::Port> port = reopen(claimCalls, watched, failure);
    // A retry is started only where its claim still has time after the pause.
    for (auto next = clock.now() + kClaimRetry; !port && next < giveUp;
         next = clock.now() + kClaimRetry) {
        clock.sleepUntil(next);
        port = reopen(claimCalls, watched, failure);
    }
    if (!port) {
        return failure;
    }
    port = offWatch.watched(std::move(port));
    for (const std::uint32_t address : watched.dataAddresses) {
        // Nothing is known of what the window left on the lines, nor when: the link idles them
        // and waits out the board's pause first, so a byte the window was cut off in does not
        // swallow the first bits of the off commands.
        pclink::PcLink link(*port, clock, pinMap(watched.revision),
                            [address] { return std::optional<std::uint32_t>(address); });
        const auto send = [&link](std::span<const std::uint8_t> bytes) {
            const pclink::SendStatus status = link.send(bytes);
            return pclink::Sent{status, link.cut()};
        };
        const pclink::Sent sent = send(board::shutdownCommands());
        if (const auto offAgain = pclink::offAfterCut(sent, send)) {
            failure += (failure.empty() ? "" : " ") +
                       pclink::cutWarning(pclink::MessageKind::Command, *sent.cut, *offAgain, " ");
        }
    }
    while (auto fault = port->takeFailure()) {
        failure += (failure.empty() ? "" : " ") + fault->message;
    }
    return failure;
}

int runWatchdog(int readEnd, port::SystemCalls& calls) {
    WatchdogListener listener;
    char buffer[512];
    for (;;) {
        const ssize_t count = ::read(readEnd, buffer, sizeof buffer);
        if (count > 0) {
            listener.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(readEnd);
    if (listener.done() || !listener.port()) {
        return EXIT_SUCCESS;
    }
    i18n::setLanguage(listener.language().value_or(i18n::Language::Hungarian));
    timing::SystemClock clock;
    const std::string failure = switchOffAfterDeath(calls, clock, *listener.port());
    if (!failure.empty()) {
        std::fprintf(stderr, "%s%s\n", i18n::translate("Quellar", "Quellar őrfolyamat: ").c_str(),
                     failure.c_str());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace quellar::watchdog
