/*
 * Opens the send progress dialog over a plain window and feeds it by hand, with no mail sent. Two
 * sources drive it: the figures in ComposeState, which take effect on notify(), and the
 * SendErrorNotifier, whose text switches the dialog to its error form. DialogScene changes one of
 * them, lets the event loop run for a while and then reads the mode, the visible labels and the
 * bar. The remaining tests check that the dialog can be closed in the error form only, and that
 * texts and sizes fit each language and width.
 */
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "compose/state/compose_state.h"
#include "compose/views/send_progress_dialog.h"
#include "core/app_controller.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/overlay_route.h"

using namespace brindle;

namespace {

struct DialogScene {
    // Members are destroyed in reverse order, so the window goes before the notifier and the
    // controller whose state the dialog was given. Moving window above them would let the dialog
    // outlive what it refers to.
    AppController controller;
    SendErrorNotifier notifier;
    QWidget window;
    // A QPointer becomes null when the route is deleted, so a test can ask whether the overlay
    // still exists. dialog() goes through it and may be called only while the route lives.
    QPointer<OverlayRoute> route;

    explicit DialogScene(int width = 720, const QLocale& locale = QLocale(QLocale::Korean)) {
        AppTheme::apply(&window);
        window.setLocale(locale);
        window.resize(width, 640);
        window.show();
        route = openSendProgressDialog(&window, state(), notifier);
        settle();
    }

    ComposeState& state() { return controller.state<ComposeState>(); }
    SendProgressDialog* dialog() const { return route->findChild<SendProgressDialog*>(); }

    // Writing the fields changes nothing on screen until notify() is called. A test that sets
    // another field of the state, such as sendDataFraction, does so before this call to have it
    // shown.
    void setFigures(int done, int total) {
        state().sendDone = done;
        state().sendTotal = total;
        state().notify();
        settle();
    }

    void settle() { QTest::qWait(260); }

    // The card's height is animated towards targetHeight(), so the two are polled for up to two
    // seconds and not compared once.
    bool heightSettles() {
        return QTest::qWaitFor([this] { return dialog()->height() == dialog()->targetHeight(); },
                               2000);
    }

    // Parts of the other forms stay in the dialog as hidden children, so only visible labels count
    // as shown.
    QStringList shownTexts() const {
        QStringList texts;
        for (QLabel* label : dialog()->findChildren<QLabel*>()) {
            if (label->isVisible())
                texts.append(label->text());
        }
        return texts;
    }

    void pressBack() {
        QTest::keyClick(route, Qt::Key_Escape);
        settle();
    }
};

// With BRINDLE_SEND_DIALOG_SHOTS set, writes the window there to be looked at.
void shoot(DialogScene& scene, const QString& name) {
    const QString folder = qEnvironmentVariable("BRINDLE_SEND_DIALOG_SHOTS");
    if (!folder.isEmpty())
        scene.window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

TEST(SendProgressDialog, ShowsEachModeWithItsTexts) {
    DialogScene scene;
    scene.setFigures(0, 1);
    EXPECT_EQ(scene.dialog()->mode(), SendProgressMode::single);
    EXPECT_TRUE(scene.shownTexts().contains(QStringLiteral("메일 서버 응답 대기 중")));
    // A maximum of 0 puts a QProgressBar into its busy form, which shows activity without a share.
    EXPECT_EQ(scene.dialog()->findChild<QProgressBar*>()->maximum(), 0);
    // Once DATA starts, the bar shows how much of the message went out.
    scene.state().sendDataFraction = 0.5;
    scene.setFigures(0, 1);
    const QProgressBar* dataBar = scene.dialog()->findChild<QProgressBar*>();
    // Comparing by multiplication keeps the check free of the bar's scale: half means that twice
    // the value is the maximum. The same is done below for 1 of 4.
    EXPECT_EQ(dataBar->value() * 2, dataBar->maximum());
    EXPECT_TRUE(scene.shownTexts().contains(QStringLiteral("메일 서버 응답 대기 중")));

    // A normal send to three ends at 3 of 3, which the batch form shows until it closes.
    scene.setFigures(3, 3);
    EXPECT_EQ(scene.dialog()->mode(), SendProgressMode::batch);
    EXPECT_TRUE(scene.shownTexts().contains(QStringLiteral("발송 요청 3 / 3")));
    EXPECT_TRUE(scene.shownTexts().contains(QStringLiteral("100%")));

    scene.setFigures(1, 4);
    EXPECT_TRUE(scene.shownTexts().contains(QStringLiteral("25%")));
    const QProgressBar* bar = scene.dialog()->findChild<QProgressBar*>();
    EXPECT_EQ(bar->value() * 4, bar->maximum());

    // The error text wins over the figures, which still stand at 1 of 4 when the mode is read.
    scene.notifier.setText(
        QStringLiteral("메일을 보내지 못했습니다. 받는 사람과 네트워크 연결을 확인해주세요."));
    scene.settle();
    EXPECT_EQ(scene.dialog()->mode(), SendProgressMode::error);
    const QStringList texts = scene.shownTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("메일 전송 오류")));
    EXPECT_TRUE(texts.contains(QStringLiteral("작성한 내용은 그대로 유지됩니다.")));
    EXPECT_TRUE(texts.contains(scene.notifier.text().value()));
    EXPECT_FALSE(scene.dialog()->findChild<QProgressBar*>()->isVisible());
    // The card eases to its content.
    EXPECT_TRUE(scene.heightSettles());
    EXPECT_LE(scene.dialog()->width(), 420);
}

TEST(SendProgressDialog, BackClosesOnlyTheErrorForm) {
    DialogScene scene;
    scene.setFigures(1, 3);
    // Escape during a send must have no effect: the route still exists and has not begun to close.
    scene.pressBack();
    ASSERT_TRUE(scene.route);
    EXPECT_FALSE(scene.route->isClosing());

    scene.notifier.setText(QStringLiteral("서버 오류"));
    scene.settle();
    QSignalSpy finished(scene.route.data(), &OverlayRoute::finished);
    scene.pressBack();
    // The signal may have come during the wait inside pressBack(). wait() looks only for a new
    // emission, so the count is asked first; otherwise a route that closed quickly would fail the
    // test.
    EXPECT_TRUE(finished.count() == 1 || finished.wait(1000));
}

TEST(SendProgressDialog, ConfirmClosesTheErrorForm) {
    DialogScene scene;
    scene.notifier.setText(QStringLiteral("서버 오류"));
    scene.settle();
    QSignalSpy finished(scene.route.data(), &OverlayRoute::finished);
    // Looked up by object name, since the label changes with the display language. It has to be
    // visible too, as a hidden button would be found as well.
    auto* confirm = scene.dialog()->findChild<QPushButton*>(QStringLiteral("sendErrorConfirm"));
    ASSERT_TRUE(confirm && confirm->isVisible());
    EXPECT_EQ(confirm->text(), QStringLiteral("확인"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_TRUE(finished.count() == 1 || finished.wait(1000));
}

TEST(SendProgressDialog, TextsFollowTheDisplayLanguageAtEveryWidth) {
    // Three widths and two languages give six separate scenes. The tag names the pair in failure
    // messages and in the picture files.
    for (const int width : {360, 720, 1280}) {
        for (const QLocale& locale : {QLocale(QLocale::Korean), QLocale(QLocale::English)}) {
            const QString tag = QStringLiteral("%1-%2").arg(locale.name()).arg(width);
            DialogScene scene(width, locale);
            scene.setFigures(0, 1);
            shoot(scene, QStringLiteral("single-") + tag);
            // Every shown part lies inside the card.
            for (QWidget* part : scene.dialog()->findChildren<QWidget*>()) {
                if (part->isVisible()) {
                    // The point (0, height) is the lower edge of the part; mapped into the dialog
                    // it must not lie below the card's own height, or the part would be cut off.
                    EXPECT_LE(part->mapTo(scene.dialog(), QPoint(0, part->height())).y(),
                              scene.dialog()->height())
                        << tag.toStdString();
                }
            }
            scene.setFigures(2, 3);
            shoot(scene, QStringLiteral("batch-") + tag);
            const bool english = locale.language() == QLocale::English;
            EXPECT_TRUE(scene.shownTexts().contains(english ? QStringLiteral("Send requests: 2 / 3")
                                                            : QStringLiteral("발송 요청 2 / 3")))
                << tag.toStdString();
            scene.notifier.setText(QStringLiteral("RCPT TO: 550 5.1.1 Recipient refused"));
            scene.settle();
            shoot(scene, QStringLiteral("error-") + tag);
            // The card is at most 420 wide and leaves 32 of the window's width free: 328 at a
            // width of 360, and 420 at 720 and 1280.
            EXPECT_LE(scene.dialog()->width(), std::min(420, width - 32)) << tag.toStdString();
            EXPECT_TRUE(scene.heightSettles()) << tag.toStdString();
        }
    }
}
