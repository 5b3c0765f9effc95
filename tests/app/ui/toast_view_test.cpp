/*
 * Shows toasts over a host widget and steps a manual clock to check how long they stay and which
 * action ends them. A plain notice lasts 3 s and one with an undo 6 s; running out calls the close
 * action, while undo calls its own action instead. A new toast replaces the old one along with its
 * actions and its time. follow() works differently from showNotice(): it takes status texts, puts
 * the display off to the event loop, and has the texts cleared through a callback.
 */
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "i18n/translated_text.h"
#include "support/manual_clock.h"
#include "ui/toast_view.h"

using namespace brindle;

using namespace std::chrono_literals;
using brindle::test::ManualClock;

namespace {

// Also the source text for translation: the English host below shows it as "Completed
// successfully."
const QString kNotice = QStringLiteral("처리가 완료되었습니다.");

class ToastViewTest : public testing::Test {
protected:
    ToastViewTest() {
        host.resize(800, 600);
        host.show();
    }

    // The button exists even when no undo is offered and is then hidden, so callers use the result
    // without a null check.
    QPushButton* undoButton() {
        return toast.findChild<QPushButton*>(QStringLiteral("notice-toast-undo"));
    }

    ManualClock clock;
    QWidget host;
    // A child of the host but also a member. Declared after the host, it is destroyed first and
    // takes itself off the host's list of children; in the other order the host would try to
    // delete it.
    ToastView toast{&host};
    int closes = 0;
    int undos = 0;
    std::function<void()> countClose = [this] { ++closes; };
    std::function<void()> countUndo = [this] { ++undos; };
};

} // namespace

TEST_F(ToastViewTest, ANoticeHidesAfterThreeSecondsAndRunsItsCloseAction) {
    // The empty third argument means no undo, which also selects the shorter display time.
    toast.showNotice(kNotice, false, {}, countClose);
    EXPECT_TRUE(toast.isVisible());
    EXPECT_FALSE(toast.offersUndo());
    EXPECT_FALSE(undoButton()->isVisible());
    clock.advance(2999ms);
    EXPECT_TRUE(toast.isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(toast.isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(ToastViewTest, AnUndoOfferStaysSixSecondsAndUndoSkipsTheCloseAction) {
    toast.showNotice(kNotice, false, countUndo, countClose);
    EXPECT_TRUE(undoButton()->isVisible());
    clock.advance(5999ms);
    ASSERT_TRUE(toast.isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(toast.isVisible());
    // Running out counts as closing, not as undoing.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(undos, 0);

    toast.showNotice(kNotice, false, countUndo, countClose);
    clock.advance(1s);
    QTest::mouseClick(undoButton(), Qt::LeftButton);
    EXPECT_FALSE(toast.isVisible());
    EXPECT_EQ(undos, 1);
    // Well past the 6 s: the undo also ended the timer, so closes keeps the 1 from the first
    // round.
    clock.advance(10s);
    EXPECT_EQ(closes, 1);
}

TEST_F(ToastViewTest, AReplacementShowsAtOnceAndRestartsTheTime) {
    toast.showNotice(kNotice, false, countUndo, countClose);
    clock.advance(5s);
    // Passes no actions. It comes 5 s into a 6 s offer, so without a fresh start the error would
    // be gone after 1 s instead of 3.
    toast.showNotice(QStringLiteral("메일함을 삭제하지 못했습니다."), true);
    EXPECT_TRUE(toast.isError());
    EXPECT_FALSE(toast.offersUndo());
    EXPECT_EQ(toast.message(), QStringLiteral("메일함을 삭제하지 못했습니다."));
    clock.advance(2999ms);
    EXPECT_TRUE(toast.isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(toast.isVisible());
    // The replaced toast's actions never run.
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(undos, 0);
}

TEST_F(ToastViewTest, TextsAreTranslatedAtDisplayTimeAndTheCardKeepsItsPlace) {
    host.setLocale(QLocale(QLocale::English));
    toast.showNotice(kNotice, false, countUndo);
    const auto* text = toast.findChild<TranslatedText*>(QStringLiteral("notice-toast-text"));
    EXPECT_EQ(text->text(), QStringLiteral("Completed successfully."));
    EXPECT_EQ(undoButton()->text(), QStringLiteral("Undo"));
    // Changed while the toast is up: the button follows the new locale without another
    // showNotice().
    host.setLocale(QLocale(QLocale::Korean));
    EXPECT_EQ(undoButton()->text(), QStringLiteral("실행 취소"));

    // Centred, at most 520 wide, 24 above the bottom once it has risen into place.
    QTest::qWait(300);
    const QRect card = toast.cardGeometry();
    EXPECT_EQ(card.width(), 520);
    // The card spans 140 to 659. QRect::center() rounds (140 + 659) / 2 down to 399, hence the -
    // 1.
    EXPECT_EQ(card.center().x(), host.width() / 2 - 1);
    EXPECT_EQ(card.bottom() + 1, host.height() - 24);
    host.resize(400, 600);
    // On a host narrower than the maximum the card takes the host's width less 32, here 368,
    // without being shown again.
    EXPECT_EQ(toast.cardGeometry().width(), 400 - 32);
}

TEST_F(ToastViewTest, FollowsTheStatusTextsErrorFirstOncePerSetting) {
    // The texts live in the test and the clear callback resets them, as the owner of a status
    // would.
    std::optional<QString> error = QStringLiteral("메일함을 삭제하지 못했습니다.");
    std::optional<QString> shownNotice = kNotice;
    int clears = 0;
    auto follow = [&](bool undoAvailable) {
        toast.follow(error, shownNotice, undoAvailable, countUndo, countClose, [&] {
            ++clears;
            error.reset();
            shownNotice.reset();
        });
    };

    // An error and a notice together: the error alone, without the undo, and both cleared.
    follow(true);
    // The same texts a second time, before the first have been shown. One clear further down shows
    // that the two calls led to one toast.
    follow(true);
    EXPECT_FALSE(toast.isVisible());
    // The display was queued by follow(), so the toast appears here and not within the call.
    QCoreApplication::processEvents();
    EXPECT_TRUE(toast.isVisible());
    EXPECT_TRUE(toast.isError());
    EXPECT_FALSE(toast.offersUndo());
    EXPECT_EQ(clears, 1);

    // Cleared, then the same notice set again shows again, with the undo for 6 s.
    follow(true);
    shownNotice = kNotice;
    follow(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(toast.message(), kNotice);
    EXPECT_TRUE(toast.offersUndo());
    EXPECT_EQ(clears, 2);
    clock.advance(ToastView::kUndoTime);
    // The notice ran out and closed once. The error it replaced was given the same close action
    // and did not run it.
    EXPECT_EQ(closes, 1);
}
