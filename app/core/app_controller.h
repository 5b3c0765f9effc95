#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/area_state.h"

class QWidget;

namespace brindle {

class ApiClient;
class AuthApi;
class MailSessionService;
class ProtectedStorage;

// The app-wide state holder. It owns the services, the web API session and the status
// texts, and each area's state (AccountState, MailboxState, ...), which keeps that
// area's fields and actions and announces their changes itself. changed() announces
// only what is app-wide: the session (the root view switch) and the status texts (the
// notice toast). Views look the controller up from the view tree (AppController::of)
// and follow the state of the area they show.
class AppController : public QObject {
    Q_OBJECT

public:
    // Awaited by the restore before it ends; lets a caller hold the loading view.
    using RestoreGate = std::function<QCoro::Task<>()>;

    AppController();
    ~AppController() override;

    // The controller of the app root above `view`, or none.
    static AppController* of(const QWidget* view);
    // Makes this the controller of `root` and the views below it.
    void provideTo(QWidget* root);

    // --- services ---
    std::unique_ptr<ProtectedStorage> protectedStorage;
    std::unique_ptr<AuthApi> authApi;
    std::unique_ptr<ApiClient> apiClient;
    // Replaced by a new one when a sign-in fails.
    std::unique_ptr<MailSessionService> mailSession;

    // --- session ---
    bool initialising = true;
    bool signedIn = false;
    // Not empty while a web API session exists.
    QString sessionToken;
    // Raised by sign-out, by dispose and by each scheduled background folder refresh;
    // work started under an older value drops its result.
    int sessionGeneration = 0;

    // --- status texts shown by the notice toast ---
    std::optional<QString> errorText;
    std::optional<QString> noticeText;

    // The area's state, made at first use.
    template <typename State>
    State& state();

    // Creates the services; the start values are those above and the states' own.
    void initDefaults();
    // Raises the session generation, disposes the area states, stops the mail session's
    // listener, closes the HTTP clients and releases the listeners. Saves nothing.
    void dispose();
    void notify();
    // Puts every area state's account fields back to their start values.
    void resetForSignOut();

    // Restores the saved account; ends the initialising state whatever happens.
    QCoro::Task<> restoreSession(RestoreGate gate = {});

Q_SIGNALS:
    void changed();

private:
    std::vector<std::unique_ptr<AreaState>> m_states;
    bool m_disposed = false;
};

template <typename State>
State& AppController::state() {
    static_assert(std::is_base_of_v<AreaState, State>);
    for (const auto& held : m_states) {
        if (auto* typed = qobject_cast<State*>(held.get()))
            return *typed;
    }
    auto made = std::make_unique<State>(*this);
    State& result = *made;
    m_states.push_back(std::move(made));
    return result;
}

// Creates the controller with its defaults and starts restoring the saved account
// without waiting for it.
std::unique_ptr<AppController> createAppController(AppController::RestoreGate gate = {});

} // namespace brindle
