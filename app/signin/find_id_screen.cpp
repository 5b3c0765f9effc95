/*
 * Asks the service to mail the login IDs that belong to a recovery address, and limits how soon it
 * can be asked again. The button and the Return key both run submit, which checks the field, locks
 * the page and starts a detached coroutine; its outcome is written to the state members and can
 * start the one-second countdown. Those members are changed first and then copied to the message
 * boxes and the button by rebuild. The coroutine can outlive the page, so it checks a QPointer and
 * m_closing before it touches the page again.
 */
#include "signin/find_id_screen.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "api/auth_api.h"
#include "base/app_clock.h"
#include "base/detached_task.h"
#include "signin/auth_busy_button.h"
#include "signin/auth_failure.h"
#include "signin/auth_field_label.h"
#include "signin/auth_input_rules.h"
#include "signin/auth_links.h"
#include "signin/auth_message_box.h"
#include "signin/auth_page_frame.h"
#include "signin/auth_text_field.h"
#include "signin/password_reset_screen.h"
#include "ui/page_stack.h"

namespace brindle {

FindIdScreen::FindIdScreen(QWidget* parent, AuthLegalFooter::UrlOpener opener)
    : QWidget(parent)
    , m_api(std::make_unique<AuthApi>())
    , m_countdown(new AppTimer(this)) {
    setObjectName(QStringLiteral("find-id"));
    m_countdown->setInterval(std::chrono::seconds(1));
    connect(m_countdown, &AppTimer::timeout, this, &FindIdScreen::tick);
    auto* frame = new AuthPageFrame(QStringLiteral("아이디 찾기"),
                                    QStringLiteral("가입할 때 인증한 보조 이메일을 입력하면 연결된 "
                                                   "모든 로그인 아이디를 해당 이메일로 "
                                                   "보내드립니다."),
                                    buildForm(), std::move(opener), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // buildForm has to have run by now, since rebuild uses the boxes and the button it makes. With
    // nothing sent yet, this first call hides both boxes.
    rebuild();
}

FindIdScreen::~FindIdScreen() {
    // A request still running ends as aborted and finds the screen closing.
    m_closing = true;
    m_countdown->stop();
    m_api->close();
}

QWidget* FindIdScreen::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("find-id-form"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* label = new AuthFieldLabel(QStringLiteral("보조 이메일"), form);
    layout->addWidget(label);
    m_email = makeAuthTextField(QStringLiteral("find-id-email"),
                                QStringLiteral("가입할 때 인증한 보조 이메일"), 42, form);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    connect(m_email, &QLineEdit::returnPressed, this, &FindIdScreen::submit);
    layout->addWidget(m_email);
    m_emailError = makeAuthFieldError(QStringLiteral("find-id-email-error"), form);
    layout->addWidget(m_emailError);
    m_success = new AuthMessageBox({}, false, form);
    m_success->setObjectName(QStringLiteral("find-id-success"));
    layout->addWidget(m_success);
    m_error = new AuthMessageBox({}, true, form);
    m_error->setObjectName(QStringLiteral("find-id-error"));
    layout->addWidget(m_error);
    layout->addSpacing(4);
    m_send = new AuthBusyButton(QStringLiteral("아이디 이메일로 받기"), 52, form);
    m_send->setObjectName(QStringLiteral("find-id-send"));
    connect(m_send, &QPushButton::clicked, this, &FindIdScreen::submit);
    layout->addWidget(m_send);
    layout->addSpacing(12);

    auto* reset = new AuthTextLink(
        QStringLiteral("비밀번호 찾기"), [this] { openPasswordReset(); }, true, form);
    reset->setObjectName(QStringLiteral("find-id-password-reset-link"));
    layout->addLayout(makeAuthLinkRow(QStringLiteral("비밀번호를 재설정하려면"),
                                      QStringLiteral("find-id-reset-lead"), reset, form));
    return form;
}

void FindIdScreen::submit() {
    const bool valid = isEmailAddress(m_email->text());
    showAuthFieldProblem(m_emailError,
                         valid ? QString() : QStringLiteral("보조 이메일을 정확히 입력해주세요."));
    // The field error above is refreshed even while a request or a countdown holds the page. These
    // checks are needed besides the disabled button, since Return in the field calls submit too.
    if (!valid || m_isSubmitting || m_resendSecondsLeft >= 1)
        return;
    m_isSubmitting = true;
    m_successText.clear();
    m_errorText.clear();
    rebuild();
    // The lambda captures nothing because it is gone when submit returns, while the coroutine may
    // still be waiting. Its arguments are taken by value and so live in the coroutine frame.
    auto run = [](QPointer<FindIdScreen> screen, QString address) -> QCoro::Task<> {
        auto shown = [&screen] { return screen && !screen->m_closing; };
        std::optional<IdReminderResult> result;
        AuthFailure failure;
        try {
            auto sent = screen->m_api->requestIdReminder(address);
            result = co_await std::move(sent);
        } catch (...) {
            failure = describeAuthFailure(
                std::current_exception(),
                QStringLiteral("요청 시간이 초과되었습니다. 다시 시도해주세요."),
                QStringLiteral(
                    "아이디 안내 메일을 보내지 못했습니다. 네트워크 연결을 확인해주세요."));
        }
        // A failure brings its own waiting time, and a success replaces it with 5 below. Zero
        // starts no countdown, so the button can be used again at once.
        int wait = static_cast<int>(failure.retryAfterSeconds);
        if (!shown())
            co_return;
        if (result) {
            screen->m_hasSent = true;
            // Without a masked address the service's own message is shown; otherwise the text is
            // built here from that address and the number of accounts.
            screen->m_successText =
                result->maskedRecoveryEmail.isEmpty()
                    ? result->message
                    : QStringLiteral("%1 주소로 %2개 계정의 아이디 안내 메일을 보냈습니다.")
                          .arg(result->maskedRecoveryEmail)
                          .arg(result->accountCount);
            wait = 5;
        } else {
            screen->m_errorText = failure.message;
        }
        screen->m_isSubmitting = false;
        if (wait > 0)
            screen->startResendCountdown(wait);
        screen->rebuild();
    };
    startDetached(run(this, m_email->text().trimmed().toLower()), QStringLiteral("Find-ID"));
}

void FindIdScreen::startResendCountdown(int seconds) {
    // Stopping before the start below makes the first tick come a full second later, even when a
    // countdown was already running.
    m_countdown->stop();
    if (m_closing)
        return;
    m_resendSecondsLeft = seconds;
    rebuild();
    m_countdown->start();
}

// From 5 the button counts 5, 4, 3, 2, 1 in one-second steps; the fifth tick finds 1, stops the
// timer and sets 0, which lets submit through again.
void FindIdScreen::tick() {
    if (m_resendSecondsLeft > 1) {
        --m_resendSecondsLeft;
    } else {
        m_countdown->stop();
        m_resendSecondsLeft = 0;
    }
    rebuild();
}

void FindIdScreen::openPasswordReset() {
    if (PageStack* stack = PageStack::of(this))
        stack->replace(new PasswordResetScreen(QString()));
}

void FindIdScreen::rebuild() {
    // submit clears both texts and the coroutine fills one of them, so at most one box is visible.
    m_success->setMessage(m_successText, false);
    m_success->setVisible(!m_successText.isEmpty());
    m_error->setMessage(m_errorText, true);
    m_error->setVisible(!m_errorText.isEmpty());
    m_send->setBusy(m_isSubmitting);
    if (m_resendSecondsLeft >= 1) {
        m_send->setKoreanText(QString::number(m_resendSecondsLeft) +
                              QStringLiteral("초 뒤 재전송"));
    } else {
        // m_hasSent is never reset, so after one success the button keeps its resend label even
        // when a later request fails.
        m_send->setKoreanText(m_hasSent ? QStringLiteral("재전송")
                                        : QStringLiteral("아이디 이메일로 받기"));
    }
    m_send->setEnabled(!m_isSubmitting && m_resendSecondsLeft < 1);
}

} // namespace brindle
