/*
 * Turns the filled form into a ComposeData and hands it to ComposeState, either to send or to
 * store as a draft. Sending checks recipients, then subject, then body, and the first failure ends
 * it with a message on the form. After that a progress dialog covers the wait for the result. Both
 * paths are coroutines, so the screen may be deleted while they wait, and each tests a QPointer to
 * itself before touching members again.
 */
#include <memory>

#include <QLineEdit>
#include <QPromise>
#include <QRegularExpression>
#include <qcoro/qcorofuture.h>

#include "compose/editor/rich_text_editor.h"
#include "compose/state/compose_state.h"
#include "compose/state/reply_threading.h"
#include "compose/views/compose_screen.h"
#include "compose/views/compose_subject_field.h"
#include "compose/views/recipient_chip_field.h"
#include "compose/views/send_progress_dialog.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/overlay_route.h"
#include "ui/toggle_switch.h"

// What the compose form does with what the user wrote: collect it, check it, send it
// under the progress dialog, or store it as a draft.

namespace brindle {

namespace {

// Ends when the route has closed and faded out, or is gone.
QCoro::Task<> routeEnded(QPointer<OverlayRoute> route) {
    // Both signals can arrive for one route, finished and later destroyed, so the handler finishes
    // the shared promise only once. The destroyed signal covers a route that is deleted without
    // finishing, which would otherwise leave the caller waiting.
    if (!route)
        co_return;
    auto ended = std::make_shared<QPromise<void>>();
    ended->start();
    const auto finish = [ended] {
        if (!ended->future().isFinished())
            ended->finish();
    };
    QObject::connect(route, &OverlayRoute::finished, route, finish);
    QObject::connect(route, &QObject::destroyed, finish);
    co_await ended->future();
}

} // namespace

// The caller passes `to` because it has already read that field. Reading cc and bcc here commits
// text still being typed into chips, so collecting can change the form.
ComposeData ComposeScreen::collectComposeData(QStringList to) {
    ComposeData data;
    data.to = std::move(to);
    data.html = m_editor->toHtml();
    data.cc = readRecipientField(this, m_cc->objectName());
    data.bcc = readRecipientField(this, m_bcc->objectName());
    data.subject = m_subject->input()->text().trimmed();
    // Only the end is stripped: "Hi" followed by two line breaks becomes "Hi", while leading
    // blanks stay.
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    data.plainText = m_editor->toPlainText().remove(trailing);
    data.attachments = m_attachments;
    data.individualSend = m_individual->isChecked();
    // Threading needs a source mail and a reply mode. A reopened draft, a forward and a new
    // message go out without it.
    if (m_request.source && !m_request.draft && m_request.mode != ComposeMode::forward &&
        m_request.mode != ComposeMode::newMessage)
        threadAsReplyTo(data, *m_request.source);
    return data;
}

// m_toError keeps the Korean source text and is translated on display, so a repeated call follows
// a changed language.
void ComposeScreen::showToError() {
    m_to->setErrorText(m_toError ? std::optional(translate(this, *m_toError)) : std::nullopt);
}

void ComposeScreen::setBodyError(const std::optional<QString>& korean) {
    m_bodyError->setKoreanText(korean.value_or(QString()));
    m_bodyError->setVisible(korean.has_value());
}

QCoro::Task<> ComposeScreen::send() {
    QPointer<ComposeScreen> self(this);
    if (!m_controller || m_saving)
        co_return;
    ComposeState& state = m_controller->state<ComposeState>();
    if (state.sendingMail)
        co_return;
    const QStringList to = readRecipientField(this, m_to->objectName());
    // The results are dropped on purpose: the call turns typed text into chips even if a check
    // below ends the send.
    readRecipientField(this, m_cc->objectName());
    readRecipientField(this, m_bcc->objectName());
    m_toError =
        to.isEmpty() ? std::optional(QStringLiteral("받는 사람을 입력해주세요.")) : std::nullopt;
    showToError();
    setBodyError(std::nullopt);
    if (to.isEmpty())
        co_return;
    if (!m_subject->validate())
        co_return;
    const ComposeData data = collectComposeData(to);
    // An image alone is a body too: the plain text holds no mark for it.
    const bool hasImage = data.html.contains(QStringLiteral("<img"), Qt::CaseInsensitive);
    if (data.plainText.trimmed().isEmpty() && data.attachments.isEmpty() && !hasImage) {
        setBodyError(QStringLiteral("메일 본문을 입력하거나 파일을 첨부해주세요."));
        co_return;
    }

    QPointer<AppController> controller = m_controller;
    auto notifier = std::make_unique<SendErrorNotifier>();
    QPointer<OverlayRoute> route = openSendProgressDialog(window(), state, *notifier);
    auto sending = state.sendMail(data, m_request.draft);
    const bool sent = co_await std::move(sending);

    if (!self || m_closed) {
        if (route)
            route->close();
    } else if (sent) {
        if (route)
            route->close();
        // The screen closes only after the dialog has faded out, and it may itself be gone by
        // then.
        auto ended = routeEnded(route);
        co_await std::move(ended);
        if (self)
            self->close();
        co_return;
    } else {
        // A missing or blank controller error falls back to the general message below.
        const QString error =
            controller ? controller->errorText.value_or(QString()).trimmed() : QString();
        notifier->setText(
            error.isEmpty()
                ? QStringLiteral("메일을 전송하지 못했습니다. 잠시 후 다시 시도해주세요.")
                : error);
    }
    // The dialog was given the notifier by reference and this coroutine owns it, so it must not
    // return before the dialog has ended.
    auto ended = routeEnded(route);
    co_await std::move(ended);
}

QCoro::Task<> ComposeScreen::saveDraft() {
    QPointer<ComposeScreen> self(this);
    if (!m_controller || m_saving)
        co_return;
    const QStringList to = readRecipientField(this, m_to->objectName());
    const ComposeData data = collectComposeData(to);
    if (data.to.isEmpty() && data.cc.isEmpty() && data.bcc.isEmpty() && data.subject.isEmpty() &&
        data.plainText.trimmed().isEmpty() && data.attachments.isEmpty())
        co_return;
    setSaving(true);
    auto saving = m_controller->state<ComposeState>().saveDraft(data, m_request.draft);
    const bool saved = co_await std::move(saving);
    // The screen was deleted during the wait, so no member may be touched.
    if (!self)
        co_return;
    setSaving(false);
    if (saved)
        close();
}

} // namespace brindle
