// The events of a board session or its watchdog keeper, kept as they arrive on the session's
// threads, for a test thread to wait for and look at.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/session/requests.h"

namespace quellar::session::testing {

// Far longer than anything here takes on a loaded machine; only a failing test waits so long.
inline constexpr std::chrono::seconds kPatience{10};

// One event in a few words, so that a sequence of them reads as a list: "started 2", "byte 2.0",
// "held 2", "done 2", "failed: <message>", "written", "died SIGKILL 1 replaced", "unstartable".
inline std::string described(const Event& event) {
    return std::visit(
        [](const auto& told) -> std::string {
            using Told = std::decay_t<decltype(told)>;
            if constexpr (std::is_same_v<Told, TransferStarted>) {
                return "started " + std::to_string(told.id);
            } else if constexpr (std::is_same_v<Told, ByteSent>) {
                return "byte " + std::to_string(told.id) + "." + std::to_string(told.index);
            } else if constexpr (std::is_same_v<Told, TransferHeldUp>) {
                return "held " + std::to_string(told.id);
            } else if constexpr (std::is_same_v<Told, RequestDone>) {
                return "done " + std::to_string(told.outcome.id);
            } else if constexpr (std::is_same_v<Told, PortFailed>) {
                return "failed: " + told.failure.message;
            } else if constexpr (std::is_same_v<Told, AddressWritten>) {
                return "written";
            } else if constexpr (std::is_same_v<Told, WatchdogDied>) {
                return "died " + told.how + " " + std::to_string(told.deaths) +
                       (told.replaced ? " replaced" : " alone");
            } else {
                return "unstartable";
            }
        },
        event);
}

// The request an event belongs to; none for the events outside any request.
inline std::optional<RequestId> requestOf(const Event& event) {
    if (const auto* started = std::get_if<TransferStarted>(&event)) {
        return started->id;
    }
    if (const auto* byte = std::get_if<ByteSent>(&event)) {
        return byte->id;
    }
    if (const auto* held = std::get_if<TransferHeldUp>(&event)) {
        return held->id;
    }
    if (const auto* done = std::get_if<RequestDone>(&event)) {
        return done->outcome.id;
    }
    return std::nullopt;
}

class EventLog {
  public:
    using Clock = std::chrono::steady_clock;

    std::function<void(const Event&)> receiver() {
        return [this](const Event& event) { add(event); };
    }

    void add(const Event& event) {
        const std::lock_guard held(m_lock);
        m_events.push_back(event);
        m_arrivals.push_back(Clock::now());
        m_changed.notify_all();
    }

    std::vector<Event> events() const {
        const std::lock_guard held(m_lock);
        return m_events;
    }
    std::vector<std::string> descriptions() const {
        std::vector<std::string> told;
        for (const Event& event : events()) {
            told.push_back(described(event));
        }
        return told;
    }
    Clock::time_point arrival(std::size_t index) const {
        const std::lock_guard held(m_lock);
        return m_arrivals.at(index);
    }

    template <class Kind>
    std::vector<Kind> all() const {
        std::vector<Kind> found;
        for (const Event& event : events()) {
            if (const auto* kind = std::get_if<Kind>(&event)) {
                found.push_back(*kind);
            }
        }
        return found;
    }

    // Waits, at most kPatience, until there are `count` events of the kind; whether there are.
    template <class Kind>
    bool waitForCount(std::size_t count) const {
        std::unique_lock held(m_lock);
        return m_changed.wait_for(held, kPatience, [&] {
            std::size_t seen = 0;
            for (const Event& event : m_events) {
                seen += std::holds_alternative<Kind>(event) ? 1 : 0;
            }
            return seen >= count;
        });
    }

    // Waits, at most kPatience, for the end of request `id`, and gives its outcome.
    std::optional<Outcome> waitForDone(RequestId id) const {
        std::optional<Outcome> outcome;
        std::unique_lock held(m_lock);
        m_changed.wait_for(held, kPatience, [&] {
            for (const Event& event : m_events) {
                if (const auto* done = std::get_if<RequestDone>(&event);
                    done != nullptr && done->outcome.id == id) {
                    outcome = done->outcome;
                }
            }
            return outcome.has_value();
        });
        return outcome;
    }

  private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::vector<Event> m_events;
    std::vector<Clock::time_point> m_arrivals;
};

}  // namespace quellar::session::testing
