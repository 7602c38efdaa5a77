/*
 * Wraps a tick source behind a timer interface: the constructor picks the source, start() hands it
 * the interval and the callback, and stop() ends the run.
 */
#include "window/test_pages/generator_timer.h"

#include <chrono>
#include <utility>

#include "core/diagnostics/tick_thread.h"
#include "core/timing/thread_readying.h"
#include "window/form/environment.h"

namespace quellar::window::test_pages {

namespace {

// A source supplied by the environment takes precedence; otherwise a TickThread is made, with a
// null broker if there is no environment.
std::unique_ptr<diagnostics::TickSource> tickSource(const form::Environment* environment) {
    if (environment != nullptr && environment->generatorTicks) {
        return environment->generatorTicks();
    }
    timing::RealtimeBroker* broker = environment != nullptr ? environment->realtime : nullptr;
    return std::make_unique<diagnostics::TickThread>(
        [broker] { timing::prepareTimingThread(broker); });
}

}  // namespace

GeneratorTimer::GeneratorTimer(QObject* parent, const form::Environment* environment,
                               std::function<void()> tick)
    : QObject(parent), m_source(tickSource(environment)), m_tick(std::move(tick)) {
    setObjectName(QStringLiteral("Timer1"));
}

// Stops the source while m_tick still exists, as m_tick is destroyed before m_source.
GeneratorTimer::~GeneratorTimer() {
    stop();
}

void GeneratorTimer::start() {
    m_source->start(std::chrono::milliseconds(m_interval), m_tick);
}

void GeneratorTimer::stop() {
    m_source->stop();
}

}  // namespace quellar::window::test_pages
