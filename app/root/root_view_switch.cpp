#include "root/root_view_switch.h"

#include <QLayout>
#include <QVBoxLayout>

#include "core/app_controller.h"
#include "mailbox/views/mail_home_screen.h"
#include "signin/login_screen.h"
#include "ui/back_navigation_guard.h"
#include "ui/cross_fade_overlay.h"
#include "ui/cubic_easing.h"
#include "ui/loading_view.h"

namespace brindle {

namespace {

// The loading view and the sign-in screen never refuse back; the sign-in screen's guard
// counts only while nobody is signed in. The mail home brings its own guard.
QWidget* createView(const QString& key, QWidget* parent) {
    const auto allowPop = [] { return true; };
    if (key == QLatin1String("loading"))
        return new BackNavigationGuard(new LoadingView, allowPop, {}, {}, parent);
    if (key == QLatin1String("login")) {
        const QPointer<AppController> controller = AppController::of(parent);
        return new BackNavigationGuard(
            new LoginScreen, allowPop, {},
            [controller] { return controller && !controller->signedIn; }, parent);
    }
    return new MailHomeScreen(parent);
}

} // namespace

QEasingCurve RootViewSwitch::incomingCurve() {
    return easeOutCubic();
}

QEasingCurve RootViewSwitch::outgoingCurve() {
    return cubicEasing(0.55, 0.055, 0.675, 0.19);
}

RootViewSwitch::RootViewSwitch(QWidget* parent)
    : QWidget(parent)
    , m_controller(AppController::of(parent))
    , m_overlay(new CrossFadeOverlay(this)) {
    setObjectName(QStringLiteral("root-view-switch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_controller)
        connect(m_controller, &AppController::changed, this, &RootViewSwitch::follow);
    follow();
}

void RootViewSwitch::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
}

QString RootViewSwitch::chosenKey() const {
    if (!m_controller || m_controller->initialising)
        return QStringLiteral("loading");
    return m_controller->signedIn ? QStringLiteral("mail-home") : QStringLiteral("login");
}

void RootViewSwitch::follow() {
    const QString key = chosenKey();
    if (key != m_key)
        switchTo(key);
}

void RootViewSwitch::switchTo(const QString& key) {
    // What shows now fades out: the running fade itself when the state changes again
    // before it ends.
    QPixmap outgoing;
    if (m_overlay->isRunning())
        outgoing = m_overlay->grab();
    else if (m_view)
        outgoing = m_view->grab();
    m_overlay->stop();
    const bool animate = !m_key.isEmpty();
    delete m_view;
    m_key = key;
    m_view = createView(key, this);
    layout()->addWidget(m_view);
    // Shown now, not after the next event: a page pushed before then would leave it hidden.
    m_view->show();
    if (!animate)
        return;
    m_view->setGeometry(rect());
    layout()->activate();
    m_overlay->start(outgoing, m_view->grab(), kTransitionMs, incomingCurve(), outgoingCurve());
}

} // namespace brindle
