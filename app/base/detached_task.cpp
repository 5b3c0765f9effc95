/*
 * Runs a coroutine that nobody awaits and turns its exceptions into log lines.
 */
#include "base/detached_task.h"

#include <QDebug>

namespace brindle {

namespace {

// Both parameters are taken by value, so the coroutine frame owns them after startDetached() has
// returned.
QCoro::Task<> guarded(QCoro::Task<> task, QString what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qWarning().noquote() << what + QStringLiteral(" failed: ") +
                                    QString::fromUtf8(error.what());
    } catch (...) {
        qWarning().noquote() << what + QStringLiteral(" failed: unknown error");
    }
}

} // namespace

void startDetached(QCoro::Task<> task, const QString& what) {
    // A QCoro task starts at once, and dropping its handle does not cancel it; the frame lives
    // until the work ends.
    guarded(std::move(task), what);
}

} // namespace brindle
