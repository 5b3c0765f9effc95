// Benchmarks of the mailbox state against Dovecot and the emulator (label bench): an
// inbox of 20,000 messages from connectAccount to the first page of 50 with previews,
// beside the same IMAP work done by hand; the memory that the load leaves; and the
// status refresh over 50 folders. They print what they measure against the aims (first
// page under 1 s on loopback; the status refresh in one round of commands rather than a
// round trip per folder) and assert only that the work was done.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "core/app_controller.h"
#include "mail/imap/imap_client.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/mail_test_settings.h"
#include "support/memory_usage.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using mail::imap::ImapClient;

namespace {

constexpr int kInboxMessages = 20'000;
// Distinct messages appended one by one; server-side copies double them up to the rest.
constexpr int kDistinct = 1'250;
constexpr int kFolders = 50;
constexpr int kPage = 50;
constexpr int kFillConnections = 4;

double secondsSince(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

// Each connection waits for its own APPENDs only, so several fill at once.
QCoro::Task<> appendRange(ImapClient& client, int first, int last) {
    const QString inbox = QStringLiteral("INBOX");
    for (int n = first; n <= last; ++n) {
        const QByteArray message =
            simpleMessage(QStringLiteral("주간 보고 %1").arg(n),
                          QStringLiteral("보고서 %1의 본문입니다.\r\n").arg(n).toUtf8());
        const QList<QByteArray> flags =
            n % 3 == 0 ? QList<QByteArray>{} : QList<QByteArray>{QByteArray("\\Seen")};
        co_await client.append(inbox, message, flags);
    }
}

class MailboxStateBench : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BuildSettings::installTrustedCertificates());
        dovecot = std::make_unique<DovecotAccount>(DovecotAccount::create("state-bench"));
        QElapsedTimer timer;
        timer.start();
        std::vector<std::unique_ptr<ImapClient>> clients;
        std::vector<QCoro::Task<>> fills;
        const int share = kDistinct / kFillConnections;
        for (int c = 0; c < kFillConnections; ++c) {
            clients.push_back(dovecot->connectAnother());
            const int last = c == kFillConnections - 1 ? kDistinct : (c + 1) * share;
            fills.push_back(appendRange(*clients.back(), c * share + 1, last));
        }
        for (QCoro::Task<>& fill : fills)
            runTask(std::move(fill), std::chrono::minutes(10));
        const QString inbox = QStringLiteral("INBOX");
        for (int count = kDistinct; count < kInboxMessages; count *= 2) {
            runTask(dovecot->client->select(inbox));
            runTask(dovecot->client->copy(mail::imap::SequenceSet::from(1), inbox),
                    std::chrono::minutes(5));
        }
        ASSERT_EQ(runTask(dovecot->client->status(inbox)).messages, quint32(kInboxMessages));
        for (int f = 1; f <= kFolders - 5; ++f) {
            const QString name = QStringLiteral("프로젝트 %1").arg(f);
            runTask(dovecot->client->createMailbox(name));
            runTask(dovecot->client->append(name, simpleMessage(name)));
        }
        std::printf("bench: filled %d messages and %d folders in %.1f s\n", kInboxMessages,
                    kFolders, secondsSince(timer));
    }
    static void TearDownTestSuite() { dovecot.reset(); }

    void SetUp() override {
        token = emulator.openSession(dovecot->account.address);
        controller.initDefaults();
        controller.sessionToken = token;
        controller.signedIn = true;
    }

    // Signs in and loads the inbox's first page; returns the seconds it took.
    double loadFirstPage() {
        QElapsedTimer timer;
        timer.start();
        runTask(controller.mailSession->connectAccount(dovecot->account.address,
                                                       dovecot->account.password));
        runTask(mailbox.loadInitialMailbox(), std::chrono::seconds(60));
        return secondsSince(timer);
    }

    static inline std::unique_ptr<DovecotAccount> dovecot;
    EmulatorControl emulator;
    QString token;
    AppController controller;
    MailboxState& mailbox = controller.state<MailboxState>();
};

// The IMAP commands of the load by hand: connect and log in, list, STATUS of every
// folder, select the inbox and fetch its newest page.
double rawFirstPage(const MailAccount& account) {
    QElapsedTimer timer;
    timer.start();
    ImapClient client(dovecotImap());
    runTask(client.connectToServer());
    runTask(client.login(account.address, account.password));
    const QList<mail::imap::MailboxInfo> listed = runTask(client.listMailboxes());
    for (const mail::imap::MailboxInfo& mailbox : listed)
        runTask(client.status(mailbox.name));
    const mail::imap::MailboxStatus inbox = runTask(client.select(QStringLiteral("INBOX")));
    mail::imap::FetchRequest request = mail::imap::FetchRequest::summary();
    request.bodyStructure = true;
    request.internalDate = true;
    const QList<mail::imap::FetchedMessage> page = runTask(
        client.fetch(mail::imap::SequenceSet::range(inbox.messages - kPage + 1, inbox.messages),
                     request, ImapClient::Numbers::Sequence));
    const double seconds = secondsSince(timer);
    EXPECT_EQ(page.size(), kPage);
    runTask(client.logout());
    return seconds;
}

} // namespace

TEST_F(MailboxStateBench, FirstPageOfTwentyThousandAndTheStatusOfFiftyFolders) {
    // Dovecot's caches warm once for both readers.
    rawFirstPage(dovecot->account);
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    const double first = loadFirstPage();
    const qint64 after = peakResidentBytes();
    const QList<MailListItem> visible = mailbox.visibleMessages();
    ASSERT_EQ(visible.size(), kPage);
    EXPECT_TRUE(visible.front().subject.startsWith(QStringLiteral("주간 보고 ")));
    EXPECT_FALSE(visible.front().preview.isEmpty()) << "with the web API's previews";
    EXPECT_GE(mailbox.folders.size(), kFolders);

    double raw = 1e9;
    for (int round = 0; round < 3; ++round)
        raw = std::min(raw, rawFirstPage(dovecot->account));
    std::printf("bench: connectAccount to the first page of %d of %d with previews: %.3f s "
                "(aim < 1 s); the same IMAP work by hand %.3f s\n",
                kPage, kInboxMessages, first, raw);
    // Where the time goes: each step of the load by itself, warm.
    const auto timed = [](auto step) {
        QElapsedTimer timer;
        timer.start();
        step();
        return secondsSince(timer) * 1e3;
    };
    MailSessionService another;
    const double connectMs = timed([&] {
        runTask(another.connectAccount(dovecot->account.address, dovecot->account.password));
    });
    const double listMs = timed([&] { runTask(controller.mailSession->listFolders()); });
    const MailFolder inbox = *mailbox.currentFolder;
    QList<MailListItem> page;
    const double pageMs =
        timed([&] { page = runTask(controller.mailSession->fetchMessagePage(inbox, kPage, 1)); });
    const double previewMs =
        timed([&] { runTask(mailbox.applyServerPreviews(page, kPage, inbox, 1)); });
    std::printf("bench: its steps warm: connect and log in %.1f ms, folders with counts %.1f ms, "
                "the page from IMAP %.1f ms, the web API's previews %.1f ms\n",
                connectMs, listMs, pageMs, previewMs);
    runTask(another.disconnect());
    if (kResidentSizeIsMeasured)
        std::printf("bench: the load's peak resident growth %.1f MB for %lld folders and a page "
                    "of %lld\n",
                    (after - before) / 1e6, qlonglong(mailbox.folders.size()),
                    qlonglong(mailbox.messages.size()));

    // The status refresh over the 50 folders, through the web API and as the session's
    // own listing.
    ASSERT_TRUE(waitUntil([&] { return !mailbox.folderStatusRefreshRunning; }));
    double refresh = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        runTask(mailbox.refreshFolderStatus(true, false));
        refresh = std::min(refresh, secondsSince(timer));
    }
    double listing = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QList<MailFolder> folders = runTask(controller.mailSession->listFolders());
        listing = std::min(listing, secondsSince(timer));
        ASSERT_GE(folders.size(), kFolders);
    }
    // Round trips alone (NOOP) and the STATUS of a small folder, to tell a round per
    // folder from one round in all.
    auto client = dovecot->connectAnother();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 50; ++i)
        runTask(client->noop());
    const double roundTrip = secondsSince(timer) / 50;
    const QString small = QStringLiteral("프로젝트 1");
    timer.restart();
    for (int i = 0; i < 50; ++i)
        runTask(client->status(small));
    const double smallStatus = secondsSince(timer) / 50;
    std::printf("bench: refreshFolderStatus over %d folders %.1f ms; the session's folder "
                "listing %.1f ms, %s (a NOOP round trip %.2f ms, a small folder's STATUS "
                "%.2f ms; aim: one round in all)\n",
                kFolders, refresh * 1e3, listing * 1e3,
                client->hasCapability("LIST-STATUS") ? "one LIST returning the counts"
                                                     : "a LIST and then a STATUS per folder",
                roundTrip * 1e3, smallStatus * 1e3);
}
