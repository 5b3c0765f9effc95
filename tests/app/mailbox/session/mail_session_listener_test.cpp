/*
 * Checks the listener that reports new mail, with real messages appended over another connection
 * and real disconnects made by Dovecot's administration tool. Each test gets a fresh account,
 * starts the listener and watches its signal or the server's own count of connections. Waits that
 * stand for network traffic run in real time, while the reconnect delay follows a manual clock
 * that the test moves on.
 */
#include <chrono>

#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "mail_session_fixture.h"
#include "support/harness.h"
#include "support/mail_fixtures.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// The harness Dovecot's own administration tool, for what only the server can do.
QStringList doveadm(const QStringList& arguments) {
    // A failed or missing doveadm is not reported here; it shows up as empty output.
    QProcess process;
    process.start(QStringLiteral("doveadm"),
                  QStringList{QStringLiteral("-c"), harnessValue("BRINDLE_TEST_DOVECOT_CONFIG")} +
                      arguments);
    process.waitForFinished(10'000);
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The user's open IMAP connections, as the server counts them.
int connectionsOf(const QString& user) {
    // One line per connection follows a heading line, which is taken off. Empty output thus gives
    // -1. The tests compare with an earlier count, not with a fixed number.
    return int(doveadm({QStringLiteral("who"), QStringLiteral("-1"), user}).size()) - 1;
}

class MailSessionListener : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    void SetUp() override { account = SessionAccount::create(QStringLiteral("listen")); }

    QString user() const { return account.dovecot.account.address; }
    void appendFromAnotherConnection(const QString& subject) {
        auto other = account.dovecot.connectAnother();
        runTask(other->append(QStringLiteral("INBOX"), simpleMessage(subject)));
        runTask(other->logout());
    }

    SessionAccount account;
};

TEST_F(MailSessionListener, ReportsEachArrivalOnceAndComesBackAfterTheServerDropsIt) {
    QSignalSpy arrivals(account.session.get(), &MailSessionService::incomingMail);
    runTask(account.session->startIncomingMailListener());
    ASSERT_TRUE(account.session->isIncomingMailListenerRunning());

    appendFromAnotherConnection(QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return arrivals.size() >= 1; }, 2s));
    // Nothing more comes for the same message.
    waitUntil([] { return false; }, 300ms);
    // The wait above can never succeed. It spends its 300 ms letting events through, so that a
    // second report of the same message would have arrived by now.
    ASSERT_EQ(arrivals.size(), 1);
    EXPECT_EQ(arrivals.front().front().value<MailListItem>().subject, QStringLiteral("first"));

    // In place before the kick, so that the reconnect delay is already measured on this clock when
    // the connection drops.
    ManualClock clock;
    doveadm({QStringLiteral("kick"), user()});
    ASSERT_TRUE(waitUntil([&] { return !account.session->isIncomingMailListenerRunning(); }));
    // The reconnect waits a while, growing with each failure; the clock stands in for it.
    ASSERT_TRUE(waitUntil([&] {
        // Every poll moves the clock by the first delay. Should an attempt fail and the next delay
        // be longer, repeated steps still add up to it.
        clock.advance(MailSessionService::kListenerRetryFirst);
        return account.session->isIncomingMailListenerRunning();
    }));

    appendFromAnotherConnection(QStringLiteral("second"));
    ASSERT_TRUE(waitUntil([&] { return arrivals.size() >= 2; }, 2s));
    // Being second in the list also shows that "first" was not reported again after the reconnect.
    EXPECT_EQ(arrivals.at(1).front().value<MailListItem>().subject, QStringLiteral("second"));
}

TEST_F(MailSessionListener, StoppingLeavesNoConnectionAndNoReconnect) {
    // The inspector and the session have connections of their own, so the listener is measured as
    // one more than this.
    const int before = connectionsOf(user());
    runTask(account.session->startIncomingMailListener());
    ASSERT_TRUE(waitUntil([&] { return connectionsOf(user()) == before + 1; }));

    ManualClock clock;
    runTask(account.session->stopIncomingMailListener());
    EXPECT_TRUE(waitUntil([&] { return connectionsOf(user()) == before; }));
    // Moves past the longest delay a retry can have, so a reconnect left pending would fire now.
    // The short real wait below gives it time to reach the server.
    clock.advance(MailSessionService::kListenerRetryCap);
    waitUntil([] { return false; }, 200ms);
    EXPECT_EQ(connectionsOf(user()), before);
    EXPECT_FALSE(account.session->isIncomingMailListenerRunning());
}

} // namespace
