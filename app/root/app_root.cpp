#include "root/app_root.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

#include "account/account_profile.h"
#include "account/account_state.h"
#include "root/root_view_switch.h"
#include "signin/state/sign_in_state.h"
#include "ui/app_theme.h"
#include "ui/page_stack.h"

namespace brindle {

namespace {

// The restore signs a remembered account in before the caller's gate, both while the
// loading view shows.
AppController::RestoreGate restoreFirst(AppRoot* root, AppController::RestoreGate after) {
    return [root = QPointer<QWidget>(root), after = std::move(after)]() -> QCoro::Task<> {
        std::exception_ptr failure;
        if (AppController* controller = root ? AppController::of(root) : nullptr) {
            try {
                auto restore = controller->state<SignInState>().restoreSession();
                co_await std::move(restore);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (after)
            co_await after();
        if (failure)
            std::rethrow_exception(failure);
    };
}

} // namespace

const QStringList& AppRoot::supportedLanguages() {
    return accountProfile::displayLanguages();
}

AppRoot::AppRoot(AppController::RestoreGate restoreGate, QWidget* parent)
    : QWidget(parent)
    , m_controller(createAppController(restoreFirst(this, std::move(restoreGate)))) {
    setObjectName(QStringLiteral("app-root"));
    m_controller->provideTo(this);
    // The product name is not translated: the title stays the same in every language.
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kTitle));
    AppTheme::apply(this);
    followLanguage();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pages that a screen opens (find-ID, sign-up, ...) go above the root view switch.
    m_switch = new RootViewSwitch(this);
    m_pages = new PageStack(m_switch, this);
    layout->addWidget(m_pages);
    connect(&m_controller->state<AccountState>(), &AccountState::changed, this,
            &AppRoot::followLanguage);
}

AppRoot::~AppRoot() {
    // The views go before the controller they look up.
    delete m_pages;
    m_controller->dispose();
}

void AppRoot::followLanguage() {
    const QString& language = m_controller->state<AccountState>().language;
    if (language == m_language)
        return;
    m_language = language;
    const QLocale locale(m_language);
    // Windows (dialogs, pop-ups, menus) take the default locale, not their parent's.
    QLocale::setDefault(locale);
    setLocale(locale);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Resolved again: a window without a locale of its own follows the new default.
        if (!window->testAttribute(Qt::WA_SetLocale))
            window->unsetLocale();
    }
}

std::unique_ptr<AppRoot> buildAppRoot(AppController::RestoreGate restoreGate) {
    return std::make_unique<AppRoot>(std::move(restoreGate));
}

} // namespace brindle
