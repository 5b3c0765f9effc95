/*
 * Runs the auto-send screen against an emulator: a screen loads the settings by GET, fills its
 * form, and sends edits back by POST after a short quiet time. The tests act on the screen and
 * then read the form, the snack bar under the shared root, or the bodies the emulator received.
 * The state belongs to the controller and outlives a screen, so a later screen can start from what
 * an earlier one loaded. Emulator data and delays have to be set before the screen that should
 * meet them is opened.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "autosend/state/auto_send_state.h"
#include "autosend/views/auto_send_screen.h"
#include "base/app_clock.h"
#include "core/app_controller.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/run_task.h"
#include "ui/snack_bar.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

const QString kPath = QStringLiteral("/api/mailbox/auto-send/settings");

// The screen under an app root whose controller is signed in to a fresh account.
class AutoSendScreenTest : public EmulatorSessionFixture {
protected:
    // The token is copied after openSession() has signed in, and the controller is provided to the
    // root before a test builds a screen, as a screen is given nothing but that root.
    void SetUp() override {
        openSession("autosend-ui");
        controller.initDefaults();
        controller.sessionToken = token;
        controller.provideTo(&root);
        root.resize(900, 1400);
        root.show();
    }

    // The clock is one shared instance, so manual time left on by a test would stall timers in the
    // tests after it.
    void TearDown() override { AppClock::instance().useRealTime(); }

    // Opens a screen and waits for its load to fill the form.
    std::unique_ptr<AutoSendScreen> open() {
        // The root is the Qt parent while the caller owns the pointer; deleting the screen first
        // takes it off the root, so it is not deleted twice. If the load never arrives the
        // expectation fails, but the screen is still returned.
        auto screen = std::make_unique<AutoSendScreen>(&root);
        screen->resize(root.size());
        screen->show();
        EXPECT_TRUE(waitUntil([&] { return screen->overviewApplied(); }));
        return screen;
    }

    // Loads use the same path with GET, so filtering by method leaves the saves. They keep the
    // order of the emulator's list, which lets tests read [0] as the first save.
    std::vector<Json> posted() {
        std::vector<Json> bodies;
        for (const Json& request : emulator.requests(kPath, token)) {
            if (request["method"] == "POST")
                bodies.push_back(Json::parse(request["body"].get<std::string>()));
        }
        return bodies;
    }

    QStringList recipientEmails(const AutoSendScreen& screen) {
        QStringList emails;
        for (const Json& recipient : screen.form().recipients)
            emails.append(QString::fromStdString(recipient["email"].get<std::string>()));
        return emails;
    }

    QString snackText() { return SnackBar::of(&root)->text(); }

    // The order matters: state is a reference taken from the controller, and root, declared last,
    // is destroyed while the controller still exists.
    AppController controller;
    AutoSendState& state = controller.state<AutoSendState>();
    QWidget root;
};

} // namespace

TEST_F(AutoSendScreenTest, ShowsTheReloadViewUntilTheFirstLoadAnswers) {
    // The delay holds the answer back long enough for the reload view to be seen.
    fault({{"path", kPath.toStdString()}, {"method", "GET"}, {"delayMs", 600}});
    AutoSendScreen screen(&root);
    screen.show();
    EXPECT_TRUE(screen.showsReloadView());
    ASSERT_TRUE(waitUntil([&] { return screen.overviewApplied(); }));
    EXPECT_FALSE(screen.showsReloadView());
    EXPECT_EQ(screen.statusTitle(), "발송 상태   오늘 0/30");
    EXPECT_EQ(screen.statusSubtitle(), "마지막 발송 아직 없음 · 발송 주기 매일 · 1회 1개");
    EXPECT_FALSE(screen.customIntervalInput()->isVisibleTo(&screen));
    screen.setPreset(QStringLiteral("custom"));
    EXPECT_TRUE(screen.customIntervalInput()->isVisibleTo(&screen));
    // The custom field starts from the daily interval in minutes, 24 * 60 = 1440.
    EXPECT_EQ(screen.customIntervalInput()->text(), "1440");
}

TEST_F(AutoSendScreenTest, AddsPastedRecipientsAndSkipsListedOnes) {
    emulator.describeAutoSend(
        account.address,
        {{"overview",
          {{"recipients", {{{"active", false}, {"displayName", ""}, {"email", "paused@x.test"}}}},
           {"deliveryLogs", {{{"status", "sent"}, {"recipientEmail", "Logged@x.test"}}}}}}});
    auto screen = open();
    EXPECT_TRUE(screen->clearRecipientsButton()->isEnabled());

    screen->recipientInput()->setPlainText(QStringLiteral("word"));
    screen->addRecipientsFromInput();
    EXPECT_EQ(snackText(), "올바른 이메일 주소를 입력해주세요.");
    // Input without a usable address stays in the field so that it can be corrected.
    EXPECT_EQ(screen->recipientInput()->toPlainText(), "word");

    screen->recipientInput()->setPlainText(
        QStringLiteral("A@x.test,b@x.test;c@x.test\nword a@x.test paused@x.test"));
    screen->addRecipientsFromInput();
    EXPECT_EQ(recipientEmails(*screen),
              (QStringList{"paused@x.test", "a@x.test", "b@x.test", "c@x.test", "paused@x.test"}))
        << "a paused recipient does not count as listed";
    EXPECT_TRUE(screen->recipientInput()->toPlainText().isEmpty());

    screen->recipientInput()->setPlainText(QStringLiteral("b@x.test logged@x.test"));
    screen->addRecipientsFromInput();
    EXPECT_EQ(snackText(), "이미 대기 중인 대상은 제외했습니다.");
    EXPECT_EQ(recipientEmails(*screen).last(), "logged@x.test") << "the log counts only under all";

    screen->setDuplicateScope(QStringLiteral("all"));
    screen->setRecipientActive(5, false);
    screen->recipientInput()->setPlainText(QStringLiteral("logged@x.test"));
    screen->addRecipientsFromInput();
    EXPECT_EQ(snackText(), "전체 발송 기록에 이미 포함된 대상은 제외했습니다.");
    EXPECT_EQ(recipientEmails(*screen).size(), 6);

    QSet<qint64> ids;
    // The recipient that came with the overview has no id, so six entries give five ids.
    for (const Json& recipient : screen->form().recipients) {
        if (recipient.contains("id"))
            ids.insert(recipient["id"].get<qint64>());
    }
    EXPECT_EQ(ids.size(), 5) << "entries added in one go stay apart";

    QTest::mouseClick(screen->clearRecipientsButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->form().recipients.isEmpty());
    EXPECT_FALSE(screen->clearRecipientsButton()->isEnabled());

    QStringList fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(QStringLiteral("p%1@x.test").arg(i));
    screen->recipientInput()->setPlainText(fifty.join(QLatin1Char(',')));
    screen->addRecipientsFromInput();
    ids.clear();
    // The list was cleared before the paste, so each entry here was added by the screen and must
    // have an id.
    for (const Json& recipient : screen->form().recipients)
        ids.insert(recipient["id"].get<qint64>());
    EXPECT_EQ(ids.size(), 50) << "fifty pasted at once get fifty ids";
    QTest::mouseClick(screen->clearRecipientsButton(), Qt::LeftButton);

    screen->phraseBodyInput()->setPlainText(QStringLiteral("본문"));
    screen->addPhrase();
    EXPECT_EQ(snackText(), "메일 제목과 내용을 모두 입력해주세요.");
    EXPECT_TRUE(screen->form().phrases.isEmpty());
    EXPECT_EQ(screen->phraseBodyInput()->toPlainText(), "본문");
}

TEST_F(AutoSendScreenTest, ChangesCloseTogetherGiveOneSave) {
    auto screen = open();
    // Manual time starts after open(), so the load itself runs on the real clock.
    AppClock::instance().useManualTime();
    screen->setEnabledSwitch(true);
    AppClock::instance().advance(300ms);
    screen->setPreset(QStringLiteral("weekly"));
    // The second change restarts the wait of 650 ms. At this point 949 ms have passed since the
    // first change but 649 since the second, so nothing may be sent yet.
    AppClock::instance().advance(649ms);
    // Real time has to pass here, or a save sent too early might not have reached the emulator
    // when the list is checked.
    QTest::qWait(200);
    EXPECT_TRUE(posted().empty());
    AppClock::instance().advance(1ms);
    // The emulator can list a request before its answer is handled, so the wait also needs the
    // busy flag to clear before the status text is read.
    ASSERT_TRUE(waitUntil([&] { return posted().size() == 1 && !state.autoSendBusy; }));
    // A week is 7 * 24 * 60 = 10080 minutes.
    EXPECT_EQ(posted()[0]["sendIntervalMinutes"], 10080);
    EXPECT_EQ(posted()[0]["enabled"], true);
    EXPECT_EQ(screen->statusSubtitle(), "자동발송 사용 중 · 발송 주기 매주 · 1회 1개");

    // A change shortly before closing is still sent.
    screen->setPreset(QStringLiteral("monthly"));
    // 200 ms is short of the 650 ms wait, so the save is still pending when the screen is
    // destroyed, and closing has to send it.
    AppClock::instance().advance(200ms);
    screen.reset();
    ASSERT_TRUE(waitUntil([&] { return posted().size() == 2 && !state.autoSendBusy; }));
    EXPECT_EQ(posted()[1]["sendIntervalPreset"], "monthly");
}

TEST_F(AutoSendScreenTest, ASecondOpeningFillsFromItsOwnLoad) {
    emulator.describeAutoSend(
        account.address,
        {{"overview", {{"recipients", {{{"active", true}, {"email", "old@x.test"}}}}}}});
    // Opening and dropping a screen leaves its overview in the controller's state, which the next
    // screen shows while its own load runs.
    open().reset();
    ASSERT_TRUE(state.autoSendOverview);

    emulator.describeAutoSend(
        account.address,
        {{"overview", {{"recipients", {{{"active", true}, {"email", "new@x.test"}}}}}}});
    // The delay separates the two stages: the held overview is on show, but the form does not
    // count as filled until the new answer arrives.
    fault({{"path", kPath.toStdString()}, {"method", "GET"}, {"delayMs", 500}});
    AutoSendScreen screen(&root);
    screen.show();
    EXPECT_FALSE(screen.showsReloadView()) << "the held overview shows at once";
    EXPECT_FALSE(screen.overviewApplied());
    ASSERT_TRUE(waitUntil([&] { return screen.overviewApplied(); }));
    EXPECT_EQ(recipientEmails(screen), QStringList{"new@x.test"});

    // A save whose timer fires while another runs is sent after it.
    fault({{"path", kPath.toStdString()}, {"method", "POST"}, {"delayMs", 2000}});
    screen.setEnabledSwitch(true);
    ASSERT_TRUE(waitUntil([&] { return state.autoSendBusy; }, 5s));
    // The first save is held for 2000 ms, so the 650 ms wait of this change ends while that save
    // is running. The change must be kept and sent afterwards, not lost.
    screen.setPreset(QStringLiteral("weekly"));
    ASSERT_TRUE(waitUntil([&] { return posted().size() == 2 && !state.autoSendBusy; }, 15s));
    // The saved recipient is the one from the second load, so the older overview did not leak into
    // the form.
    EXPECT_EQ(posted()[0]["recipients"][0]["email"], "new@x.test");
    EXPECT_EQ(posted()[1]["sendIntervalPreset"], "weekly");
}

// Saves the screen at three widths in Korean and English when BRINDLE_SHOT_DIR names a
// folder, to look at.
TEST_F(AutoSendScreenTest, LooksRightAtEachWidth) {
    const QString folder = qEnvironmentVariable("BRINDLE_SHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no folder for the pictures";
    emulator.describeAutoSend(
        account.address,
        {{"overview",
          {{"enabled", true},
           {"dailySentCount", 3},
           {"recipients",
            {{{"active", true}, {"email", "kim.haneul@example.com"}},
             {{"active", false}, {"email", "paused.recipient.with.a.long.address@example.com"}}}},
           {"phrases",
            {{{"active", true},
              {"subjectText", "3월 정기 안내"},
              {"bodyText", "안녕하세요. 이번 달 안내를 보내드립니다. 자세한 내용은 첨부를 "
                           "확인해주세요. 감사합니다."}}}}}},
         {"generateDeliveryLogs", 14},
         {"nextRunInMinutes", 30}});
    for (const char* language : {"ko", "en"}) {
        for (const int width : {420, 760, 1200}) {
            // Locale and width are set on the root before open(), which builds a new screen under
            // it and sizes it to match.
            root.setLocale(QLocale(QString::fromLatin1(language)));
            root.resize(width, 1500);
            auto screen = open();
            screen->resize(width, 1500);
            // A short run of the event loop lets layout and painting settle before the picture is
            // taken; the same holds after the tab change.
            QTest::qWait(50);
            const QString name = QStringLiteral("%1/screen-%2-%3").arg(folder, language).arg(width);
            screen->grab().save(name + QStringLiteral("-settings.png"));
            screen->selectTab(1);
            QTest::qWait(50);
            screen->grab().save(name + QStringLiteral("-log.png"));
        }
    }
}
