/*
 * Follows the root window from its loading view through sign-in to the mail home, and checks that
 * the account's language reaches its views and windows. The tests change fields of the controller
 * or the account state and call notify, which makes the root react. Start-up ends asynchronously,
 * so they first wait for the sign-in view. The cross-fade is compared with curves computed here,
 * independently of the animation's own easing.
 */
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>
#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "i18n/translated_text.h"
#include "root/app_root.h"
#include "root/root_view_switch.h"
#include "ui/back_navigation_guard.h"
#include "ui/page_stack.h"

using namespace brindle;

namespace {

// y of the cubic curve through (0,0), (x1,y1), (x2,y2), (1,1) at x = progress.
double cubicAt(double x1, double y1, double x2, double y2, double progress) {
    // One coordinate of the curve at parameter u. The end points are 0 and 1, so the first Bézier
    // term vanishes and the last is u cubed.
    const auto along = [](double a, double b, double u) {
        return 3 * (1 - u) * (1 - u) * u * a + 3 * (1 - u) * u * u * b + u * u * u;
    };
    // The parameter u is not the progress, so the u whose x equals the progress is found first.
    // With x1 and x2 between 0 and 1, x rises with u and halving the interval closes in on it; 60
    // halvings leave far less than the 0.01 the checks allow.
    double low = 0, high = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (along(x1, x2, mid) < progress ? low : high) = mid;
    }
    return along(y1, y2, (low + high) / 2);
}

bool waitForSignIn(const AppRoot& root) {
    return QTest::qWaitFor(
        [&] { return root.viewSwitch()->currentKey() == QStringLiteral("login"); });
}

class LocaleChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange)
            ++count;
        // Only counts; returning false lets the view handle the event itself.
        return false;
    }
};

} // namespace

TEST(RootViewSwitch, ShowsLoadingUntilTheRestoreEndsThenCrossFadesToSignIn) {
    QTimer release;
    release.setSingleShot(true);
    // The restore stays suspended until the timer fires, and the timer is not started yet. This
    // holds the root in its loading state for as long as the test wants.
    AppRoot root([&release]() -> QCoro::Task<> { co_await qCoro(&release, &QTimer::timeout); });
    root.resize(1440, 900);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    RootViewSwitch* views = root.viewSwitch();

    QTest::qWait(200);
    EXPECT_EQ(views->currentKey(), QStringLiteral("loading"));
    EXPECT_TRUE(root.findChild<QWidget*>(QStringLiteral("loading")));
    EXPECT_TRUE(root.controller()->initialising);

    // Fires only once the event loop runs, which is inside the wait below.
    release.start(0);
    ASSERT_TRUE(waitForSignIn(root));
    EXPECT_FALSE(root.controller()->initialising);
    // The loading view is gone while the fade still runs, so the overlay cannot rely on that
    // widget.
    EXPECT_FALSE(root.findChild<QWidget*>(QStringLiteral("loading")));

    auto* fade = root.findChild<QVariantAnimation*>(QStringLiteral("root-view-cross-fade"));
    auto* overlay = root.findChild<QWidget*>(QStringLiteral("root-view-cross-fade-overlay"));
    ASSERT_TRUE(fade && overlay);
    ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->duration(), 260);
    EXPECT_TRUE(overlay->isVisible());
    // Paused so that real time cannot move it between the steps; setCurrentTime alone decides the
    // position.
    fade->pause();
    for (int ms : {0, 26, 65, 130, 195, 234, 260}) {
        fade->setCurrentTime(ms);
        // The outgoing curve is read backwards, at 1 - t, so it falls from 1 to 0. At 130 ms t is
        // 0.5: the incoming view is already at about 0.87 and the outgoing one down to about 0.15.
        const double t = ms / 260.0;
        EXPECT_NEAR(overlay->property("incomingOpacity").toDouble(),
                    cubicAt(0.215, 0.61, 0.355, 1.0, t), 0.01)
            << ms;
        EXPECT_NEAR(overlay->property("outgoingOpacity").toDouble(),
                    cubicAt(0.55, 0.055, 0.675, 0.19, 1 - t), 0.01)
            << ms;
    }
    fade->resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->isVisible(); }));

    // The same state again keeps the view and does not animate.
    QWidget* signIn = views->currentView();
    root.controller()->notify();
    EXPECT_EQ(views->currentView(), signIn);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Stopped);
    EXPECT_FALSE(overlay->isVisible());
}

TEST(RootViewSwitch, AFailedRestoreStillEndsInTheSignInView) {
    AppRoot root([]() -> QCoro::Task<> {
        throw std::runtime_error("keyring locked");
        // Never reached, but it makes the lambda a coroutine. The exception is then kept in the
        // task and appears when that is awaited, instead of leaving the call itself.
        co_return;
    });
    root.show();
    ASSERT_TRUE(waitForSignIn(root));
    EXPECT_FALSE(root.controller()->initialising);
}

TEST(RootViewSwitch, SigningInSwitchesToTheMailHome) {
    AppRoot root;
    root.show();
    ASSERT_TRUE(waitForSignIn(root));
    root.controller()->signedIn = true;
    root.controller()->notify();
    EXPECT_EQ(root.viewSwitch()->currentKey(), QStringLiteral("mail-home"));
    EXPECT_TRUE(root.findChild<QWidget*>(QStringLiteral("mail-home")));
}

TEST(RootViewSwitch, TheSignInScreenIsGuardedWhileSignedOutAndItsPagesGoBackOnEsc) {
    AppRoot root;
    root.resize(900, 700);
    root.show();
    ASSERT_TRUE(waitForSignIn(root));
    auto* guard = qobject_cast<BackNavigationGuard*>(root.viewSwitch()->currentView());
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->child()->objectName(), QStringLiteral("login"));
    EXPECT_TRUE(guard->isGuardActive());
    EXPECT_TRUE(guard->canPop()) << "the sign-in screen never refuses back";

    QTest::mouseClick(root.findChild<QWidget*>(QStringLiteral("login-find-id-link")),
                      Qt::LeftButton);
    ASSERT_EQ(root.pages()->depth(), 2);
    QTest::keyClick(root.pages()->currentRoute()->page(), Qt::Key_Escape);
    EXPECT_EQ(root.pages()->depth(), 1);
    EXPECT_TRUE(guard->child()->isVisible());

    // No notify follows: the guard must give its new answer as soon as the flag is set.
    root.controller()->signedIn = true;
    EXPECT_FALSE(guard->isGuardActive());
}

TEST(AppRoot, TheLanguageSetsTheLocaleOfEveryView) {
    AppRoot root;
    root.show();
    ASSERT_TRUE(waitForSignIn(root));
    EXPECT_EQ(root.locale().language(), QLocale::Korean);
    QWidget* view = root.viewSwitch()->currentView();
    LocaleChanges changes;
    // Installed after the start-up locale has settled, so only the changes made below are counted.
    view->installEventFilter(&changes);

    AccountState& account = root.controller()->state<AccountState>();
    account.language = QStringLiteral("ja");
    account.notify();
    EXPECT_EQ(root.locale().language(), QLocale::Japanese);
    EXPECT_EQ(view->locale().language(), QLocale::Japanese);
    EXPECT_EQ(changes.count, 1);

    // Other changes leave the locale alone.
    account.displayName = QStringLiteral("김하늘");
    account.notify();
    EXPECT_EQ(changes.count, 1);
}

TEST(AppRoot, TheLanguageReachesTheAppsWindows) {
    AppRoot root;
    root.show();
    ASSERT_TRUE(waitForSignIn(root));
    // Windows take no locale from a parent: one open before the change, one made after.
    QDialog dialog;
    auto* cancel = new TranslatedText(QStringLiteral("취소"), &dialog);
    dialog.show();
    AccountState& account = root.controller()->state<AccountState>();
    account.language = QStringLiteral("ja");
    account.notify();
    EXPECT_EQ(dialog.locale().language(), QLocale::Japanese);
    EXPECT_EQ(cancel->text(), "キャンセル");
    QMenu menu(root.viewSwitch()->currentView());
    EXPECT_EQ(menu.locale().language(), QLocale::Japanese);

    // A second change while the dialog is still open shows that it keeps following the language
    // and is not translated just once.
    account.language = QStringLiteral("ru");
    account.notify();
    EXPECT_EQ(cancel->text(), "Отмена");
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
}
