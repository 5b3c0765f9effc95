#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

#include <QDebug>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include "base/app_error.h"
#include "core/app_controller.h"
#include "core/area_state.h"

namespace brindle {

// Which notifications of its state an action sends: at its start and its end, only at
// its end (a silent run), or none (a step whose caller announces).
enum class Announce { startAndEnd, end, none };

// One action of an area state: the busy flag that refuses a second run, what it shows,
// and what it announces.
template <typename State, typename UserError = AppError>
struct ControllerAction {
    bool State::*busy = nullptr;
    // Shown for a failure of another kind, which is logged with `logPhrase`; without
    // one, such a failure passes on to the caller once the flag is cleared.
    std::optional<QString> failureText;
    // As "Mail signature update"; nothing is logged when empty.
    QString logPhrase;
    // Shown after success; none for plain reloads.
    std::optional<QString> notice;
    Announce announce = Announce::startAndEnd;
    // The status steps of the actions a user starts: the error text is cleared at the
    // start and the notice set at success. Refreshes leave both as they are.
    bool setsStatus = true;
    // The status text of a UserError; its own text when not given, nothing when it
    // answers none.
    std::function<std::optional<QString>(const UserError&)> userFailureText;
    // Also drops the result when a newer session generation began meanwhile; the
    // session token is always checked.
    bool perGeneration = false;
};

// Thrown by ActionScope::check: ends an action whose session ended, without a result.
struct ActionSuperseded {};

// What a running action checks after each wait: that its state still exists and that
// the session it began in (and its generation, when the action asks) is still current.
class ActionScope {
public:
    ActionScope(AreaState& state, bool perGeneration)
        : m_state(&state)
        , m_token(state.controller().sessionToken)
        , m_generation(state.controller().sessionGeneration)
        , m_perGeneration(perGeneration) {}

    // The session token the action began with, for its requests.
    const QString& token() const { return m_token; }
    bool alive() const { return !m_state.isNull(); }
    bool current() const {
        if (!m_state)
            return false;
        const AppController& controller = m_state->controller();
        return controller.sessionToken == m_token &&
               (!m_perGeneration || controller.sessionGeneration == m_generation);
    }
    // Call after each co_await: ends the action there when its session ended.
    void check() const {
        if (!current())
            throw ActionSuperseded();
    }

private:
    QPointer<AreaState> m_state;
    QString m_token;
    int m_generation;
    bool m_perGeneration;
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

// The shape every action of an area state shares: refuse without a session or while
// busy; set the flag, clear the status text and announce; run `request` with its
// scope; show the failure's text (a UserError's own, or the action's fixed one) or
// the notice, dropping what a session that ended meanwhile would show; clear the flag,
// announce, and return whether it succeeded. `request` takes an ActionScope& and
// returns QCoro::Task<>.
template <typename State, typename UserError, typename Request>
QCoro::Task<bool> runControllerAction(State& state, ControllerAction<State, UserError> action,
                                      Request request) {
    static_assert(std::is_base_of_v<AreaState, State>);
    AppController& controller = state.controller();
    if (controller.sessionToken.isEmpty() || state.*(action.busy))
        co_return false;
    const ActionScope scope(state, action.perGeneration);
    state.*(action.busy) = true;
    const auto texts = [&controller] {
        return std::make_pair(controller.errorText, controller.noticeText);
    };
    const auto textsBefore = texts();
    if (action.setsStatus)
        controller.errorText.reset();
    if (action.announce == Announce::startAndEnd)
        state.notify();
    if (texts() != textsBefore)
        controller.notify();

    bool succeeded = false;
    std::optional<QString> failure;
    std::exception_ptr passOn;
    try {
        co_await request(scope);
        succeeded = true;
    } catch (const ActionSuperseded&) {
    } catch (const UserError& error) {
        failure = action.userFailureText ? action.userFailureText(error) : userFacingText(error);
    } catch (const std::exception& error) {
        if (!action.failureText) {
            passOn = std::current_exception();
        } else {
            if (!action.logPhrase.isEmpty())
                qWarning().noquote() << action.logPhrase + QStringLiteral(" failed: ") +
                                            QString::fromUtf8(error.what());
            failure = action.failureText;
        }
    } catch (...) {
        passOn = std::current_exception();
    }
    if (scope.alive()) {
        state.*(action.busy) = false;
        const auto textsAtEnd = texts();
        if (scope.current()) {
            if (failure)
                controller.errorText = failure;
            else if (succeeded && action.setsStatus)
                controller.noticeText = action.notice;
        }
        if (action.announce != Announce::none)
            state.notify();
        if (texts() != textsAtEnd)
            controller.notify();
    }
    if (passOn)
        std::rethrow_exception(passOn);
    co_return succeeded;
}

} // namespace brindle
