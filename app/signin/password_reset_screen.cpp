/*
 * Requests a password-reset mail for a login address and a company name. Return in the first field
 * moves to the second, and Return there or the button runs submit, which checks both fields, locks
 * the button and starts a detached coroutine. A success is told in a snack bar, a failure in the
 * message box on the page. Changed members reach the widgets through rebuild, and the coroutine
 * checks that the page still stands before it touches it again.
 */
#include "signin/password_reset_screen.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "api/auth_api.h"
#include "base/detached_task.h"
#include "i18n/translate.h"
#include "signin/auth_busy_button.h"
#include "signin/auth_failure.h"
#include "signin/auth_field_group.h"
#include "signin/auth_input_rules.h"
#include "signin/auth_links.h"
#include "signin/auth_message_box.h"
#include "signin/auth_page_frame.h"
#include "signin/auth_responsive_row.h"
#include "signin/auth_text_field.h"
#include "ui/page_stack.h"
#include "ui/snack_bar.h"

namespace brindle {

namespace {

constexpr std::chrono::milliseconds kResultShownFor{5000};

} // namespace

PasswordResetScreen::PasswordResetScreen(const QString& initialLoginEmail, QWidget* parent,
                                         AuthLegalFooter::UrlOpener opener)
    : QWidget(parent)
    , m_api(std::make_unique<AuthApi>()) {
    setObjectName(QStringLiteral("password-reset"));
    auto* frame =
        new AuthPageFrame(QStringLiteral("비밀번호 찾기"),
                          QStringLiteral("가입한 로그인 이메일과 사업자명을 입력하면 보조 "
                                         "이메일로 5분 동안 유효한 재설정 링크를 "
                                         "보냅니다."),
                          buildForm(initialLoginEmail), std::move(opener), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Runs last because it needs the widgets that buildForm made; with no message yet it also
    // hides the message area.
    rebuild();
}

PasswordResetScreen::~PasswordResetScreen() {
    // A QPointer becomes null only in the base class destructors, so a request ended by close
    // could still find this screen. The flag is set first to make it leave.
    m_closing = true;
    m_api->close();
}

QWidget* PasswordResetScreen::buildForm(const QString& initialLoginEmail) {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("reset-form"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_email = makeAuthTextField(QStringLiteral("reset-email"),
                                QStringLiteral("이메일 주소를 입력하세요"), 42, form);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_email->setText(initialLoginEmail);
    layout->addWidget(new AuthFieldGroup(QStringLiteral("로그인 이메일"), m_email, form));
    m_emailError = makeAuthFieldError(QStringLiteral("reset-email-error"), form);
    layout->addWidget(m_emailError);
    layout->addSpacing(16);

    m_company = makeAuthTextField(QStringLiteral("reset-company"),
                                  QStringLiteral("사업자명을 입력하세요"), 42, form);
    layout->addWidget(new AuthFieldGroup(QStringLiteral("사업자명"), m_company, form));
    m_companyError = makeAuthFieldError(QStringLiteral("reset-company-error"), form);
    layout->addWidget(m_companyError);
    connect(m_email, &QLineEdit::returnPressed, m_company, [this] { m_company->setFocus(); });
    connect(m_company, &QLineEdit::returnPressed, this, &PasswordResetScreen::submit);

    m_message = new AuthErrorBox({});
    m_message->setObjectName(QStringLiteral("reset-message"));
    // rebuild shows or hides m_messageArea rather than the box itself, so the gap above the box
    // goes with it.
    m_messageArea = withGapAbove(m_message, 16);
    layout->addWidget(m_messageArea);
    layout->addSpacing(16);
    m_send = new AuthBusyButton(QStringLiteral("재설정 링크 보내기"), 56, form);
    m_send->setObjectName(QStringLiteral("reset-send"));
    connect(m_send, &QPushButton::clicked, this, &PasswordResetScreen::submit);
    layout->addWidget(m_send);
    layout->addSpacing(24);

    auto* back = new AuthTextLink(
        QStringLiteral("로그인"),
        [this] {
            if (PageStack* stack = PageStack::of(this))
                stack->pop();
        },
        true, form);
    back->setObjectName(QStringLiteral("reset-login-link"));
    layout->addLayout(makeAuthLinkRow(QStringLiteral("로그인 페이지로 돌아가려면"),
                                      QStringLiteral("reset-back-lead"), back, form));
    return form;
}

void PasswordResetScreen::submit() {
    // Both fields are judged before any return, so both messages can show together. A company name
    // made only of blanks counts as empty.
    const QString emailText = isEmailAddress(m_email->text())
                                  ? QString()
                                  : QStringLiteral("로그인 이메일을 정확히 입력해주세요.");
    const QString companyText = m_company->text().trimmed().isEmpty()
                                    ? QStringLiteral("사업자명을 입력해주세요.")
                                    : QString();
    showAuthFieldProblem(m_emailError, emailText);
    showAuthFieldProblem(m_companyError, companyText);
    // Return in the company field reaches submit even with the button disabled, so a running
    // request has to be checked here as well.
    if (!emailText.isEmpty() || !companyText.isEmpty() || m_isSubmitting)
        return;
    m_isSubmitting = true;
    m_messageText.clear();
    rebuild();
    // The lambda captures nothing, since it is gone before a waiting coroutine resumes; the page
    // pointer and both texts are parameters kept in the coroutine frame.
    auto run = [](QPointer<PasswordResetScreen> screen, QString companyName,
                  QString email) -> QCoro::Task<> {
        std::optional<PasswordResetResult> result;
        AuthFailure failure;
        try {
            auto sent = screen->m_api->requestPasswordReset(companyName, email);
            result = co_await std::move(sent);
        } catch (...) {
            failure = describeAuthFailure(
                std::current_exception(),
                QStringLiteral("요청 시간이 초과되었습니다. 다시 시도해주세요."),
                QStringLiteral("재설정 메일을 보내지 못했습니다. 네트워크 연결을 확인해주세요."));
        }
        // The user can leave the page during the wait. The pointer is tested first, because
        // m_closing cannot be read through a null one.
        if (!screen || screen->m_closing)
            co_return;
        // A result does not touch m_messageText, which submit cleared, so after a success the
        // message area stays hidden.
        if (result)
            SnackBar::showMessage(screen, translate(screen, result->message), kResultShownFor);
        else
            screen->m_messageText = failure.message;
        // Reached after success and failure alike, so the button is released either way.
        screen->m_isSubmitting = false;
        screen->rebuild();
    };
    // Both values are sent trimmed and the address in lower case, while the fields keep what the
    // user typed.
    startDetached(run(this, m_company->text().trimmed(), m_email->text().trimmed().toLower()),
                  QStringLiteral("Password reset request"));
}

void PasswordResetScreen::rebuild() {
    m_message->setMessage(m_messageText, true);
    m_messageArea->setVisible(!m_messageText.isEmpty());
    m_send->setBusy(m_isSubmitting);
    m_send->setEnabled(!m_isSubmitting);
}

} // namespace brindle
