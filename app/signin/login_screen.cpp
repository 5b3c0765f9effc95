#include "signin/login_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "account/account_state.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "i18n/input_decoration.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "signin/state/sign_in_state.h"
#include "ui/app_theme.h"
#include "ui/circular_progress_indicator.h"
#include "ui/icon.h"
#include "ui/snack_bar.h"

namespace brindle {

namespace {

constexpr int kFormWidth = 408;

TranslatedText* textOf(const QString& korean, const QString& name, int pixels, int weight,
                       const QColor& colour, QWidget* parent) {
    auto* text = new TranslatedText(korean, parent);
    text->setObjectName(name);
    text->setWordWrap(true);
    QFont font = text->font();
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
    return text;
}

// The brand pane: a diagonal gradient of blues with translucent circles, the chips, the
// headline and the body in white.
class BrandPane : public QWidget {
public:
    explicit BrandPane(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("login-brand-pane"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(56, 56, 56, 56);
        outer->addStretch();
        auto* column = new QWidget(this);
        column->setMaximumWidth(560);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(18);
        auto* chips = new QHBoxLayout();
        chips->setSpacing(8);
        for (const char* chip : {"내 도메인 주소", "웹메일", "팀 메일함"}) {
            auto* label = textOf(QString::fromUtf8(chip), QStringLiteral("login-brand-chip"), 13,
                                 600, Qt::white, column);
            label->setWordWrap(false);
            label->setStyleSheet(QStringLiteral(
                "padding: 5px 12px; border-radius: 13px; background: rgba(255,255,255,40);"));
            chips->addWidget(label);
        }
        chips->addStretch();
        layout->addLayout(chips);
        layout->addWidget(textOf(QStringLiteral("회사 메일의 시작부터 운영까지,\n한 화면에서 "
                                                "이어집니다."),
                                 QStringLiteral("login-brand-headline"), 30, 800, Qt::white,
                                 column));
        layout->addWidget(textOf(QStringLiteral("도메인 연결 안내, 대표 메일과 팀원 계정, 일상적인 "
                                                "메일 업무까지\nBrindle에서 간결하게 관리하세요."),
                                 QStringLiteral("login-brand-body"), 15, 400,
                                 QColor(255, 255, 255, 184), column));
        outer->addWidget(column, 0, Qt::AlignHCenter);
        outer->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0x1D, 0x3F, 0xB8));
        gradient.setColorAt(0.55, QColor(0x2F, 0x6D, 0xF6));
        gradient.setColorAt(1, QColor(0x7F, 0xB2, 0xFF));
        painter.fillRect(rect(), gradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 38));
        painter.drawEllipse(QPoint(width() - 60, 80), 192, 192);
        painter.setBrush(QColor(255, 255, 255, 26));
        painter.drawEllipse(QPoint(40, height() - 40), 256, 256);
    }
};

} // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("login"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);

    auto* panes = new QHBoxLayout(this);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    m_formPane = new QWidget(this);
    m_formPane->setObjectName(QStringLiteral("login-form-pane"));
    m_brandPane = new BrandPane(this);
    panes->addWidget(m_formPane, 1);
    panes->addWidget(m_brandPane, 1);

    auto* paneLayout = new QVBoxLayout(m_formPane);
    paneLayout->setContentsMargins(32, 24, 32, 20);
    auto* brand = new QLabel(QStringLiteral("Brindle"), m_formPane);
    brand->setObjectName(QStringLiteral("login-brand-header"));
    brand->setStyleSheet(QStringLiteral("color: #2F6DF6; font-size: 20px; font-weight: 800;"));
    brand->setAccessibleName(QStringLiteral("Brindle"));
    paneLayout->addWidget(brand);

    auto* scroll = new QScrollArea(m_formPane);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* middle = new QWidget(scroll);
    auto* centring = new QVBoxLayout(middle);
    auto* form = new QWidget(middle);
    form->setObjectName(QStringLiteral("login-form"));
    form->setMaximumWidth(kFormWidth);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Stretches on both sides: the form takes up to its width and stays centred.
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(form, 100);
    row->addStretch(1);
    centring->addStretch();
    centring->addLayout(row);
    centring->addStretch();
    scroll->setWidget(middle);
    paneLayout->addWidget(scroll, 1);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* badge = new QLabel(QStringLiteral("● BRINDLE"), form);
    badge->setStyleSheet(QStringLiteral(
        "color: #2F6DF6; background: #EDF4FF; border: 1px solid #CFE0FF; border-radius: 11px;"
        " padding: 3px 10px; font-size: 11px; font-weight: 700; letter-spacing: 2px;"));
    layout->addWidget(badge, 0, Qt::AlignLeft);
    layout->addWidget(textOf(QStringLiteral("내 도메인 메일로 로그인"),
                             QStringLiteral("login-title"), 26, 800, QColor(0x14, 0x1B, 0x2D),
                             form));
    layout->addWidget(textOf(QStringLiteral("Brindle에서 만든 대표 메일 주소와 비밀번호를 입력해 "
                                            "업무 메일을 시작하세요."),
                             QStringLiteral("login-description"), 14, 400, QColor(0x6B, 0x77, 0x8C),
                             form));
    layout->addSpacing(12);

    const QColor labelColour(0x33, 0x3D, 0x4F);
    layout->addWidget(textOf(QStringLiteral("이메일"), QStringLiteral("login-email-label"), 13, 600,
                             labelColour, form));
    m_email = new QLineEdit(form);
    m_email->setObjectName(QStringLiteral("login-email"));
    m_email->setClearButtonEnabled(true);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_email->setMinimumHeight(42);
    keepInputDecorationTranslated(m_email, {.hint = QStringLiteral("name@company.co.kr")},
                                  [this](const InputDecoration& decoration) {
                                      m_email->setPlaceholderText(decoration.hint.value_or(""));
                                  });
    layout->addWidget(m_email);
    m_emailError =
        textOf({}, QStringLiteral("login-email-error"), 12, 500, AppTheme::error(), form);
    m_emailError->hide();
    layout->addWidget(m_emailError);

    layout->addWidget(textOf(QStringLiteral("비밀번호"), QStringLiteral("login-password-label"), 13,
                             600, labelColour, form));
    auto* passwordRow = new QHBoxLayout();
    m_password = new QLineEdit(form);
    m_password->setObjectName(QStringLiteral("login-password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setClearButtonEnabled(true);
    m_password->setMinimumHeight(42);
    keepInputDecorationTranslated(m_password, {.hint = QStringLiteral("비밀번호를 입력하세요")},
                                  [this](const InputDecoration& decoration) {
                                      m_password->setPlaceholderText(decoration.hint.value_or(""));
                                  });
    m_passwordToggle = new QToolButton(form);
    m_passwordToggle->setObjectName(QStringLiteral("login-password-toggle"));
    m_passwordToggle->setCheckable(true);
    m_passwordToggle->setIcon(iconFor(Glyph::visible));
    m_passwordToggle->setAutoRaise(true);
    connect(m_passwordToggle, &QToolButton::toggled, this, [this](bool shown) {
        m_password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        m_passwordToggle->setIcon(iconFor(shown ? Glyph::hidden : Glyph::visible));
        retranslate();
    });
    passwordRow->addWidget(m_password, 1);
    passwordRow->addWidget(m_passwordToggle);
    layout->addLayout(passwordRow);
    m_passwordError =
        textOf({}, QStringLiteral("login-password-error"), 12, 500, AppTheme::error(), form);
    m_passwordError->hide();
    layout->addWidget(m_passwordError);

    auto* choiceRow = new QHBoxLayout();
    m_autoSignIn = new QCheckBox(form);
    m_autoSignIn->setObjectName(QStringLiteral("login-auto-sign-in"));
    m_autoSignIn->setChecked(true);
    choiceRow->addWidget(m_autoSignIn);
    choiceRow->addStretch();
    auto* keepNote =
        textOf(QStringLiteral("이 기기에서 30일간 유지"), QStringLiteral("login-keep-note"), 12,
               400, QColor(0x8A, 0x94, 0xA6), form);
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
    m_progress->hide();
    buttonLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    connect(m_submit, &QPushButton::clicked, this, &LoginScreen::submit);
    layout->addWidget(m_submit);

    layout->addSpacing(6);
    auto* signOutNote =
        textOf(QStringLiteral("로그아웃하면 이 기기의 자동 로그인이 해제됩니다."),
               QStringLiteral("login-sign-out-note"), 12, 400, QColor(0x8A, 0x94, 0xA6), form);
    signOutNote->setAlignment(Qt::AlignHCenter);
    layout->addWidget(signOutNote);

    auto* footer =
        textOf(QStringLiteral("이용약관 · 개인정보처리방침"), QStringLiteral("login-legal-footer"),
               12, 400, QColor(0x8A, 0x94, 0xA6), m_formPane);
    paneLayout->addWidget(footer);

    for (QLineEdit* field : {m_email, m_password})
        connect(field, &QLineEdit::returnPressed, this, &LoginScreen::submit);
    retranslate();
    placePanes();
}

QString LoginScreen::emailProblem(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    if (pattern.match(text.trimmed()).hasMatch())
        return {};
    return QStringLiteral("이메일 주소를 정확히 입력해주세요.");
}

QString LoginScreen::passwordProblem(const QString& text) {
    return text.isEmpty() ? QStringLiteral("비밀번호를 입력해주세요.") : QString();
}

void LoginScreen::submit() {
    const QString emailText = emailProblem(m_email->text());
    const QString passwordText = passwordProblem(m_password->text());
    m_emailError->setKoreanText(emailText);
    m_emailError->setVisible(!emailText.isEmpty());
    m_passwordError->setKoreanText(passwordText);
    m_passwordError->setVisible(!passwordText.isEmpty());
    AppController* controller = AppController::of(this);
    if (!emailText.isEmpty() || !passwordText.isEmpty() || !controller)
        return;
    auto run = [](QPointer<LoginScreen> screen, QPointer<AppController> app, QString address,
                  QString password, bool remember) -> QCoro::Task<> {
        auto signIn = app->state<SignInState>().signIn(address, password, remember);
        const bool signedIn = co_await std::move(signIn);
        if (!screen || !app || signedIn || !app->errorText || !screen->isVisible())
            co_return;
        SnackBar::showMessage(screen, translate(screen, *app->errorText));
    };
    startDetached(
        run(this, controller, m_email->text(), m_password->text(), m_autoSignIn->isChecked()),
        QStringLiteral("Sign-in"));
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
}

void LoginScreen::follow() {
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
    prefillFromController();
    followBusy();
}

void LoginScreen::prefillFromController() {
    AppController* controller = AppController::of(this);
    if (!controller)
        return;
    const AccountState& account = controller->state<AccountState>();
    if (m_email->text().isEmpty() && !account.accountAddress.isEmpty())
        m_email->setText(account.accountAddress);
    m_autoSignIn->setChecked(account.rememberAccount);
}

void LoginScreen::followBusy() {
    AppController* controller = AppController::of(this);
    const bool busy = controller && controller->state<SignInState>().signingIn;
    m_submit->setEnabled(!busy);
    m_progress->setVisible(busy);
    retranslate();
}

void LoginScreen::retranslate() {
    m_submit->setText(m_progress->isVisible() ? QString()
                                              : translate(this, QStringLiteral("로그인")));
    m_autoSignIn->setText(translate(this, QStringLiteral("자동 로그인")));
    m_passwordToggle->setToolTip(translate(this, m_passwordToggle->isChecked()
                                                     ? QStringLiteral("비밀번호 숨기기")
                                                     : QStringLiteral("비밀번호 표시")));
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanes();
}

void LoginScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

void LoginScreen::placePanes() {
    m_brandPane->setVisible(width() >= kWideWidth);
}

} // namespace brindle
