/*
 * Asks the system bus service for real-time scheduling of one thread and reduces the outcome to
 * yes or no. The call blocks the calling thread for up to the reply timeout.
 */
#include "window/shell/realtime_kit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

namespace quellar::window::shell {

namespace {

// RealtimeKit answers at once; a bus that does not is treated as a refusal.
constexpr int kReplyTimeoutMs = 1000;

}  // namespace

bool RealtimeKit::makeThreadRealtime(std::uint64_t threadId, int priority) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.RealtimeKit1"),
        QStringLiteral("/org/freedesktop/RealtimeKit1"),
        QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("MakeThreadRealtime"));
    // D-Bus matches methods by argument types, so the id must go out as 64-bit and the priority as
    // 32-bit unsigned; a plain int would give another signature.
    request << QVariant::fromValue<quint64>(threadId)
            << QVariant::fromValue<quint32>(static_cast<quint32>(priority));
    // An error reply and a timeout both arrive as an error message, hence false.
    return bus.call(request, QDBus::Block, kReplyTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace quellar::window::shell
