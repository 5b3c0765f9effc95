#include "core/app_controller.h"

#include <QWidget>

#include "account/account_profile.h"
#include "api/lenient_json.h"
#include "api/service_url.h"
#include "base/detached_task.h"
#include "notify/new_mail_notifier.h"
#include "root/app_root.h"

namespace brindle {

AppController::AppController() = default;

AppController::~AppController() {
    dispose();
}

AppController* AppController::of(const QWidget* view) {
    for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
        if (const auto* root = qobject_cast<const AppRoot*>(widget))
            return root->controller();
    }
    return nullptr;
}

void AppController::initDefaults() {
    protectedStorage = std::make_unique<ProtectedStorage>();
    authApi = std::make_unique<AuthApi>();
    notifier = &NewMailNotifier::instance();
    apiClient = std::make_unique<ApiClient>();
    mailSession = std::make_unique<MailSessionService>();
}

void AppController::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    ++sessionGeneration;
    searchTimer.reset();
    QObject::disconnect(incomingMailSubscription);
    if (mailSession)
        startDetached(mailSession->stopIncomingMailListener(),
                      QStringLiteral("Incoming mail listener stop"));
    if (authApi)
        closeApiHttpClient(*authApi);
    if (apiClient)
        closeApiHttpClient(*apiClient);
    disconnect(this, &AppController::changed, nullptr, nullptr);
}

void AppController::notify() {
    emit changed();
}

QString AppController::accountDomain() const {
    const qsizetype at = accountAddress.indexOf(u'@');
    return at < 0 ? QString() : accountAddress.mid(at + 1);
}

std::optional<AppController::Json> AppController::setupInfo() const {
    if (!accountOverview)
        return std::nullopt;
    const Json& setup = jsonMember(*accountOverview, "setup");
    if (!setup.is_object())
        return std::nullopt;
    return setup;
}

bool AppController::hasManagementRight() const {
    return accountOverview && AccountProfile::hasManagementRight(*accountOverview);
}

std::unique_ptr<AppController> createAppController(AppController::RestoreGate gate) {
    auto controller = std::make_unique<AppController>();
    controller->initDefaults();
    startDetached(controller->restoreSession(std::move(gate)), QStringLiteral("Session restore"));
    return controller;
}

} // namespace brindle
