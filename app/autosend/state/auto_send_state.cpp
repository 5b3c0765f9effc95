#include "autosend/state/auto_send_state.h"

#include <QPointer>

#include "api/api_client.h"
#include "base/app_error.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "core/app_controller_action.h"

namespace brindle {

namespace {

QCoro::Task<> saveQueued(QPointer<AutoSendState> self, AutoSendSettings settings) {
    if (!self)
        co_return;
    QCoro::Task<bool> saving = self->saveAutoSendSettings(std::move(settings));
    co_await std::move(saving);
}

// The service answers an ended session with 401, whatever its message says.
std::optional<QString> failureTextOf(const AppError& error) {
    if (error.statusCode() == 401)
        return AppError::sessionExpiredMessage();
    return error.message();
}

} // namespace

AutoSendState::AutoSendState(AppController& controller)
    : AreaState(controller) {}

QCoro::Task<> AutoSendState::loadAutoSendOverview() {
    ControllerAction<AutoSendState> action{
        .busy = &AutoSendState::autoSendBusy,
        .setsStatus = false,
        .userFailureText = failureTextOf,
    };
    auto request = [this](const ActionScope& scope) -> QCoro::Task<> {
        const Json reply = co_await controller().apiClient->getAutoSendSettings(scope.token());
        scope.check();
        const auto found = reply.is_object() ? reply.find("overview") : reply.end();
        if (reply.is_object() && found != reply.end() && found->is_object())
            autoSendOverview = *found;
        else
            autoSendOverview.reset();
        ++overviewLoads;
    };
    QPointer<AutoSendState> self(this);
    QCoro::Task<bool> running = runControllerAction(*this, std::move(action), std::move(request));
    co_await std::move(running);
    if (self)
        sendQueuedSettings();
}

QCoro::Task<bool> AutoSendState::saveAutoSendSettings(AutoSendSettings settings) {
    ControllerAction<AutoSendState> action{
        .busy = &AutoSendState::autoSendBusy,
        .notice = QStringLiteral("자동발송 설정을 저장했습니다."),
        .userFailureText = failureTextOf,
    };
    auto request = [this, body = settings.toJson()](const ActionScope& scope) -> QCoro::Task<> {
        const Json reply =
            co_await controller().apiClient->postAutoSendSettings(scope.token(), body);
        scope.check();
        if (autoSendOverview) {
            Json updated = *autoSendOverview;
            const auto found = reply.is_object() ? reply.find("nextRunAt") : reply.end();
            updated["nextRunAt"] = reply.is_object() && found != reply.end() ? *found : Json();
            autoSendOverview = std::move(updated);
        }
    };
    QPointer<AutoSendState> self(this);
    QCoro::Task<bool> running = runControllerAction(*this, std::move(action), std::move(request));
    const bool saved = co_await std::move(running);
    if (self)
        sendQueuedSettings();
    co_return saved;
}

QCoro::Task<bool> AutoSendState::saveAutoSendLogPageSize(int size) {
    QPointer<AutoSendState> self(this);
    const QString token = controller().sessionToken;
    try {
        QCoro::Task<Json> patching = controller().apiClient->patchAutoSendLogPageSize(token, size);
        co_await std::move(patching);
    } catch (const AppError& error) {
        if (!self)
            co_return false;
        controller().errorText = failureTextOf(error);
        notify();
        controller().notify();
        co_return false;
    }
    if (!self)
        co_return false;
    if (autoSendOverview) {
        Json updated = *autoSendOverview;
        updated["logPageSize"] = size;
        autoSendOverview = std::move(updated);
    }
    notify();
    co_return true;
}

void AutoSendState::submitAutoSendSettings(AutoSendSettings settings) {
    m_queued = std::move(settings);
    if (!autoSendBusy)
        sendQueuedSettings();
}

void AutoSendState::sendQueuedSettings() {
    if (!m_queued || autoSendBusy || controller().sessionToken.isEmpty())
        return;
    AutoSendSettings settings = std::move(*m_queued);
    m_queued.reset();
    const QPointer<AutoSendState> self(this);
    QCoro::Task<> saving = saveQueued(self, std::move(settings));
    startDetached(std::move(saving), QStringLiteral("Scheduled-send settings save"));
}

void AutoSendState::resetForSignOut() {
    autoSendOverview.reset();
    autoSendBusy = false;
    m_queued.reset();
}

} // namespace brindle
