/*
 * Turns the tick grid's descriptor becoming readable into a timeout() signal on the Qt event loop.
 */
#include "window/diagnostics/generator_timer.h"

#include <QSocketNotifier>
#include <chrono>

namespace quellar::window {

GeneratorTimer::GeneratorTimer(QObject* parent)
    : QObject(parent), m_notifier(new QSocketNotifier(m_grid.fd(), QSocketNotifier::Read, this)) {
    setObjectName(QStringLiteral("Timer1"));
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &GeneratorTimer::deliver);
}

GeneratorTimer::~GeneratorTimer() {
    // The notifier is a child, deleted by ~QObject after m_grid is gone, so it must stop watching
    // the descriptor now.
    m_notifier->setEnabled(false);
}

void GeneratorTimer::start() {
    m_grid.start(std::chrono::milliseconds(m_interval));
    m_notifier->setEnabled(true);
}

void GeneratorTimer::stop() {
    m_notifier->setEnabled(false);
    m_grid.stop();
}

void GeneratorTimer::deliver() {
    // However many deadlines consume() reports, one timeout goes out.
    if (m_grid.consume() > 0) {
        emit timeout();
    }
}

}  // namespace quellar::window
