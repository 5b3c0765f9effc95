/*
 * Runs sign-up on one page: company, domain and mailbox, a password, a recovery address confirmed
 * by a code, and consent. Handlers change member state and then call rebuild, which derives texts,
 * enabled states and visibility from it. The order is sendRecoveryCode, verifyRecoveryCode, then
 * submit, each leaving behind the challenge or token the next one needs. Their requests run as
 * detached coroutines, which check after the wait that the screen still exists. While submitting,
 * the form gives way to the progress view; success pops the page with the new login, failure
 * brings the form back with a message.
 */
#include "signin/sign_up_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/app_clock.h"
#include "base/detached_task.h"
#include "i18n/translate.h"
#include "signin/auth_busy_button.h"
#include "signin/auth_failure.h"
#include "signin/auth_form_section.h"
#include "signin/auth_input_rules.h"
#include "signin/auth_links.h"
#include "signin/auth_message_box.h"
#include "signin/auth_page_frame.h"
#include "signin/auth_responsive_row.h"
#include "signin/auth_text_field.h"
#include "signin/auth_text_style.h"
#include "signin/sign_up_formatters.h"
#include "signin/sign_up_progress_view.h"
#include "ui/app_theme.h"
#include "ui/back_navigation_guard.h"
#include "ui/cross_fade_overlay.h"
#include "ui/cubic_easing.h"
#include "ui/input_formatter.h"
#include "ui/page_stack.h"

namespace brindle {

namespace {

constexpr int kFadeMs = 220;

QString orPlaceholder(const QString& text, const QString& placeholder) {
    return text.isEmpty() ? placeholder : text;
}

const QString kEmailFormatProblem = QStringLiteral("이메일 주소를 정확히 입력해주세요.");

} // namespace

// The opener is used twice: copied into m_opener, with the browser as the fallback, and later
// moved into the page frame just as it was passed. The copy has to come first, because the move
// may empty the parameter.
SignUpScreen::SignUpScreen(QWidget* parent, AuthLegalFooter::UrlOpener opener)
    : QWidget(parent)
    , m_api(std::make_unique<AuthApi>())
    , m_opener(opener ? opener : AuthLegalFooter::UrlOpener(&AuthLegalFooter::openInBrowser))
    , m_countdown(new AppTimer(this)) {
    setObjectName(QStringLiteral("sign-up"));
    m_countdown->setInterval(std::chrono::seconds(1));
    connect(m_countdown, &AppTimer::timeout, this, &SignUpScreen::tick);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("sign-up-body"));
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_formView = buildForm();
    m_progressView = new SignUpProgressView(m_body);
    m_progressView->hide();
    bodyLayout->addWidget(m_formView);
    bodyLayout->addWidget(m_progressView);
    m_fade = new CrossFadeOverlay(m_body);

    auto* frame = new AuthPageFrame(QStringLiteral("회원가입"),
                                    QStringLiteral("도메인과 대표 메일을 먼저 만들고, 그 대표 메일 "
                                                   "주소로 바로 로그인하는 가입 흐름입니다."),
                                    m_body, std::move(opener));
    // Enter in a field moves on to the next one, as far as the recovery address.
    const QList<QLineEdit*> order = {m_company,  m_domain,          m_mailboxId,
                                     m_password, m_passwordConfirm, m_recovery};
    for (qsizetype index = 0; index + 1 < order.size(); ++index) {
        QLineEdit* next = order[index + 1];
        connect(order[index], &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    // Going back is allowed only while no sign-up runs: leaving would destroy the screen, and its
    // destructor closes m_api under a request the service may already be acting on.
    auto* guard = new BackNavigationGuard(frame, [this] { return !m_isSubmitting; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(guard);
    // Must come last: rebuild touches widgets from all the builders and the progress view, so they
    // have to exist by now.
    rebuild();
}

SignUpScreen::~SignUpScreen() {
    // Requests still running end as aborted and find the screen closing.
    m_closing = true;
    m_countdown->stop();
    // Must follow the setting of m_closing. A QPointer to this screen stays non-null until the
    // QWidget base is destroyed, so without the flag a coroutine resumed by the abort would go on
    // writing to a screen that is being torn down.
    m_api->close();
}

QWidget* SignUpScreen::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("signup-form"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildIdentity());
    layout->addSpacing(14);
    layout->addWidget(buildSecurity());

    m_message = new AuthErrorBox({});
    m_message->setObjectName(QStringLiteral("signup-message"));
    // Box and gap are wrapped together, so that rebuild can hide both through m_messageArea and
    // leave no extra 16 pixels when there is no message.
    m_messageArea = withGapAbove(m_message, 16);
    layout->addWidget(m_messageArea);
    layout->addSpacing(14);
    layout->addWidget(buildConsent());
    layout->addSpacing(14);

    m_submit = new AuthBusyButton({}, 52, form);
    m_submit->setObjectName(QStringLiteral("signup-submit"));
    connect(m_submit, &QPushButton::clicked, this, &SignUpScreen::submit);
    layout->addWidget(m_submit);
    layout->addSpacing(20);

    auto* login = new AuthTextLink(
        QStringLiteral("로그인"),
        [this] {
            if (PageStack* stack = PageStack::of(this))
                stack->pop();
        },
        true, form);
    login->setObjectName(QStringLiteral("signup-login-link"));
    layout->addLayout(makeAuthLinkRow(QStringLiteral("이미 계정이 있다면"),
                                      QStringLiteral("signup-login-lead"), login, form));
    layout->addSpacing(16);
    auto* note = makeAuthText(
        QStringLiteral("가입이 완료되면 생성된 대표 메일 주소 자체가 관리자 로그인 계정이 됩니다."),
        QStringLiteral("signup-admin-note"), 12, QFont::Normal, authMutedText(), form);
    note->setAlignment(Qt::AlignHCenter);
    layout->addWidget(note);
    return form;
}

QWidget* SignUpScreen::buildIdentity() {
    auto* identity = new QWidget;
    identity->setObjectName(QStringLiteral("identity"));
    auto* layout = new QVBoxLayout(identity);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* companyBox = new QWidget(identity);
    auto* companyLayout = new QVBoxLayout(companyBox);
    companyLayout->setContentsMargins(0, 0, 0, 0);
    companyLayout->setSpacing(4);
    m_company = makeAuthTextField(QStringLiteral("signup-company"),
                                  QStringLiteral("사업자명을 입력하세요"), 44, companyBox);
    companyLayout->addWidget(new AuthFormSection(QStringLiteral("사업자명"), m_company));
    m_companyError = makeAuthFieldError(QStringLiteral("signup-company-error"), companyBox);
    companyLayout->addWidget(m_companyError);
    layout->addWidget(companyBox);

    auto* row = new AuthResponsiveRow(500, 16, 14, identity);
    row->setObjectName(QStringLiteral("signup-domain-row"));

    auto* domainBox = new QWidget(row);
    auto* domainLayout = new QVBoxLayout(domainBox);
    domainLayout->setContentsMargins(0, 0, 0, 0);
    domainLayout->setSpacing(4);
    m_domain = makeAuthTextField(QStringLiteral("signup-domain"), QStringLiteral("예: company.com"),
                                 44, domainBox);
    m_domain->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    setInputFormatters(m_domain, {lowerCaseFormatter()});
    auto* help = m_domainHelp = new QToolButton(domainBox);
    help->setObjectName(QStringLiteral("signup-domain-help"));
    help->setText(QStringLiteral("?"));
    help->setFixedSize(18, 18);
    help->setCursor(Qt::PointingHandCursor);
    help->setStyleSheet(
        QStringLiteral("QToolButton { border-radius: 9px; background: #E8F0FF; color: #2F6DF6;"
                       " font-size: 11px; font-weight: 700; border: none; }"));
    // A click shows the tooltip at once, just below the button, without the wait of hovering. The
    // text is read at click time because rebuild sets it and may change it with the language.
    connect(help, &QToolButton::clicked, this, [help] {
        QToolTip::showText(help->mapToGlobal(QPoint(0, help->height())), help->toolTip(), help);
    });
    auto* domainSection = new AuthFormSection(QStringLiteral("연결할 도메인"), m_domain, help);
    domainLayout->addWidget(domainSection);
    m_domainError = makeAuthFieldError(QStringLiteral("signup-domain-error"), domainBox);
    domainLayout->addWidget(m_domainError);
    row->addView(domainBox);
    // textEdited fires for the user's own edits but not for setText, so a domain filled in by code
    // does not bring up an error before the user has worked on the field.
    connect(m_domain, &QLineEdit::textEdited, this, [this] { m_domainTouched = true; });
    connect(m_domain, &QLineEdit::textChanged, this, [this] {
        if (m_domainTouched)
            showDomainProblem();
        rebuild();
    });

    auto* mailboxBox = new QWidget(row);
    auto* mailboxLayout = new QVBoxLayout(mailboxBox);
    mailboxLayout->setContentsMargins(0, 0, 0, 0);
    mailboxLayout->setSpacing(4);
    m_mailboxId = makeAuthTextField(QStringLiteral("signup-mailbox-id"), QStringLiteral("contact"),
                                    44, mailboxBox);
    m_mailboxId->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoAutoUppercase);
    setInputFormatters(m_mailboxId, {lowerCaseFormatter()});
    // The domain part of the address, inside the field at its end; typed text, so plain.
    m_domainSuffix = new QLabel(m_mailboxId);
    m_domainSuffix->setObjectName(QStringLiteral("signup-domain-suffix"));
    m_domainSuffix->setTextFormat(Qt::PlainText);
    m_domainSuffix->setStyleSheet(QStringLiteral("color: #7A8599; background: transparent;"));
    // The suffix is laid out inside the line edit, pushed to its right end with 10 pixels left
    // free. The line edit takes no account of it, so rebuild sets a text margin that keeps typed
    // text from running under it.
    auto* suffixLayout = new QHBoxLayout(m_mailboxId);
    suffixLayout->setContentsMargins(0, 0, 10, 0);
    suffixLayout->addStretch();
    suffixLayout->addWidget(m_domainSuffix);
    mailboxLayout->addWidget(new AuthFormSection(QStringLiteral("대표 메일 주소"), m_mailboxId));
    // The fixed words translated, the address as typed.
    m_preview = new QLabel(mailboxBox);
    m_preview->setObjectName(QStringLiteral("signup-address-preview"));
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setWordWrap(true);
    m_preview->setStyleSheet(QStringLiteral("color: #7A8599; font-size: 12px;"));
    mailboxLayout->addWidget(m_preview);
    m_mailboxIdError = makeAuthFieldError(QStringLiteral("signup-mailbox-id-error"), mailboxBox);
    mailboxLayout->addWidget(m_mailboxIdError);
    row->addView(mailboxBox, 320);
    connect(m_mailboxId, &QLineEdit::textChanged, this, &SignUpScreen::rebuild);
    layout->addWidget(row);

    return identity;
}

QWidget* SignUpScreen::buildSecurity() {
    auto* security = new QWidget;
    security->setObjectName(QStringLiteral("security"));
    auto* layout = new QVBoxLayout(security);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_password =
        makeAuthTextField(QStringLiteral("signup-password"),
                          QStringLiteral("대표 메일 로그인에 사용할 비밀번호"), 44, security);
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(new AuthFormSection(QStringLiteral("대표 메일 비밀번호"), m_password));
    m_passwordError = makeAuthFieldError(QStringLiteral("signup-password-error"), security);
    layout->addWidget(m_passwordError);
    layout->addSpacing(10);
    m_passwordConfirm = makeAuthTextField(QStringLiteral("signup-password-confirm"),
                                          QStringLiteral("비밀번호 다시 입력"), 44, security);
    m_passwordConfirm->setEchoMode(QLineEdit::Password);
    layout->addWidget(new AuthFormSection(QStringLiteral("비밀번호 확인"), m_passwordConfirm));
    m_passwordConfirmError =
        makeAuthFieldError(QStringLiteral("signup-password-confirm-error"), security);
    layout->addWidget(m_passwordConfirmError);
    layout->addSpacing(14);

    auto* recoveryRow = new AuthResponsiveRow(480, 10, 10, security);
    recoveryRow->setObjectName(QStringLiteral("signup-recovery-row"));
    m_recovery =
        makeAuthTextField(QStringLiteral("signup-recovery-email"),
                          QStringLiteral("비밀번호 찾기 링크를 받을 이메일"), 44, recoveryRow);
    m_recovery->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    recoveryRow->addView(new AuthFormSection(QStringLiteral("보조 이메일"), m_recovery));
    m_send = new AuthBusyButton({}, 48, recoveryRow);
    m_send->setObjectName(QStringLiteral("signup-send-code"));
    m_send->setMinimumWidth(128);
    connect(m_send, &QPushButton::clicked, this, &SignUpScreen::sendRecoveryCode);
    recoveryRow->addView(m_send, -1);
    layout->addWidget(recoveryRow);
    m_recoveryError = makeAuthFieldError(QStringLiteral("signup-recovery-email-error"), security);
    layout->addWidget(m_recoveryError);
    connect(m_recovery, &QLineEdit::textChanged, this, &SignUpScreen::followRecoveryEmail);

    m_recoveryNote = makeAuthText(QStringLiteral("보조 이메일은 비밀번호 찾기 링크를 받을 "
                                                 "주소이며, 인증을 완료해야 가입할 수 있습니다."),
                                  QStringLiteral("signup-recovery-note"), 12, QFont::Normal,
                                  authMutedText(), nullptr);
    layout->addWidget(withGapAbove(m_recoveryNote, 4));

    m_codeArea = new QWidget(security);
    m_codeArea->setObjectName(QStringLiteral("signup-code-area"));
    auto* codeLayout = new QVBoxLayout(m_codeArea);
    codeLayout->setContentsMargins(0, 14, 0, 0);
    codeLayout->setSpacing(12);
    auto* codeRow = new AuthResponsiveRow(500, 12, 10, m_codeArea);
    m_code =
        makeAuthTextField(QStringLiteral("signup-code"), QStringLiteral("6자리 입력"), 44, codeRow);
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    setInputFormatters(m_code, {digitsFormatter(6)});
    connect(m_code, &QLineEdit::returnPressed, this, &SignUpScreen::verifyRecoveryCode);
    codeRow->addView(new AuthFormSection(QStringLiteral("인증번호"), m_code));
    m_confirm = new AuthBusyButton({}, 48, codeRow);
    m_confirm->setObjectName(QStringLiteral("signup-verify-code"));
    m_confirm->setMinimumWidth(108);
    connect(m_confirm, &QPushButton::clicked, this, &SignUpScreen::verifyRecoveryCode);
    codeRow->addView(m_confirm, -1);
    codeLayout->addWidget(codeRow);
    auto* statusRow = new QHBoxLayout();
    m_codeTime = makeAuthText({}, QStringLiteral("signup-code-time"), 12, QFont::Normal,
                              authGreyText(), m_codeArea);
    statusRow->addWidget(m_codeTime, 1);
    m_resendStatus = makeAuthText({}, QStringLiteral("signup-resend-status"), 12, QFont::Normal,
                                  authGreyText(), m_codeArea);
    m_resendStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusRow->addWidget(m_resendStatus, 1);
    codeLayout->addLayout(statusRow);
    layout->addWidget(m_codeArea);
    return security;
}

QWidget* SignUpScreen::buildConsent() {
    auto* consent = new QWidget;
    consent->setObjectName(QStringLiteral("signup-consent"));
    auto* row = new QHBoxLayout(consent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_terms = new QCheckBox(consent);
    m_terms->setObjectName(QStringLiteral("signup-terms"));
    m_terms->setFixedSize(24, 24);
    connect(m_terms, &QCheckBox::toggled, this, &SignUpScreen::rebuild);
    row->addWidget(m_terms, 0, Qt::AlignTop);
    row->addWidget(makeAuthText(QStringLiteral("[필수] 이용약관 및 개인정보처리방침에 동의합니다."),
                                QStringLiteral("signup-terms-text"), 13, QFont::Normal,
                                authGreyText(), consent),
                   1);
    auto* links = new QVBoxLayout();
    links->setSpacing(0);
    auto* terms = new AuthCompactTextButton(
        QStringLiteral("약관 보기"), [this] { openLegalPage(AuthLegalFooter::termsUrl()); },
        consent);
    terms->setObjectName(QStringLiteral("signup-terms-link"));
    links->addWidget(terms);
    auto* privacy = new AuthCompactTextButton(
        QStringLiteral("처리방침 보기"), [this] { openLegalPage(AuthLegalFooter::privacyUrl()); },
        consent);
    privacy->setObjectName(QStringLiteral("signup-privacy-link"));
    links->addWidget(privacy);
    row->addLayout(links);
    return consent;
}

QString SignUpScreen::recoveryEmailInput() const {
    return m_recovery->text().trimmed().toLower();
}

// Worked out from the clock on each call, not counted down by the timer, so a late or missed tick
// does not make the remaining time wrong. resendSecondsLeft does the same for the resend wait.
int SignUpScreen::codeSecondsLeft() const {
    return secondsLeftUntil(m_codeExpiresAt, AppClock::instance().now());
}

int SignUpScreen::resendSecondsLeft() const {
    return secondsLeftUntil(m_resendAvailableAt, AppClock::instance().now());
}

// Three things must hold: a token, a stored address equal to the one now in the field, and time
// left on the code. Because of the last, a finished verification lapses too: once the code's
// expiry passes, submit refuses it and a new code has to be sent.
bool SignUpScreen::isRecoveryVerified() const {
    return m_verificationToken && m_verifiedRecoveryEmail == recoveryEmailInput() &&
           codeSecondsLeft() > 0;
}

QString SignUpScreen::representativeAddress() const {
    return m_mailboxId->text().trimmed().toLower() + u'@' + m_domain->text().trimmed().toLower();
}

void SignUpScreen::showDomainProblem() {
    showAuthFieldProblem(m_domainError, validateSignUpDomain(m_domain->text()));
}

// Runs all three checks before answering, so the user sees the problems together. The answer is
// read from the error labels: a hidden one means no problem. isHidden matters here, because
// isVisible is also false whenever a parent is hidden, and wrong input would then pass.
bool SignUpScreen::validateIdentity() {
    showAuthFieldProblem(m_companyError, m_company->text().trimmed().isEmpty()
                                             ? QStringLiteral("사업자명을 입력해주세요.")
                                             : QString());
    showDomainProblem();
    showAuthFieldProblem(m_mailboxIdError, mailboxIdProblem(m_mailboxId->text()));
    return m_companyError->isHidden() && m_domainError->isHidden() && m_mailboxIdError->isHidden();
}

bool SignUpScreen::validateSecurity() {
    showAuthFieldProblem(m_passwordError, m_password->text().isEmpty()
                                              ? QStringLiteral("비밀번호를 입력해주세요.")
                                              : QString());
    // A missing repeat is told apart from a wrong one: with password "abc" and nothing repeated,
    // the user is asked to type it again, not told that the two differ. Passwords are compared
    // exactly, spaces and capitals included.
    QString confirmProblem;
    if (m_passwordConfirm->text().isEmpty())
        confirmProblem = QStringLiteral("비밀번호를 다시 입력해주세요.");
    else if (m_passwordConfirm->text() != m_password->text())
        confirmProblem = QStringLiteral("비밀번호 확인이 일치하지 않습니다.");
    showAuthFieldProblem(m_passwordConfirmError, confirmProblem);
    const QString recovery = recoveryEmailInput();
    QString recoveryProblem;
    if (recovery.isEmpty())
        recoveryProblem = QStringLiteral("보조 이메일을 입력해주세요.");
    else if (!isEmailAddress(recovery))
        recoveryProblem = kEmailFormatProblem;
    showAuthFieldProblem(m_recoveryError, recoveryProblem);
    return m_passwordError->isHidden() && m_passwordConfirmError->isHidden() &&
           m_recoveryError->isHidden();
}

void SignUpScreen::followRecoveryEmail() {
    // A verification holds for its address only; typing that address again does not
    // bring it back.
    if (m_verificationToken && recoveryEmailInput() != m_verifiedRecoveryEmail) {
        // Token and address go together, as isRecoveryVerified needs both. The challenge and its
        // times stay, so the code area remains open and its countdown runs on.
        m_verificationToken.reset();
        m_verifiedRecoveryEmail.reset();
    }
    rebuild();
}

// Serves the first send and the resend alike: m_challengeId is empty the first time, holds the
// earlier challenge after that, and goes along with the request either way. A successful answer
// replaces the challenge and both of its times.
void SignUpScreen::sendRecoveryCode() {
    const QString recovery = recoveryEmailInput();
    if (recovery.isEmpty() || !isEmailAddress(recovery)) {
        m_messageText = recovery.isEmpty() ? QStringLiteral("보조 이메일을 입력해주세요.")
                                           : kEmailFormatProblem;
        rebuild();
        return;
    }
    // The send button is disabled only while a request runs, not during the resend wait, so a
    // click in that wait arrives here and is dropped. One whole second left still blocks; zero
    // does not.
    if (resendSecondsLeft() >= 1 || m_isSendingCode)
        return;
    m_isSendingCode = true;
    m_messageText.clear();
    // A new code calls for a new verification. The old one is dropped before the request goes out,
    // so it stays gone even if sending fails.
    m_verificationToken.reset();
    m_verifiedRecoveryEmail.reset();
    rebuild();
    // The lambda must not capture: run is destroyed when this method returns, while the coroutine
    // may still be waiting, and captures would go with it. Parameters taken by value live in the
    // coroutine's own frame. The screen is passed as a QPointer, which turns null once the screen
    // is destroyed.
    auto run = [](QPointer<SignUpScreen> screen, std::optional<qint64> challengeId,
                  QString recovery) -> QCoro::Task<> {
        std::optional<RecoveryCodeChallenge> challenge;
        AuthFailure failure;
        try {
            auto sent = screen->m_api->sendRecoveryCode(challengeId, recovery);
            challenge = co_await std::move(sent);
        } catch (...) {
            failure = describeAuthFailure(
                std::current_exception(),
                QStringLiteral("인증번호 전송 시간이 초과되었습니다. 다시 시도해주세요."),
                QStringLiteral("인증번호를 보내지 못했습니다. 네트워크 연결을 확인해주세요."));
        }
        // Success and failure both pass here, and the wait may have outlasted the screen. The null
        // test covers a destroyed screen, m_closing one whose destructor is running. After the
        // await, no member may be touched before this check.
        if (!screen || screen->m_closing)
            co_return;
        if (challenge) {
            screen->m_challengeId = challenge->challengeId;
            screen->m_codeExpiresAt = challenge->expiresAt;
            screen->m_resendAvailableAt = challenge->resendAvailableAt;
            // Digits typed for an earlier code do not belong to the new one, so the field starts
            // empty.
            screen->m_code->clear();
            screen->startCountdown();
        } else {
            screen->m_messageText = failure.message;
        }
        screen->m_isSendingCode = false;
        screen->rebuild();
    };
    startDetached(run(this, m_challengeId, recovery), QStringLiteral("Sending a recovery code"));
}

void SignUpScreen::verifyRecoveryCode() {
    static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
    if (!m_challengeId) {
        m_messageText = QStringLiteral("먼저 인증번호를 받아주세요.");
        rebuild();
        return;
    }
    const QString code = m_code->text().trimmed();
    // The formatter lets at most six digits into the field, so what typically fails here is a
    // shorter code such as "12345", or nothing at all.
    if (!sixDigits.match(code).hasMatch()) {
        m_messageText = QStringLiteral("6자리 인증번호를 입력해주세요.");
        rebuild();
        return;
    }
    m_isVerifyingCode = true;
    m_messageText.clear();
    rebuild();
    auto run = [](QPointer<SignUpScreen> screen, qint64 challengeId, QString code,
                  QString recovery) -> QCoro::Task<> {
        std::optional<RecoveryCodeVerification> verification;
        AuthFailure failure;
        try {
            auto sent = screen->m_api->verifyRecoveryCode(challengeId, code, recovery);
            verification = co_await std::move(sent);
        } catch (...) {
            // The same text serves for a timeout and for a lost connection: in both cases the code
            // was not checked and can be tried again.
            const QString notChecked =
                QStringLiteral("인증번호를 확인하지 못했습니다. 다시 시도해주세요.");
            failure = describeAuthFailure(std::current_exception(), notChecked, notChecked);
        }
        if (!screen || screen->m_closing)
            co_return;
        if (verification) {
            // The answer brings its own challenge id, and submit sends that id together with the
            // token, so the two are stored as a pair.
            screen->m_challengeId = verification->challengeId;
            screen->m_verificationToken = verification->verificationToken;
            screen->m_verifiedRecoveryEmail = screen->recoveryEmailInput();
        } else {
            screen->m_messageText = failure.message;
        }
        screen->m_isVerifyingCode = false;
        screen->rebuild();
    };
    startDetached(run(this, *m_challengeId, code, recoveryEmailInput()),
                  QStringLiteral("Verifying a recovery code"));
}

void SignUpScreen::submit() {
    // Both checks run before either result is looked at; joining the calls with && would skip the
    // second after a failure and leave its errors unshown.
    const bool identityPasses = validateIdentity();
    const bool securityPasses = validateSecurity();
    if (!identityPasses || !securityPasses || m_isSubmitting)
        return;
    // Needed although rebuild disables the button without a verification: the code can run out
    // between the last tick and the click, and isRecoveryVerified reads the clock afresh.
    if (!isRecoveryVerified()) {
        m_messageText = QStringLiteral("보조 이메일 인증을 완료해주세요.");
        rebuild();
        return;
    }
    if (!m_terms->isChecked()) {
        m_messageText = QStringLiteral("이용약관 및 개인정보처리방침에 동의해주세요.");
        rebuild();
        return;
    }
    m_isSubmitting = true;
    m_messageText.clear();
    m_steps.clear();
    rebuild();
    // The address parts are normalised as in the preview, while the password goes exactly as
    // typed. The fallbacks for challenge and token do not come into play: isRecoveryVerified has
    // just demanded a token, and verifyRecoveryCode stores the challenge along with it.
    SignUpRequest request{
        .companyName = m_company->text().trimmed(),
        .domain = m_domain->text().trimmed().toLower(),
        .localPart = m_mailboxId->text().trimmed().toLower(),
        .password = m_password->text(),
        .recoveryEmail = recoveryEmailInput(),
        .recoveryVerificationId = m_challengeId.value_or(0),
        .recoveryVerificationToken = m_verificationToken.value_or(QString()),
        .termsAccepted = true,
    };
    auto run = [](QPointer<SignUpScreen> screen, SignUpRequest request) -> QCoro::Task<> {
        const SignUpResult result{request.localPart + u'@' + request.domain, request.password};
        AuthFailure failure;
        bool created = false;
        try {
            // Steps arrive while signUp is still being awaited, so the callback holds its own copy
            // of the QPointer and makes the same check as the code after the await.
            auto signUp = screen->m_api->signUp(request, [screen](const SignUpProgressStep& step) {
                if (screen && !screen->m_closing)
                    screen->storeStep(step);
            });
            co_await std::move(signUp);
            created = true;
        } catch (...) {
            // The timeout text advises signing in a little later, not trying again: a missing
            // answer does not tell whether the account was made.
            failure = describeAuthFailure(
                std::current_exception(),
                QStringLiteral("계정 생성 시간이 초과되었습니다. 잠시 후 로그인해보세요."),
                QStringLiteral("계정을 만들지 못했습니다. 네트워크 연결을 확인해주세요."));
        }
        if (!screen || screen->m_closing)
            co_return;
        if (created) {
            // Only this page ends with the account, never one that lies above it.
            PageRoute* route = PageRoute::of(screen);
            if (route && route->isCurrent())
                route->stack()->pop(QVariant::fromValue(result));
            co_return;
        }
        // A failed attempt leaves no rows behind, so the next one starts with the spinner.
        // Clearing m_isSubmitting lets rebuild bring back the form, its fields still filled in,
        // with the message showing.
        screen->m_steps.clear();
        screen->m_messageText = failure.message;
        screen->m_isSubmitting = false;
        screen->rebuild();
    };
    startDetached(run(this, std::move(request)), QStringLiteral("Sign-up"));
}

// A step already known by its key is replaced in place and a new one is appended, so rows keep the
// order of first arrival. If a and b come in and then a again as done, the list is a (done), b,
// not three rows.
void SignUpScreen::storeStep(const SignUpProgressStep& step) {
    auto known =
        std::find_if(m_steps.begin(), m_steps.end(),
                     [&step](const SignUpProgressStep& kept) { return kept.step == step.step; });
    if (known != m_steps.end())
        *known = step;
    else
        m_steps.append(step);
    rebuild();
}

// No check for an empty opener is needed, as the constructor falls back to openInBrowser when none
// is passed.
void SignUpScreen::openLegalPage(const QUrl& url) {
    m_opener(url);
}

void SignUpScreen::startCountdown() {
    m_countdown->stop();
    m_countdown->start();
}

// The timer stops once neither time has a second left. rebuild still runs after the stop, and that
// last pass shows the code as expired and takes back a verification that depended on it.
void SignUpScreen::tick() {
    if (resendSecondsLeft() < 1 && codeSecondsLeft() < 1)
        m_countdown->stop();
    rebuild();
}

void SignUpScreen::showBody(bool progress) {
    // rebuild calls this on each pass, so asking for the view already on show must do nothing;
    // otherwise a tick or a keystroke would restart the fade.
    if (m_progressView->isVisible() == progress && m_formView->isHidden() == progress)
        return;
    const bool animate = m_body->isVisible();
    QPixmap outgoing;
    // If a fade is still running, its half-blended picture becomes the new starting point, so a
    // quick change back does not jump. It has to be taken before the stop and before the views are
    // switched.
    if (animate)
        outgoing = m_fade->isRunning() ? m_fade->grab() : m_body->grab();
    m_fade->stop();
    m_formView->setVisible(!progress);
    m_progressView->setVisible(progress);
    if (!animate)
        return;
    // Qt would otherwise apply the layout change later, from the event loop. Doing it now lets the
    // grab below show the new view at its final size.
    m_body->layout()->activate();
    m_fade->setGeometry(m_body->rect());
    m_fade->raise();
    m_fade->start(outgoing, m_body->grab(), kFadeMs, easeOutCubic(), easeOutCubic());
}

void SignUpScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The help tooltip and the address preview hold text already translated by rebuild, so they
    // change language only when it runs again.
    if (event->type() == QEvent::LocaleChange)
        rebuild();
}

// Brings the widgets in line with the current state. It may run after any change and as often as
// needed, since it works from members, fields and the clock. It must not edit the domain, mailbox
// or recovery fields: their textChanged handlers lead back here.
void SignUpScreen::rebuild() {
    m_domainHelp->setToolTip(
        translate(this, QStringLiteral("대표님이 구매하신 도메인을 입력해주세요!")));
    const QString domain = m_domain->text().trimmed().toLower();
    const QString mailboxId = m_mailboxId->text().trimmed().toLower();
    const QString shownDomain = orPlaceholder(domain, QStringLiteral("yourdomain.com"));
    m_domainSuffix->setText(u'@' + shownDomain);
    // Keeps typed text clear of the suffix. For a label 90 pixels wide the right margin is 104:
    // the 90, the 10 the layout leaves free at the end, and a gap of 4.
    m_mailboxId->setTextMargins(8, 0, m_domainSuffix->sizeHint().width() + 14, 0);
    m_preview->setText(translate(this, QStringLiteral("생성될 주소:")) + u' ' +
                       orPlaceholder(mailboxId, QStringLiteral("mail")) + u'@' + shownDomain);

    const bool codeSent = m_challengeId.has_value();
    const bool verified = isRecoveryVerified();
    m_send->setBusy(false);
    m_send->setKoreanText(m_isSendingCode ? QStringLiteral("전송 중...")
                          : codeSent      ? QStringLiteral("재발송")
                                          : QStringLiteral("인증하기"));
    m_send->setEnabled(!m_isSendingCode);
    // Hides the wrapper that withGapAbove put around the note, so the gap goes too. Note and code
    // area take turns: the note until a first code has been sent, the code area from then on.
    m_recoveryNote->parentWidget()->setVisible(!codeSent);
    m_codeArea->setVisible(codeSent);
    m_confirm->setKoreanText(m_isVerifyingCode ? QStringLiteral("확인 중...")
                             : verified        ? QStringLiteral("인증완료")
                                               : QStringLiteral("확인"));
    m_confirm->setEnabled(!m_isVerifyingCode && !verified);
    // The property remembers which colours were applied last, so they are set on a change and not
    // on each tick. It reads as false before it is first set, so the button keeps its initial
    // colours until the first verification.
    if (verified != m_confirm->property("verified").toBool()) {
        m_confirm->setProperty("verified", verified);
        if (verified)
            m_confirm->setColours(QColor(0x2D, 0x81, 0x53), QColor(0x2D, 0x81, 0x53));
        else
            m_confirm->setColours(QColor(0x2F, 0x6D, 0xF6), QColor(0x7F, 0xA6, 0xF8));
    }
    const int codeLeft = codeSecondsLeft();
    if (codeLeft > 0) {
        m_codeTime->setKoreanText(QStringLiteral("남은 시간 ") + formatMinutesSeconds(codeLeft));
        styleAuthText(m_codeTime, 12, QFont::Normal, authGreyText());
    } else {
        m_codeTime->setKoreanText(
            QStringLiteral("인증시간이 만료되었습니다. 인증번호를 다시 받아주세요."));
        styleAuthText(m_codeTime, 12, QFont::Normal, AppTheme::error());
    }
    const int resendLeft = resendSecondsLeft();
    if (verified) {
        m_resendStatus->setKoreanText(QStringLiteral("보조 이메일 인증 완료"));
        styleAuthText(m_resendStatus, 12, QFont::DemiBold, QColor(0x2F, 0x6D, 0xF6));
    } else {
        // With 25 seconds left this reads "25초 뒤 재발송 가능". Below 1 it says that resending is
        // possible, the same limit at which sendRecoveryCode lets a request through.
        m_resendStatus->setKoreanText(resendLeft < 1 ? QStringLiteral("재발송 가능")
                                                     : QString::number(resendLeft) +
                                                           QStringLiteral("초 뒤 재발송 가능"));
        styleAuthText(m_resendStatus, 12, QFont::Normal, authGreyText());
    }

    m_message->setMessage(m_messageText, true);
    m_messageArea->setVisible(!m_messageText.isEmpty());
    m_terms->setEnabled(!m_isSubmitting);
    // The button's label names the next thing missing: verification first, then consent. A
    // verification that lapses therefore turns it back to the first text and disables it, even
    // with the box still ticked.
    const bool ready = verified && m_terms->isChecked();
    m_submit->setKoreanText(ready      ? QStringLiteral("무료로 시작하기")
                            : verified ? QStringLiteral("필수 약관 동의 후 가입")
                                       : QStringLiteral("보조 이메일 인증 후 가입"));
    m_submit->setEnabled(ready && !m_isSubmitting);
    // Comes before showBody, so that the picture grabbed for the fade already holds the right rows
    // or the spinner.
    m_progressView->setSteps(m_steps);
    showBody(m_isSubmitting);
}

} // namespace brindle
