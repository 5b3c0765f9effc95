#pragma once

#include <optional>

#include <QDebug>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/app_controller.h"

namespace brindle {

// One web API action of the controller: the busy flag that refuses a second run, the
// texts it shows and whether its start is announced.
struct ControllerAction {
    bool AppController::*busy = nullptr;
    // Shown for a failure that brings no text of its own.
    QString failureText;
    // Written to the debug log with such a failure, as "Mail signature update"; none
    // when empty.
    QString logPhrase;
    // Shown after success; none for plain reloads.
    std::optional<QString> notice;
    // Skips the notification at the start.
    bool silent = false;
};

// The user-facing text of a failure that carries one.
template <typename Error>
QString userFacingText(const Error& error) {
    if constexpr (requires { error.message(); })
        return error.message();
    else if constexpr (requires { error.message; })
        return error.message;
    else
        return QString::fromUtf8(error.what());
}

// The shape every web API action of the controller shares: refuse without a session
// or while busy; set the flag, clear the error and notify; run; show the failure's own
// text (`UserError`, the web API's error) or the action's fixed text, else the notice;
// clear the flag, notify, and return whether it succeeded.
template <typename UserError, typename Request>
QCoro::Task<bool> runControllerAction(AppController& controller, ControllerAction action,
                                      Request request) {
    if (controller.sessionToken.isEmpty() || controller.*(action.busy))
        co_return false;
    QPointer<AppController> self(&controller);
    controller.*(action.busy) = true;
    controller.errorText.reset();
    if (!action.silent)
        controller.notify();
    std::optional<QString> failure;
    try {
        co_await request();
    } catch (const UserError& error) {
        failure = userFacingText(error);
    } catch (const std::exception& error) {
        if (!action.logPhrase.isEmpty())
            qWarning().noquote() << action.logPhrase + QStringLiteral(" failed: ") +
                                        QString::fromUtf8(error.what());
        failure = action.failureText;
    }
    if (!self)
        co_return false;
    controller.*(action.busy) = false;
    if (failure)
        controller.errorText = failure;
    else
        controller.noticeText = action.notice;
    controller.notify();
    co_return !failure;
}

} // namespace brindle
