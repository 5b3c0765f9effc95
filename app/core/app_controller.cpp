#include "core/app_controller.h"

#include <chrono>

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <qcoro/qcorotimer.h>

#include "api/api_client.h"
#include "api/auth_api.h"
#include "api/service_url.h"
#include "base/detached_task.h"
#include "base/protected_storage.h"
#include "mailbox/session/mail_session_service.h"

namespace brindle {

namespace {

// The dynamic property by which the root widget names its controller.
constexpr char kControllerProperty[] = "brindle.appController";

} // namespace

AppController::AppController() = default;

AppController::~AppController() {
    dispose();
}

AppController* AppController::of(const QWidget* view) {
    for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
        const QVariant held = widget->property(kControllerProperty);
        if (held.isValid())
            return qobject_cast<AppController*>(held.value<QObject*>());
    }
    return nullptr;
}

void AppController::provideTo(QWidget* root) {
    root->setProperty(kControllerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

void AppController::initDefaults() {
    protectedStorage = std::make_unique<ProtectedStorage>();
    authApi = std::make_unique<AuthApi>();
    apiClient = std::make_unique<ApiClient>();
    mailSession = std::make_unique<MailSessionService>();
}

void AppController::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    ++sessionGeneration;
    for (const auto& state : m_states)
        state->dispose();
    if (mailSession)
        startDetached(mailSession->stopIncomingMailListener(),
                      QStringLiteral("Incoming mail listener stop"));
    if (authApi)
        closeApiHttpClient(*authApi);
    if (apiClient)
        closeApiHttpClient(*apiClient);
    disconnect(this, &AppController::changed, nullptr, nullptr);
}

void AppController::resetForSignOut() {
    for (const auto& state : m_states) {
        state->resetForSignOut();
        state->notify();
    }
}

void AppController::notify() {
    Q_EMIT changed();
}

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

std::unique_ptr<AppController> createAppController(AppController::RestoreGate gate) {
    auto controller = std::make_unique<AppController>();
    controller->initDefaults();
    startDetached(controller->restoreSession(std::move(gate)), QStringLiteral("Session restore"));
    return controller;
}

} // namespace brindle
