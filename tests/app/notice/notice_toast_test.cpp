/*
 * Drives a toast over a page through the controller's error and notice texts, and checks what it
 * shows, for how long, and what it does to the shared mailbox state. The tests write the texts
 * through setTexts, and the timing ones then step a manual clock to either side of the moment the
 * toast should end. Whether a notice carries an undo depends on the snapshot in MailboxState, so
 * that is prepared before the texts are set.
 */
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "i18n/translated_text.h"
#include "mailbox/state/mailbox_state.h"
#include "notice/notice_toast.h"
#include "support/manual_clock.h"
#include "ui/toast_view.h"

using namespace brindle;

using namespace std::chrono_literals;
using brindle::test::ManualClock;

namespace {

const QString kNotice = QStringLiteral("메일을 이동했습니다.");
const QString kError = QStringLiteral("메일함을 삭제하지 못했습니다.");

// A page in a NoticeToast under a root with a controller whose services are never
// called.
class NoticeToastTest : public testing::Test {
protected:
    NoticeToastTest() {
        controller.provideTo(&root);
        page = new QWidget;
        scope = new NoticeToast(page, &root);
        root.resize(900, 700);
        scope->resize(root.size());
        root.show();
    }

    ToastView* toast() { return scope->toast(); }
    // The texts as the controller's actions leave them.
    void setTexts(std::optional<QString> error, std::optional<QString> notice) {
        controller.errorText = std::move(error);
        controller.noticeText = std::move(notice);
        controller.notify();
        // Runs whatever the notification posted, so that the checks after setTexts see the settled
        // toast. The manual clock does not move here.
        QCoreApplication::processEvents();
    }
    MailboxState& mailbox() { return controller.state<MailboxState>(); }

    // Declared first so that it is destroyed last, after the controller and then root with its
    // children.
    ManualClock clock;
    QWidget root;
    AppController controller;
    QWidget* page = nullptr;
    NoticeToast* scope = nullptr;
};

} // namespace

TEST_F(NoticeToastTest, ShowsTheErrorOverTheNoticeClearsBothAndGoesAfterThreeSeconds) {
    // With a snapshot present, the missing undo below is due to the error and not to an empty
    // offer.
    mailbox().lastMoveUndo = MailMoveUndoSnapshot{.jobId = 7};
    setTexts(kError, kNotice);
    EXPECT_TRUE(toast()->isVisible());
    EXPECT_TRUE(toast()->isError());
    EXPECT_EQ(toast()->message(), kError);
    EXPECT_FALSE(toast()->offersUndo()) << "an error never offers the undo";
    EXPECT_FALSE(controller.errorText);
    EXPECT_FALSE(controller.noticeText);
    clock.advance(2999ms);
    EXPECT_TRUE(toast()->isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(toast()->isVisible());
    EXPECT_TRUE(mailbox().lastMoveUndo) << "only an undo toast drops the snapshot";

    // The same text set again later shows again; a new one replaces it at once.
    setTexts(kError, std::nullopt);
    EXPECT_TRUE(toast()->isVisible());
    // Two of the error's three seconds pass before the notice replaces it. The 2999 ms below then
    // make 4999 ms since the error appeared, so the toast would be gone if it had kept the first
    // deadline.
    clock.advance(2s);
    // The snapshot from the start of the test is still there and would turn the next notice into
    // an undo toast.
    mailbox().lastMoveUndo.reset();
    setTexts(std::nullopt, kNotice);
    EXPECT_EQ(toast()->message(), kNotice);
    EXPECT_FALSE(toast()->isError());
    clock.advance(2999ms);
    EXPECT_TRUE(toast()->isVisible()) << "the replacement started its own time";
}

TEST_F(NoticeToastTest, AMoveNoticeOffersTheUndoForSixSecondsAndItsEndDropsTheOffer) {
    mailbox().lastMoveUndo = MailMoveUndoSnapshot{.jobId = 7};
    setTexts(std::nullopt, kNotice);
    ASSERT_TRUE(toast()->offersUndo());
    auto* undo = toast()->findChild<QPushButton*>(QStringLiteral("notice-toast-undo"));
    EXPECT_TRUE(undo->isVisible());
    clock.advance(5999ms);
    EXPECT_TRUE(mailbox().lastMoveUndo);
    clock.advance(1ms);
    EXPECT_FALSE(toast()->isVisible());
    EXPECT_FALSE(mailbox().lastMoveUndo);

    // While an undo runs there is nothing to offer, and its snapshot stays.
    mailbox().lastMoveUndo = MailMoveUndoSnapshot{.jobId = 8};
    mailbox().undoRunning = true;
    setTexts(std::nullopt, kNotice);
    EXPECT_FALSE(toast()->offersUndo());
    // Without an offer the notice gets the plain three seconds, and its end must leave job 8's
    // snapshot to the running undo.
    clock.advance(3s);
    EXPECT_TRUE(mailbox().lastMoveUndo);
}

TEST_F(NoticeToastTest, AHiddenPageShowsNothingAndLeavesTheTexts) {
    scope->hide();
    setTexts(kError, std::nullopt);
    EXPECT_FALSE(toast()->isShowing());
    // Unlike a shown error, which is cleared from the controller, this one is not consumed.
    EXPECT_EQ(controller.errorText, kError);
}

TEST_F(NoticeToastTest, TheTextIsShownInTheDisplayLanguage) {
    root.setLocale(QLocale(QLocale::English));
    setTexts(std::nullopt, QStringLiteral("처리가 완료되었습니다."));
    const auto* text = toast()->findChild<TranslatedText*>(QStringLiteral("notice-toast-text"));
    EXPECT_EQ(text->text(), QStringLiteral("Completed successfully."));

    // A picture to look at, when asked for.
    const QString folder = qEnvironmentVariable("BRINDLE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    mailbox().lastMoveUndo = MailMoveUndoSnapshot{.jobId = 7};
    for (const char* language : {"ko", "en"}) {
        root.setLocale(QLocale(QString::fromLatin1(language)));
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        setTexts(std::nullopt, language == std::string("ko") ? kNotice : kError);
        QTest::qWait(300);
        root.grab().save(
            QStringLiteral("%1/toast-%2.png").arg(folder, QString::fromLatin1(language)));
    }
}
