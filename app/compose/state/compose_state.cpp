/*
 * Sends a composed message or stores it as a draft, then removes the draft it was edited from.
 * sendMail and saveDraft each put their work in a request lambda and hand it, with a
 * ControllerAction, to runControllerAction, whose result they return. Both call deleteSourceDraft
 * after the awaited send or save, so the old draft stays when that step throws. The QPointer
 * copies of this exist because the state can be destroyed while a coroutine is suspended.
 */
#include "compose/state/compose_state.h"

#include <QDebug>
#include <QPointer>

#include "core/app_controller.h"
#include "core/app_controller_action.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/session/mail_session_state_error.h"
#include "mailbox/state/mailbox_state.h"

namespace brindle {

namespace {

// Every address counts towards an individual send; a normal send is one step.
int totalOf(const ComposeData& data) {
    // Three To addresses sent individually give 3; a normal send to the same three gives 1.
    return data.individualSend ? int(data.to.size()) : 1;
}

} // namespace

QCoro::Task<bool> ComposeState::sendMail(ComposeData data,
                                         std::optional<MailListItem> editedDraft) {
    if (sendingMail || controller().sessionToken.isEmpty())
        co_return false;
    // Cleared before the run starts, so that the figures of the previous send don't show. The
    // total is a first value, which the progress callback overwrites.
    sendDone = 0;
    sendTotal = totalOf(data);
    sendDataFraction.reset();
    const ControllerAction<ComposeState, MailGatewayError> action{
        .busy = &ComposeState::sendingMail,
        .failureText =
            QStringLiteral("메일을 보내지 못했습니다. 받는 사람과 네트워크 연결을 확인해주세요."),
        .logPhrase = QStringLiteral("Mail send"),
        .notice = QStringLiteral("메일을 보냈습니다."),
    };
    QPointer<ComposeState> self(this);
    // Kept as a named local: a coroutine lambda reads its captures from the lambda object, which
    // must therefore live until the awaited run ends.
    auto request = [self, data, editedDraft](const ActionScope& scope) -> QCoro::Task<> {
        MailSessionService* session = self->controller().mailSession.get();
        if (!session)
            throw MailSessionStateError();
        // A late call is dropped once the state is gone or the scope is no longer current, so it
        // can't overwrite newer progress.
        const auto progress = [self, scope](int done, int total) {
            if (!self || !scope.current())
                return;
            self->sendDone = done;
            self->sendTotal = total;
            self->notify();
        };
        const auto dataProgress = [self, scope](qint64 written, qint64 total) {
            // A total of zero or less would make the division meaningless. 512 of 2048 bytes gives
            // 0.25.
            if (!self || !scope.current() || total <= 0)
                return;
            self->sendDataFraction = double(written) / double(total);
            self->notify();
        };
        co_await session->sendComposed(data, progress, dataProgress);
        scope.check();
        co_await self->deleteSourceDraft(editedDraft);
        scope.check();
    };
    co_return co_await runControllerAction(*this, action, request);
}

QCoro::Task<bool> ComposeState::saveDraft(ComposeData data,
                                          std::optional<MailListItem> editedDraft) {
    const ControllerAction<ComposeState> action{
        .busy = &ComposeState::savingDraft,
        .failureText = QStringLiteral("임시저장하지 못했습니다."),
        .logPhrase = QStringLiteral("Draft save"),
        .notice = QStringLiteral("임시보관함에 저장했습니다."),
    };
    QPointer<ComposeState> self(this);
    auto request = [self, data, editedDraft](const ActionScope& scope) -> QCoro::Task<> {
        MailSessionService* session = self->controller().mailSession.get();
        if (!session)
            throw MailSessionStateError();
        co_await session->saveDraft(data);
        scope.check();
        co_await self->deleteSourceDraft(editedDraft);
        scope.check();
    };
    co_return co_await runControllerAction(*this, action, request);
}

QCoro::Task<> ComposeState::deleteSourceDraft(std::optional<MailListItem> editedDraft) {
    if (!editedDraft)
        co_return;
    QPointer<ComposeState> self(this);
    // By now the message is sent or saved, so an exception stops here instead of turning that
    // success into a failure.
    try {
        MailSessionService* session = controller().mailSession.get();
        if (!session)
            throw MailSessionStateError();
        co_await session->deleteMessage(*editedDraft);
        if (!self)
            co_return;
        // controller() is reached through this, hence the check of self after the wait. Another
        // open folder doesn't show the deleted draft and needs no reload.
        MailboxState& mailbox = controller().state<MailboxState>();
        if (mailbox.currentFolder && mailbox.currentFolder->kind == MailFolderKind::drafts)
            co_await mailbox.reloadCurrentPage();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Source draft cleanup failed: ") +
                                    QString::fromUtf8(error.what());
    }
}

void ComposeState::resetForSignOut() {
    // sendMail refuses to start while this is true, so a leftover value would block sending in the
    // next session.
    sendingMail = false;
    savingDraft = false;
    sendDone = 0;
    sendTotal = 0;
    sendDataFraction.reset();
}

} // namespace brindle
