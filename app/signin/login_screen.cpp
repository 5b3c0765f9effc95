/*
 * Signs a user in with an address and password and leads to the pages for a forgotten ID, a
 * forgotten password and a new account. buildForm makes the widgets first, as the later steps read
 * and write them. submit checks the fields and hands them to SignInState in a detached coroutine,
 * which reports here only a failure; the busy look comes separately, through the changed signal
 * that followBusy answers. The connections to the controller are made on the first show that finds
 * one. A finished sign-up fills the same fields and goes through submit too.
 */
#include "signin/login_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "api/auth_api.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "signin/auth_brand_badge.h"
#include "signin/auth_field_clear_button.h"
#include "signin/auth_field_label.h"
#include "signin/auth_input_rules.h"
#include "signin/auth_links.h"
#include "signin/auth_page_panes.h"
#include "signin/auth_text_field.h"
#include "signin/auth_text_style.h"
#include "signin/find_id_screen.h"
#include "signin/password_reset_screen.h"
#include "signin/sign_up_screen.h"
#include "signin/state/sign_in_state.h"
#include "ui/app_theme.h"
#include "ui/circular_progress_indicator.h"
#include "ui/icon.h"
#include "ui/page_stack.h"
#include "ui/snack_bar.h"

namespace brindle {

namespace {

TranslatedText* centredNote(const QString& korean, const QString& key, QWidget* parent) {
    auto* note = makeAuthText(korean, key, 12, QFont::Normal, authMutedText(), parent);
    note->setAlignment(Qt::AlignHCenter);
    return note;
}

// Field end buttons sit inside the field, which keeps its text clear of them.
void putAtEnd(QLineEdit* field, const QList<QWidget*>& buttons) {
    // A layout set on the field lays the buttons over it without moving the text. A widget holds
    // only one layout, so this may run once per field.
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 6, 0);
    row->setSpacing(0);
    row->addStretch();
    // The text margin is the 6 px right inset plus each button's width: two 20 px buttons give 46.
    // Buttons that are hidden later still count, so the text area does not shift when a clear
    // button comes and goes.
    int width = 6;
    for (QWidget* button : buttons) {
        row->addWidget(button);
        width += button->sizeHint().width();
    }
    field->setTextMargins(8, 0, width, 0);
}

} // namespace

LoginScreen::LoginScreen(QWidget* parent, AuthLegalFooter::UrlOpener opener)
    : QWidget(parent)
    , m_opener(opener) {
    setObjectName(QStringLiteral("login"));
    QWidget* form = buildForm();
    m_panes = new AuthPagePanes(QStringLiteral("login-form-pane"),
                                QStringLiteral("login-brand-pane"), form, std::move(opener), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panes);
    // Both fields exist by now because buildForm ran first. textChanged also fires for text set in
    // code, so a prefilled address shows its clear button.
    for (QLineEdit* field : {m_email, m_password}) {
        connect(field, &QLineEdit::returnPressed, this, &LoginScreen::submit);
        connect(field, &QLineEdit::textChanged, this, &LoginScreen::followFieldTexts);
    }
    followFieldTexts();
    retranslate();
}

QWidget* LoginScreen::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("login-form"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new AuthBrandBadge(form), 0, Qt::AlignLeft);
    layout->addWidget(makeAuthText(QStringLiteral("내 도메인 메일로 로그인"),
                                   QStringLiteral("login-title"), 26, QFont::ExtraBold,
                                   authTitleText(), form));
    layout->addWidget(makeAuthText(QStringLiteral("Brindle에서 만든 대표 메일 주소와 비밀번호를 "
                                                  "입력해 업무 메일을 시작하세요."),
                                   QStringLiteral("login-description"), 14, QFont::Normal,
                                   authGreyText(), form));
    layout->addSpacing(12);

    auto* emailLabel = new AuthFieldLabel(QStringLiteral("이메일"), form);
    emailLabel->label()->setObjectName(QStringLiteral("login-email-label"));
    layout->addWidget(emailLabel);
    m_email = makeAuthTextField(QStringLiteral("login-email"), QStringLiteral("name@company.co.kr"),
                                42, form);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_emailClear = new AuthFieldClearButton(
        QStringLiteral("이메일 지우기"), [this] { m_email->clear(); }, m_email);
    m_emailClear->setObjectName(QStringLiteral("login-email-clear"));
    putAtEnd(m_email, {m_emailClear});
    layout->addWidget(m_email);
    m_emailError = makeAuthText({}, QStringLiteral("login-email-error"), 12, QFont::Medium,
                                AppTheme::error(), form);
    m_emailError->hide();
    layout->addWidget(m_emailError);

    auto* passwordLabel = new AuthFieldLabel(QStringLiteral("비밀번호"), form);
    passwordLabel->label()->setObjectName(QStringLiteral("login-password-label"));
    layout->addWidget(passwordLabel);
    m_password = makeAuthTextField(QStringLiteral("login-password"),
                                   QStringLiteral("비밀번호를 입력하세요"), 42, form);
    m_password->setEchoMode(QLineEdit::Password);
    m_passwordToggle = new QToolButton(m_password);
    m_passwordToggle->setObjectName(QStringLiteral("login-password-toggle"));
    m_passwordToggle->setCheckable(true);
    m_passwordToggle->setIcon(iconFor(Glyph::visible));
    m_passwordToggle->setIconSize(QSize(18, 18));
    m_passwordToggle->setAutoRaise(true);
    m_passwordToggle->setCursor(Qt::PointingHandCursor);
    // Without focus, a click on the toggle leaves the cursor in the password field, and Tab passes
    // over the button.
    m_passwordToggle->setFocusPolicy(Qt::NoFocus);
    // Echo mode, icon and tooltip are all set from the checked state. The icon stands for the next
    // click, so a readable password carries the hidden glyph.
    connect(m_passwordToggle, &QToolButton::toggled, this, [this](bool shown) {
        m_password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        m_passwordToggle->setIcon(iconFor(shown ? Glyph::hidden : Glyph::visible));
        retranslate();
    });
    m_passwordClear = new AuthFieldClearButton(
        QStringLiteral("비밀번호 지우기"), [this] { m_password->clear(); }, m_password);
    m_passwordClear->setObjectName(QStringLiteral("login-password-clear"));
    putAtEnd(m_password, {m_passwordToggle, m_passwordClear});
    layout->addWidget(m_password);
    m_passwordError = makeAuthText({}, QStringLiteral("login-password-error"), 12, QFont::Medium,
                                   AppTheme::error(), form);
    m_passwordError->hide();
    layout->addWidget(m_passwordError);

    auto* choiceRow = new QHBoxLayout();
    m_autoSignIn = new QCheckBox(form);
    m_autoSignIn->setObjectName(QStringLiteral("login-auto-sign-in"));
    // Holds only until prefillFromController first finds a controller and sets the box from
    // rememberAccount.
    m_autoSignIn->setChecked(true);
    choiceRow->addWidget(m_autoSignIn);
    choiceRow->addStretch();
    auto* keepNote =
        makeAuthText(QStringLiteral("이 기기에서 30일간 유지"), QStringLiteral("login-keep-note"),
                     12, QFont::Normal, authMutedText(), form);
    keepNote->setWordWrap(false);
    choiceRow->addWidget(keepNote);
    layout->addLayout(choiceRow);

    m_submit = new QPushButton(form);
    m_submit->setObjectName(QStringLiteral("login-submit"));
    m_submit->setMinimumHeight(46);
    m_submit->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2F6DF6; color: white; border: none; border-radius: 10px;"
        " font-size: 15px; font-weight: 700; }"
        " QPushButton:disabled { background: #7FA6F8; }"));
    auto* buttonLayout = new QHBoxLayout(m_submit);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_progress = new CircularProgressIndicator(m_submit);
    m_progress->setObjectName(QStringLiteral("login-progress"));
    m_progress->setFixedSize(22, 22);
    // A child that is not explicitly hidden appears together with its parent, and retranslate
    // reads this hidden state to choose the button text.
    m_progress->hide();
    buttonLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    connect(m_submit, &QPushButton::clicked, this, &LoginScreen::submit);
    layout->addWidget(m_submit);

    auto* links = new QHBoxLayout();
    links->setSpacing(10);
    links->addStretch();
    auto* reset = new AuthTextLink(
        QStringLiteral("비밀번호 찾기"), [this] { openPasswordReset(); }, false, form);
    reset->setObjectName(QStringLiteral("login-password-reset-link"));
    links->addWidget(reset);
    auto* bar = new QLabel(QStringLiteral("|"), form);
    bar->setStyleSheet(QStringLiteral("color: #D3DAE6;"));
    links->addWidget(bar);
    auto* findId = new AuthTextLink(
        QStringLiteral("아이디 찾기"), [this] { openFindId(); }, false, form);
    findId->setObjectName(QStringLiteral("login-find-id-link"));
    links->addWidget(findId);
    links->addStretch();
    layout->addSpacing(4);
    layout->addLayout(links);
    layout->addWidget(
        centredNote(QStringLiteral("로그아웃하면 이 기기의 자동 로그인이 해제됩니다."),
                    QStringLiteral("login-sign-out-note"), form));

    auto* divider = new QFrame(form);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E6ECF5;"));
    layout->addSpacing(8);
    layout->addWidget(divider);
    layout->addSpacing(8);

    auto* signUpRow = new QHBoxLayout();
    signUpRow->setSpacing(6);
    signUpRow->addStretch();
    auto* question = makeAuthText(QStringLiteral("아직 Brindle 계정이 없으신가요?"),
                                  QStringLiteral("login-sign-up-question"), 13, QFont::Normal,
                                  authGreyText(), form);
    question->setWordWrap(false);
    signUpRow->addWidget(question);
    auto* signUp = new AuthTextLink(
        QStringLiteral("회원가입"), [this] { openSignUp(); }, true, form);
    signUp->setObjectName(QStringLiteral("login-sign-up-link"));
    signUpRow->addWidget(signUp);
    signUpRow->addStretch();
    layout->addLayout(signUpRow);
    return form;
}

QString LoginScreen::emailProblem(const QString& text) {
    if (isEmailAddress(text))
        return {};
    return QStringLiteral("이메일 주소를 정확히 입력해주세요.");
}

QString LoginScreen::passwordProblem(const QString& text) {
    // Only an empty password is refused. Blanks count as typed characters and are neither trimmed
    // nor rejected.
    return text.isEmpty() ? QStringLiteral("비밀번호를 입력해주세요.") : QString();
}

void LoginScreen::submit() {
    // Both checks run before any return, so a user who left both fields wrong sees both messages
    // at once. Messages from an earlier try are replaced or hidden in the same step.
    const QString emailText = emailProblem(m_email->text());
    const QString passwordText = passwordProblem(m_password->text());
    m_emailError->setKoreanText(emailText);
    m_emailError->setVisible(!emailText.isEmpty());
    m_passwordError->setKoreanText(passwordText);
    m_passwordError->setVisible(!passwordText.isEmpty());
    AppController* controller = AppController::of(this);
    if (!emailText.isEmpty() || !passwordText.isEmpty() || !controller)
        return;
    // Nothing is captured, because the lambda object is gone once submit returns while the
    // coroutine may still wait. Address, password and checkbox state are copied into its frame, so
    // edits made meanwhile do not affect the running sign-in.
    auto run = [](QPointer<LoginScreen> screen, QPointer<AppController> app, QString address,
                  QString password, bool remember) -> QCoro::Task<> {
        // A QCoro task runs at once up to its first suspension, so app is still the controller
        // checked above and needs no test here.
        auto signIn = app->state<SignInState>().signIn(address, password, remember);
        const bool signedIn = co_await std::move(signIn);
        // Screen and controller may both be destroyed during the wait. The message appears only
        // for a failed sign-in that left an errorText, and only while this screen is visible.
        if (!screen || !app || signedIn || !app->errorText || !screen->isVisible())
            co_return;
        SnackBar::showMessage(screen, translate(screen, *app->errorText));
    };
    startDetached(
        run(this, controller, m_email->text(), m_password->text(), m_autoSignIn->isChecked()),
        QStringLiteral("Sign-in"));
}

void LoginScreen::openFindId() {
    if (PageStack* stack = PageStack::of(this))
        stack->push(new FindIdScreen(nullptr, m_opener));
}

void LoginScreen::openPasswordReset() {
    if (PageStack* stack = PageStack::of(this))
        stack->push(new PasswordResetScreen(m_email->text().trimmed(), nullptr, m_opener));
}

void LoginScreen::openSignUp() {
    PageStack* stack = PageStack::of(this);
    if (!stack)
        return;
    PageRoute* route = stack->push(new SignUpScreen(nullptr, m_opener));
    // push returns the route, so popped can be connected only afterwards. With this screen as the
    // context object, Qt drops the connection if the screen is destroyed first.
    connect(route, &PageRoute::popped, this, &LoginScreen::finishSignUp);
}

// The sign-up page ends with the new account, or with nothing when the user left it. The
// password stays only in the field it is typed into.
void LoginScreen::finishSignUp(const QVariant& result) {
    // An empty QVariant fails canConvert, so a sign-up the user left changes nothing.
    if (!result.canConvert<SignUpResult>() || !isVisible())
        return;
    SignUpResult signedUp = result.value<SignUpResult>();
    m_email->setText(signedUp.email);
    m_password->setText(signedUp.password);
    // QString shares its data until one copy changes, so clearing this one leaves the text in the
    // password field intact.
    signedUp.password.clear();
    submit();
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
}

void LoginScreen::follow() {
    // Each show calls this, and a second set of connections would run the slots twice per signal.
    // The flag is set only once a controller is found, so a show without one leaves the next show
    // to try again.
    if (m_followed)
        return;
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    m_followed = true;
    connect(controller, &AppController::changed, this, &LoginScreen::prefillFromController);
    connect(&controller->state<AccountState>(), &AccountState::changed, this,
            &LoginScreen::prefillFromController);
    connect(&controller->state<SignInState>(), &SignInState::changed, this,
            &LoginScreen::followBusy);
    // The signals report only later changes, so the state as it stands now is read once by hand.
    prefillFromController();
    followBusy();
}

void LoginScreen::prefillFromController() {
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    const AccountState& account = controller->state<AccountState>();
    // The stored address fills only an empty field, so text the user typed is not overwritten; the
    // checkbox takes the stored choice on each call.
    if (m_email->text().isEmpty() && !account.accountAddress.isEmpty())
        m_email->setText(account.accountAddress);
    m_autoSignIn->setChecked(account.rememberAccount);
}

void LoginScreen::followBusy() {
    AppController* controller = AppController::of(this);
    const bool busy = controller && controller->state<SignInState>().signingIn;
    m_submit->setEnabled(!busy);
    // Has to come before retranslate, which chooses between an empty text and the label by asking
    // whether the indicator is hidden.
    m_progress->setVisible(busy);
    retranslate();
}

void LoginScreen::followFieldTexts() {
    m_emailClear->setVisible(!m_email->text().isEmpty());
    m_passwordClear->setVisible(!m_password->text().isEmpty());
}

void LoginScreen::retranslate() {
    // isHidden reports the indicator's own setting. isVisible would also be false while the window
    // is not shown, and the label would then come back beside a running indicator.
    m_submit->setText(!m_progress->isHidden() ? QString()
                                              : translate(this, QStringLiteral("로그인")));
    m_autoSignIn->setText(translate(this, QStringLiteral("자동 로그인")));
    m_passwordToggle->setToolTip(translate(this, m_passwordToggle->isChecked()
                                                     ? QStringLiteral("비밀번호 숨기기")
                                                     : QStringLiteral("비밀번호 표시")));
}

void LoginScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // These texts are set as plain strings already translated, so a change of locale has to set
    // them again.
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

} // namespace brindle
