#include <chrono>

#include <QPointer>
#include <qcoro/qcorotimer.h>

#include "core/app_controller.h"

namespace brindle {

QCoro::Task<> AppController::restoreSession(RestoreGate gate) {
    QPointer<AppController> self(this);
    std::exception_ptr failure;
    try {
        // The root shows its first view, the loading view, before a restore can end.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (gate)
            co_await gate();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The restore ends for good here, also after a failure: the sign-in view shows.
    initialising = false;
    notify();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace brindle
