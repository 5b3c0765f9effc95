/*
 * Opens the search page over a small window and checks that the typed text, the mailbox state and
 * the shown results stay in step. Typing sets the query and the local filter answers at once,
 * while server answers are put into the state by hand. Opening runs as a detached coroutine that
 * sets closed when the page is done, which is how the tests see it end. settle() lets queued
 * updates run before a check, and waitUntil() covers what takes longer.
 */
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_search_screen.h"
#include "support/run_task.h"
#include "ui/overlay_route.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The address is derived from the id and the date from the day. Odd days are unread, so of the
// fixture's days 20, 21 and 22 just the 21st is.
MailListItem mail(const char* id, const char* sender, const char* subject, const char* preview,
                  int day) {
    MailListItem item;
    item.id = QString::fromLatin1(id);
    item.senderName = QString::fromUtf8(sender);
    item.senderAddress = QStringLiteral("%1@company.co.kr").arg(item.id);
    item.subject = QString::fromUtf8(subject);
    item.preview = QString::fromUtf8(preview);
    item.date = QDateTime(QDate(2026, 12, day), QTime(9, 0));
    item.seen = day % 2 == 0;
    return item;
}

void typeInto(QWidget* field, const QString& text) {
    // Hangul arrives as key events that carry their text.
    for (const QChar character : text) {
        // One event for each UTF-16 unit, which is enough for Hangul syllables as each fits in
        // one. The key code is left unknown, so the field can go by the text alone.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &press);
    }
}

// The search page over a window whose mailbox state is filled by hand: the local filter
// answers, and the server search that follows is never waited for.
class MailSearchScreenTest : public ::testing::Test {
protected:
    MailSearchScreenTest() {
        controller.initDefaults();
        mailbox.folders = {{QStringLiteral("INBOX"), QStringLiteral("받은메일함"),
                            MailFolderKind::inbox, 3, 1, QStringLiteral("INBOX")}};
        mailbox.currentFolder = mailbox.folders[0];
        mailbox.messages = {
            mail("1", "김민수", "견적서 보내드립니다", "첨부한 견적서를 확인해주세요.", 20),
            mail("2", "이서연", "주간 회의 일정", "", 21),
            mail("3", "Alex Park", "Quarterly report", "견적 관련 메모 포함", 22),
        };
        // Has to come before the page is opened, since openMailSearch() is given nothing but the
        // window.
        controller.provideTo(&window);
        window.resize(600, 800);
        window.show();
        // The lambda takes its pointers as parameters, not captures. Parameters are copied into
        // the coroutine's frame, while captures would vanish with the temporary lambda at the
        // first suspension.
        startDetached(
            [](QWidget* context, bool* closed) -> QCoro::Task<> {
                co_await openMailSearch(context);
                *closed = true;
            }(&window, &closed),
            QStringLiteral("test"));
        // Looked up without waiting, so the page must already exist when startDetached() returns.
        // The tests assert this before they use it.
        screen = window.findChild<MailSearchScreen*>();
    }
    // Empties the search through the setter while the controller and window still exist, as a
    // destructor's body runs before its members are destroyed.
    ~MailSearchScreenTest() override { mailbox.setSearchQuery(QString()); }

    QLineEdit* field() const { return screen->queryField(); }
    // An empty string means that the message is not shown, so one comparison covers both text and
    // visibility.
    QString centredText() const {
        auto* label = screen->findChild<QLabel*>(QStringLiteral("mail-search-message"));
        return label->isVisibleTo(screen) ? label->text() : QString();
    }
    // Result rows that are hidden can still be children of the page, so they are filtered out by
    // visibility.
    QList<QAbstractButton*> rows() const {
        QList<QAbstractButton*> shown;
        for (auto* row :
             screen->findChildren<QAbstractButton*>(QStringLiteral("mail-search-result")))
            if (row->isVisibleTo(screen))
                shown.append(row);
        return shown;
    }
    // The second pass handles events that were posted while the first was running.
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    AppController controller;
    MailboxState& mailbox = controller.state<MailboxState>();
    QWidget window;
    MailSearchScreen* screen = nullptr;
    bool closed = false;
};

} // namespace

// Follows one search from typing to clearing. The page must stay open throughout, which the last
// check confirms.
TEST_F(MailSearchScreenTest, TypingDrivesTheMailboxSearchAndTheResultsFollowIt) {
    ASSERT_TRUE(screen);
    EXPECT_EQ(centredText(), QStringLiteral("보낸 사람, 제목 또는 내용을 검색하세요."));
    auto* clear = screen->findChild<QToolButton*>(QStringLiteral("mail-search-clear"));
    EXPECT_FALSE(clear->isVisibleTo(screen));

    typeInto(field(), QStringLiteral("견적"));
    settle();
    EXPECT_EQ(mailbox.searchQuery, QStringLiteral("견적"));
    EXPECT_TRUE(mailbox.searchTimer) << "the server search waits for typing to pause";
    // The word is in the subject of message 1 and in the preview of message 3, so the local filter
    // finds both.
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(clear->isVisibleTo(screen));

    // The server's answer replaces the local filter; a row without a preview keeps the dot.
    mailbox.serverSearchResults = QList<MailListItem>{mailbox.messages[1]};
    mailbox.notify();
    // Message 2 does not contain the typed word, so its row shows that server results are taken as
    // they are and not filtered again.
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0]->accessibleName(), QStringLiteral("주간 회의 일정\n이서연 · "));
    EXPECT_EQ(centredText(), QString());

    // An empty list is an answer too. If it were taken for no answer, the local filter would bring
    // back its two rows.
    mailbox.serverSearchResults = QList<MailListItem>{};
    mailbox.notify();
    EXPECT_EQ(centredText(), QStringLiteral("검색 결과가 없습니다."));

    QTest::mouseClick(clear, Qt::LeftButton);
    settle();
    EXPECT_EQ(field()->text(), QString());
    EXPECT_EQ(mailbox.searchQuery, QString());
    EXPECT_FALSE(clear->isVisibleTo(screen));

    // Spaces alone are no search.
    field()->setText(QStringLiteral("   "));
    settle();
    EXPECT_TRUE(mailbox.searchQuery.trimmed().isEmpty());
    // No timer means that no server search is pending for a query of spaces.
    EXPECT_FALSE(mailbox.searchTimer);
    EXPECT_EQ(centredText(), QStringLiteral("보낸 사람, 제목 또는 내용을 검색하세요."));
    EXPECT_FALSE(closed);
}

// Covers both ways out of the page, picking a result and the close button. Each must finish the
// awaiting coroutine and leave the query empty.
TEST_F(MailSearchScreenTest, ClosingOrOpeningAResultEmptiesTheSearch) {
    ASSERT_TRUE(screen);
    field()->setText(QStringLiteral("report"));
    settle();
    ASSERT_EQ(rows().size(), 1);
    // mouseClick() aims at the centre of the widget, so the row needs its real size first.
    ASSERT_TRUE(waitUntil([&] { return rows()[0]->width() > 0; })) << "laid out";
    QTest::mouseClick(rows()[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_EQ(mailbox.searchQuery, QString());

    // Opened again, the leading action closes it the same way.
    closed = false;
    startDetached(
        [](QWidget* context, bool* done) -> QCoro::Task<> {
            co_await openMailSearch(context);
            *done = true;
        }(&window, &closed),
        QStringLiteral("test"));
    MailSearchScreen* again = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The first page can still be among the window's children, so it is passed over. Its
        // pointer is compared but not followed, since the page may already be gone.
        for (auto* each : window.findChildren<MailSearchScreen*>())
            if (each != screen && each->isVisible())
                again = each;
        return again != nullptr;
    }));
    again->queryField()->setText(QStringLiteral("회의"));
    settle();
    EXPECT_EQ(mailbox.searchQuery, QStringLiteral("회의"));
    QTest::mouseClick(again->findChild<QToolButton*>(QStringLiteral("mail-search-close")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_EQ(mailbox.searchQuery, QString());
}

// Saves the empty page and the results in each language, and is skipped unless the environment
// variable names a folder. That folder must exist already, because saving a picture does not
// create it.
TEST_F(MailSearchScreenTest, Screenshots) {
    const QString folder = qEnvironmentVariable("BRINDLE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "pictures only when asked for";
    // Once the page has faded in.
    auto* route = qobject_cast<OverlayRoute*>(screen->parentWidget());
    ASSERT_TRUE(waitUntil([&] { return route->progress() >= 1; }));
    QTest::qWait(50);
    for (const char* language : {"ko", "en"}) {
        window.setLocale(QLocale(QString::fromLatin1(language)));
        // Cleared first, because the pass for the previous language leaves its query in the field.
        field()->setText(QString());
        settle();
        window.grab().save(
            QStringLiteral("%1/search-empty-%2.png").arg(folder, QLatin1String(language)));
        field()->setText(QStringLiteral("견적"));
        settle();
        window.grab().save(
            QStringLiteral("%1/search-results-%2.png").arg(folder, QLatin1String(language)));
    }
}
